#pragma once

#include "Protocol/Personal/FeedbackRequest.h"

// The user's whole feedback history ("rest/sp/feedback/list"): the delegate
// gets the answer's "result" -> "content". The answer is archived under
// "FeedBackList".
class FeedBackList : public FeedbackRequest {
public:
    static constexpr const char* kCacheKey = "FeedBackList";

    void getFeedBackAllList();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived answer's "result" -> "content"; null when none.
    Value getFeedBackListCatchData() const;
};
