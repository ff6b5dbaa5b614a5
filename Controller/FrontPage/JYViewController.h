#pragma once

#include "UIHelper/LoadingViewDelegate.h"
#include "platform/web/UIWebViewDelegate.h"
#include "shell/BaseUIViewController.h"
#include "shell/TradeTabScreen.h"

#include <memory>
#include <optional>
#include <string>

class LoadingView;
class UIWebView;

// The portal's trade site in a web view: the trade tab, and a page the
// router pushes for its trade links. A logged-in user's passport tokens go
// in the address to the portal's own hosts only; every other load says
// "logout=1". Only web pages load. The navigation bar is hidden while the
// page is on screen.
class JYViewController : public BaseUIViewController, public UIWebViewDelegate, public LoadingViewDelegate, public TradeTabScreen {
public:
    static constexpr const char* kPageName = "交易页";

    JYViewController();

    const std::string& activityURL() const { return m_activityURL; }
    void setActivityURL(const std::optional<std::string>& address) override { m_activityURL = address.value_or(""); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loadActivityWebView();
    void refresh();
    void showWebLoadingWithWebState(int state);
    // The address a load asks for.
    std::string requestAddress() const;

    void refreshButtonClicked(LoadingView& view) override;
    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webView_didFailLoadWithError(UIWebView& webView, const NSError& error) override;

    const std::shared_ptr<UIWebView>& activityWebView() const { return m_activityWebView; }
    const std::shared_ptr<LoadingView>& loadingView() const { return m_loadingView; }

private:
    void startLoading();
    void stopLoading();

    std::string m_activityURL;
    std::shared_ptr<UIWebView> m_activityWebView;
    std::shared_ptr<LoadingView> m_loadingView;
};
