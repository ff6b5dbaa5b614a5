/*
 * Keeps the app's cookie store and the web engine's cookie jar in step, in both directions.
 * m_agreed lists cookies as both sides were last known to hold them, and changes on either side
 * are found by comparing with it. prepareForURL carries the store's changes for one address into
 * the jar and calls back when the jar has answered; jarChanged reads the whole jar on its signal,
 * and readJar carries the differences into the store. Jar calls finish later and hold this object
 * weakly, so it must be owned by a shared pointer.
 */
#include "platform/web/WebCookieSync.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpCookieStorage.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>

namespace {

// The caller frees the result with soup_cookie_free. A max age of -1 makes a session cookie, which
// it stays when there is no expiry date.
SoupCookie* soupCookie(const HttpCookie& cookie)
{
    SoupCookie* soup = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), cookie.domain.c_str(), cookie.path.c_str(), -1);
    if (cookie.expiresDate) {
        GDateTime* expires = g_date_time_new_from_unix_utc(static_cast<gint64>(std::floor(*cookie.expiresDate)));
        soup_cookie_set_expires(soup, expires);
        g_date_time_unref(expires);
    }
    soup_cookie_set_secure(soup, cookie.secure);
    soup_cookie_set_http_only(soup, cookie.httpOnly);
    return soup;
}

HttpCookie httpCookie(SoupCookie* soup)
{
    HttpCookie cookie;
    cookie.name = soup_cookie_get_name(soup);
    cookie.value = soup_cookie_get_value(soup);
    cookie.domain = soup_cookie_get_domain(soup);
    cookie.path = soup_cookie_get_path(soup);
    if (GDateTime* expires = soup_cookie_get_expires(soup))
        cookie.expiresDate = static_cast<double>(g_date_time_to_unix(expires));
    cookie.secure = soup_cookie_get_secure(soup);
    cookie.httpOnly = soup_cookie_get_http_only(soup);
    return cookie;
}

// What the jar needs done for one address, and who waits for it.
struct Preparation {
    // Counts adds and deletes together: with two additions and one removal it starts at 3, and the
    // third done() calls ready.
    size_t pending { 0 };
    std::function<void()> ready;

    void done()
    {
        if (--pending == 0 && ready)
            ready();
    }
};

// One add or delete in flight.
struct JarOperation {
    std::weak_ptr<WebCookieSync> sync;
    std::shared_ptr<Preparation> preparation;
    HttpCookie cookie;
};

}

WebCookieSync::WebCookieSync(WebKitCookieManager* manager)
    : m_manager(WEBKIT_COOKIE_MANAGER(g_object_ref(manager)))
{
}

WebCookieSync::~WebCookieSync()
{
    // The handler was given a bare pointer to this object, so it must be disconnected before the
    // object goes; the manager may live on with other owners.
    if (m_changedHandler)
        g_signal_handler_disconnect(m_manager, m_changedHandler);
    g_object_unref(m_manager);
}

// Call once: the destructor disconnects just the handler id stored last.
void WebCookieSync::start()
{
    auto changed = +[](WebKitCookieManager*, gpointer data) { static_cast<WebCookieSync*>(data)->jarChanged(); };
    m_changedHandler = g_signal_connect(m_manager, "changed", G_CALLBACK(changed), this);
}

// The pointer is into m_agreed, so it is valid until the next agree() or forget().
const HttpCookie* WebCookieSync::agreed(const HttpCookie& cookie) const
{
    auto found = std::find_if(m_agreed.begin(), m_agreed.end(), [&](const HttpCookie& known) { return known.sameIdentity(cookie); });
    return found == m_agreed.end() ? nullptr : &*found;
}

void WebCookieSync::agree(const HttpCookie& cookie)
{
    forget(cookie);
    m_agreed.push_back(cookie);
}

void WebCookieSync::forget(const HttpCookie& cookie)
{
    std::erase_if(m_agreed, [&](const HttpCookie& known) { return known.sameIdentity(cookie); });
}

void WebCookieSync::applyAcceptPolicy()
{
    HTTPCookieAcceptPolicy policy = HttpCookieStorage::shared().cookieAcceptPolicy();
    if (m_acceptPolicy == policy)
        return;
    m_acceptPolicy = policy;
    webkit_cookie_manager_set_accept_policy(m_manager,
        policy == HTTPCookieAcceptPolicy::Always ? WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS : WEBKIT_COOKIE_POLICY_ACCEPT_NO_THIRD_PARTY);
}

void WebCookieSync::prepareForURL(const URL& url, std::function<void()> ready)
{
    applyAcceptPolicy();
    double now = Clock::current()->wallTime();
    auto stored = HttpCookieStorage::shared().cookiesForURL(url);
    std::vector<HttpCookie> additions;
    for (const auto& cookie : stored) {
        const HttpCookie* known = agreed(cookie);
        if (!known || *known != cookie)
            additions.push_back(cookie);
    }
    std::vector<HttpCookie> removals;
    for (const auto& known : m_agreed) {
        bool kept = std::any_of(stored.begin(), stored.end(), [&](const HttpCookie& cookie) { return cookie.sameIdentity(known); });
        // The stored list holds just this address's cookies, so an agreed cookie of another site
        // is missing from it without having been deleted; matches() keeps that one out of the
        // removals.
        if (!kept && known.matches(url, now))
            removals.push_back(known);
    }
    if (additions.empty() && removals.empty()) {
        // With nothing to change, ready runs before this function returns; otherwise it runs from
        // the last jar callback.
        ready();
        return;
    }

    auto preparation = std::make_shared<Preparation>();
    preparation->pending = additions.size() + removals.size();
    preparation->ready = std::move(ready);
    for (const auto& cookie : additions) {
        SoupCookie* soup = soupCookie(cookie);
        auto added = +[](GObject* manager, GAsyncResult* result, gpointer data) {
            std::unique_ptr<JarOperation> operation(static_cast<JarOperation*>(data));
            bool confirmed = webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
            // A failed add is not agreed, so the next preparation for the address tries it again.
            // It still counts as done, so the caller is not left waiting.
            if (auto sync = operation->sync.lock(); sync && confirmed)
                sync->agree(operation->cookie);
            operation->preparation->done();
        };
        // The agreement is the cookie as the jar keeps it (whole seconds).
        auto* operation = new JarOperation { weak_from_this(), preparation, httpCookie(soup) };
        webkit_cookie_manager_add_cookie(m_manager, soup, nullptr, added, operation);
        soup_cookie_free(soup);
    }
    for (const auto& cookie : removals) {
        SoupCookie* soup = soupCookie(cookie);
        auto deleted = +[](GObject* manager, GAsyncResult* result, gpointer data) {
            std::unique_ptr<JarOperation> operation(static_cast<JarOperation*>(data));
            webkit_cookie_manager_delete_cookie_finish(WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
            if (auto sync = operation->sync.lock())
                sync->forget(operation->cookie);
            operation->preparation->done();
        };
        webkit_cookie_manager_delete_cookie(m_manager, soup, nullptr, deleted, new JarOperation { weak_from_this(), preparation, cookie });
        soup_cookie_free(soup);
    }
}

void WebCookieSync::jarChanged()
{
    auto read = +[](GObject* manager, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::weak_ptr<WebCookieSync>> weak(static_cast<std::weak_ptr<WebCookieSync>*>(data));
        GList* cookies = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
        std::vector<HttpCookie> jar;
        for (GList* item = cookies; item; item = item->next)
            jar.push_back(httpCookie(static_cast<SoupCookie*>(item->data)));
        g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        if (auto sync = weak->lock())
            sync->readJar(std::move(jar));
    };
    // The weak pointer is put on the heap to travel as callback data; the callback takes it into a
    // unique_ptr, which frees it.
    webkit_cookie_manager_get_all_cookies(m_manager, nullptr, read, new std::weak_ptr<WebCookieSync>(weak_from_this()));
}

// What differs from the agreement changed in the jar: the store follows.
void WebCookieSync::readJar(std::vector<HttpCookie> jar)
{
    HttpCookieStorage& store = HttpCookieStorage::shared();
    for (const auto& cookie : jar) {
        // A cookie that prepareForURL added and agreed comes back equal to the agreement and is
        // skipped, so it is not written to the store again.
        const HttpCookie* known = agreed(cookie);
        if (known && *known == cookie)
            continue;
        store.setCookie(cookie);
        agree(cookie);
    }
    // A copy, because forget() changes m_agreed in the loop below. With B and C agreed and A and
    // an unchanged B in the jar, A goes to the store and C is deleted from it; a store cookie that
    // was never agreed is not deleted.
    auto gone = m_agreed;
    std::erase_if(gone, [&](const HttpCookie& known) {
        return std::any_of(jar.begin(), jar.end(), [&](const HttpCookie& cookie) { return cookie.sameIdentity(known); });
    });
    for (const auto& cookie : gone) {
        store.deleteCookie(cookie);
        forget(cookie);
    }
}
