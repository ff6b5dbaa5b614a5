#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>

class PopGameDetail;

// The summary of one PC game ("rest/cont/popgame/<code>"), archived under
// "GameDetail<code>". The delegate gets the PopGameDetail as the result's
// model, or none when the answer has no "result".
class PopGameDetailRequest : public RequestBase {
public:
    PopGameDetailRequest();

    void getGameDetailWithGameCode(int32_t code);
    std::shared_ptr<PopGameDetail> getGameDetailFromCacheWithGameCode(int32_t code) const;

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    static std::string cacheKeyOf(int32_t code) { return "GameDetail" + std::to_string(code); }

    int32_t gameCode = 0;
};
