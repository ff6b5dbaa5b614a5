#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <optional>
#include <string>
#include <vector>

// The brief records of several games at once ("game/gamesBriefInfo", the
// codes joined by ","), silently, through the content-API request steps.
// The delegate receives the reply unchanged; with a cache key the last reply
// is kept, whatever its "errno", and never expires.
class BatchQGGameRequest : public RequestBase {
public:
    BatchQGGameRequest();

    // "a,b,c" of the codes; empty for none.
    static std::string joinedCodes(const std::vector<std::string>& codes);

    void getBatchQGGame(const std::vector<std::string>& codes);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    std::optional<Value> getCachedBatchQGGame() const;

    std::string cacheKey;
};
