#pragma once

#include "UIHelper/LoadingViewDelegate.h"
#include "platform/services/SKStoreProductViewController.h"
#include "platform/web/UIWebViewDelegate.h"

#include <memory>
#include <optional>
#include <string>

class LoadingView;
class UIWebView;

// The in-app App Store sheet. Its own work is turning the link it was
// given into an App Store item id: at once when the link carries one,
// otherwise by following the link's redirects (HTTP, page and script
// redirects alike) in an invisible web view until an address with an id
// comes by, which is then loaded instead of being shown. An overlay says
// that the address is being fetched until the product is loaded.
class SKStoreViewController : public SKStoreProductViewController, public UIWebViewDelegate, public LoadingViewDelegate {
public:
    static constexpr const char* kFetchingText = "地址获取中...";

    SKStoreViewController();

    // Set by the creator before the view loads; replaced by the redirect
    // address that carries an id.
    const std::string& downloadUrl() const { return m_downloadUrl; }
    void setDownloadUrl(std::string url) { m_downloadUrl = std::move(url); }
    const std::shared_ptr<LoadingView>& loading() const { return m_loading; }
    const std::shared_ptr<UIWebView>& activityWebView() const { return m_activityWebView; }

    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;

    void initData();
    void initWebView();
    static bool ifItunesURL(std::string_view text);
    static std::optional<std::string> findIDInUrl(std::string_view text);
    void handelRedirectURL(const std::string& address);
    void loadData(const std::string& itemId);
    void stopLoading();

    void refreshButtonClicked(LoadingView& view) override;
    bool respondsToSelector(std::string_view selector) const override;
    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request,
        UIWebViewNavigationType type) override;
    void webView_didFailLoadWithError(UIWebView& webView, const NSError& error) override;

private:
    std::string m_downloadUrl;
    std::shared_ptr<LoadingView> m_loading;
    std::shared_ptr<UIWebView> m_activityWebView;
};
