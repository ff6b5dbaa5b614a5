#pragma once

#include "platform/foundation/Value.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/UIWebViewDelegate.h"

#include <functional>
#include <memory>
#include <string>

class HttpRequest;
class UIWebView;

// The one road by which the app gets a social platform's consent for a user
// (sharing, platform logins, share binding): the share gateway's OAuth 2
// authorisation page in an in-app page presented over the asking screen.
// The page, "oauth2/authorize" on the gateway with the app's key, redirect
// address, scope and a fresh random state, either grants a code or refuses;
// the redirect is caught only on the registered address's exact scheme,
// host, port and path, and only with our state. The code is traded for the
// platform's token by a POST of "oauth2/access_token" on the gateway, over
// https or to this machine only; the gateway keeps the client secret, so no
// secret leaves the app. The completion runs once, on the main thread,
// after the page closed: Success with the gateway's token answer (holding
// "access_token", and for logins "openId" and "nickName"); Fail on a
// refusal, a failure or a redirect whose state is not ours; Cancel on the
// user's "取消". Main thread.
class PlatformAuthorization : public UIViewController, public UIWebViewDelegate {
public:
    struct Client {
        // The platform's number as the gateway knows it.
        int platform = 0;
        std::string appKey;
        std::string redirectUri;
        // What the app asks of the account; the gateway's default when empty.
        std::string scope;
        // The page's title.
        std::string title;
    };
    using Completion = std::function<void(ShareResponseState state, const Value& token)>;

    static constexpr const char* kCancelTitle = "取消";
    static constexpr double kExchangeTimeout = 10;

    PlatformAuthorization(Client client, Completion completion);
    ~PlatformAuthorization() override;

    // Presents the page over `presenter` (in a navigation controller of its
    // own) and starts. Without a key or redirect address nothing is shown and
    // the completion reports a failure on a later turn of the main loop.
    static void authorize(UIViewController& presenter, Client client, Completion completion);

    // The page's address for this client and state.
    std::string authorizeAddress() const;
    const std::shared_ptr<UIWebView>& webView() const { return m_webView; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webView_didFailLoadWithError(UIWebView& webView, const NSError& error) override;

    // The "取消" item.
    void cancel();

private:
    bool isRedirect(const URL& url) const;
    void handleRedirect(const URL& url);
    void exchangeCode(const std::string& code);
    void finish(ShareResponseState state, Value token = {});
    void showPageTitle(const std::string& title);

    Client m_client;
    Completion m_completion;
    std::string m_state;
    std::shared_ptr<UIWebView> m_webView;
    std::shared_ptr<HttpRequest> m_exchange;
    bool m_started = false;
    // The redirect was caught or the user cancelled: nothing loads after it.
    bool m_finished = false;
};
