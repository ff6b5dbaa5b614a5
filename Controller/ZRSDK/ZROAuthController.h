#pragma once

#include "Controller/ZRSDK/ZROAuthDelegate.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "platform/web/UIWebViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <optional>
#include <string>

class OperationQueue;
class UIWebView;

// The comment service's sign-in screen: its OAuth 2 authorisation page, on
// the secure address with a one-time state, in a web view; when the page
// sends the browser to the client's exact redirect address with a code and
// that state, the screen trades the code for an access token on the secure
// address, hands the token to the client's user operations and tells its
// delegate. Every failure is reported with a code and the screen closes.
// Presented modally in a navigation controller of its own; nothing in the
// app starts it. Main thread, but for the token exchange on its own queue.
class ZROAuthController : public BaseUIViewController, public UIWebViewDelegate, public ZRRequestDelegate {
public:
    static constexpr const char* oauthErrorDomain = "OAuth Error";
    static constexpr const char* oauthFailureDomain = "OAuth failure";
    static constexpr long missingSetupCode = 990101;
    static constexpr long userCancelledCode = 990103;
    static constexpr long missingCodeCode = 990104;
    static constexpr long pageFailedCode = 990105;
    // The authorisation page gives up after this many seconds.
    static constexpr double pageTimeout = 15;

    ZROAuthController(std::string clientId, std::string clientSecret, std::string redirectUri, int32_t platformId = 0);
    ~ZROAuthController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation) const override { return false; }

    // The authorisation page's address for the client, with this opening's
    // state.
    std::string authorizeAddress() const;
    void loadUrl(const std::string& address);
    void startAccessTokenRequestWithCode(const std::string& code);
    void oauthFailed();
    void onBackClicked();

    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType type) override;
    void webView_didFailLoadWithError(UIWebView& webView, const NSError& error) override;
    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override;
    void onZRRequestFailed_Error(ZRBaseRequest* request, const NSError& error) override;

    std::weak_ptr<ZROAuthDelegate> authDelegate;
    std::string clientId;
    std::string clientSecret;
    std::string redirectUri;
    int32_t platformId = 0;

    const std::shared_ptr<UIWebView>& authWebView() const { return m_authWebView; }
    const std::optional<NSError>& oauthError() const { return m_oauthError; }
    // This opening's one-time value, made with the screen (each sign-in
    // opens a new one).
    const std::string& state() const { return m_state; }

private:
    // Whether the address is the redirect, compared as the service sends it.
    bool isRedirect(const std::string& address, std::string& query) const;
    void handleRedirect(const std::string& query);
    void startAuthorize();

    std::shared_ptr<UIWebView> m_authWebView;
    std::unique_ptr<OperationQueue> m_requestQueue;
    std::optional<NSError> m_oauthError;
    // Set once the redirect was caught: no page loads after it and its load
    // errors are ignored.
    bool m_cancelled { false };
    // A redirect without it is not our sign-in's.
    std::string m_state;
};
