#pragma once

#include "platform/foundation/Value.h"
#include "platform/web/UIWebViewDelegate.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIViewController.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UIWebView;

// "用户协议": the user agreement, fetched from the passport service on every
// appearance and shown as HTML, with the waiting overlay while it comes and
// a tap-to-retry button when anything fails. `url` and `htmlCode` may be
// set by a caller; the page always shows the service's agreement.
class ZRUCWebViewController : public UIViewController, public UIWebViewDelegate {
public:
    static std::shared_ptr<ZRUCWebViewController> init();
    // "加载失败\n轻触屏幕以刷新" over the whole web view; the library's web
    // pages show it when a page could not be had.
    static std::shared_ptr<UIButton> makeRefreshButton(CGRect frame, std::function<void()> action);

    std::string url;
    std::string htmlCode;

    const std::shared_ptr<UIWebView>& webView() const { return m_webView; }
    // Made on first need; shown while it is among the web view's subviews.
    const std::shared_ptr<UIButton>& refreshButton() const { return m_refreshButton; }
    bool isRefreshButtonShown() const;
    bool isBusy() const { return m_activityIndicatorView != nullptr; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void webViewDidFinishLoad(UIWebView&) override;
    void webView_didFailLoadWithError(UIWebView&, const NSError&) override;

    void actionRefresh();
    void actionLeftNavigationItem();

private:
    ZRUCWebViewController() = default;

    void requestAgreement();
    void handleAgreementResult(const Value& result);
    void showRefreshButton();
    void hideBusy();

    std::shared_ptr<UIWebView> m_webView;
    std::shared_ptr<UIView> m_activityIndicatorView;
    std::shared_ptr<UIButton> m_refreshButton;
};
