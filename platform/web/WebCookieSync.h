#pragma once

#include "platform/net/HttpCookie.h"
#include "platform/net/HttpCookieStorage.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class URL;
typedef struct _WebKitCookieManager WebKitCookieManager;

// Keeps the web engine's cookie jar (in memory) in step with the app's
// cookie store (HttpCookieStorage::shared()), where cookies live:
// - before a page of an address loads, the store's cookies for that address
//   go into the jar, so a page sees the cookies of its own domains only,
//   exactly those an HTTP request to it would carry; cookies that went into
//   the jar earlier and have since left the store leave the jar too;
// - cookies that pages set, change or delete (answers' Set-Cookie, scripts)
//   are set, changed or deleted in the store;
// - the jar accepts the cookies the store's accept policy allows from the
//   next page on.
//
// Each side's changes are told apart by the cookies both sides last agreed
// on, which change only when the jar has confirmed an operation; the jar
// answers in the order it was asked, so a reading of the jar never sees an
// agreement it has not confirmed yet. Main thread.
class WebCookieSync : public std::enable_shared_from_this<WebCookieSync> {
public:
    explicit WebCookieSync(WebKitCookieManager* manager);
    ~WebCookieSync();
    WebCookieSync(const WebCookieSync&) = delete;
    WebCookieSync& operator=(const WebCookieSync&) = delete;

    // Starts listening to the jar.
    void start();
    // Calls `ready` once the jar holds the store's cookies for `url` (at once
    // when nothing had to change).
    void prepareForURL(const URL& url, std::function<void()> ready);

private:
    void applyAcceptPolicy();
    void jarChanged();
    void readJar(std::vector<HttpCookie> jar);
    void agree(const HttpCookie& cookie);
    void forget(const HttpCookie& cookie);
    const HttpCookie* agreed(const HttpCookie& cookie) const;

    WebKitCookieManager* m_manager;
    unsigned long m_changedHandler { 0 };
    std::vector<HttpCookie> m_agreed;
    std::optional<HTTPCookieAcceptPolicy> m_acceptPolicy;
};
