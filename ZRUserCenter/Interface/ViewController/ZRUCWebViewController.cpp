/*
 * Fetches the user agreement and shows it in a web view, with a retry button over the page on
 * failure. Each appearance and each tap on that button run the same path: check the network, put
 * up the overlay, ask the passport library, then hand the HTML to the web view. The overlay is
 * taken down by a refused answer, by the web view's finish or failure report, or by the screen
 * going away. Views are touched on the main thread, so the library's answer is passed there before
 * it is used.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCWebViewController.h"

#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/web/UIWebView.h"

std::shared_ptr<ZRUCWebViewController> ZRUCWebViewController::init()
{
    return std::shared_ptr<ZRUCWebViewController>(new ZRUCWebViewController());
}

// Static, so that other screens can use the same button; the payment page does. The action is
// moved into the button and lives as long as it does, so a caller should capture its screen
// weakly, as both callers here do.
std::shared_ptr<UIButton> ZRUCWebViewController::makeRefreshButton(CGRect frame, std::function<void()> action)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle_forState("加载失败\n轻触屏幕以刷新", UIControlStateNormal);
    button->setTitleColor_forState(UIColor::blackColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(24));
    // Zero means no limit on lines, which the line break in the title needs.
    button->titleLabel()->setNumberOfLines(0);
    button->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    button->addTarget_action_forControlEvents(button.get(), [action = std::move(action)](UIControl&) { action(); }, UIControlEventTouchUpInside);
    return button;
}

void ZRUCWebViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    setView(std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, screen.size.height - 64)));
}

void ZRUCWebViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    setEdgesForExtendedLayout(UIRectEdgeNone);
    setTitle("用户协议");
    view()->setBackgroundColor(UIColor::whiteColor());
    m_webView = std::make_shared<UIWebView>(view()->bounds());
    m_webView->setDelegate(std::static_pointer_cast<ZRUCWebViewController>(sharedController()));
    m_webView->setScalesPageToFit(true);
    view()->addSubview(m_webView);
}

void ZRUCWebViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    std::weak_ptr<ZRUCWebViewController> weakSelf = std::static_pointer_cast<ZRUCWebViewController>(sharedController());
    auto back = ZRUCUtil::buttonForNavigationBarLeftItem();
    back->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto screen = weakSelf.lock())
            screen->actionLeftNavigationItem();
    }, UIControlEventTouchUpInside);
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(back));
}

void ZRUCWebViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // The frame set in viewDidLoad may no longer match the view, so it is brought up to date
    // before loading and before the refresh button takes its size from these bounds.
    m_webView->setFrame(view()->bounds());
    actionRefresh();
}

void ZRUCWebViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // Leaving while the agreement is still being fetched would otherwise keep the overlay for the
    // next appearance.
    hideBusy();
}

void ZRUCWebViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    // The back button stays until the screen is fully gone; viewWillAppear makes a new one each
    // time.
    navigationItem()->setLeftBarButtonItem(nullptr);
}

void ZRUCWebViewController::actionRefresh()
{
    if (!ZRUCManager::sharedInstance().isNetworkReachable()) {
        ZRUCManager::sharedInstance().showIndicatorViewWithInfo(Value::dictionary({ { "type", 0 }, { "msg", ZRUCPassportLib::noNetworkMessage } }));
        showRefreshButton();
        return;
    }
    // On a first successful pass the button has never been made, hence the test. After a failure
    // it must go before the new load, because webViewDidFinishLoad does not remove it.
    if (m_refreshButton)
        m_refreshButton->removeFromSuperview();
    requestAgreement();
}

void ZRUCWebViewController::requestAgreement()
{
    // A request may start while an earlier overlay is still up, so that one is removed before its
    // pointer is overwritten.
    hideBusy();
    m_activityIndicatorView = ZRUCUtil::activityIndicatorViewWithText("请稍后...");
    view()->addSubview(m_activityIndicatorView);
    std::weak_ptr<ZRUCWebViewController> weakSelf = std::static_pointer_cast<ZRUCWebViewController>(sharedController());
    ZRUCPassportLib::getAgreementSynchronous_completionHandler(false, [weakSelf](const Value& result) {
        // The result is copied into the inner block, and the screen is looked up only once on the
        // main thread. If it has been released by then, the answer is dropped.
        RunLoop::main().runOnMainAndWait([weakSelf, result] {
            if (auto screen = weakSelf.lock())
                screen->handleAgreementResult(result);
        });
    });
}

void ZRUCWebViewController::handleAgreementResult(const Value& result)
{
    // Any status other than 1 is a failure: the overlay goes and the retry button covers the web
    // view, whatever it showed before.
    if (result["status"].longValue() != 1) {
        hideBusy();
        showRefreshButton();
        return;
    }
    // The overlay goes when the page has loaded.
    m_webView->loadHTMLString_baseURL(result["data"]["agreement"].stringValue(), URL());
}

void ZRUCWebViewController::webViewDidFinishLoad(UIWebView&)
{
    hideBusy();
}

void ZRUCWebViewController::webView_didFailLoadWithError(UIWebView&, const NSError&)
{
    hideBusy();
    showRefreshButton();
}

void ZRUCWebViewController::showRefreshButton()
{
    // The button is created at the first failure and kept for later ones. The weak pointer avoids
    // a cycle, since this screen owns the button that holds the action.
    if (!m_refreshButton) {
        std::weak_ptr<ZRUCWebViewController> weakSelf = std::static_pointer_cast<ZRUCWebViewController>(sharedController());
        m_refreshButton = makeRefreshButton(m_webView->bounds(), [weakSelf] {
            if (auto screen = weakSelf.lock())
                screen->actionRefresh();
        });
    }
    if (!isRefreshButtonShown())
        m_webView->addSubview(m_refreshButton);
}

bool ZRUCWebViewController::isRefreshButtonShown() const
{
    // A button that exists but has been taken off the web view has a different superview, so it
    // counts as not shown.
    return m_refreshButton && m_refreshButton->superview() == m_webView.get();
}

void ZRUCWebViewController::hideBusy()
{
    if (!m_activityIndicatorView)
        return;
    m_activityIndicatorView->removeFromSuperview();
    m_activityIndicatorView.reset();
}

void ZRUCWebViewController::actionLeftNavigationItem()
{
    // The pop may release the screen's last other owner while this method is still running.
    auto keepAlive = sharedController();
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
