#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>

// The videos related to one video. The answer is the whole reply when it
// has a "result" (the caller reads its array), else nothing. An id of 0 or
// below sends nothing and reports nothing.
class RelationVideo : public RequestBase {
public:
    void relationVideosWithVideoIDForNew(int64_t videoId);
    void relationVideosWithVideoID(int64_t videoId);
    void relationVideosInStrategyWithVideoID_gameCode(int64_t videoId, int32_t gameCode);
    void relationVideosInPopGameWithVideoID(int64_t videoId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

private:
    void ask(int64_t videoId, const std::string& path);
};
