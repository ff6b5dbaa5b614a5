/*
 * Turns a Set-Cookie header into a cookie, decides whether a request carries a cookie, and
 * converts cookies to and from the Value form they are stored in. Parsing and matching meet in the
 * domain field: cookieDomainFor() writes the leading dot that domainMatches() later reads. The
 * current time comes from the caller, so no code here reads a clock. fromValue() checks little
 * more than name and domain and leaves isWellFormed() to its caller.
 */
#include "platform/net/HttpCookie.h"

#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/SecureDestination.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <charconv>

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The copy into a std::string is needed because inet_pton reads a null-terminated string, which a
// view does not promise. Sixteen bytes hold an IPv6 address, the larger of the two.
bool isIPAddress(std::string_view host)
{
    std::string text(host);
    unsigned char address[16];
    return inet_pton(AF_INET, text.c_str(), address) == 1 || inet_pton(AF_INET6, text.c_str(), address) == 1;
}

std::string requestPathOf(const URL& url)
{
    const auto& path = url.percentEncodedPath();
    return path.empty() ? "/" : path;
}

// The folder of the request path, as a cookie without a Path attribute gets.
std::string defaultPath(const URL& url)
{
    // "/a/b/c" gives "/a/b", and "/a" gives "/" because its only slash is the first character. The
    // check of the first character also guarantees that rfind finds a slash.
    auto path = requestPathOf(url);
    if (path.front() != '/')
        return "/";
    auto lastSlash = path.rfind('/');
    return lastSlash == 0 ? "/" : path.substr(0, lastSlash);
}

// A server may set a cookie for its own host or for a parent domain of it,
// never for an address or a bare top-level name it does not equal.
std::optional<std::string> cookieDomainFor(std::string_view attribute, const std::string& host)
{
    if (attribute.starts_with('.'))
        attribute.remove_prefix(1);
    auto domain = TextUtil::toLowerASCII(attribute);
    if (domain.empty())
        return std::nullopt;
    // Comes before the test for a dot, so a host such as "localhost" may name itself and gets
    // ".localhost". An address stays without the dot, as it has no hosts below it.
    if (domain == host)
        return isIPAddress(host) ? host : "." + domain;
    if (isIPAddress(host) || domain.find('.') == std::string::npos)
        return std::nullopt;
    if (!host.ends_with("." + domain))
        return std::nullopt;
    return "." + domain;
}

// The whole text must be one number that fits: "60" gives 60, while "60s", an empty text and an
// overflowing number give nothing.
std::optional<long long> parseInteger(std::string_view text)
{
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

}

std::optional<HttpCookie> HttpCookie::fromSetCookieHeader(std::string_view header, const URL& url, double now)
{
    auto host = TextUtil::toLowerASCII(url.host());
    if (host.empty())
        return std::nullopt;

    // Without a ";" `end` is npos: the pair is then the whole header and the attribute loop does
    // not run.
    auto end = header.find(';');
    auto pair = header.substr(0, end);
    // The first "=" divides the pair, so "a=b=c" is the name "a" with the value "b=c".
    auto equals = pair.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    HttpCookie cookie;
    cookie.name = std::string(trimmed(pair.substr(0, equals)));
    cookie.value = std::string(trimmed(pair.substr(equals + 1)));
    // The bare host makes a cookie for this host alone unless a Domain attribute replaces it. It
    // must be set before isWellFormed(), which refuses an empty domain.
    cookie.domain = host;
    if (!cookie.isWellFormed())
        return std::nullopt;
    cookie.path = defaultPath(url);

    // Kept apart from expiresDate until the loop ends, so that Max-Age wins over Expires in
    // whichever order they come.
    std::optional<double> maxAgeExpiry;
    while (end != std::string_view::npos) {
        auto start = end + 1;
        end = header.find(';', start);
        auto attribute = header.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An attribute without "=" is all name and has an empty value, which is how "Secure" and
        // "HttpOnly" arrive.
        auto attributeEquals = attribute.find('=');
        auto attributeName = TextUtil::toLowerASCII(trimmed(attribute.substr(0, attributeEquals)));
        auto attributeValue = attributeEquals == std::string_view::npos ? std::string_view() : trimmed(attribute.substr(attributeEquals + 1));

        if (attributeName == "secure") {
            cookie.secure = true;
        } else if (attributeName == "httponly") {
            cookie.httpOnly = true;
        } else if (attributeName == "path") {
            // A value that does not begin with "/" leaves the path found so far in place.
            if (attributeValue.starts_with('/'))
                cookie.path = std::string(attributeValue);
        } else if (attributeName == "domain") {
            // An empty Domain is ignored, but one the host may not set rejects the whole cookie
            // rather than narrowing it to the host.
            if (attributeValue.empty())
                continue;
            auto domain = cookieDomainFor(attributeValue, host);
            if (!domain)
                return std::nullopt;
            cookie.domain = *domain;
        } else if (attributeName == "max-age") {
            // With `now` at 1000, "60" expires at 1060. Zero or less gives the time 0, long past,
            // so that the store deletes the cookie. A value that is no number leaves Expires in
            // force.
            if (auto seconds = parseInteger(attributeValue))
                maxAgeExpiry = *seconds <= 0 ? 0.0 : now + static_cast<double>(*seconds);
        } else if (attributeName == "expires") {
            // curl_getdate answers -1 for a date it cannot read; the expiry found so far then
            // stays.
            auto date = curl_getdate(std::string(attributeValue).c_str(), nullptr);
            if (date != -1)
                cookie.expiresDate = static_cast<double>(date);
        }
    }
    if (maxAgeExpiry)
        cookie.expiresDate = maxAgeExpiry;
    return cookie;
}

bool HttpCookie::isWellFormed() const
{
    auto clean = [](std::string_view text) {
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 would be negative there
        // and count as control characters. "=" is refused in the name only, since a reader splits
        // at the first one.
        return TextUtil::isValidUTF8(text) && std::none_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ';';
        });
    };
    return !name.empty() && !domain.empty() && name.find('=') == std::string::npos && clean(name) && clean(value)
        && clean(domain) && clean(path);
}

bool HttpCookie::domainMatches(std::string_view host) const
{
    auto lowerHost = TextUtil::toLowerASCII(host);
    if (!domain.starts_with('.'))
        return TextUtil::equalsIgnoringASCIICase(domain, lowerHost);
    auto bare = std::string_view(domain).substr(1);
    if (TextUtil::equalsIgnoringASCIICase(bare, lowerHost))
        return true;
    // A host below the domain must be longer than the domain with its dot, which also keeps the
    // subtraction below from wrapping. For ".example.com" (12 characters), "a.example.com" (13)
    // goes on and its last 12 are compared.
    if (isIPAddress(lowerHost) || lowerHost.size() <= domain.size())
        return false;
    return TextUtil::equalsIgnoringASCIICase(std::string_view(lowerHost).substr(lowerHost.size() - domain.size()), domain);
}

bool HttpCookie::pathMatches(std::string_view requestPath) const
{
    if (requestPath == path)
        return true;
    if (!requestPath.starts_with(path))
        return false;
    // "/docs" covers "/docs/a" but not "/docsets". The index is in range: the request path starts
    // with `path` and is not equal to it, so it is longer.
    return path.ends_with('/') || requestPath[path.size()] == '/';
}

bool HttpCookie::matches(const URL& url, double now) const
{
    if (isExpired(now) || url.host().empty())
        return false;
    if (secure && !isSecureDestination(url))
        return false;
    return domainMatches(url.host()) && pathMatches(requestPathOf(url));
}

bool HttpCookie::sameIdentity(const HttpCookie& other) const
{
    // The leading dot counts, so "example.com" and ".example.com" are two cookies. Only the domain
    // ignores case.
    return name == other.name && path == other.path && TextUtil::equalsIgnoringASCIICase(domain, other.domain);
}

Value HttpCookie::toValue() const
{
    Value stored = Value::dictionary({
        { "name", name },
        { "value", value },
        { "domain", domain },
        { "path", path },
        { "secure", secure },
        { "httpOnly", httpOnly },
    });
    // The key is left out for a session cookie, and fromValue() reads its absence as no expiry.
    if (expiresDate)
        stored.set("expires", *expiresDate);
    return stored;
}

std::optional<HttpCookie> HttpCookie::fromValue(const Value& stored)
{
    if (!stored.isDictionary() || !stored["name"].isString() || !stored["domain"].isString())
        return std::nullopt;
    HttpCookie cookie;
    cookie.name = stored["name"].asString();
    cookie.value = stored["value"].stringValue();
    cookie.domain = stored["domain"].asString();
    cookie.path = stored["path"].isString() ? stored["path"].asString() : "/";
    cookie.secure = stored["secure"].boolValue();
    cookie.httpOnly = stored["httpOnly"].boolValue();
    if (stored["expires"].isNumber())
        cookie.expiresDate = stored["expires"].doubleValue();
    if (cookie.name.empty() || cookie.domain.empty())
        return std::nullopt;
    return cookie;
}
