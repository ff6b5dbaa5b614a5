#pragma once

#include "platform/foundation/NSError.h"
#include "platform/foundation/Value.h"

class ZRBaseRequest;

// What the comment-service client tells the owner of a request, on the main
// thread: exactly one of the two calls per request that was not cancelled.
// Both are optional. A failure of the client's own set-up comes without a
// request.
class ZRRequestDelegate {
public:
    virtual ~ZRRequestDelegate() = default;

    // HTTP 200 with a JSON object whose "error_code" is missing, null or 0.
    virtual void onZRRequestSucceeded_JsonData(ZRBaseRequest&, const Value&) { }
    // Every other outcome; the error's userInfo holds "user_friendly_msg"
    // (fit to show) and "sdkerror_info" (the cause).
    virtual void onZRRequestFailed_Error(ZRBaseRequest*, const NSError&) { }
};
