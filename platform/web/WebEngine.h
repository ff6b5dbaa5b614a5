#pragma once

#include <memory>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;
class WebCookieSync;

// The web engine of the process: WebKitGTK with one context that every web
// view shares, its data (cache, cookie jar, storage) in memory only, the
// app's cookie store kept in step with its jar (WebCookieSync), and the
// bundle's web content served under its own scheme (WebBundleScheme).
//
// WebKitGTK needs a display: without one there is no engine, and web views
// load nothing (see UIWebView). Every page runs in one web process of the
// engine's own, started with the engine and kept running by a view of the
// engine's that shows nothing, so that a new page starts loading at once
// instead of waiting a few hundred milliseconds for a process of its own to
// start (the platform's web views ran in the app's process). The next
// page's view is made ahead too, while nothing loads: a new view's page is
// set up in the web process at its first load, which would otherwise hold
// up the load a page is opened for. Main thread.
class WebEngine {
public:
    // The engine; nullptr when it cannot run here (no display).
    static WebEngine* shared();

    WebKitWebContext* context() const { return m_context; }
    // A new engine view for a page (the caller owns its reference), in the
    // shared web process, with settings and scripts of its own.
    WebKitWebView* makeView();
    // Makes the view the next page will take, unless one is ready: when the
    // engine starts and when a page has gone, not while a page loads.
    void prepareSpareView();
    // Whether the next page takes a view made ahead.
    bool spareViewReady() const { return m_spareReady; }
    WebCookieSync& cookies() const { return *m_cookies; }

private:
    WebEngine();

    WebKitWebContext* m_context;
    // Holds the shared web process; pages are made related to it.
    WebKitWebView* m_processKeeper { nullptr };
    // Set up in the web process (it has loaded about:blank, which leaves
    // nothing to go back to).
    WebKitWebView* m_spareView { nullptr };
    bool m_spareReady { false };
    std::shared_ptr<WebCookieSync> m_cookies;
};
