#pragma once

#include "platform/foundation/Value.h"

#include <string>

// An error as the platform hands it to delegates and blocks: a domain, a
// code within it, a description for people and, where the sender has more
// to say, an information dictionary. "No error" is an empty
// std::optional<NSError>.
struct NSError {
    std::string domain;
    long code = 0;
    std::string localizedDescription;
    Value userInfo {};

    bool operator==(const NSError&) const = default;
};

// Errors of URL loading: transport failures with the platform's negative
// codes, and answers a loader refused, with their HTTP status as the code.
inline constexpr const char* NSURLErrorDomain = "NSURLErrorDomain";
