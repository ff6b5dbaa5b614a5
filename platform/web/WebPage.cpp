#include "platform/web/WebPage.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/NativeWidgetHost.h"
#include "platform/web/WebBundleScheme.h"
#include "platform/web/WebCookieSync.h"
#include "platform/web/WebEngine.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// After a change pictures are taken a little apart until a few in a row
// show nothing new (pictures arriving late, scripts finishing the page, a
// busy engine still laying out a new size), for a while at most: some pages
// never rest.
constexpr int kQuietPictures = 2;
constexpr double kFollowUpDelay = 0.1;
constexpr std::chrono::seconds kMostFollowUpTime { 5 };

// The platform's URL loading codes.
constexpr long kCancelled = -999;
constexpr long kUnknown = -1;
constexpr long kTimedOut = -1001;
constexpr long kUnsupportedURL = -1002;
constexpr long kCannotFindHost = -1003;
constexpr long kCannotConnectToHost = -1004;
constexpr long kBadServerResponse = -1011;
constexpr long kFileDoesNotExist = -1100;
constexpr const char* kWebKitErrorDomain = "WebKitErrorDomain";
constexpr long kFrameLoadInterrupted = 102;

constexpr std::array<std::string_view, 5> kLoadableSchemes { "http", "https", "about", "data", WebBundleScheme::kScheme };

// Lower case; "" when the address has none.
std::string schemeOf(const std::string& address)
{
    const char* scheme = g_uri_peek_scheme(address.c_str());
    return scheme ? scheme : "";
}

bool isLoadable(const std::string& address)
{
    return std::find(kLoadableSchemes.begin(), kLoadableSchemes.end(), schemeOf(address)) != kLoadableSchemes.end();
}

bool isHTTP(const std::string& address)
{
    std::string scheme = schemeOf(address);
    return scheme == "http" || scheme == "https";
}

// The engine's address for one the app gives: the bundle's files under
// their own scheme, everything else as it is.
std::string engineAddress(const URL& url)
{
    if (url.isFileURL())
        return WebBundleScheme::engineAddressForFileURL(url).value_or(url.absoluteString());
    return url.absoluteString();
}

// The address as the app knows it.
URL clientURL(const std::string& address)
{
    return WebBundleScheme::fileURLForEngineAddress(address).value_or(URL(address));
}

UIWebViewNavigationType navigationType(WebKitNavigationAction* action)
{
    switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return UIWebViewNavigationType::LinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return UIWebViewNavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return UIWebViewNavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return UIWebViewNavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return UIWebViewNavigationType::FormResubmitted;
    case WEBKIT_NAVIGATION_TYPE_OTHER: return UIWebViewNavigationType::Other;
    }
    return UIWebViewNavigationType::Other;
}

long urlErrorCode(const GError* error)
{
    if (error->domain == WEBKIT_NETWORK_ERROR) {
        switch (error->code) {
        case WEBKIT_NETWORK_ERROR_CANCELLED: return kCancelled;
        case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL: return kUnsupportedURL;
        case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST: return kFileDoesNotExist;
        default: return kUnknown;
        }
    }
    if (error->domain == G_RESOLVER_ERROR)
        return kCannotFindHost;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED))
        return kCannotConnectToHost;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT))
        return kTimedOut;
    return kUnknown;
}

NSError clientError(const GError* error)
{
    if (error->domain == WEBKIT_POLICY_ERROR)
        return { kWebKitErrorDomain, kFrameLoadInterrupted, error->message };
    return { NSURLErrorDomain, urlErrorCode(error), error->message };
}

// The engine's picture itself, without a copy: each snapshot is a bitmap
// of its own that nothing else draws into. Copying the 3 MB of a phone-sized
// page (and faulting in a fresh buffer for it) took 6 to 60 ms of the main
// thread before the picture could show. Nothing when it is not an ARGB
// bitmap.
std::shared_ptr<CGImage> imageFromSurface(cairo_surface_t* surface)
{
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    return CGImage::adoptSurface(cairo_surface_reference(surface), true);
}

bool samePixels(const CGImage& a, const CGImage& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.bytesPerRow() != b.bytesPerRow())
        return false;
    return std::memcmp(a.data(), b.data(), static_cast<size_t>(a.bytesPerRow()) * a.height()) == 0;
}

int pixels(CGFloat points, double pixelsPerPoint)
{
    return std::max(1, static_cast<int>(std::lround(points * pixelsPerPoint)));
}

// How far a finger moves (widget pixels) before its press is a drag, not a
// click.
constexpr double kDragSlop = 8;

// A number for a script, whatever the locale.
std::string scriptNumber(double value)
{
    std::array<char, 32> text {};
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : "0";
}

// A box for an async call's answer to a page that may be gone by then.
using PageBox = std::weak_ptr<WebPage>;

}

// WebKit's signals, forwarded to the page.
struct WebPageSignals {
    static WebPage& page(gpointer data) { return *static_cast<WebPage*>(data); }

    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
    {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
            return page(data).decideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
        return page(data).decideNavigation(decision, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
    }

    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
    {
        switch (event) {
        case WEBKIT_LOAD_STARTED:
            page(data).loadStarted();
            break;
        case WEBKIT_LOAD_COMMITTED:
            page(data).loadCommitted();
            break;
        case WEBKIT_LOAD_FINISHED:
            page(data).loadFinished();
            break;
        case WEBKIT_LOAD_REDIRECTED:
            break;
        }
    }

    static void webProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data)
    {
        page(data).webProcessEnded();
    }

    // The page that failed stays; the engine shows no error page of its own.
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data)
    {
        page(data).loadFailed(error);
        return TRUE;
    }

    static gboolean scroll(GtkWidget*, GdkEvent*, gpointer data)
    {
        // A picture under a cover follows the page.
        page(data).pictureChanged();
        return !page(data).m_scrollEnabled;
    }

    static gboolean buttonPress(GtkWidget*, GdkEventButton* event, gpointer data)
    {
        return page(data).fingerPressed(event);
    }

    static gboolean motion(GtkWidget*, GdkEventMotion* event, gpointer data)
    {
        return page(data).fingerMoved(event);
    }

    static gboolean buttonRelease(GtkWidget*, GdkEventButton* event, gpointer data)
    {
        return page(data).fingerReleased(event);
    }

    static gboolean grabBroken(GtkWidget*, GdkEvent*, gpointer data)
    {
        page(data).fingerLost();
        return FALSE;
    }
};

std::shared_ptr<WebPage> WebPage::create(Client client)
{
    if (!WebEngine::shared())
        return nullptr;
    return std::shared_ptr<WebPage>(new WebPage(std::move(client)));
}

WebPage::WebPage(Client client)
    : m_client(std::move(client))
    , m_cancellable(g_cancellable_new())
{
    m_view = WebEngine::shared()->makeView();
    GtkWidget* widget = GTK_WIDGET(m_view);
    webkit_settings_set_javascript_can_open_windows_automatically(webkit_web_view_get_settings(m_view), FALSE);
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(WebPageSignals::decidePolicy), this);
    g_signal_connect(m_view, "load-changed", G_CALLBACK(WebPageSignals::loadChanged), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(WebPageSignals::loadFailed), this);
    g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(WebPageSignals::webProcessTerminated), this);
    g_signal_connect(m_view, "scroll-event", G_CALLBACK(WebPageSignals::scroll), this);
    g_signal_connect(m_view, "button-press-event", G_CALLBACK(WebPageSignals::buttonPress), this);
    g_signal_connect(m_view, "motion-notify-event", G_CALLBACK(WebPageSignals::motion), this);
    g_signal_connect(m_view, "button-release-event", G_CALLBACK(WebPageSignals::buttonRelease), this);
    g_signal_connect(m_view, "grab-broken-event", G_CALLBACK(WebPageSignals::grabBroken), this);

    m_offscreen = gtk_offscreen_window_new();
    gtk_widget_set_size_request(widget, 1, 1);
    gtk_container_add(GTK_CONTAINER(m_offscreen), widget);
    gtk_widget_show_all(m_offscreen);
}

WebPage::~WebPage()
{
    g_cancellable_cancel(m_cancellable);
    g_signal_handlers_disconnect_by_data(m_view, this);
    fingerLost();
    GtkWidget* widget = GTK_WIDGET(m_view);
    if (GtkWidget* parent = gtk_widget_get_parent(widget))
        gtk_container_remove(GTK_CONTAINER(parent), widget);
    gtk_widget_destroy(m_offscreen);
    // The engine's view does not destroy the children it keeps for itself
    // (a text view that reads key bindings, about 14 KB with its buffer and
    // fonts), which then outlive it: they go first.
    gtk_container_forall(GTK_CONTAINER(widget), +[](GtkWidget* child, gpointer) { gtk_widget_destroy(child); }, nullptr);
    gtk_widget_destroy(widget);
    g_object_unref(m_view);
    g_object_unref(m_cancellable);
    WebEngine::shared()->prepareSpareView();
}

void WebPage::detach()
{
    m_client = {};
}

// The user agent registered in the user defaults ("UserAgent") is the
// pages' agent, as on the platform; the engine's own otherwise.
void WebPage::applyUserAgent()
{
    auto agent = NSUserDefaults::standardUserDefaults()->stringForKey("UserAgent");
    webkit_settings_set_user_agent(webkit_web_view_get_settings(m_view), agent ? agent->c_str() : nullptr);
}

void WebPage::loadRequest(const NSURLRequest& request)
{
    if (!request.URL().isValid())
        return;
    applyUserAgent();
    m_repeatClientLoad = [this, request] { loadRequest(request); };
    m_awaitingRequest = true;
    WebKitURIRequest* engineRequest = webkit_uri_request_new(engineAddress(request.URL()).c_str());
    if (request.cachePolicy() == NSURLRequestCachePolicy::ReloadIgnoringLocalCacheData) {
        if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(engineRequest)) {
            soup_message_headers_replace(headers, "Cache-Control", "no-cache");
            soup_message_headers_replace(headers, "Pragma", "no-cache");
        }
    }
    startLoadTimeout(request.timeoutInterval());
    loadIssued();
    webkit_web_view_load_request(m_view, engineRequest);
    g_object_unref(engineRequest);
}

void WebPage::startLoadTimeout(double seconds)
{
    unsigned load = ++m_timedLoad;
    m_timedOut = false;
    if (seconds <= 0)
        return;
    std::weak_ptr<WebPage> weakSelf = weak_from_this();
    RunLoop::main().performAfterDelay(std::weak_ptr<void>(weakSelf), seconds, [weakSelf, load] {
        auto self = weakSelf.lock();
        if (self && self->m_timedLoad == load)
            self->loadTimedOut();
    });
}

// The load is given up as the platform does: reported as timed out once,
// whatever the engine says of it afterwards.
void WebPage::loadTimedOut()
{
    auto self = shared_from_this();
    ++m_timedLoad;
    m_timedOut = true;
    m_failed = true;
    m_repeatClientLoad = nullptr;
    m_reloadingAfterProcessEnd = false;
    webkit_web_view_stop_loading(m_view);
    if (m_client.didFailLoad)
        m_client.didFailLoad({ NSURLErrorDomain, kTimedOut, "The request timed out." });
}

// A base the engine would not load gives the page no base at all.
void WebPage::loadHTMLString(const std::string& html, const URL& baseURL)
{
    applyUserAgent();
    m_repeatClientLoad = [this, html, baseURL] { loadHTMLString(html, baseURL); };
    std::string base = baseURL.isValid() ? engineAddress(baseURL) : std::string();
    startLoadTimeout(0);
    loadIssued();
    webkit_web_view_load_html(m_view, html.c_str(), isLoadable(base) ? base.c_str() : nullptr);
}

void WebPage::reload()
{
    if (!m_loadAsked)
        return;
    applyUserAgent();
    startLoadTimeout(0);
    webkit_web_view_reload(m_view);
}

void WebPage::stopLoading()
{
    ++m_timedLoad;
    webkit_web_view_stop_loading(m_view);
}

void WebPage::goBack()
{
    webkit_web_view_go_back(m_view);
}

void WebPage::goForward()
{
    webkit_web_view_go_forward(m_view);
}

bool WebPage::canGoBack() const
{
    return webkit_web_view_can_go_back(m_view);
}

bool WebPage::canGoForward() const
{
    return webkit_web_view_can_go_forward(m_view);
}

bool WebPage::isLoading() const
{
    return webkit_web_view_is_loading(m_view);
}

// A view made ahead holds the blank page it was set up with, which is not
// this page's.
URL WebPage::currentURL() const
{
    const char* address = m_loadAsked ? webkit_web_view_get_uri(m_view) : nullptr;
    return address ? clientURL(address) : URL();
}

bool WebPage::decideNavigation(WebKitPolicyDecision* decision, bool newWindow)
{
    auto self = shared_from_this();
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    std::string address = webkit_uri_request_get_uri(request);
    const char* method = webkit_uri_request_get_http_method(request);
    bool requested = std::exchange(m_awaitingRequest, false);
    // The page moves on by itself after a load that timed out.
    if (!requested)
        m_timedOut = false;
    bool newWindowApproved = !m_approvedAddress.empty() && std::exchange(m_approvedAddress, {}) == address;
    bool approved = requested || newWindowApproved;

    if (!approved && m_client.shouldStartLoad) {
        NSURLRequest asked(clientURL(address), method ? method : "GET");
        // The engine does not say which frame navigates; the asking
        // document's address (or origin) is the closest it tells.
        if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request)) {
            if (const char* referrer = soup_message_headers_get_one(headers, "Referer"))
                asked.setValue_forHTTPHeaderField(referrer, "Referer");
        }
        if (!m_client.shouldStartLoad(asked, navigationType(action))) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
    }
    if (!isLoadable(address)) {
        webkit_policy_decision_ignore(decision);
        if (requested && m_client.didFailLoad)
            m_client.didFailLoad({ NSURLErrorDomain, kUnsupportedURL, "unsupported URL" });
        return TRUE;
    }
    if (newWindow) {
        webkit_policy_decision_ignore(decision);
        m_approvedAddress = address;
        webkit_web_view_load_uri(m_view, address.c_str());
        return TRUE;
    }
    if (!isHTTP(address)) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    // The page waits for its cookies.
    g_object_ref(decision);
    WebEngine::shared()->cookies().prepareForURL(URL(address), [decision] {
        webkit_policy_decision_use(decision);
        g_object_unref(decision);
    });
    return TRUE;
}

// A page whose server answers with an error status is not shown: its body
// is the service's error text, not content. The load fails instead, so that
// the screen shows its failure page.
bool WebPage::decideResponse(WebKitResponsePolicyDecision* decision)
{
    auto* policy = WEBKIT_POLICY_DECISION(decision);
    if (!webkit_response_policy_decision_is_mime_type_supported(decision)) {
        webkit_policy_decision_ignore(policy);
        return true;
    }
    guint status = webkit_uri_response_get_status_code(webkit_response_policy_decision_get_response(decision));
    if (webkit_response_policy_decision_is_main_frame_main_resource(decision) && status >= 400) {
        m_refusedStatus = status;
        webkit_policy_decision_ignore(policy);
        return true;
    }
    webkit_policy_decision_use(policy);
    return true;
}

// A picture of an empty view shows nothing, and the web process takes it
// before it starts on the load, which then shows later: a page without a
// picture waits for its load to commit.
void WebPage::loadIssued()
{
    m_loadAsked = true;
    if (!m_snapshot)
        m_pictureHold = PictureHold::UntilCommit;
}

// The committed page is still being laid out and its resources are
// loading: its picture is taken when it has loaded, or a moment after the
// commit when the load takes longer, so that the web process is not busy
// drawing a half-built page when the finished one is ready. Changes
// meanwhile (the page's own calls to the app answered by scripts, a new
// size) wait for that picture too.
void WebPage::loadCommitted()
{
    m_repeatClientLoad = nullptr;
    m_pictureHold = PictureHold::UntilLoaded;
    unsigned commit = ++m_commits;
    m_snapshotStale = true;
    m_pictureChangedAt = std::chrono::steady_clock::now();
    m_quietPictures = 0;
    RunLoop::main().performAfterDelay(PageBox(weak_from_this()), kFollowUpDelay, [this, commit] {
        if (commit == m_commits && m_pictureHold == PictureHold::UntilLoaded)
            m_pictureHold = PictureHold::None;
        takeSnapshot();
    });
}

void WebPage::loadStarted()
{
    auto self = shared_from_this();
    if (m_timedOut)
        return;
    m_failed = false;
    m_refusedStatus = 0;
    m_fitScale = 1;
    setZoom(m_pixelsPerPoint);
    if (m_client.didStartLoad)
        m_client.didStartLoad();
}

void WebPage::loadFinished()
{
    auto self = shared_from_this();
    ++m_timedLoad;
    m_reloadingAfterProcessEnd = false;
    m_pictureHold = PictureHold::None;
    pictureChanged();
    if (m_failed)
        return;
    if (m_scalesPageToFit)
        fitPageWidth();
    if (m_client.didFinishLoad)
        m_client.didFinishLoad();
}

void WebPage::loadFailed(const GError* error)
{
    auto self = shared_from_this();
    // A new load cancels the one before it: that end is not the new one's.
    if (!g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
        ++m_timedLoad;
        m_repeatClientLoad = nullptr;
        m_reloadingAfterProcessEnd = false;
        m_pictureHold = PictureHold::None;
        pictureChanged();
    }
    if (m_timedOut)
        return;
    m_failed = true;
    NSError failure = clientError(error);
    if (m_refusedStatus != 0)
        failure = { NSURLErrorDomain, kBadServerResponse, "the server answered with status " + std::to_string(m_refusedStatus) };
    m_refusedStatus = 0;
    if (m_client.didFailLoad)
        m_client.didFailLoad(failure);
}

void WebPage::webProcessEnded()
{
    auto self = shared_from_this();
    bool shown = m_commits > 0;
    if (!m_repeatClientLoad && !shown)
        return;
    if (m_reloadingAfterProcessEnd) {
        m_reloadingAfterProcessEnd = false;
        m_repeatClientLoad = nullptr;
        ++m_timedLoad;
        m_failed = true;
        if (m_client.didFailLoad)
            m_client.didFailLoad({ NSURLErrorDomain, kUnknown, "the page's web process ended" });
        return;
    }
    m_reloadingAfterProcessEnd = true;
    // The call replaces the function it runs.
    if (auto repeat = m_repeatClientLoad)
        repeat();
    else
        reload();
}

std::string WebPage::evaluateScript(const std::string& script, double timeout)
{
    struct Evaluation {
        bool done { false };
        std::string value;
    };
    auto self = shared_from_this();
    auto evaluation = std::make_shared<Evaluation>();
    runScript(script, [evaluation](const std::string& value) {
        evaluation->done = true;
        evaluation->value = value;
    });
    RunLoop::main().runUntil([&] { return evaluation->done; }, timeout);
    return evaluation->value;
}

void WebPage::runScript(const std::string& script, std::function<void(const std::string&)> answered)
{
    struct Run {
        PageBox page;
        std::function<void(const std::string&)> answered;
    };
    auto ran = +[](GObject* view, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Run> run(static_cast<Run*>(data));
        std::string text;
        if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr)) {
            if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
                char* chars = jsc_value_to_string(value);
                text = chars ? chars : "";
                g_free(chars);
            }
            g_object_unref(value);
        }
        auto page = run->page.lock();
        if (!page)
            return;
        page->pictureChanged();
        if (run->answered)
            run->answered(text);
    };
    webkit_web_view_evaluate_javascript(m_view, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr, m_cancellable, ran,
        new Run { weak_from_this(), std::move(answered) });
}

void WebPage::setPageScriptsEnabled(bool enabled)
{
    webkit_settings_set_enable_javascript_markup(webkit_web_view_get_settings(m_view), enabled);
}

void WebPage::setScalesPageToFit(bool scales)
{
    m_scalesPageToFit = scales;
    if (!scales) {
        m_fitScale = 1;
        setZoom(m_pixelsPerPoint);
    }
}

void WebPage::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    applyBackground();
    pictureChanged();
}

void WebPage::applyBackground()
{
    GdkRGBA background { 1, 1, 1, 1 };
    if (m_transparent && m_inHost)
        background = { m_backdrop[0], m_backdrop[1], m_backdrop[2], 1 };
    else if (m_transparent)
        background.alpha = 0;
    GdkRGBA shown {};
    webkit_web_view_get_background_color(m_view, &shown);
    if (!gdk_rgba_equal(&shown, &background))
        webkit_web_view_set_background_color(m_view, &background);
}

void WebPage::setZoom(double pixelsPerPoint)
{
    m_pixelsPerPoint = pixelsPerPoint;
    double zoom = pixelsPerPoint * m_fitScale;
    if (webkit_web_view_get_zoom_level(m_view) != zoom)
        webkit_web_view_set_zoom_level(m_view, zoom);
}

// A page laid out wider than the view is shown smaller until it fits.
void WebPage::fitPageWidth()
{
    auto measured = +[](GObject* view, GAsyncResult* result, gpointer data) {
        std::unique_ptr<PageBox> box(static_cast<PageBox*>(data));
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
        if (!value)
            return;
        double overflow = jsc_value_to_double(value);
        g_object_unref(value);
        auto page = box->lock();
        if (!page || !page->m_scalesPageToFit || !(overflow > 1))
            return;
        page->m_fitScale /= overflow;
        page->setZoom(page->m_pixelsPerPoint);
        page->pictureChanged();
    };
    const char* script = "document.documentElement.scrollWidth / window.innerWidth";
    webkit_web_view_evaluate_javascript(m_view, script, -1, nullptr, nullptr, m_cancellable, measured, new PageBox(weak_from_this()));
}

void WebPage::showInHost(NativeWidgetHost& host, const CGRect& frame, const CGRect& visible, const std::vector<CGRect>& covered,
    const std::array<double, 3>& backdrop)
{
    m_inHost = true;
    m_backdrop = backdrop;
    applyBackground();
    setZoom(host.pixelsPerPoint());
    host.placeWidget(GTK_WIDGET(m_view), frame, visible, covered);
    if (covered.empty()) {
        stopPicturingInHost();
        return;
    }
    // The page moved on in the widget since any earlier picture: a new one
    // is taken as the cover comes.
    if (!m_coveredInHost || m_pictureSize != frame.size) {
        m_coveredInHost = true;
        m_pictureShowsCoveredPage = false;
        m_pictured = true;
        m_pictureSize = frame.size;
        pictureChanged();
    }
}

void WebPage::stopPicturingInHost()
{
    m_pictured = false;
    m_pictureSize = CGSizeZero;
    m_coveredInHost = false;
    m_pictureShowsCoveredPage = false;
}

void WebPage::hide()
{
    stopPicturingInHost();
}

std::shared_ptr<CGImage> WebPage::pictureUnderCover() const
{
    return m_coveredInHost && m_pictureShowsCoveredPage ? m_snapshot : nullptr;
}

void WebPage::showOffscreen(CGSize size, double pixelsPerPoint)
{
    m_pictured = true;
    m_inHost = false;
    m_coveredInHost = false;
    applyBackground();
    GtkWidget* widget = GTK_WIDGET(m_view);
    GtkWidget* parent = gtk_widget_get_parent(widget);
    if (parent != m_offscreen) {
        if (parent)
            gtk_container_remove(GTK_CONTAINER(parent), widget);
        gtk_container_add(GTK_CONTAINER(m_offscreen), widget);
        gtk_widget_show(widget);
    }
    if (size != m_pictureSize || pixelsPerPoint != m_pixelsPerPoint) {
        int width = pixels(size.width, pixelsPerPoint);
        int height = pixels(size.height, pixelsPerPoint);
        gtk_widget_set_size_request(widget, width, height);
        gtk_window_resize(GTK_WINDOW(m_offscreen), width, height);
        // Offscreen windows take their new size only when asked to.
        gtk_container_check_resize(GTK_CONTAINER(m_offscreen));
        m_pictureSize = size;
        setZoom(pixelsPerPoint);
        pictureChanged();
    }
    takeSnapshot();
}

void WebPage::pictureChanged()
{
    m_snapshotStale = true;
    m_pictureChangedAt = std::chrono::steady_clock::now();
    m_quietPictures = 0;
    takeSnapshot();
}

void WebPage::takeSnapshot()
{
    if (!m_pictured || !m_snapshotStale || m_snapshotInFlight || m_pictureHold != PictureHold::None)
        return;
    m_snapshotStale = false;
    m_snapshotInFlight = true;
    auto arrived = +[](GObject* view, GAsyncResult* result, gpointer data) {
        std::unique_ptr<PageBox> box(static_cast<PageBox*>(data));
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
        if (auto page = box->lock())
            page->snapshotArrived(surface);
        if (surface)
            cairo_surface_destroy(surface);
    };
    auto options = m_transparent ? WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND : WEBKIT_SNAPSHOT_OPTIONS_NONE;
    webkit_web_view_get_snapshot(m_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, options, m_cancellable, arrived, new PageBox(weak_from_this()));
}

void WebPage::snapshotArrived(cairo_surface_t* surface)
{
    auto self = shared_from_this();
    m_snapshotInFlight = false;
    // A picture of another size was taken before the page took its new one.
    auto image = surface ? imageFromSurface(surface) : nullptr;
    bool whole = image && image->width() == pixels(m_pictureSize.width, m_pixelsPerPoint)
        && image->height() == pixels(m_pictureSize.height, m_pixelsPerPoint);
    bool changed = whole && (!m_snapshot || !samePixels(*m_snapshot, *image));
    m_quietPictures = changed || !whole ? 0 : m_quietPictures + 1;
    if (changed)
        m_snapshot = image;
    bool firstUnderCover = whole && m_coveredInHost && !m_pictureShowsCoveredPage;
    if (firstUnderCover)
        m_pictureShowsCoveredPage = true;
    if (m_quietPictures < kQuietPictures && std::chrono::steady_clock::now() - m_pictureChangedAt < kMostFollowUpTime) {
        RunLoop::main().performAfterDelay(PageBox(weak_from_this()), kFollowUpDelay, [this] {
            m_snapshotStale = true;
            takeSnapshot();
        });
    }
    if ((changed || firstUnderCover) && m_client.needsDisplay)
        m_client.needsDisplay();
    takeSnapshot();
}

// Double and triple presses, which select words and lines, go nowhere.
bool WebPage::fingerPressed(GdkEventButton* event)
{
    if (m_replayingClick || event->button != GDK_BUTTON_PRIMARY)
        return false;
    if (event->type != GDK_BUTTON_PRESS)
        return true;
    fingerLost();
    m_fingerPress = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
    m_fingerLast = CGPointMake(event->x, event->y);
    m_fingerDragging = false;
    return true;
}

// Moves without the finger down (hovering) are the page's own.
bool WebPage::fingerMoved(GdkEventMotion* event)
{
    if (m_replayingClick || !m_fingerPress)
        return false;
    if (!m_fingerDragging) {
        double fromX = event->x - m_fingerPress->button.x;
        double fromY = event->y - m_fingerPress->button.y;
        if (std::hypot(fromX, fromY) < kDragSlop)
            return true;
        m_fingerDragging = true;
        m_fingerLast = CGPointMake(m_fingerPress->button.x, m_fingerPress->button.y);
    }
    scrollPageBy(m_fingerLast.x - event->x, m_fingerLast.y - event->y);
    m_fingerLast = CGPointMake(event->x, event->y);
    return true;
}

bool WebPage::fingerReleased(GdkEventButton* event)
{
    if (m_replayingClick || event->button != GDK_BUTTON_PRIMARY || !m_fingerPress)
        return false;
    auto self = shared_from_this();
    GdkEvent* press = std::exchange(m_fingerPress, nullptr);
    if (!m_fingerDragging) {
        m_replayingClick = true;
        gtk_widget_event(GTK_WIDGET(m_view), press);
        gtk_widget_event(GTK_WIDGET(m_view), reinterpret_cast<GdkEvent*>(event));
        m_replayingClick = false;
    }
    gdk_event_free(press);
    return true;
}

void WebPage::fingerLost()
{
    if (m_fingerPress)
        gdk_event_free(std::exchange(m_fingerPress, nullptr));
    m_fingerDragging = false;
}

// Widget pixels; the page moves in its own pixels, at its zoom.
void WebPage::scrollPageBy(double dx, double dy)
{
    double zoom = webkit_web_view_get_zoom_level(m_view);
    if (!m_scrollEnabled || zoom <= 0)
        return;
    std::string script = "window.scrollBy(" + scriptNumber(dx / zoom) + ", " + scriptNumber(dy / zoom) + ")";
    webkit_web_view_evaluate_javascript(m_view, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr, m_cancellable, nullptr, nullptr);
    pictureChanged();
}
