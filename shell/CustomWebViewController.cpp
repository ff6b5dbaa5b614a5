/*
 * Shows one web address with a bar of page controls under it. The constructor registers
 * buildInterface under the interface name, loadView asks for that interface with the controller as
 * owner, and the builder hands the web view and buttons back through the setters. viewDidLoad then
 * makes the controller the web view's delegate and starts the load. From there the start and
 * finish callbacks drive the title and the button states, while taps go straight to the web view.
 */
#include "shell/CustomWebViewController.h"

#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Utility.h"
#include "foundation/ZRXibViewUtils.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/web/UIWebView.h"

namespace {

constexpr CGFloat kBarHeight = 44;

// The lighter grey for the disabled state is what shows when webViewDidFinishLoad finds no page to
// go back or forward to.
std::shared_ptr<UIButton> barButton(const std::string& title, const CGRect& frame)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle_forState(title, UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.2, 1), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.75, 1), UIControlStateDisabled);
    return button;
}

}

CustomWebViewController::CustomWebViewController()
    : BaseUIViewController(kInterfaceFile)
{
    // Done in the constructor so that the builder is known by the time loadView looks the name up.
    registerInterfaceFile();
}

CustomWebViewController::CustomWebViewController(std::string stringUrl)
    : CustomWebViewController()
{
    m_stringUrl = std::move(stringUrl);
}

// The static flag is shared by all instances, so the builder is registered once however many
// browsers are opened.
void CustomWebViewController::registerInterfaceFile()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ZRXibViewUtils::registerXibNamed(kInterfaceFile, buildInterface);
}

// The interface file: the page over a white bar with the back, forward and
// reload buttons side by side.
std::vector<std::shared_ptr<UIView>> CustomWebViewController::buildInterface(UIResponder* owner)
{
    CGRect screen = UIScreen::mainScreen().bounds();
    auto view = std::make_shared<UIView>(screen);
    view->setBackgroundColor(UIColor::whiteColor());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The page takes what the bar leaves: on a 390 by 844 screen it is 800 high and the bar starts
    // at y 800. When the view is resized the page absorbs the change in height, while the bar
    // keeps its 44 points and stays at the bottom.
    auto webView = std::make_shared<UIWebView>(CGRectMake(0, 0, screen.size.width, screen.size.height - kBarHeight));
    webView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view->addSubview(webView);
    auto bar = std::make_shared<UIView>(CGRectMake(0, screen.size.height - kBarHeight, screen.size.width, kBarHeight));
    bar->setBackgroundColor(UIColor::colorWithWhite_alpha(0.96, 1));
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    view->addSubview(bar);
    // Each button gets a third of the bar: on a width of 390 they are 130 wide and start at 0, 130
    // and 260.
    CGFloat width = screen.size.width / 3;
    auto back = barButton("后退", CGRectMake(0, 0, width, kBarHeight));
    auto front = barButton("前进", CGRectMake(width, 0, width, kBarHeight));
    auto refresh = barButton("刷新", CGRectMake(2 * width, 0, width, kBarHeight));
    for (const auto& button : { back, front, refresh }) {
        button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleRightMargin);
        bar->addSubview(button);
    }

    // An owner of another type, or none, still gets the views, but with no outlets set and no
    // button actions.
    if (auto* controller = dynamic_cast<CustomWebViewController*>(owner)) {
        controller->setWebView(webView);
        controller->setBackBtn(back);
        controller->setFrontBtn(front);
        controller->setRefreshBtn(refresh);
        back->addTarget_action_forControlEvents(controller, controller->whileAlive(&CustomWebViewController::backBtnPressed),
            UIControlEventTouchUpInside);
        front->addTarget_action_forControlEvents(controller, controller->whileAlive(&CustomWebViewController::frontBtnPressed),
            UIControlEventTouchUpInside);
        refresh->addTarget_action_forControlEvents(controller, controller->whileAlive(&CustomWebViewController::refreshBtnPressed),
            UIControlEventTouchUpInside);
    }
    return { view };
}

void CustomWebViewController::loadView()
{
    // Passing this as the owner lets buildInterface fill the outlets that viewDidLoad uses.
    setView(ZRXibViewUtils::loadViewFromXibNamed_withFileOwner(nibName(), this));
}

void CustomWebViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    navigationItem()->setTitle("");
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&CustomWebViewController::navigationBackItemPressed)));
    if (!m_webView)
        return;
    // The delegate is set before the request so that the first start callback is not missed.
    m_webView->setDelegate(std::dynamic_pointer_cast<CustomWebViewController>(sharedController()));
    // The address is read for loading only here; a later setStringUrl changes just the title shown
    // by webViewDidStartLoad.
    m_webView->loadRequest(NSURLRequest::requestWithURL(URL(m_stringUrl)));
}

// Lets go of the outlets along with the view. The button handlers and load callbacks test them for
// null for this reason, and another loadView fills them again.
void CustomWebViewController::viewDidUnload()
{
    BaseUIViewController::viewDidUnload();
    m_webView.reset();
    m_backBtn.reset();
    m_frontBtn.reset();
    m_refreshBtn.reset();
}

void CustomWebViewController::navigationBackItemPressed()
{
    UINavigationController* navigation = navigationController();
    // Without a navigation controller there is nothing to pop either, so that case is dismissed
    // too.
    if (!navigation || navigation->viewControllers().size() < 2) {
        dismissViewControllerAnimated_completion(true, nullptr);
        return;
    }
    navigation->popViewControllerAnimated(true);
}

void CustomWebViewController::backBtnPressed(UIControl&)
{
    if (m_webView)
        m_webView->goBack();
}

void CustomWebViewController::frontBtnPressed(UIControl&)
{
    if (m_webView)
        m_webView->goForward();
}

void CustomWebViewController::refreshBtnPressed(UIControl&)
{
    if (m_webView)
        m_webView->reload();
}

// Runs for each load, including pages reached by links, and puts up the opening address.
void CustomWebViewController::webViewDidStartLoad(UIWebView&)
{
    navigationItem()->setTitle(m_stringUrl);
}

void CustomWebViewController::webViewDidFinishLoad(UIWebView& webView)
{
    // The button states are refreshed only when a load ends, so during a load they still describe
    // the page before it.
    if (m_backBtn)
        m_backBtn->setEnabled(webView.canGoBack());
    if (m_frontBtn)
        m_frontBtn->setEnabled(webView.canGoForward());
    // The title comes when the page answers, which on a busy machine may be
    // after a synchronous evaluation would have given up with no title.
    webView.runJavaScript("document.title", whileAlive(&CustomWebViewController::showPageTitle));
}

// Receives the answer of the script started in webViewDidFinishLoad, possibly after another load
// has begun.
void CustomWebViewController::showPageTitle(const std::string& title)
{
    // A page loading since keeps its address as its title until it ends.
    if (m_webView && m_webView->isLoading())
        return;
    navigationItem()->setTitle(title);
}
