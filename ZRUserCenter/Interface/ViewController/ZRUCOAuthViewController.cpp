/*
 * Runs one platform authorisation in a web view and turns its outcome into a call of the
 * completion. viewDidLoad makes the web view with the screen as delegate, the first viewDidAppear
 * loads the page, and the delegate method checks navigations until one carries a code. The
 * exchange's reply and the back button both end in finish.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCOAuthViewController.h"

#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/NSURLRequest.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/web/UIWebView.h"

std::shared_ptr<ZRUCOAuthViewController> ZRUCOAuthViewController::initWithKeys_scope_title(ShareAppKeys keys, std::string scope, std::string title, Completion completion)
{
    auto screen = std::shared_ptr<ZRUCOAuthViewController>(new ZRUCOAuthViewController(std::move(keys), std::move(scope), std::move(completion)));
    screen->setTitle(title);
    return screen;
}

ZRUCOAuthViewController::ZRUCOAuthViewController(ShareAppKeys keys, std::string scope, Completion completion)
    : m_keys(std::move(keys))
    , m_scope(std::move(scope))
    , m_completion(std::move(completion))
{
}

ZRUCOAuthViewController::~ZRUCOAuthViewController()
{
    // webView() shares ownership, so the web view can outlive the screen and must not keep it as
    // delegate. It is null when the view was never loaded.
    if (m_webView)
        m_webView->setDelegate({});
}

void ZRUCOAuthViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    setView(std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, screen.size.height - 64)));
}

void ZRUCOAuthViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    setEdgesForExtendedLayout(UIRectEdgeNone);
    view()->setBackgroundColor(UIColor::whiteColor());
    m_webView = std::make_shared<UIWebView>(view()->bounds());
    m_webView->setDelegate(std::static_pointer_cast<ZRUCOAuthViewController>(sharedController()));
    view()->addSubview(m_webView);
}

void ZRUCOAuthViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    std::weak_ptr<ZRUCOAuthViewController> weakSelf = std::static_pointer_cast<ZRUCOAuthViewController>(sharedController());
    auto back = ZRUCUtil::buttonForNavigationBarLeftItem();
    back->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto screen = weakSelf.lock())
            screen->actionLeftNavigationItem();
    }, UIControlEventTouchUpInside);
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(back));
}

void ZRUCOAuthViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // The screen can appear again, for instance after an abandoned back swipe; a second load would
    // discard what the user has entered.
    if (m_loaded)
        return;
    m_loaded = true;
    m_webView->loadRequest(NSURLRequest::requestWithURL(URL(ShareService::authorizeAddress(m_keys, m_scope))));
}

bool ZRUCOAuthViewController::webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType)
{
    // Once a code is caught, further navigations are refused, so a repeated redirect can't start a
    // second exchange.
    if (m_granted)
        return false;
    auto code = ShareService::authorizationCode(m_keys, request.URL());
    if (!code)
        return true;
    // The redirect address is the platform's answer to its app, not a page.
    m_granted = true;
    webView.stopLoading();
    std::weak_ptr<ZRUCOAuthViewController> weakSelf = std::static_pointer_cast<ZRUCOAuthViewController>(sharedController());
    // Held weakly: a reply that comes after the screen is gone is dropped.
    ShareService::exchangeAuthorizationCode(m_keys, *code, [weakSelf](const Value& reply) {
        if (auto screen = weakSelf.lock())
            screen->finish(reply);
    });
    return false;
}

void ZRUCOAuthViewController::actionLeftNavigationItem()
{
    finish(Value());
}

void ZRUCOAuthViewController::finish(const Value& reply)
{
    // Popping can drop the last owner of the screen, so keepAlive holds it until the call ends.
    // The completion is moved out and nulled first, which leaves a second call nothing to run.
    auto keepAlive = sharedController();
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    if (completion)
        completion(reply);
}
