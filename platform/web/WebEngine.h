#pragma once

#include <memory>

typedef struct _WebKitWebContext WebKitWebContext;
class WebCookieSync;

// The web engine of the process: WebKitGTK with one context that every web
// view shares, its data (cache, cookie jar, storage) in memory only, the
// app's cookie store kept in step with its jar (WebCookieSync), and the
// bundle's web content served under its own scheme (WebBundleScheme).
//
// WebKitGTK needs a display: without one there is no engine, and web views
// load nothing (see UIWebView). Each page runs in a web process of the
// engine's own, started with the first page. Main thread.
class WebEngine {
public:
    // The engine; nullptr when it cannot run here (no display).
    static WebEngine* shared();

    WebKitWebContext* context() const { return m_context; }
    WebCookieSync& cookies() const { return *m_cookies; }

private:
    WebEngine();

    WebKitWebContext* m_context;
    std::shared_ptr<WebCookieSync> m_cookies;
};
