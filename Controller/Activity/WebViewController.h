#pragma once

#include "platform/web/UIWebViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

class StatusView;
class UIImage;
class UIWebView;

// The older plain activity page: one web page under a back item, a title
// and a refresh button, with a loading picture while the page loads and a
// failure picture when it cannot be loaded. Without an address it shows the
// default activity page of the settings.
class WebViewController : public BaseUIViewController, public UIWebViewDelegate {
public:
    static constexpr const char* kFailureMessage = "失败乃成功之母，刷新再试试~";

    const std::string& activityURL() const { return m_activityURL; }
    void setActivityURL(std::string address) { m_activityURL = std::move(address); }
    // The text under the loading picture.
    const std::string& message() const { return m_message; }
    void setMessage(std::string message) { m_message = std::move(message); }

    void loadView() override;
    void viewDidLoad() override;

    void refresh();
    // The address the page loads: the activity address, or the default one.
    std::string pageAddress() const;

    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webView_didFailLoadWithError(UIWebView& webView, const NSError& error) override;

    const std::shared_ptr<UIWebView>& webView() const { return m_webView; }
    // Made the first time the page loads.
    const std::shared_ptr<StatusView>& loadingView() const { return m_loadingView; }

private:
    void loadPage();
    void showLoadingView(const std::vector<std::shared_ptr<UIImage>>& images, const std::string& message);

    std::string m_activityURL;
    std::string m_message;
    std::shared_ptr<UIWebView> m_webView;
    std::shared_ptr<StatusView> m_loadingView;
};
