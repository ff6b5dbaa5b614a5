#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

class URL;

// One cookie with the platform's semantics. A domain that starts with "."
// is a domain cookie, sent to that domain and every host below it; a domain
// without the dot is sent to exactly that host. Times are wall-clock seconds
// since 1970; a cookie without an expiry date lives for the session only.
struct HttpCookie {
    std::string name;
    std::string value;
    std::string domain;
    std::string path = "/";
    std::optional<double> expiresDate;
    bool secure = false;
    bool httpOnly = false;

    // Reads one Set-Cookie header sent by `url`. Nothing when the header is
    // malformed or names a domain that the answering host may not set.
    static std::optional<HttpCookie> fromSetCookieHeader(std::string_view header, const URL& url, double now);

    // A name and a domain, and no control characters, ";" or invalid UTF-8
    // that could break the Cookie header it goes into.
    bool isWellFormed() const;
    bool isSessionOnly() const { return !expiresDate.has_value(); }
    bool isExpired(double now) const { return expiresDate && *expiresDate <= now; }
    // Whether a request to `url` at `now` carries this cookie: domain, path,
    // the secure flag and the expiry date all agree.
    bool matches(const URL& url, double now) const;
    bool domainMatches(std::string_view host) const;
    bool pathMatches(std::string_view requestPath) const;
    // Name, domain and path identify a cookie in a store.
    bool sameIdentity(const HttpCookie& other) const;

    Value toValue() const;
    static std::optional<HttpCookie> fromValue(const Value& value);

    bool operator==(const HttpCookie& other) const = default;
};
