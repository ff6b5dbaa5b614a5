/*
 * Shows one web page above a strip of back, forward and stop-or-refresh buttons. loadView builds
 * the web view and the bar, viewDidLoad fills the bar and registers the controller as the web
 * view's delegate, and viewWillAppear loads the stored address, so setUrlString has to come before
 * the screen appears. Navigation requests then pass a filter: the app's own addresses go to the
 * router, http and https load, and others are dropped. The tag on the stop-or-refresh button is
 * the shared record of whether a load is running, written by the delegate callbacks and by the
 * button's own action.
 */
#include "Controller/Gift/GiftWebViewController.h"

#include "foundation/Utility.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/NSURLRequest.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/web/UIWebView.h"
#include "shell/PushAndSchemeManager.h"

namespace {

// The item serves only as a number here: the layout loop in viewDidLoad adds its width to x and
// puts no view on the bar for it.
std::shared_ptr<UIBarButtonItem> fixedSpace(CGFloat width)
{
    auto item = std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FixedSpace, nullptr);
    item->setWidth(width);
    return item;
}

} // namespace

bool GiftWebViewController::isWebAddress(const URL& url)
{
    // Lower case first, so "HTTPS" passes like "https", while "file" or "mailto" is refused.
    std::string scheme = TextUtil::toLowerASCII(url.scheme());
    return scheme == "http" || scheme == "https";
}

bool GiftWebViewController::routeAppAddress(const URL& url)
{
    // The scheme is decoded before the comparison, which is case-sensitive, unlike the one in
    // isWebAddress.
    if (URLEncoding::decode(url.scheme()) != "app.orvik")
        return false;
    // With no manager the address still counts as handled, so the caller refuses to load it in the
    // page either way.
    if (auto router = PushAndSchemeManager::sharePushAndSchemeManager())
        router->dealOpenUrlWithUrl(url);
    return true;
}

GiftWebViewController::GiftWebViewController()
    : BaseUIViewController("GiftWebViewController")
{
    setDisableGesturesSwiple(true);
}

GiftWebViewController::~GiftWebViewController()
{
    // The web view is null if loadView has not run. It is also handed out by webView() and may
    // outlive the controller, so its load is stopped and its delegate cleared.
    if (m_webView) {
        m_webView->stopLoading();
        m_webView->setDelegate({});
    }
}

void GiftWebViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::whiteColor());
    CGRect bounds = root->bounds();
    // The page gets the height less the bar's 44: at 480 high it takes 436 and the bar starts at y
    // 436. On a resize the page stretches, while the bar keeps its height and its flexible top
    // margin holds it to the bottom.
    m_webView = std::make_shared<UIWebView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - kToolbarHeight));
    m_webView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_toolbar = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kToolbarHeight, bounds.size.width, kToolbarHeight));
    m_toolbar->setBackgroundColor(UIColor::colorWithWhite_alpha(0.97, 1));
    m_toolbar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    root->addSubview(m_webView);
    root->addSubview(m_toolbar);
    setView(root);
}

// The first name gives the normal picture and the second the highlighted one; a missing name
// leaves that state unset. The action must not be empty, since calling an empty std::function
// throws. The button's origin is provisional, as viewDidLoad sets the frame again.
std::shared_ptr<UIBarButtonItem> GiftWebViewController::customedBarButtonItemWithImages_selector(const std::vector<std::string>& images,
    std::function<void()> action)
{
    auto button = std::make_shared<UIButton>(CGRectMake(10, 10, 30, 30));
    if (!images.empty())
        button->setImage_forState(UIImage::imageNamed(images[0]), UIControlStateNormal);
    if (images.size() > 1)
        button->setImage_forState(UIImage::imageNamed(images[1]), UIControlStateHighlighted);
    button->addTarget_action_forControlEvents(this, [action](UIControl&) { action(); }, UIControlEventTouchUpInside);
    return std::make_shared<UIBarButtonItem>(button);
}

void GiftWebViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&GiftWebViewController::back)));
    auto backItem = customedBarButtonItemWithImages_selector({ "webview_back", "webview_back_highlighted" },
        whileAlive(&GiftWebViewController::backButtonAction));
    auto forwardItem = customedBarButtonItemWithImages_selector({ "webview_forward", "webview_forward_highlighted" },
        whileAlive(&GiftWebViewController::forwardButtonAction));
    auto stopItem = customedBarButtonItemWithImages_selector({ "webview_stop", "webview_stop_highlighted" },
        whileAlive(&GiftWebViewController::stopOrRefreshButtonAction));
    // The static casts hold because customedBarButtonItemWithImages_selector built each of these
    // items around a UIButton.
    m_backButton = std::static_pointer_cast<UIButton>(backItem->customView());
    m_forwardButton = std::static_pointer_cast<UIButton>(forwardItem->customView());
    m_stopOrRefreshButton = std::static_pointer_cast<UIButton>(stopItem->customView());
    m_backButton->setEnabled(false);
    m_forwardButton->setEnabled(false);
    m_items = { fixedSpace(12), backItem, fixedSpace(18), forwardItem, fixedSpace(135), stopItem };
    // The tool bar lays its items out side by side, a fixed space taking
    // its width and a button its own.
    CGFloat x = 0;
    // Traced through: back sits at x 12, forward at 12 + 30 + 18 = 60 and stop at 60 + 30 + 135 =
    // 225. Each is 7 from the top, (44 - 30) / 2.
    for (const auto& item : m_items) {
        if (item->isFixedSpace()) {
            x += item->width();
            continue;
        }
        auto button = item->customView();
        button->setFrame(CGRectMake(x, (kToolbarHeight - 30) / 2, 30, 30));
        m_toolbar->addSubview(button);
        x += 30;
    }
    // Set last, because the delegate callbacks use the three buttons assigned above.
    m_webView->setDelegate(std::dynamic_pointer_cast<GiftWebViewController>(sharedController()));
}

void GiftWebViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // This runs on every appearance, so coming back from a screen pushed over this one loads the
    // stored address again, not the page last browsed to. An empty address loads nothing.
    if (!m_urlString.empty())
        m_webView->loadRequest(NSURLRequest(URL(m_urlString)));
}

// Changes tag and pictures together, so what the button shows agrees with what
// stopOrRefreshButtonAction will do. A value other than the two constants changes the tag alone,
// and the button then does nothing when pressed.
void GiftWebViewController::changeStopAndRefreshButtonStatusWithTag(long tag)
{
    m_stopOrRefreshButton->setTag(tag);
    if (tag == kLoading) {
        m_stopOrRefreshButton->setImage_forState(UIImage::imageNamed("webview_stop"), UIControlStateNormal);
        m_stopOrRefreshButton->setImage_forState(UIImage::imageNamed("webview_stop_highlighted"), UIControlStateHighlighted);
    } else if (tag == kLoaded) {
        m_stopOrRefreshButton->setImage_forState(UIImage::imageNamed("webview_refresh"), UIControlStateNormal);
        m_stopOrRefreshButton->setImage_forState(UIImage::imageNamed("webview_refresh_highlighted"), UIControlStateHighlighted);
    }
}

void GiftWebViewController::updateHistoryButtons()
{
    m_backButton->setEnabled(m_webView->canGoBack());
    m_forwardButton->setEnabled(m_webView->canGoForward());
}

void GiftWebViewController::backButtonAction()
{
    m_webView->goBack();
    updateHistoryButtons();
}

void GiftWebViewController::forwardButtonAction()
{
    m_webView->goForward();
    updateHistoryButtons();
}

void GiftWebViewController::stopOrRefreshButtonAction()
{
    if (m_stopOrRefreshButton->tag() == kLoading) {
        m_webView->stopLoading();
        changeStopAndRefreshButtonStatusWithTag(kLoaded);
    } else if (m_stopOrRefreshButton->tag() == kLoaded) {
        m_webView->reload();
        changeStopAndRefreshButtonStatusWithTag(kLoading);
    }
}

// The router check must come first: an app address also fails isWebAddress, so in the other order
// it would be refused without being routed. The loading tag is set only for accepted requests, so
// a refused link does not turn refresh into stop.
bool GiftWebViewController::webView_shouldStartLoadWithRequest_navigationType(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType)
{
    // The app's own addresses open their screens over this page, which stays.
    if (routeAppAddress(request.URL()) || !isWebAddress(request.URL()))
        return false;
    changeStopAndRefreshButtonStatusWithTag(kLoading);
    return true;
}

void GiftWebViewController::webViewDidStartLoad(UIWebView&)
{
    updateHistoryButtons();
}

void GiftWebViewController::webViewDidFinishLoad(UIWebView& webView)
{
    // The title comes when the page answers, which on a busy machine may be
    // after the synchronous evaluation would have given up with no title.
    webView.runJavaScript("document.title", whileAlive(&GiftWebViewController::setTitle));
    updateHistoryButtons();
    changeStopAndRefreshButtonStatusWithTag(kLoaded);
}

void GiftWebViewController::webView_didFailLoadWithError(UIWebView&, const NSError&)
{
    // A failed load ends like a stopped one, so refresh can try again.
    updateHistoryButtons();
    changeStopAndRefreshButtonStatusWithTag(kLoaded);
}
