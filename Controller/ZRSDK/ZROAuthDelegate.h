#pragma once

#include "platform/foundation/NSError.h"
#include "platform/foundation/Value.h"

// What the comment service's sign-in screen tells whoever started it; both
// optional.
class ZROAuthDelegate {
public:
    virtual ~ZROAuthDelegate() = default;
    // The token answer ("access_token", "token_type", "expires_in").
    virtual void onOAuthSucceededWithParams(const Value&) { }
    virtual void onOAuthFailedWithError(const NSError&) { }
};
