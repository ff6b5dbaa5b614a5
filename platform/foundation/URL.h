#pragma once

#include "platform/foundation/URLEncoding.h"

#include <optional>
#include <string>
#include <string_view>

// An address as RFC 3986 reads it: scheme, authority (user, password, host,
// port), path, query and fragment, or a relative reference without scheme.
// Text that is not a valid address (blanks, characters outside ASCII, a "%"
// without two hex digits, a bad port, ...) gives an invalid URL, the
// platform's nil; callers encode such text first (URLEncoding).
//
// Accessors answer the text as written, except user, password and path(),
// which are percent-decoded. Comparison ignores the case of scheme and host,
// and treats file addresses by their decoded path, so
// "file://localhost/a%20b" equals fileURLWithPath("/a b").
class URL {
public:
    URL() = default;
    explicit URL(std::string_view text);
    // The reference resolved against an absolute base (RFC 3986, 5.2). With an
    // invalid or relative base it is read on its own.
    URL(std::string_view reference, const URL& base);
    // A relative path is taken from the current folder.
    static URL fileURLWithPath(std::string_view path);

    bool isValid() const { return m_valid; }
    // The whole address; "" when invalid.
    const std::string& absoluteString() const { return m_string; }

    // "" for a relative reference.
    const std::string& scheme() const;
    bool hasAuthority() const { return m_parts.authority.has_value(); }
    std::string user() const;
    std::string password() const;
    // Without the brackets of an IPv6 literal.
    const std::string& host() const { return m_host; }
    std::optional<int> port() const { return m_port; }
    const std::string& percentEncodedPath() const { return m_parts.path; }
    // Decoded, with a trailing "/" dropped (except for the root), as the
    // platform answers it.
    std::string path() const;
    std::string lastPathComponent() const;
    const std::optional<std::string>& query() const { return m_parts.query; }
    const std::optional<std::string>& fragment() const { return m_parts.fragment; }
    QueryItems queryItems() const { return URLEncoding::parseQuery(m_parts.query.value_or("")); }

    bool isFileURL() const;
    // Appends one component (encoded as a path; a "/" in it separates
    // further components) before the query and fragment.
    URL URLByAppendingPathComponent(std::string_view component) const;

    bool operator==(const URL& other) const;

private:
    struct Parts {
        std::optional<std::string> scheme;
        std::optional<std::string> authority;
        std::string path;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    };

    explicit URL(std::optional<Parts> parts);
    static std::optional<Parts> split(std::string_view text);
    static std::string compose(const Parts& parts);
    static Parts resolve(const Parts& reference, const Parts& base);
    static void keepPathReadable(Parts& parts);
    bool readAuthority(std::string_view authority);

    bool m_valid = false;
    std::string m_string;
    Parts m_parts;
    std::string m_userInfo;
    std::string m_host;
    std::optional<int> m_port;
};
