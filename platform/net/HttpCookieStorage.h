#pragma once

#include "platform/net/HttpCookie.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class HttpHeaders;
class URL;

// Which cookies web pages may set: by default only those of the site whose
// page is shown, not those of frames from other sites in it.
enum class HTTPCookieAcceptPolicy {
    OnlyFromMainDocumentDomain,
    Always,
};

// A cookie store with the platform's semantics: one cookie per name, domain
// and path; a newer cookie replaces an older one with the same identity; an
// expired cookie deletes it. Cookies with an expiry date are written to a
// file (mode 0600) on every change and read back by the next store on the
// same file; session cookies live as long as the store. Safe to use from any
// thread; the network thread reads and fills it for every request that uses
// cookie persistence.
class HttpCookieStorage {
public:
    // The process-wide store, kept in the sandbox's Library/Cookies folder.
    static HttpCookieStorage& shared();

    // An empty `path` keeps the cookies in memory only.
    explicit HttpCookieStorage(std::string path);

    // Every cookie that has not expired, in the order they were first set.
    std::vector<HttpCookie> cookies() const;
    // The cookies a request to `url` carries, longest path first.
    std::vector<HttpCookie> cookiesForURL(const URL& url) const;

    void setCookie(const HttpCookie& cookie);
    void setCookies(const std::vector<HttpCookie>& cookies);
    // Stores the Set-Cookie fields of an answer from `url`; cookies that the
    // host may not set are dropped.
    void setCookiesFromHeaders(const HttpHeaders& headers, const URL& url);
    void deleteCookie(const HttpCookie& cookie);
    void deleteAllCookies();

    // Followed by web pages from their next load on; the app's own requests
    // have no page and store every cookie they may.
    HTTPCookieAcceptPolicy cookieAcceptPolicy() const { return m_acceptPolicy; }
    void setCookieAcceptPolicy(HTTPCookieAcceptPolicy policy) { m_acceptPolicy = policy; }

    // "name=value; name2=value2", or "" for no cookies.
    static std::string cookieHeader(const std::vector<HttpCookie>& cookies);
    // Picks the cookies of `cookies` that a request to `url` carries, longest
    // path first.
    static std::vector<HttpCookie> matching(const std::vector<HttpCookie>& cookies, const URL& url, double now);

private:
    void load();
    void storeLocked(const HttpCookie& cookie, double now, bool& persistentChanged);
    void saveLocked() const;

    const std::string m_path;
    mutable std::mutex m_mutex;
    std::vector<HttpCookie> m_cookies;
    std::atomic<HTTPCookieAcceptPolicy> m_acceptPolicy { HTTPCookieAcceptPolicy::OnlyFromMainDocumentDomain };
};
