#include "platform/web/WebEngine.h"

#include "platform/web/WebBundleScheme.h"
#include "platform/web/WebCookieSync.h"

#include <webkit2/webkit2.h>

#include <utility>

WebEngine* WebEngine::shared()
{
    // GTK opens the display once; the engine then lives as long as the
    // process, since its web processes serve every view.
    static WebEngine* engine = gtk_init_check(nullptr, nullptr) ? new WebEngine : nullptr;
    return engine;
}

WebEngine::WebEngine()
    : m_context(webkit_web_context_new_ephemeral())
{
    WebBundleScheme::registerWith(m_context);
    WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(m_context);
    m_cookies = std::make_shared<WebCookieSync>(webkit_website_data_manager_get_cookie_manager(data));
    m_cookies->start();
    m_processKeeper = WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new_with_context(m_context)));
    webkit_web_view_load_uri(m_processKeeper, "about:blank");
    prepareSpareView();
}

namespace {

WebKitWebView* newRelatedView(WebKitWebView* related)
{
    return WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, nullptr)));
}

}

// A spare still loading would tell its new page of the blank page's load.
WebKitWebView* WebEngine::makeView()
{
    if (!m_spareView || !m_spareReady)
        return newRelatedView(m_processKeeper);
    g_signal_handlers_disconnect_by_data(m_spareView, this);
    m_spareReady = false;
    return std::exchange(m_spareView, nullptr);
}

void WebEngine::prepareSpareView()
{
    if (m_spareView)
        return;
    m_spareView = newRelatedView(m_processKeeper);
    g_signal_connect(m_spareView, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer engine) {
        if (event == WEBKIT_LOAD_FINISHED)
            static_cast<WebEngine*>(engine)->m_spareReady = true;
    }),
        this);
    webkit_web_view_load_uri(m_spareView, "about:blank");
}
