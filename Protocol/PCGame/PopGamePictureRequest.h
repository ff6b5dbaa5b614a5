#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <optional>

// The pictures of one PC game, a page at a time by time-stamp cursor
// ("rest/cont/popgame/<code>/pic"). The first page (asked without a time
// stamp) is archived under the game. The delegate gets the answer's
// "result" (the pictures in "content", "more", "pageSize", "rowCount"), or
// null when the answer has none.
class PopGamePictureRequest : public RequestBase {
public:
    PopGamePictureRequest();

    void getGamePictureWithGameCode_orderts_size(int32_t code, std::optional<int64_t> orderts, int32_t size);
    // The archived first page's "result" of the game, or none.
    std::optional<Value> getGamePictureFromCacheWithGameCode(int32_t code) const;

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    static std::string cacheKeyOf(int32_t code) { return "PopGamePictureRequest_" + std::to_string(code); }

    int32_t gameCode = 0;
    bool needCache = false;
};
