#pragma once

#include "platform/web/UIWebViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

class URL;
class UIBarButtonItem;
class UIButton;
class UIWebView;

// One web address inside the app, opened from a link in a gift's text,
// with a browser-like tool bar: back, forward, and stop or refresh. The
// title is the loaded document's.
class GiftWebViewController : public BaseUIViewController, public UIWebViewDelegate {
public:
    static constexpr long kLoading = 101;
    static constexpr long kLoaded = 102;
    static constexpr CGFloat kToolbarHeight = 44;

    // Only the web's own addresses open in the page: http and https.
    static bool isWebAddress(const URL& url);
    // An address of the app's own scheme goes to the router; false for any
    // other address.
    static bool routeAppAddress(const URL& url);

    GiftWebViewController();
    ~GiftWebViewController() override;

    const std::string& urlString() const { return m_urlString; }
    void setUrlString(const std::string& url) { m_urlString = url; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<UIBarButtonItem> customedBarButtonItemWithImages_selector(const std::vector<std::string>& images, std::function<void()> action);
    void changeStopAndRefreshButtonStatusWithTag(long tag);
    void backButtonAction();
    void forwardButtonAction();
    void stopOrRefreshButtonAction();

    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request,
        UIWebViewNavigationType navigationType) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webView_didFailLoadWithError(UIWebView& webView, const NSError& error) override;

    const std::shared_ptr<UIWebView>& webView() const { return m_webView; }
    const std::shared_ptr<UIButton>& backButton() const { return m_backButton; }
    const std::shared_ptr<UIButton>& forwardButton() const { return m_forwardButton; }
    const std::shared_ptr<UIButton>& stopOrRefreshButton() const { return m_stopOrRefreshButton; }
    const std::vector<std::shared_ptr<UIBarButtonItem>>& toolbarItems() const { return m_items; }

private:
    void updateHistoryButtons();

    std::string m_urlString;
    std::shared_ptr<UIWebView> m_webView;
    std::shared_ptr<UIView> m_toolbar;
    std::vector<std::shared_ptr<UIBarButtonItem>> m_items;
    std::shared_ptr<UIButton> m_backButton;
    std::shared_ptr<UIButton> m_forwardButton;
    std::shared_ptr<UIButton> m_stopOrRefreshButton;
};
