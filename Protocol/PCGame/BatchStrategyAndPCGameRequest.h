#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <optional>
#include <string>

// The game content request with two preset part sets: the zones and PC-game
// records of the subscribed games, or the live flags and subscriber counts
// of a strategy list. Each answer is archived under `cacheKey`; type 1
// hands on the answer's "result" object, type 0 the whole answer.
class BatchStrategyAndPCGameRequest : public RequestBase {
public:
    // `games`: dictionaries carrying "gamecode".
    void getBatchStrategyAndPCGame(const Value& games);
    void getBatchLive(const Value& gameCodes);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived answer, parsed; nothing when none is archived.
    std::optional<Value> getCachedBatchStragety() const;
    Value handleResultObj(const Value& answer) const;

    int32_t requestType = 0;
    std::string cacheKey;

private:
    void send(Value gameCodes);
};
