/*
 * Runs one OAuth 2 authorisation-code sign-in inside a web view. When the screen appears it loads
 * the authorisation page, and each navigation is then compared with the redirect address. A match
 * stops the web view and hands the query to handleRedirect, which checks the state and posts the
 * code in exchange for a token. Success and failure both end by telling authDelegate and
 * dismissing the screen. Failures share m_oauthError, which has to be set before oauthFailed is
 * called.
 */
#include "Controller/ZRSDK/ZROAuthController.h"

#include "Controller/ZRSDK/ZRAPIBase.h"
#include "Controller/ZRSDK/ZROAuthAPI.h"
#include "Controller/ZRSDK/ZRPostRequest.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRUtil.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/web/UIWebView.h"

namespace {

// Foundation's NSURLErrorCancelled: the load was stopped or replaced by another, so it does not
// count as a failed page.
constexpr long kCancelledLoad = -999;
// 256 bits: well past what guessing the state of one sign-in could reach.
constexpr size_t kStateBytes = 32;

// Entries already in userInfo are kept beside the two set here; anything that is not a dictionary
// is replaced by an empty one. Without a message, no "user_friendly_msg" is added.
NSError makeOAuthError(const std::string& domain, long code, const std::string& info, std::optional<std::string> message, Value userInfo = Value())
{
    if (!userInfo.isDictionary())
        userInfo = Value::dictionary();
    userInfo.set("sdkerror_info", info);
    if (message)
        userInfo.set("user_friendly_msg", *message);
    return NSError { domain, code, info, userInfo };
}

}

// The state is drawn here and not per page load, so it stays the same if the page is opened again
// while this screen lives. The 32 random bytes become 64 hexadecimal characters.
ZROAuthController::ZROAuthController(std::string clientId, std::string clientSecret, std::string redirectUri, int32_t platformId)
    : clientId(std::move(clientId))
    , clientSecret(std::move(clientSecret))
    , redirectUri(std::move(redirectUri))
    , platformId(platformId)
    , m_requestQueue(std::make_unique<OperationQueue>())
    , m_state(Crypto::hexString(Crypto::randomBytes(kStateBytes)))
{
}

ZROAuthController::~ZROAuthController()
{
    // A token exchange may still be queued or running when the screen goes.
    m_requestQueue->cancelAllOperations();
    // The view hierarchy shares the web view and may outlive this object, so the delegate is
    // cleared. The pointer is null if the view never loaded.
    if (m_authWebView)
        m_authWebView->setDelegate({});
}

void ZROAuthController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto back = UIButton::buttonWithType(UIButtonType::Custom);
    back->setFrame(CGRectMake(0, 0, 50.5, 31));
    back->setImage_forState(UIImage::imageNamed("navibar_back_normal.png"), UIControlStateNormal);
    // The button hangs from this screen's own navigation item, so a strong capture in its handler
    // would form a cycle and keep the screen alive.
    std::weak_ptr<UIViewController> weakSelf = sharedController();
    back->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
        if (auto self = std::dynamic_pointer_cast<ZROAuthController>(weakSelf.lock()))
            self->onBackClicked();
    }, UIControlEventTouchUpInside);
    navigationItem()->setHidesBackButton(true);
    setLeftBarButtonItem(*navigationItem(), std::make_shared<UIBarButtonItem>(back));

    view()->setBackgroundColor(UIColor::grayColor());
    CGRect bounds = view()->bounds();
    m_authWebView = std::make_shared<UIWebView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - 44));
    m_authWebView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_authWebView->setDelegate(std::dynamic_pointer_cast<UIWebViewDelegate>(sharedController()));
    view()->addSubview(m_authWebView);
    m_cancelled = false;
}

void ZROAuthController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    // By now the screen is presented, so a set-up failure in startAuthorize can dismiss it
    // straight away.
    startAuthorize();
}

std::string ZROAuthController::authorizeAddress() const
{
    Dictionary params {
        { "client_id", clientId },
        { "redirect_uri", redirectUri },
        { "response_type", "code" },
        { "display", "mobile" },
    };
    // Platform 0 means no particular platform, and the parameter is then left out altogether.
    if (platformId != 0)
        params.set("platform_id", std::to_string(platformId));
    params.set("state", m_state);
    return ZRAPIBase::secureAPIAddress() + "oauth2/authorize?" + ZRUtil::EncodeGetParams(params);
}

void ZROAuthController::startAuthorize()
{
    if (clientId.empty() || clientSecret.empty() || redirectUri.empty()) {
        m_oauthError = makeOAuthError(oauthErrorDomain, missingSetupCode, "clientId or clientSecret or redirectUri Missing", "认证失败");
        oauthFailed();
        return;
    }
    // An empty m_state would equal an empty "state" in a redirect, and the comparison in
    // handleRedirect would prove nothing; no page is opened in that case.
    if (m_state.empty()) {
        m_oauthError = makeOAuthError(oauthErrorDomain, missingSetupCode, "no random state for the authorisation", "认证失败");
        oauthFailed();
        return;
    }
    loadUrl(authorizeAddress());
}

// A sign-in starts afresh: never from a cached page, and the cookies of the
// comment service's own host from an earlier sign-in go. The app's other cookies stay, those of the
// whole portal domain (the passport's) among them.
void ZROAuthController::loadUrl(const std::string& address)
{
    URL url(address);
    auto& store = HttpCookieStorage::shared();
    for (const auto& cookie : store.cookies()) {
        std::string_view domain = cookie.domain;
        // A cookie's domain may be written with a leading dot. For the host "c.example.com", both
        // "c.example.com" and ".c.example.com" are deleted, while ".example.com" stays.
        if (domain.starts_with('.'))
            domain.remove_prefix(1);
        if (TextUtil::equalsIgnoringASCIICase(domain, url.host()))
            store.deleteCookie(cookie);
    }
    if (m_authWebView)
        m_authWebView->loadRequest(NSURLRequest::requestWithURL_cachePolicy_timeoutInterval(url, NSURLRequestCachePolicy::ReloadIgnoringLocalCacheData, pageTimeout));
}

// Scheme and host are compared without case, as addresses are; port and
// path must be the redirect's own, so that no other page of the host (nor a
// longer path under it) is taken for the redirect.
bool ZROAuthController::isRedirect(const std::string& address, std::string& query) const
{
    URL target(address);
    URL redirect(redirectUri);
    if (!target.isValid() || !redirect.isValid())
        return false;
    if (!TextUtil::equalsIgnoringASCIICase(target.scheme(), redirect.scheme()) || !TextUtil::equalsIgnoringASCIICase(target.host(), redirect.host()))
        return false;
    if (target.port() != redirect.port() || target.percentEncodedPath() != redirect.percentEncodedPath())
        return false;
    // Written only on a match; a redirect without a query gives an empty string. A query in
    // redirectUri itself plays no part in the comparison.
    query = target.query().value_or(std::string());
    return true;
}

bool ZROAuthController::webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType)
{
    if (m_cancelled)
        return false;
    std::string query;
    if (!isRedirect(request.URL().absoluteString(), query))
        return true;
    // Set before stopLoading, so that a load error caused by stopping is already ignored in
    // webView_didFailLoadWithError. The redirect page itself is never loaded: its address holds
    // what is needed.
    m_cancelled = true;
    webView.stopLoading();
    handleRedirect(query);
    return false;
}

void ZROAuthController::handleRedirect(const std::string& query)
{
    Dictionary params = ZRUtil::DecodeGetParams(query);
    const Value* state = params.find("state");
    // Checked before anything else in the query, so neither a code nor an error from another
    // sign-in is acted on. A missing state counts as a mismatch.
    if (!state || !state->isString() || state->stringValue() != m_state) {
        m_oauthError = makeOAuthError(oauthFailureDomain, missingCodeCode, "get authorize_code error, the state does not match this sign-in",
            "获取数据失败，请重试");
        oauthFailed();
        return;
    }
    // A code wins if the redirect carries an error_code as well.
    if (const Value* code = params.find("code")) {
        startAccessTokenRequestWithCode(code->stringValue());
        return;
    }
    if (const Value* errorCode = params.find("error_code")) {
        // The service's own number becomes the error's code, and the redirect's parameters travel
        // along in userInfo.
        m_oauthError = makeOAuthError(oauthFailureDomain, errorCode->longValue(), "get authorize_code error", "认证失败，请重试", Value(params));
        oauthFailed();
        return;
    }
    m_oauthError = makeOAuthError(oauthFailureDomain, missingCodeCode, "get authorize_code error, missing code & error_code, maybe server error",
        "获取数据失败，请重试");
    oauthFailed();
}

void ZROAuthController::startAccessTokenRequestWithCode(const std::string& code)
{
    auto request = ZRPostRequest::createWitSecurehUrl_PostParams(ZRAPIBase::secureAPIAddress() + "oauth2/token", {
        { "code", code },
        { "client_id", clientId },
        { "client_secret", clientSecret },
        { "redirect_uri", redirectUri },
        { "grant_type", "authorization_code" },
    });
    // Set before queueing, since the operation may start as soon as it is added.
    request->delegate = std::dynamic_pointer_cast<ZRRequestDelegate>(sharedController());
    m_requestQueue->addOperation(request);
}

void ZROAuthController::onZRRequestSucceeded_JsonData(ZRBaseRequest&, const Value& jsonData)
{
    // The delegate may drop the last outside reference to this screen; this one keeps it alive
    // until the dismissal has been asked for.
    auto keep = sharedController();
    // The token is installed before the delegate hears of it, so the delegate can already make
    // requests as the user.
    ZRSDK::getInstance()->oauthApi()->didFinishGetAccessTokenWithParams(jsonData);
    if (auto target = authDelegate.lock())
        target->onOAuthSucceededWithParams(jsonData);
    dismissViewControllerAnimated_completion(true, nullptr);
}

void ZROAuthController::onZRRequestFailed_Error(ZRBaseRequest*, const NSError& error)
{
    m_oauthError = error;
    oauthFailed();
}

void ZROAuthController::webView_didFailLoadWithError(UIWebView&, const NSError& error)
{
    if (m_cancelled || error.code == kCancelledLoad)
        return;
    // URL loading errors have negative codes, which are moved into a positive range: a timeout,
    // -1001, becomes 993000 + 1001 = 994001. Any other error keeps its domain but gets
    // pageFailedCode.
    bool urlLoading = TextUtil::equalsIgnoringASCIICase(error.domain, NSURLErrorDomain) && error.code < 0;
    std::string domain = urlLoading ? std::string(NSURLErrorDomain) : error.domain;
    long code = urlLoading ? 993000 - error.code : pageFailedCode;
    m_oauthError = makeOAuthError(domain, code, "OAuth webview open url failed", "连接失败，请重试", error.userInfo);
    oauthFailed();
}

void ZROAuthController::onBackClicked()
{
    // The only error built here without a message for the user, who closed the screen on purpose.
    m_oauthError = makeOAuthError(oauthErrorDomain, userCancelledCode, "user canceled", std::nullopt);
    oauthFailed();
}

// Common end of every failure. The screen closes even if the delegate is gone or no error was set;
// the delegate is told only when both exist.
void ZROAuthController::oauthFailed()
{
    auto keep = sharedController();
    if (auto target = authDelegate.lock(); target && m_oauthError)
        target->onOAuthFailedWithError(*m_oauthError);
    dismissViewControllerAnimated_completion(true, nullptr);
}
