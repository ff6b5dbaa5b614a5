/*
 * Takes a host app's order through the pay service's web pages and announces how it ended. An
 * appearance with a network asks for an anti-phishing key, builds the order page's address from
 * the order and that key, and loads it in the web view. Page loads pass through the delegate
 * method, which looks for a trade status in the address; when one is found, the order's recorded
 * state is queried and the page is usually closed. The presentation type is held by the shared
 * manager, not by the screen, so closing acts on whatever value the manager has at that moment.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCWebPayViewController.h"

#include "ZRUserCenter/Interface/ViewController/ZRUCWebViewController.h"
#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCPassportLib.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NSURLRequest.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/web/UIWebView.h"

namespace {

constexpr std::string_view antiPhishingKeyPath = "/pp-service-impl/front/business/generateAntiPhishingKey.do";
// The leading "&" is part of the marker, so a status is found only where another part of the
// address comes before it.
constexpr std::string_view tradeStatusMarker = "&tradeStatus=";

ZRUCManager& webPayManager()
{
    return ZRUCManager::sharedInstance();
}

// The pay service answered the order query (rather than the connection
// failing or the service refusing it).
bool isOrderListing(const Value& reply)
{
    return reply.isDictionary() && reply["result"].stringValue() == "success";
}

// The trade state the pay service records for the order; nothing when it
// does not list the order with one.
std::optional<std::string> recordedState(const Value& listing, const std::string& bpOrderId)
{
    // The first entry with the order's id decides. If that entry has an empty state the answer is
    // nothing, and later entries are not looked at.
    for (const auto& order : listing["orders"].asArray()) {
        if (order["bpOrderId"].stringValue() != bpOrderId)
            continue;
        std::string state = order["state"].stringValue();
        if (state.empty())
            return std::nullopt;
        return state;
    }
    return std::nullopt;
}

}

// The order is checked before the type is stored, so a refused call leaves the manager's
// presentation type as it was. The constructor is private, which makes this the way to get a
// screen held by a shared pointer, as the sharedController() calls below need.
std::shared_ptr<ZRUCWebPayViewController> ZRUCWebPayViewController::initWithPresentType_orderInfo(long type, const ZRUCOrderInfo& order)
{
    if (!webPayManager().userLogined()) {
        ZRUCManager::log("ZRUC Error: 用户未登录，不能进行支付");
        return nullptr;
    }
    if (!ZRUCUtil::verifyOrderInfo(&order))
        return nullptr;
    webPayManager().setPresentationType(type);
    return std::shared_ptr<ZRUCWebPayViewController>(new ZRUCWebPayViewController(order));
}

ZRUCWebPayViewController::ZRUCWebPayViewController(ZRUCOrderInfo order)
    : m_orderInfo(std::move(order))
{
}

// The key request and the web view are held by shared pointers and may outlive the screen, so both
// are cut off from it here.
ZRUCWebPayViewController::~ZRUCWebPayViewController()
{
    if (m_connectionAntiPhishingKey)
        m_connectionAntiPhishingKey->clearCallbacks();
    if (m_webView)
        m_webView->setDelegate({});
}

std::optional<std::string> ZRUCWebPayViewController::tradeStatusOf(const std::string& address)
{
    // The "/" after the host matters: without it, a longer host name that merely begins with the
    // pay host's text would match too.
    if (!address.starts_with(ZRUCUtil::serviceHost("pay") + "/"))
        return std::nullopt;
    size_t marker = address.find(tradeStatusMarker);
    if (marker == std::string::npos)
        return std::nullopt;
    size_t start = marker + tradeStatusMarker.size();
    // For an address ending in "&tradeStatus=DONE&id=7" the text from D up to the next "&" is
    // taken, giving "DONE". With no further "&", find returns npos, the length becomes larger than
    // what is left, and substr stops at the end of the address.
    std::string status = address.substr(start, address.find('&', start) - start);
    if (status.empty())
        return std::nullopt;
    return status;
}

void ZRUCWebPayViewController::loadView()
{
    // The height is 64 less than the screen's: a 320 by 568 screen gives a view of 320 by 504.
    CGRect screen = UIScreen::mainScreen().bounds();
    setView(std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, screen.size.height - 64)));
}

void ZRUCWebPayViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    setTitle("orvik支付平台");
    view()->setBackgroundColor(UIColor::whiteColor());
    setEdgesForExtendedLayout(UIRectEdgeNone);
    m_webView = std::make_shared<UIWebView>(view()->bounds());
    m_webView->setDelegate(std::static_pointer_cast<ZRUCWebPayViewController>(sharedController()));
    view()->addSubview(m_webView);
}

void ZRUCWebPayViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // The buttons hang on this screen's own navigation item, so a strong pointer in their actions
    // would form a cycle and keep the screen alive.
    std::weak_ptr<ZRUCWebPayViewController> weakSelf = std::static_pointer_cast<ZRUCWebPayViewController>(sharedController());
    auto back = ZRUCUtil::buttonForNavigationBarLeftItem();
    back->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto screen = weakSelf.lock())
            screen->actionLeftNavigationItem();
    }, UIControlEventTouchUpInside);
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(back));
    auto close = ZRUCUtil::buttonForNavigationBarRightItem();
    close->setTitle_forState("关闭", UIControlStateNormal);
    close->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto screen = weakSelf.lock())
            screen->actionNavigationBarRightItemTouch();
    }, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(close));
}

// The web view was sized in viewDidLoad, so its frame is matched to the view's current bounds
// again before anything loads. With no network the user gets the message and the refresh button,
// and no request is started.
void ZRUCWebPayViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    m_webView->setFrame(view()->bounds());
    if (!webPayManager().isNetworkReachable()) {
        webPayManager().showIndicatorViewWithInfo(Value::dictionary({ { "type", 0 }, { "msg", ZRUCPassportLib::noNetworkMessage } }));
        showRefreshButton();
        return;
    }
    showBusy();
    requestAntiPhishingKey();
}

void ZRUCWebPayViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // The close button is taken off here and built again by viewWillAppear. The overlay goes too,
    // since the next appearance starts its own.
    navigationItem()->setRightBarButtonItem(nullptr);
    hideBusy();
}

void ZRUCWebPayViewController::requestAntiPhishingKey()
{
    std::string address = ZRUCUtil::serviceHost("pay") + std::string(antiPhishingKeyPath);
    webPayManager().logIfEnabled("get 反钓鱼时间戳 url:" + address);
    // An earlier request may still be running when the screen appears again. Clearing its
    // callbacks keeps a late answer from replacing the newer key or loading the page a second
    // time.
    if (m_connectionAntiPhishingKey)
        m_connectionAntiPhishingKey->clearCallbacks();
    m_connectionAntiPhishingKey = HttpRequest::create(address);
    double timeout = ZRUCInterfaceConfig::doubleValueForKey("uc_url_request_timeout_value");
    // A configured value of zero or less leaves the request with its own timeout.
    if (timeout > 0)
        m_connectionAntiPhishingKey->setTimeout(timeout);
    std::weak_ptr<ZRUCWebPayViewController> weakSelf = std::static_pointer_cast<ZRUCWebPayViewController>(sharedController());
    m_connectionAntiPhishingKey->setOnFinished([weakSelf](HttpRequest& finished) {
        if (auto screen = weakSelf.lock())
            screen->handleAntiPhishingKey(finished.responseText());
    });
    m_connectionAntiPhishingKey->setOnFailed([weakSelf](HttpRequest&) {
        if (auto screen = weakSelf.lock())
            screen->hideBusy();
    });
    m_connectionAntiPhishingKey->start();
}

void ZRUCWebPayViewController::handleAntiPhishingKey(const std::string& key)
{
    m_connectionAntiPhishingKey.reset();
    // The key is a secret of the order: the line names it so that the log
    // masks it.
    webPayManager().logIfEnabled("get 反钓鱼时间戳 antiPhishingKey: " + key);
    m_antiPhishingKey = key;
    // An empty answer counts as a failure. Because the stored key is then empty as well, a tap on
    // the refresh button asks for a key again instead of reloading a page that was never
    // requested.
    if (key.empty()) {
        hideBusy();
        showRefreshButton();
        return;
    }
    // The overlay stays up from the key request through this load, and goes when the web view
    // reports that it finished or failed.
    m_webView->loadRequest(NSURLRequest::requestWithURL(URL(ZRUCUtil::getUrlForOrderInfo_withAntiPhishingKey(m_orderInfo, key))));
}

// Returning true lets the web view go on to the address, which is the case for addresses without a
// trade status. With one, the query starts first, then types 0 and 1 close the page and cancel the
// load. Under other types closePage has no way to close, so the load goes on and the screen stays.
bool ZRUCWebPayViewController::webView_shouldStartLoadWithRequest_navigationType(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType)
{
    std::string address = request.URL().absoluteString();
    webPayManager().logIfEnabled("webview should request url:" + Log::safeURL(address));
    auto status = tradeStatusOf(address);
    if (!status)
        return true;
    announceTradeStatusOnceConfirmed(*status);
    long type = webPayManager().presentationType();
    if (type != 0 && type != 1)
        return true;
    closePage();
    return false;
}

void ZRUCWebPayViewController::announceTradeStatusOnceConfirmed(const std::string& status)
{
    // The address comes from the pages shown: any page could name a status,
    // so the order's own record at the pay service decides, and its state is
    // the one announced. The page may be closed by then; the answer needs
    // nothing of it.
    std::string orderId = m_orderInfo.bpOrderId;
    // The handler captures copies of the status and the order id, not the screen, so it can still
    // announce the result after the page has been closed and released.
    ZRUCPassportLib::asynchronousQueryOrderIds_bpId_completionHandler(orderId, m_orderInfo.bpId, [status, orderId](const Value& reply) {
        if (!isOrderListing(reply)) {
            webPayManager().logIfEnabled("trade status could not be confirmed: " + reply["msg"].stringValue());
            webPayManager().showIndicatorViewWithInfo(Value::dictionary({ { "type", 0 }, { "msg", tradeStatusUnconfirmedMessage } }));
            return;
        }
        auto state = recordedState(reply, orderId);
        // An answer that lists no state for this order is only logged: no notification is posted
        // and the user sees no message.
        if (!state) {
            webPayManager().logIfEnabled("trade status not confirmed by the pay service: " + status);
            return;
        }
        // A difference is logged but does not stop the announcement. If the page said "A" and the
        // record says "B", observers receive "B".
        if (*state != status)
            webPayManager().logIfEnabled("the pay service records " + *state + " where the page said " + status);
        NSNotificationCenter::defaultCenter().postNotification(tradeStatusNotification, nullptr, Value::dictionary({ { "tradeStatus", *state } }));
    });
}

void ZRUCWebPayViewController::webViewDidFinishLoad(UIWebView&)
{
    hideBusy();
    if (isRefreshButtonShown())
        m_refreshButton->removeFromSuperview();
}

void ZRUCWebPayViewController::webView_didFailLoadWithError(UIWebView&, const NSError&)
{
    hideBusy();
    showRefreshButton();
}

void ZRUCWebPayViewController::showBusy()
{
    // Any earlier overlay is removed first. Otherwise it would stay in the view with no pointer
    // left to take it away.
    hideBusy();
    m_activityIndicatorView = ZRUCUtil::activityIndicatorViewWithText("请稍后...");
    view()->addSubview(m_activityIndicatorView);
}

void ZRUCWebPayViewController::hideBusy()
{
    if (!m_activityIndicatorView)
        return;
    m_activityIndicatorView->removeFromSuperview();
    m_activityIndicatorView.reset();
}

bool ZRUCWebPayViewController::isRefreshButtonShown() const
{
    // The view tree itself is the record of whether the button shows, so there is no separate flag
    // to keep in step when it is added or removed.
    return m_refreshButton && m_refreshButton->superview() == m_webView.get();
}

void ZRUCWebPayViewController::showRefreshButton()
{
    // The button is made once and then added and removed as needed. Its white background covers
    // whatever the web view was showing.
    if (!m_refreshButton) {
        std::weak_ptr<ZRUCWebPayViewController> weakSelf = std::static_pointer_cast<ZRUCWebPayViewController>(sharedController());
        m_refreshButton = ZRUCWebViewController::makeRefreshButton(m_webView->bounds(), [weakSelf] {
            if (auto screen = weakSelf.lock())
                screen->actionRefresh();
        });
        m_refreshButton->setBackgroundColor(UIColor::whiteColor());
    }
    if (!isRefreshButtonShown())
        m_webView->addSubview(m_refreshButton);
}

// Without a network the button stays in place for another try. Past that check it is removed
// without a null test, so it must already have been made, as it has when the tap comes from it.
void ZRUCWebPayViewController::actionRefresh()
{
    if (!webPayManager().isNetworkReachable()) {
        webPayManager().showIndicatorViewWithInfo(Value::dictionary({ { "type", 0 }, { "msg", ZRUCPassportLib::noNetworkMessage } }));
        return;
    }
    m_refreshButton->removeFromSuperview();
    showBusy();
    if (m_antiPhishingKey.empty())
        requestAntiPhishingKey();
    else
        m_webView->reload();
}

void ZRUCWebPayViewController::actionLeftNavigationItem()
{
    // The left button first steps back through the pages visited and leaves the screen only when
    // there is nothing to go back to.
    if (m_webView->canGoBack()) {
        m_webView->goBack();
        return;
    }
    actionNavigationBarRightItemTouch();
}

void ZRUCWebPayViewController::actionNavigationBarRightItemTouch()
{
    // Posted only when the user leaves by a button. A close brought on by a trade status calls
    // closePage directly and does not send it.
    NSNotificationCenter::defaultCenter().postNotification(closeNotification);
    closePage();
}

void ZRUCWebPayViewController::closePage()
{
    // Popping or dismissing may drop the last outside owner, so this pointer keeps the screen
    // alive until the method returns.
    auto keepAlive = sharedController();
    long type = webPayManager().presentationType();
    if (type == 0) {
        if (auto* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
    } else if (type == 1) {
        dismissViewControllerAnimated_completion(true, {});
    }
}
