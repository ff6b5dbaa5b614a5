/*
 * Keeps cookies in one list under one mutex and mirrors those with an expiry date to a JSON file.
 * Public methods that touch the list take the lock; storeLocked() and saveLocked() expect it to be
 * held and must not take it again, since the mutex is not recursive. Received headers are parsed,
 * then pass through setCookies() to storeLocked(), which notes whether the file is affected, and
 * saveLocked() rewrites the file as a whole. Expired cookies may linger in the list, so reading
 * and saving filter them out.
 */
#include "platform/net/HttpCookieStorage.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpHeaders.h"

#include <algorithm>

namespace {

double now()
{
    return Clock::current()->wallTime();
}

}

HttpCookieStorage& HttpCookieStorage::shared()
{
    // Never destroyed: a request may still store cookies while the program exits.
    static auto* storage = new HttpCookieStorage(Sandbox::homeDirectory() + "/Library/Cookies/Cookies.json");
    return *storage;
}

HttpCookieStorage::HttpCookieStorage(std::string path)
    : m_path(std::move(path))
{
    // Needs no lock, as no other thread can know the store while it is being constructed.
    load();
}

void HttpCookieStorage::load()
{
    if (m_path.empty())
        return;
    auto text = FileSystem::readTextFile(m_path);
    if (!text)
        return;
    // A damaged file yields whatever entries still read as cookies.
    auto stored = JSON::parseOrNull(*text);
    auto time = now();
    for (const auto& entry : stored.asArray()) {
        auto cookie = HttpCookie::fromValue(entry);
        // fromValue() does not check for characters that would break a header, so that is done
        // here. Session cookies in the file are dropped too.
        if (cookie && cookie->isWellFormed() && !cookie->isSessionOnly() && !cookie->isExpired(time))
            m_cookies.push_back(std::move(*cookie));
    }
}

std::vector<HttpCookie> HttpCookieStorage::cookies() const
{
    std::lock_guard lock(m_mutex);
    auto time = now();
    std::vector<HttpCookie> live;
    std::copy_if(m_cookies.begin(), m_cookies.end(), std::back_inserter(live), [&](const HttpCookie& cookie) {
        return !cookie.isExpired(time);
    });
    return live;
}

std::vector<HttpCookie> HttpCookieStorage::cookiesForURL(const URL& url) const
{
    std::lock_guard lock(m_mutex);
    return matching(m_cookies, url, now());
}

// Takes no lock itself: it works on the list it is given, and cookiesForURL() holds the lock
// around the call.
std::vector<HttpCookie> HttpCookieStorage::matching(const std::vector<HttpCookie>& cookies, const URL& url, double time)
{
    std::vector<HttpCookie> found;
    std::copy_if(cookies.begin(), cookies.end(), std::back_inserter(found), [&](const HttpCookie& cookie) {
        return cookie.isWellFormed() && cookie.matches(url, time);
    });
    // A stable sort keeps cookies with equally long paths in the order they were first set;
    // "/docs/a" comes before "/docs", and "/" last.
    std::stable_sort(found.begin(), found.end(), [](const HttpCookie& a, const HttpCookie& b) {
        return a.path.size() > b.path.size();
    });
    return found;
}

void HttpCookieStorage::setCookie(const HttpCookie& cookie)
{
    setCookies({ cookie });
}

void HttpCookieStorage::setCookies(const std::vector<HttpCookie>& cookies)
{
    std::lock_guard lock(m_mutex);
    auto time = now();
    // Gathered over the whole batch, so that many cookies cost at most one write and session
    // cookies alone cost none.
    bool persistentChanged = false;
    for (const auto& cookie : cookies)
        storeLocked(cookie, time, persistentChanged);
    if (persistentChanged)
        saveLocked();
}

void HttpCookieStorage::setCookiesFromHeaders(const HttpHeaders& headers, const URL& url)
{
    // Parsing happens before the lock is taken, which setCookies() does itself. Cookies that are
    // already expired are passed on as well, because they are what deletes a stored one.
    auto time = now();
    std::vector<HttpCookie> received;
    for (const auto& header : headers.values("Set-Cookie")) {
        if (auto cookie = HttpCookie::fromSetCookieHeader(header, url, time))
            received.push_back(std::move(*cookie));
    }
    if (!received.empty())
        setCookies(received);
}

void HttpCookieStorage::storeLocked(const HttpCookie& cookie, double time, bool& persistentChanged)
{
    if (!cookie.isWellFormed())
        return;
    auto existing = std::find_if(m_cookies.begin(), m_cookies.end(), [&](const HttpCookie& stored) {
        return stored.sameIdentity(cookie);
    });
    if (existing != m_cookies.end()) {
        // Must be read before the old cookie is erased or overwritten. If that one had an expiry
        // date it may be in the file, which then has to be rewritten even when the new cookie is
        // session-only or expired.
        persistentChanged = persistentChanged || !existing->isSessionOnly();
        if (cookie.isExpired(time)) {
            m_cookies.erase(existing);
            return;
        }
        *existing = cookie;
    } else {
        // An expired cookie with no stored counterpart has nothing to delete and is not added.
        if (cookie.isExpired(time))
            return;
        m_cookies.push_back(cookie);
    }
    persistentChanged = persistentChanged || !cookie.isSessionOnly();
}

void HttpCookieStorage::deleteCookie(const HttpCookie& cookie)
{
    std::lock_guard lock(m_mutex);
    // Only name, domain and path are compared, so the value and expiry of `cookie` need not agree
    // with the stored one.
    auto removed = std::erase_if(m_cookies, [&](const HttpCookie& stored) { return stored.sameIdentity(cookie); });
    if (removed > 0)
        saveLocked();
}

void HttpCookieStorage::deleteAllCookies()
{
    std::lock_guard lock(m_mutex);
    m_cookies.clear();
    saveLocked();
}

void HttpCookieStorage::saveLocked() const
{
    if (m_path.empty())
        return;
    auto time = now();
    Value stored = Value::array();
    for (const auto& cookie : m_cookies) {
        if (!cookie.isSessionOnly() && !cookie.isExpired(time))
            stored.append(cookie.toValue());
    }
    // If the list cannot be written as JSON, the file keeps its former content.
    if (auto text = JSON::write(stored, true))
        FileSystem::writeFileAtomically(m_path, *text, 0600);
}

std::string HttpCookieStorage::cookieHeader(const std::vector<HttpCookie>& cookies)
{
    std::string header;
    for (const auto& cookie : cookies) {
        if (!header.empty())
            header += "; ";
        // Nothing is escaped here, so the cookies must be well-formed, as those from matching()
        // are: a ";" in a value would begin another pair.
        header += cookie.name + "=" + cookie.value;
    }
    return header;
}
