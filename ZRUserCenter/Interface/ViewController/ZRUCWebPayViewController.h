#pragma once

#include "ZRUserCenter/ZRUCOrderInfo.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/UIWebViewDelegate.h"

#include <memory>
#include <string>

class UIButton;
class UIWebView;

// "orvik支付平台": the pay service's mobile order page for a host app's
// order, opened with a fresh anti-phishing key on every appearance. The pay
// pages end by sending the page to an address on the pay host that carries
// "&tradeStatus="; the page closes and announces the state the pay service
// then records for the order, or says that it could not be asked. Addresses of
// any other host are ordinary pages: a page elsewhere cannot end the
// payment. Nothing in this app opens it; it is for host apps.
class ZRUCWebPayViewController : public UIViewController, public UIWebViewDelegate {
public:
    static constexpr const char* tradeStatusNotification = "zruc_notification_trade_statu";
    static constexpr const char* closeNotification = "zruc_notification_close_web_pay_interface";
    // Shown when the pay service cannot be asked for the order's state.
    static constexpr const char* tradeStatusUnconfirmedMessage = "支付结果查询失败，请稍后查看订单";

    // Nothing while no user is logged in or for an incomplete order.
    static std::shared_ptr<ZRUCWebPayViewController> initWithPresentType_orderInfo(long type, const ZRUCOrderInfo& order);
    ~ZRUCWebPayViewController() override;

    // The trade status an address ends the payment with: the text after
    // "&tradeStatus=" up to the next "&", as it is, on the pay host only.
    static std::optional<std::string> tradeStatusOf(const std::string& address);

    const std::shared_ptr<UIWebView>& webView() const { return m_webView; }
    const std::string& antiPhishingKey() const { return m_antiPhishingKey; }
    const std::shared_ptr<UIButton>& refreshButton() const { return m_refreshButton; }
    bool isRefreshButtonShown() const;
    bool isBusy() const { return m_activityIndicatorView != nullptr; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView&) override;
    void webView_didFailLoadWithError(UIWebView&, const NSError&) override;

    void actionLeftNavigationItem();
    void actionNavigationBarRightItemTouch();
    void actionRefresh();

private:
    // The order's state at the pay service is announced once it answers.
    void announceTradeStatusOnceConfirmed(const std::string& status);
    explicit ZRUCWebPayViewController(ZRUCOrderInfo order);

    void requestAntiPhishingKey();
    void handleAntiPhishingKey(const std::string& key);
    void showBusy();
    void hideBusy();
    void showRefreshButton();
    void closePage();

    ZRUCOrderInfo m_orderInfo;
    std::string m_antiPhishingKey;
    std::shared_ptr<UIWebView> m_webView;
    std::shared_ptr<UIView> m_activityIndicatorView;
    std::shared_ptr<UIButton> m_refreshButton;
    std::shared_ptr<class HttpRequest> m_connectionAntiPhishingKey;
};
