#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <cstdint>
#include <string>
#include <vector>

// The gifts, or gift marks, of several games at once
// ("gift/GiftListByGameCode"), silent, every answer archived under
// `cacheKey`. The answer shape the caller asks for:
// 1: each game code to its GiftList (the result's modelsByKey);
// 2: each game code to {gift id: "1"} (the result's value);
// 3: each game code to "1" (the result's value).
// Games without gifts are left out. A gift-API error gives an empty
// dictionary, an answer without a list a null value.
class GamesGiftListRequest : public QGRequestBase {
public:
    GamesGiftListRequest();

    // "gameCode" (the codes joined by ","), "gameType", "osType".
    void gamesGiftListWithDictionary_requestDataType(const Dictionary& parameters, int64_t type);
    RequestResult analyticalWithData(const Value& data) const;
    RequestResult getCachedGameGift() const;

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    std::string cacheKey;
    std::vector<std::string> gameCodes;
    int64_t type = 0;
};
