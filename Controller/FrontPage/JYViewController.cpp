/*
 * Loads one address into a web view and covers it with a loading view until the page is there.
 * viewDidLoad connects both views to this controller and starts the first load; requestAddress
 * builds the address and loadActivityWebView checks it before it goes out. The web view's
 * callbacks then drive showWebLoadingWithWebState. A tap on retry runs loadActivityWebView again,
 * so the login state and tokens are read anew.
 */
#include "Controller/FrontPage/JYViewController.h"

#include "Controller/FrontPage/ActivityLoginState.h"
#include "Controller/FrontPage/ActivityViewController.h"
#include "UIHelper/LoadingView.h"
#include "foundation/Category/UIWebView+Extension.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/NSURLRequest.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/UIWebView.h"
#include "platform/ui/UITabBarController.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/PushModel.h"
#include "shell/Window.h"

#include <algorithm>

namespace {

constexpr double kStatusBarHeight = 20;
constexpr double kTabBarHeight = 49;

// The tab bar's screen lays itself out again for the navigation bar that
// came or went.
void relayoutTabBar(UIViewController& screen)
{
    // A screen outside a tab bar has no controller to lay out, hence the null check.
    if (auto* tabBar = screen.tabBarController())
        tabBar->view()->setNeedsLayout();
}

} // namespace

JYViewController::JYViewController() = default;

void JYViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    auto view = std::make_shared<UIView>(screen);
    view->setBackgroundColor(UIColor::whiteColor());
    m_activityWebView = std::make_shared<UIWebView>(screen);
    view->addSubview(m_activityWebView);
    setView(view);
}

void JYViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = sharedController();
    m_activityWebView->setDelegate(std::dynamic_pointer_cast<UIWebViewDelegate>(self));
    m_activityWebView->scrollView()->setBounces(false);
    makeBodyBackgoundTransparent(*m_activityWebView);
    // The loading view must exist before the load below: a refused address calls
    // showWebLoadingWithWebState at once, which uses it.
    m_loadingView = std::make_shared<LoadingView>(m_activityWebView->frame());
    m_loadingView->setDelegate(std::dynamic_pointer_cast<LoadingViewDelegate>(self));
    loadActivityWebView();
    ActivityViewController::setCookie();
}

void JYViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    CGRect screen = UIScreen::mainScreen().bounds();
    // Leaves room for the status bar above and the tab bar below: a 320 by 568 screen gives a web
    // view 499 points high, starting at 20.
    m_activityWebView->setFrame(CGRectMake(0, kStatusBarHeight, screen.size.width, screen.size.height - kStatusBarHeight - kTabBarHeight));
    if (auto* navigation = navigationController(); navigation && !navigation->isNavigationBarHidden()) {
        navigation->setNavigationBarHidden_animated(true, animated);
        relayoutTabBar(*this);
    }
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void JYViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    // Catches a bar that is showing again by the end of the transition, and hides it without
    // animation.
    if (auto* navigation = navigationController(); navigation && !navigation->isNavigationBarHidden())
        navigation->setNavigationBarHidden_animated(true, false);
}

void JYViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    // The bar belongs to the whole navigation stack, so it is given back here for the screen that
    // comes next.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden_animated(false, animated);
    relayoutTabBar(*this);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void JYViewController::viewDidDisappear(bool animated)
{
    BaseUIViewController::viewDidDisappear(animated);
    Window::showKeyWindowSubviews();
}

std::string JYViewController::requestAddress() const
{
    // Without an address of its own the screen uses the configured one as it stands, with nothing
    // appended.
    if (m_activityURL.empty())
        return ServiceSettings::shared().serviceAddress("activityPage");
    std::string text = m_activityURL;
    // Spaces go before the portal check, so the check sees the same text that the query is
    // appended to.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    const ActivityLoginState& login = ActivityLoginState::shared();
    if (!login.isLoggedIn() || !ActivityViewController::isPortalPage(URL(text)))
        return text + "?logout=1";
    // currentTokenDictionary is a callable that may be unset; an empty dictionary then takes its
    // place and the three parameters are still written.
    Dictionary tokens = login.currentTokenDictionary ? login.currentTokenDictionary() : Dictionary {};
    // Each token is encoded by itself, so that an "&" or "=" inside it can't be read as part of
    // the query's structure.
    auto token = [&](const char* name) { return URLEncoding::encodeComponent(tokens[name].stringValue()); };
    // The site reads its query after the last "?" of the address.
    return text + "?ppinf=" + token("ppinforvik") + "&ppmdig=" + token("ppmdigorvik") + "&pprdig=" + token("pprdigorvik");
}

void JYViewController::loadActivityWebView()
{
    ActivityViewController::registerUserAgentWithSuffix(ActivityViewController::kTradeAgentSuffix);
    URL address(URLEncoding::encodeAddress(requestAddress()));
    // The address comes from the server's properties or from a link: only a
    // web page loads.
    if (!PushModel::isWebAddress(address.absoluteString())) {
        Log::warn("JYViewController: refused to load an address that is not a web address");
        showWebLoadingWithWebState(3);
        return;
    }
    m_activityWebView->loadRequest(NSURLRequest(address));
}

void JYViewController::refresh()
{
    // With no request made yet, as after a refused first address, there is nothing to reload, so
    // the full load runs. Otherwise the page now in the web view is reloaded, which may be one the
    // user has moved to, and requestAddress isn't asked again.
    if (m_activityWebView->request().URL().absoluteString().empty())
        loadActivityWebView();
    else
        m_activityWebView->reload();
}

void JYViewController::refreshButtonClicked(LoadingView&)
{
    loadActivityWebView();
}

void JYViewController::startLoading()
{
    // Already on screen, as when a load goes from started to failed: the running animation stops
    // and the view isn't added twice. The caller sets the new message next.
    if (m_loadingView->superview()) {
        m_loadingView->stopLoading();
        return;
    }
    m_loadingView->setFrame(m_activityWebView->frame());
    view()->addSubview(m_loadingView);
}

void JYViewController::stopLoading()
{
    m_loadingView->stopLoading();
    // Taking the view out matters for the next load, since startLoading tells by the superview
    // whether it is on screen.
    m_loadingView->removeFromSuperview();
}

// State 1 means loading and 3 failed; any other value, such as the 2 sent on finish, uncovers the
// page. startLoading comes before the message because it may call stopLoading on a view already
// shown.
void JYViewController::showWebLoadingWithWebState(int state)
{
    if (state != 1 && state != 3) {
        stopLoading();
        m_activityWebView->setHidden(false);
        return;
    }
    startLoading();
    if (state == 1)
        m_loadingView->ShowLoadingMessage("内容获取中...");
    else
        m_loadingView->ShowRetryMessage("加载失败，点击这里重新试试");
    m_activityWebView->setHidden(true);
}

// The site moves between its pages freely, to web pages only.
bool JYViewController::webView_shouldStartLoadWithRequest_navigationType(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType)
{
    // False makes the web view drop the navigation, so the page on screen stays.
    return PushModel::isWebAddress(request.URL().absoluteString());
}

void JYViewController::webViewDidStartLoad(UIWebView&)
{
    showWebLoadingWithWebState(1);
}

void JYViewController::webViewDidFinishLoad(UIWebView&)
{
    showWebLoadingWithWebState(2);
}

void JYViewController::webView_didFailLoadWithError(UIWebView&, const NSError&)
{
    // The error itself isn't looked at: each reported failure hides the page and offers the retry.
    showWebLoadingWithWebState(3);
}
