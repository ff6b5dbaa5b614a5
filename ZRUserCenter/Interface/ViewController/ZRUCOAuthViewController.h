#pragma once

#include "platform/foundation/Value.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/UIWebViewDelegate.h"

#include <functional>
#include <memory>
#include <string>

class UIWebView;

// A platform's authorisation page in an in-app web page, as the platform's
// own app shows it: the share gateway's page for the passport login's app
// key; when the user grants, the page is sent to the redirect address with
// a code, which is caught before it loads and exchanged at the gateway.
// The screen pops itself and answers once: the platform's answer
// {"access_token", "openId", "nickName"}, or null when the user went back
// or the exchange failed.
class ZRUCOAuthViewController : public UIViewController, public UIWebViewDelegate {
public:
    using Completion = std::function<void(const Value& reply)>;

    static std::shared_ptr<ZRUCOAuthViewController> initWithKeys_scope_title(ShareAppKeys keys, std::string scope, std::string title, Completion completion);
    ~ZRUCOAuthViewController() override;

    const std::shared_ptr<UIWebView>& webView() const { return m_webView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType type) override;

    void actionLeftNavigationItem();

private:
    ZRUCOAuthViewController(ShareAppKeys keys, std::string scope, Completion completion);

    void finish(const Value& reply);

    ShareAppKeys m_keys;
    std::string m_scope;
    Completion m_completion;
    std::shared_ptr<UIWebView> m_webView;
    bool m_loaded = false;
    bool m_granted = false;
};
