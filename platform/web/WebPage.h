#pragma once

#include "platform/foundation/NSError.h"
#include "platform/foundation/URL.h"
#include "platform/net/NSURLRequest.h"
#include "platform/ui/CGGeometry.h"
#include "platform/web/UIWebViewDelegate.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct _GdkEventButton;
struct _GdkEventMotion;
struct _GtkWidget;
union _GdkEvent;
typedef struct _GCancellable GCancellable;
typedef struct _GError GError;
typedef struct _WebKitPolicyDecision WebKitPolicyDecision;
typedef struct _WebKitResponsePolicyDecision WebKitResponsePolicyDecision;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _cairo_surface cairo_surface_t;
class CGImage;
class NativeWidgetHost;

// The engine's side of one UIWebView: a WebKitWebView of the shared engine
// (WebEngine), in an offscreen window of its own while no desktop window
// shows it, else in that window (NativeWidgetHost).
//
// Navigations: the client decides every one, whatever its scheme; the
// engine then loads only http, https, about and data addresses and the
// bundle's web content (WebBundleScheme): file addresses, the app's bridge
// addresses and every other scheme never load. Before an allowed page loads,
// the jar receives the app store's cookies for it (WebCookieSync). Pages
// that open a new window load in this one, and answers the engine cannot
// show are dropped (nothing is downloaded).
//
// A web process that ends (a crash) takes its pages and their loads with it
// without any end of a load: the page would stay blank, its load neither
// done nor failed. It loads again in a new process instead, the client's
// load that had not committed yet or else the page it showed; when that
// process ends too before the load is through, the load fails.
//
// Input in the desktop window: the mouse is a finger on the page, as on the
// device. A drag scrolls the page (it selects no text and drags nothing
// out); a press let go before it moved reaches the page as a click; the
// wheel scrolls as the engine does.
//
// Pictures: headless, the page is drawn into a bitmap of the view's size
// (pixels at the screen's scale, page zoom = the scale so that a CSS pixel
// is a point) after the page loads, changes size or runs a script, and
// again a little apart until the picture rests. In the window the same is
// done while views lie over the page, and when it scrolls meanwhile.
//
// The client's calls may release the page's view: the page keeps itself
// alive through each of them, and calls nothing after detach(). Main thread.
class WebPage : public std::enable_shared_from_this<WebPage> {
public:
    struct Client {
        std::function<bool(const NSURLRequest&, UIWebViewNavigationType)> shouldStartLoad;
        std::function<void()> didStartLoad;
        std::function<void()> didFinishLoad;
        std::function<void(const NSError&)> didFailLoad;
        // The picture changed.
        std::function<void()> needsDisplay;
    };

    // nullptr when there is no engine (no display).
    static std::shared_ptr<WebPage> create(Client client);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    void detach();

    // The client decided this load itself: its navigation is not asked about.
    void loadRequest(const NSURLRequest& request);
    void loadHTMLString(const std::string& html, const URL& baseURL);
    void reload();
    void stopLoading();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const;
    // The page's address as the client sees it (file addresses for the
    // bundle's content); invalid for none.
    URL currentURL() const;

    // The script's value as text ("" for undefined, null, a script error or
    // no answer within `timeout` seconds). The main loop runs meanwhile.
    std::string evaluateScript(const std::string& script, double timeout);
    // Runs the script without waiting for it: the main loop goes on (and
    // draws) meanwhile. Scripts still run in the order they were given.
    // `answered`, when given, hears the script's value as evaluateScript
    // gives it, however long the page takes, unless the page went first.
    void runScript(const std::string& script, std::function<void(const std::string&)> answered = {});

    void setScalesPageToFit(bool scales);
    // Off: scripts of the page (script elements, event attributes,
    // javascript: addresses) do not run; the client's evaluateScript still
    // answers.
    void setPageScriptsEnabled(bool enabled);
    // Off: neither the wheel nor a drag scrolls the page.
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    // Whether the page's own background is see-through.
    void setTransparent(bool transparent);

    // In the desktop window, where its view was painted. There the page is
    // a widget over the drawn screen and cannot show it through: a
    // see-through page takes `backdrop` (red, green, blue) as its background,
    // the colour of the view under it, rather than keep its earlier pictures
    // where it is bare.
    void showInHost(NativeWidgetHost& host, const CGRect& frame, const CGRect& visible, const std::vector<CGRect>& covered,
        const std::array<double, 3>& backdrop);
    // Headless, at `size` points: the page lives in its own offscreen window
    // and keeps its picture up to date.
    void showOffscreen(CGSize size, double pixelsPerPoint);
    // Not on screen any more: no pictures are taken.
    void hide();
    const std::shared_ptr<CGImage>& snapshot() const { return m_snapshot; }
    // In the window, while views lie over the page: its picture as it is now,
    // for the drawn screen under the widget, which is cut away there so that
    // those views show. Nothing until that picture has come.
    std::shared_ptr<CGImage> pictureUnderCover() const;

private:
    friend struct WebPageSignals;

    explicit WebPage(Client client);

    bool decideNavigation(WebKitPolicyDecision* decision, bool newWindow);
    bool decideResponse(WebKitResponsePolicyDecision* decision);
    void loadStarted();
    void loadCommitted();
    void loadFinished();
    void loadFailed(const GError* error);
    // A client load that asked for a time-out fails when it has not ended
    // by then.
    void startLoadTimeout(double seconds);
    void loadTimedOut();
    void webProcessEnded();
    void setZoom(double pixelsPerPoint);
    void applyBackground();
    void fitPageWidth();
    void loadIssued();
    void applyUserAgent();
    void pictureChanged();
    void stopPicturingInHost();
    void takeSnapshot();
    void snapshotArrived(cairo_surface_t* surface);
    bool fingerPressed(_GdkEventButton* event);
    bool fingerMoved(_GdkEventMotion* event);
    bool fingerReleased(_GdkEventButton* event);
    void fingerLost();
    void scrollPageBy(double dx, double dy);

    Client m_client;
    WebKitWebView* m_view { nullptr };
    _GtkWidget* m_offscreen { nullptr };
    GCancellable* m_cancellable { nullptr };
    // A new-window navigation allowed by the client and loaded here: its
    // navigation is not asked about twice.
    std::string m_approvedAddress;
    // The client asked for (and so approved) a load whose navigation is
    // still to be decided: it is not asked again, and refusing its scheme is
    // reported as a failure.
    bool m_awaitingRequest { false };
    // The client has asked for a load: the page has an address of its own.
    bool m_loadAsked { false };
    // Asks the engine again for the client's latest load while nothing of it
    // has committed: a web process that ends then takes that load with it,
    // and the engine has no page of it to reload.
    std::function<void()> m_repeatClientLoad;
    // The page is loading again in a new web process after its own ended.
    bool m_reloadingAfterProcessEnd { false };
    bool m_failed { false };
    // The load that the time-out watches; any end of a load moves it on.
    unsigned m_timedLoad { 0 };
    bool m_timedOut { false };
    // The error status of the main document refused by decideResponse,
    // reported by the failure that the refusal brings.
    unsigned m_refusedStatus { 0 };
    bool m_scalesPageToFit { false };
    bool m_scrollEnabled { true };
    bool m_transparent { false };
    bool m_inHost { false };
    std::array<double, 3> m_backdrop { 1, 1, 1 };
    double m_pixelsPerPoint { 1 };
    double m_fitScale { 1 };

    bool m_pictured { false };
    // In the window with views over the page, and whether the picture taken
    // since shows the page as it is there.
    bool m_coveredInHost { false };
    bool m_pictureShowsCoveredPage { false };
    CGSize m_pictureSize;
    bool m_snapshotStale { false };
    bool m_snapshotInFlight { false };
    // Pictures wait: a page that has no picture yet until its load has
    // committed (see loadIssued), a committed page until it has loaded or
    // a moment has passed (see loadCommitted). `m_commits` tells a commit's
    // moment from a later one's.
    enum class PictureHold { None, UntilCommit, UntilLoaded };
    PictureHold m_pictureHold { PictureHold::None };
    unsigned m_commits { 0 };
    std::chrono::steady_clock::time_point m_pictureChangedAt;
    int m_quietPictures { 0 };
    std::shared_ptr<CGImage> m_snapshot;

    // The press of the finger on the page, held back until it is known to
    // be a click; where the finger last was (widget pixels); whether it
    // has moved far enough to be a drag.
    _GdkEvent* m_fingerPress { nullptr };
    CGPoint m_fingerLast;
    bool m_fingerDragging { false };
    bool m_replayingClick { false };
};
