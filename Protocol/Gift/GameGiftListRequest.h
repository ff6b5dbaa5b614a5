#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <cstdint>
#include <optional>
#include <string>

// One page of one game's gifts ("gift/gamegiftlist"); first pages are
// archived under "gift_<gameCode>". The result is GiftListRequest's list
// answer. No failure toast.
class GameGiftListRequest : public QGRequestBase {
public:
    GameGiftListRequest();

    void gameGiftListWithDictionary(const Dictionary& parameters);
    // The archived first page of the game as a list answer; nothing when
    // none is archived.
    std::optional<RequestResult> getCacheDataWithGameCode(int64_t gameCode) const;

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    std::string cacheId;

private:
    int32_t m_page = 0;
};
