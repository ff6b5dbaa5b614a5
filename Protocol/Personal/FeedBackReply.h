#pragma once

#include "Protocol/Personal/FeedbackRequest.h"

#include <cstdint>

// The service's replies written after a given message
// ("rest/sp/feedback/{id}/reply"): the delegate gets the answer's "list"
// (null when the answer has none). The answer is archived under
// "FeedBackReply".
class FeedBackReply : public FeedbackRequest {
public:
    static constexpr const char* kCacheKey = "FeedBackReply";

    void getFeedBackReply(int64_t lastId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived answer's "list"; null when none is archived.
    Value getReplyCacheData() const;
};
