/*
 * Splits address text into its five parts, checks their characters, and puts them together again
 * as one string. Each way of making a URL that has parts to offer ends in the constructor taking
 * Parts, which reads the authority, adjusts the path and composes the text, so the string and the
 * parts agree. Resolving a reference and appending a component work on Parts and then pass through
 * that same constructor. A failure at any step leaves the object invalid, with empty fields.
 */
#include "platform/foundation/URL.h"

#include "platform/foundation/TextUtil.h"

#include <algorithm>
#include <filesystem>

namespace {

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isUnreservedOrSubDelimiter(char c)
{
    return isAlpha(c) || isDigit(c) || std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
}

// True when every character is unreserved, a sub-delimiter, one of `extra`
// or part of a complete percent escape.
bool hasOnlyCharacters(std::string_view text, std::string_view extra)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // An escape needs two more characters: in "a%2" the "%" is at 1, and 1 + 2 reaches the
            // size 3, so the text is refused.
            if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
                return false;
            i += 2;
            continue;
        }
        if (!isUnreservedOrSubDelimiter(c) && extra.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

bool isValidScheme(std::string_view scheme)
{
    if (scheme.empty() || !isAlpha(scheme[0]))
        return false;
    for (char c : scheme) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

std::optional<int> parsePort(std::string_view text)
{
    // Five digits at most keep the sum far from overflowing an int; leading zeros count, so
    // "000080" is refused.
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port > 65535)
        return std::nullopt;
    return port;
}

bool isValidIPLiteral(std::string_view literal)
{
    if (literal.empty())
        return false;
    for (char c : literal) {
        if (!isHexDigit(c) && c != ':' && c != '.')
            return false;
    }
    return true;
}

// Drops "." and ".." segments as RFC 3986 (5.2.4) does.
std::string removeDotSegments(std::string_view input)
{
    // The output grows by one segment at a time, each with its leading "/". For "/a/b/../c" it
    // becomes "/a", then "/a/b"; "/../" takes "/b" off again and leaves "/c" to read, which gives
    // "/a/c".
    std::string output;
    auto dropLastSegment = [&output] {
        size_t slash = output.rfind('/');
        // The slash goes with the segment. Without one the whole output is dropped, so ".." never
        // climbs above the start.
        output.erase(slash == std::string::npos ? 0 : slash);
    };
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.remove_prefix(3);
        } else if (input.starts_with("./") || input.starts_with("/./")) {
            // For "/./" the second slash stays, as it begins the next segment.
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../")) {
            input.remove_prefix(3);
            dropLastSegment();
        } else if (input == "/..") {
            input = "/";
            dropLastSegment();
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            // The search starts at 1 to step over the slash that begins this segment, so at least
            // one character is consumed and the loop ends.
            size_t next = input.find('/', 1);
            if (next == std::string_view::npos)
                next = input.size();
            output.append(input.substr(0, next));
            input.remove_prefix(next);
        }
    }
    return output;
}

bool isLocalFileHost(std::string_view host)
{
    return host.empty() || TextUtil::equalsIgnoringASCIICase(host, "localhost");
}

const std::string& emptyString()
{
    // Static, because scheme() returns a reference that must outlive the call.
    static const std::string empty;
    return empty;
}

} // namespace

URL::URL(std::string_view text)
    : URL(split(text))
{
}

URL::URL(std::string_view reference, const URL& base)
{
    // A base without a scheme could not give an absolute result, so it counts the same as no base.
    bool absoluteBase = base.isValid() && base.m_parts.scheme;
    // An empty reference is the base itself; on its own it is no address.
    auto parts = reference.empty() && absoluteBase ? Parts() : split(reference);
    if (parts && absoluteBase)
        parts = resolve(*parts, base.m_parts);
    *this = URL(parts);
}

URL::URL(std::optional<Parts> parts)
{
    if (!parts)
        return;
    // readAuthority() may have filled some fields before it fails, so they are cleared; m_parts
    // and m_string are not yet set at this point.
    if (parts->authority && !readAuthority(*parts->authority)) {
        m_userInfo.clear();
        m_host.clear();
        m_port.reset();
        return;
    }
    m_parts = std::move(*parts);
    // Must come before compose(), or the text would lack the prefix that the stored path has.
    keepPathReadable(m_parts);
    m_string = compose(m_parts);
    m_valid = true;
}

// Resolution and appending can leave a path that its own text would read
// differently: "//x" without an authority reads as host "x", and a first
// segment "a:b" without a scheme reads as scheme "a". Such paths get the
// harmless prefix RFC 3986 (5.3, 4.2) gives them, so the text always reads
// back as the same address.
void URL::keepPathReadable(Parts& parts)
{
    if (!parts.authority && parts.path.starts_with("//")) {
        // "//x" becomes "/.//x", whose path no longer starts with the two slashes that announce an
        // authority.
        parts.path.insert(0, "/.");
        return;
    }
    if (parts.scheme || parts.authority)
        return;
    // Only a colon before the first slash could pass for the end of a scheme: "a:b/c" becomes
    // "./a:b/c", while "a/b:c" stays.
    std::string_view firstSegment = std::string_view(parts.path).substr(0, parts.path.find('/'));
    if (firstSegment.find(':') != std::string_view::npos)
        parts.path.insert(0, "./");
}

URL URL::fileURLWithPath(std::string_view path)
{
    std::string absolute(path);
    if (!path.starts_with('/')) {
        std::error_code error;
        // When the current folder can't be read this is empty, and the path is then taken from
        // "/".
        std::string folder = std::filesystem::current_path(error).string();
        absolute = folder + (folder.ends_with('/') ? "" : "/") + absolute;
    }
    Parts parts;
    parts.scheme = "file";
    parts.authority = "";
    // Encoding turns "?", "#" and "%" in a file name into escapes; otherwise they would end the
    // path or read as escapes.
    parts.path = URLEncoding::encodePath(absolute);
    return URL(std::optional<Parts>(std::move(parts)));
}

std::optional<URL::Parts> URL::split(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    Parts parts;
    // A colon ends a scheme only when it precedes any "/", "?" or "#". So "a/b:c" is a relative
    // path, and ":x" is refused for its empty scheme.
    size_t schemeEnd = text.find_first_of(":/?#");
    if (schemeEnd != std::string_view::npos && text[schemeEnd] == ':') {
        std::string_view scheme = text.substr(0, schemeEnd);
        if (!isValidScheme(scheme))
            return std::nullopt;
        parts.scheme = std::string(scheme);
        text.remove_prefix(schemeEnd + 1);
    }
    if (text.starts_with("//")) {
        text.remove_prefix(2);
        // find_first_of() answers npos when nothing follows; std::min turns that into the end of
        // the text.
        size_t end = std::min(text.find_first_of("/?#"), text.size());
        parts.authority = std::string(text.substr(0, end));
        text.remove_prefix(end);
    }
    size_t pathEnd = std::min(text.find_first_of("?#"), text.size());
    parts.path = std::string(text.substr(0, pathEnd));
    text.remove_prefix(pathEnd);
    if (text.starts_with('?')) {
        // Only "#" ends the query, so a further "?" belongs to it: "?a?b#c" has the query "a?b"
        // and the fragment "c".
        size_t queryEnd = std::min(text.find('#'), text.size());
        parts.query = std::string(text.substr(1, queryEnd - 1));
        text.remove_prefix(queryEnd);
    }
    if (text.starts_with('#'))
        parts.fragment = std::string(text.substr(1));

    // The authority is not checked here, since its parts allow different characters;
    // readAuthority() does that.
    if (!hasOnlyCharacters(parts.path, ":@/"))
        return std::nullopt;
    if (parts.query && !hasOnlyCharacters(*parts.query, ":@/?"))
        return std::nullopt;
    if (parts.fragment && !hasOnlyCharacters(*parts.fragment, ":@/?"))
        return std::nullopt;
    return parts;
}

bool URL::readAuthority(std::string_view authority)
{
    // The last "@" ends the user info. An earlier one would fall inside it, where "@" is not
    // allowed, so "a@b@h" is refused.
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        std::string_view userInfo = authority.substr(0, at);
        if (!hasOnlyCharacters(userInfo, ":"))
            return false;
        m_userInfo = std::string(userInfo);
        authority.remove_prefix(at + 1);
    }

    std::string_view portText;
    bool hasPort = false;
    // Brackets are handled first because the colons inside them don't start a port: "[::1]:80"
    // gives host "::1" and port 80.
    if (authority.starts_with('[')) {
        size_t close = authority.find(']');
        if (close == std::string_view::npos || !isValidIPLiteral(authority.substr(1, close - 1)))
            return false;
        m_host = std::string(authority.substr(1, close - 1));
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':'))
            return false;
        hasPort = !rest.empty();
        portText = hasPort ? rest.substr(1) : rest;
    } else {
        // The first colon starts the port, so in "h:1:2" the port text is "1:2", which parsePort()
        // refuses.
        size_t colon = authority.find(':');
        std::string_view host = authority.substr(0, colon);
        if (!hasOnlyCharacters(host, ""))
            return false;
        m_host = std::string(host);
        hasPort = colon != std::string_view::npos;
        if (hasPort)
            portText = authority.substr(colon + 1);
    }

    // "host:" is allowed and means the scheme's default port.
    if (!hasPort || portText.empty())
        return true;
    m_port = parsePort(portText);
    return m_port.has_value();
}

// Tests for presence, not emptiness: "a?" has an empty query and keeps its "?", while "a" has
// none.
std::string URL::compose(const Parts& parts)
{
    std::string result;
    if (parts.scheme)
        result += *parts.scheme + ":";
    if (parts.authority)
        result += "//" + *parts.authority;
    result += parts.path;
    if (parts.query)
        result += "?" + *parts.query;
    if (parts.fragment)
        result += "#" + *parts.fragment;
    return result;
}

URL::Parts URL::resolve(const Parts& reference, const Parts& base)
{
    // The reference's parts win from left to right; from the first one it has, nothing more is
    // taken from the base. The fragment comes from the reference alone.
    Parts target;
    target.fragment = reference.fragment;
    if (reference.scheme) {
        target.scheme = reference.scheme;
        target.authority = reference.authority;
        target.path = removeDotSegments(reference.path);
        target.query = reference.query;
        return target;
    }
    target.scheme = base.scheme;
    if (reference.authority) {
        target.authority = reference.authority;
        target.path = removeDotSegments(reference.path);
        target.query = reference.query;
        return target;
    }
    target.authority = base.authority;
    // "?x" and "#top" stay on the base's path; "#top" also keeps the base's query.
    if (reference.path.empty()) {
        target.path = base.path;
        target.query = reference.query ? reference.query : base.query;
        return target;
    }
    target.query = reference.query;
    if (reference.path.starts_with('/')) {
        target.path = removeDotSegments(reference.path);
        return target;
    }
    std::string merged;
    if (base.authority && base.path.empty()) {
        merged = "/" + reference.path;
    } else {
        // The base's last segment is replaced: "c" against "/a/b" gives "/a/" + "c".
        size_t slash = base.path.rfind('/');
        merged = (slash == std::string::npos ? std::string() : base.path.substr(0, slash + 1)) + reference.path;
    }
    target.path = removeDotSegments(merged);
    return target;
}

const std::string& URL::scheme() const
{
    return m_parts.scheme ? *m_parts.scheme : emptyString();
}

std::string URL::user() const
{
    // Without a colon find() answers npos, and substr() takes the whole text. The split comes
    // before decoding, so an escaped colon stays part of the name.
    return URLEncoding::decode(m_userInfo.substr(0, m_userInfo.find(':')));
}

std::string URL::password() const
{
    size_t colon = m_userInfo.find(':');
    if (colon == std::string::npos)
        return {};
    return URLEncoding::decode(m_userInfo.substr(colon + 1));
}

std::string URL::path() const
{
    std::string decoded = URLEncoding::decode(m_parts.path);
    // One slash at most is dropped: "/a/" gives "/a", and "/a//" gives "/a/".
    if (decoded.size() > 1 && decoded.ends_with('/'))
        decoded.pop_back();
    return decoded;
}

std::string URL::lastPathComponent() const
{
    std::string whole = path();
    if (whole == "/")
        return whole;
    // Works on the decoded path, so "%2F" separates components here too.
    size_t slash = whole.rfind('/');
    return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

bool URL::isFileURL() const
{
    return TextUtil::equalsIgnoringASCIICase(scheme(), "file");
}

URL URL::URLByAppendingPathComponent(std::string_view component) const
{
    if (!m_valid || component.empty())
        return *this;
    Parts parts = m_parts;
    // An empty path without an authority gets no slash, so a relative address stays relative.
    if (!parts.path.ends_with('/') && (!parts.path.empty() || parts.authority))
        parts.path += '/';
    // The component is plain text, not already encoded: a "%" in it becomes "%25".
    parts.path += URLEncoding::encodePath(component);
    return URL(std::optional<Parts>(std::move(parts)));
}

bool URL::operator==(const URL& other) const
{
    // Two invalid URLs are equal; an invalid one never equals a valid one.
    if (!m_valid || !other.m_valid)
        return m_valid == other.m_valid;
    if (!TextUtil::equalsIgnoringASCIICase(scheme(), other.scheme()) || m_parts.query != other.m_parts.query
        || m_parts.fragment != other.m_parts.fragment)
        return false;
    if (isFileURL()) {
        return isLocalFileHost(m_host) == isLocalFileHost(other.m_host)
            && (isLocalFileHost(m_host) || TextUtil::equalsIgnoringASCIICase(m_host, other.m_host))
            && URLEncoding::decode(m_parts.path) == URLEncoding::decode(other.m_parts.path);
    }
    // Paths are compared as written, so "/%41" and "/A" differ. "h:80" differs from "h", but "h:"
    // equals it, as neither sets a port.
    return hasAuthority() == other.hasAuthority() && m_userInfo == other.m_userInfo
        && TextUtil::equalsIgnoringASCIICase(m_host, other.m_host) && m_port == other.m_port
        && m_parts.path == other.m_parts.path;
}
