#pragma once

#include "platform/web/UIWebViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIControl;
class UIResponder;
class UIView;
class UIWebView;

// A plain in-app browser: one address in a web view, the address as the
// title while it loads and the page's own title once loaded, and back,
// forward and reload buttons under the page. Views and buttons come from
// the interface file "CustomWebViewController" (the page above a bar of
// the three buttons). Opened by pushing it (or presenting it in a navigation
// controller of its own); it loads its address once, when its view loads.
class CustomWebViewController : public BaseUIViewController, public UIWebViewDelegate {
public:
    static constexpr const char* kInterfaceFile = "CustomWebViewController";

    // The opener sets stringUrl before the view loads.
    CustomWebViewController();
    explicit CustomWebViewController(std::string stringUrl);

    const std::string& stringUrl() const { return m_stringUrl; }
    void setStringUrl(std::string stringUrl) { m_stringUrl = std::move(stringUrl); }
    // The interface file's outlets.
    const std::shared_ptr<UIWebView>& webView() const { return m_webView; }
    void setWebView(std::shared_ptr<UIWebView> webView) { m_webView = std::move(webView); }
    const std::shared_ptr<UIButton>& backBtn() const { return m_backBtn; }
    void setBackBtn(std::shared_ptr<UIButton> button) { m_backBtn = std::move(button); }
    const std::shared_ptr<UIButton>& frontBtn() const { return m_frontBtn; }
    void setFrontBtn(std::shared_ptr<UIButton> button) { m_frontBtn = std::move(button); }
    const std::shared_ptr<UIButton>& refreshBtn() const { return m_refreshBtn; }
    void setRefreshBtn(std::shared_ptr<UIButton> button) { m_refreshBtn = std::move(button); }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

    // Dismisses the screen when it is alone in its navigation controller,
    // else pops it.
    void navigationBackItemPressed() override;
    void backBtnPressed(UIControl& sender);
    void frontBtnPressed(UIControl& sender);
    void refreshBtnPressed(UIControl& sender);

    // Every navigation is allowed and a failed load changes nothing (the
    // delegate's defaults).
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

private:
    static std::vector<std::shared_ptr<UIView>> buildInterface(UIResponder* owner);
    static void registerInterfaceFile();
    void showPageTitle(const std::string& title);

    std::string m_stringUrl;
    std::shared_ptr<UIWebView> m_webView;
    std::shared_ptr<UIButton> m_backBtn;
    std::shared_ptr<UIButton> m_frontBtn;
    std::shared_ptr<UIButton> m_refreshBtn;
};
