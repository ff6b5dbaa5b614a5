#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// An access token of the comment service. The token answer of an
// authorisation fills every field and dates it now; a token loaded from
// storage holds only its text (type, lifetime and date are not kept).
// Nothing consults the lifetime: a token stays in use until replaced.
class ZRAccessToken {
public:
    ZRAccessToken() = default;
    // From the token answer: "access_token", "token_type", "expires_in".
    explicit ZRAccessToken(const Value& jsonData);

    std::optional<std::string> accessToken;
    std::optional<std::string> tokenType;
    // Seconds, as the service gives it; null when unknown.
    Value expiresIn;
    std::optional<Date> createDate;
};
