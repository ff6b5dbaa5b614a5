/*
 * Walks one user through the OAuth 2 authorisation-code flow in a web view that has this
 * controller as its delegate. The first appearance loads the authorisation address; each
 * navigation is then compared with the registered redirect address, and the matching one is
 * stopped and read instead of loaded. Its code goes to the gateway in a form POST, and the JSON
 * answer decides the outcome. The outcomes meet in finish, which dismisses the page before
 * reporting. m_finished closes the web view's part of the flow, after which navigations are
 * refused and load errors ignored.
 */
#include "platform/services/PlatformAuthorization.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/SecureDestination.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/web/UIWebView.h"

#include <random>

namespace {

// The error code of a cancelled load. webView_didFailLoadWithError passes over it, so that a load
// merely stopped does not end the authorisation as Fail.
constexpr long kCancelledLoad = -999;
// 128 bits.
constexpr size_t kStateSize = 16;

// Takes one draw from the random device per byte and keeps its low 8 bits; 16 bytes become 32
// hexadecimal digits.
std::string freshState()
{
    std::random_device source;
    Bytes state(kStateSize);
    for (auto& byte : state)
        byte = static_cast<uint8_t>(source());
    return Crypto::hexString(state);
}

// The first item of that name wins. A missing name gives the same empty string as an empty value,
// so callers cannot tell the two apart; handleRedirect refuses both.
std::string queryValue(const URL& url, const std::string& name)
{
    for (const auto& [key, value] : url.queryItems()) {
        if (key == name)
            return value;
    }
    return {};
}

// Whether `url` is the registered redirect address itself: the same scheme,
// host, port and path, whatever its query and fragment.
bool sameAddress(const URL& url, const URL& registered)
{
    return url.isValid() && registered.isValid() && url.hasAuthority() && registered.hasAuthority()
        && TextUtil::equalsIgnoringASCIICase(url.scheme(), registered.scheme())
        && TextUtil::equalsIgnoringASCIICase(url.host(), registered.host())
        && url.port() == registered.port()
        && url.percentEncodedPath() == registered.percentEncodedPath();
}

// The path is appended as it stands, with no separator, so the configured service address must end
// with its own slash.
std::string gatewayAddress(const std::string& path)
{
    return ServiceSettings::shared().serviceAddress("shareGateway") + path;
}

}

// The state is drawn once per page, so a redirect that answers another page's request fails the
// comparison in handleRedirect.
PlatformAuthorization::PlatformAuthorization(Client client, Completion completion)
    : m_client(std::move(client))
    , m_completion(std::move(completion))
    , m_state(freshState())
{
    // The page starts under the bar, not behind it.
    setEdgesForExtendedLayout(UIRectEdgeNone);
}

// webView() hands out shared ownership, so the web view can outlive this page; clearing its
// delegate keeps it from calling back into a destroyed controller.
PlatformAuthorization::~PlatformAuthorization()
{
    if (m_exchange)
        m_exchange->cancel();
    if (m_webView)
        m_webView->setDelegate({});
}

void PlatformAuthorization::authorize(UIViewController& presenter, Client client, Completion completion)
{
    if (client.appKey.empty() || client.redirectUri.empty()) {
        RunLoop::main().post([completion = std::move(completion)] {
            if (completion)
                completion(ShareResponseState::Fail, Value());
        });
        return;
    }
    auto page = std::make_shared<PlatformAuthorization>(std::move(client), std::move(completion));
    presenter.presentViewController_animated_completion(std::make_shared<UINavigationController>(page), true, nullptr);
}

std::string PlatformAuthorization::authorizeAddress() const
{
    QueryItems query {
        { "client_id", m_client.appKey },
        { "redirect_uri", m_client.redirectUri },
        { "response_type", "code" },
        { "platform", std::to_string(m_client.platform) },
        { "state", m_state },
        { "display", "mobile" },
    };
    if (!m_client.scope.empty())
        query.emplace_back("scope", m_client.scope);
    return gatewayAddress("oauth2/authorize?") + URLEncoding::queryString(query);
}

void PlatformAuthorization::viewDidLoad()
{
    UIViewController::viewDidLoad();
    setTitle(m_client.title);
    // The button hangs on this page's own navigation item, so a strong reference in its action
    // would keep the page alive through itself.
    std::weak_ptr<UIViewController> weakSelf = sharedController();
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(kCancelTitle, UIBarButtonItemStyle::Plain, [weakSelf](UIBarButtonItem&) {
        if (auto self = std::dynamic_pointer_cast<PlatformAuthorization>(weakSelf.lock()))
            self->cancel();
    }));
    m_webView = std::make_shared<UIWebView>(view()->bounds());
    m_webView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_webView->setDelegate(std::dynamic_pointer_cast<UIWebViewDelegate>(sharedController()));
    view()->addSubview(m_webView);
}

void PlatformAuthorization::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // A page can appear more than once, for example after something shown over it closes; only the
    // first appearance loads, so the user's progress in the web view is kept.
    if (m_started)
        return;
    m_started = true;
    m_webView->loadRequest(NSURLRequest::requestWithURL(URL(authorizeAddress())));
}

bool PlatformAuthorization::isRedirect(const URL& url) const
{
    return sameAddress(url, URL(m_client.redirectUri));
}

bool PlatformAuthorization::webView_shouldStartLoadWithRequest_navigationType(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType)
{
    if (m_finished)
        return false;
    if (!isRedirect(request.URL()))
        return true;
    // Set before the refusal returns, so that if the web view reports the stopped navigation as a
    // failed load, webView_didFailLoadWithError ignores it.
    m_finished = true;
    // Answered after the page's navigation decision returns.
    auto keep = sharedController();
    // The strong reference keeps the page alive until the posted task has run, even if it is
    // dismissed in between.
    RunLoop::main().post([keep, url = request.URL()] {
        std::static_pointer_cast<PlatformAuthorization>(keep)->handleRedirect(url);
    });
    return false;
}

void PlatformAuthorization::handleRedirect(const URL& url)
{
    std::string code = queryValue(url, "code");
    // A refusal such as ?error=access_denied carries no code and fails here; ?code=abc with a
    // missing or different state fails too, before the code is used for anything.
    if (code.empty() || queryValue(url, "state") != m_state) {
        finish(ShareResponseState::Fail);
        return;
    }
    exchangeCode(code);
}

void PlatformAuthorization::exchangeCode(const std::string& code)
{
    std::string address = gatewayAddress("oauth2/access_token");
    // The code can be traded for a token, so the destination is checked before any request is
    // made; if the check fails, nothing is sent.
    if (!isSecureDestination(URL(address))) {
        finish(ShareResponseState::Fail);
        return;
    }
    m_exchange = HttpRequest::create(address);
    m_exchange->setMethod("POST");
    m_exchange->setTimeout(kExchangeTimeout);
    m_exchange->addFormField("client_id", m_client.appKey);
    m_exchange->addFormField("grant_type", "authorization_code");
    m_exchange->addFormField("code", code);
    // OAuth 2 wants the same redirect address here as in the authorisation request, so both read
    // it from m_client.
    m_exchange->addFormField("redirect_uri", m_client.redirectUri);
    std::weak_ptr<UIViewController> weakSelf = sharedController();
    // Serves both the finished and the failed call-back. The page owns the request, so the handler
    // holds the page weakly to avoid a cycle, and does nothing once the page is gone.
    auto done = [weakSelf](HttpRequest& sent) {
        auto self = std::dynamic_pointer_cast<PlatformAuthorization>(weakSelf.lock());
        if (!self)
            return;
        self->m_exchange.reset();
        Value answer = sent.response().succeeded() && sent.statusCode() == 200 ? JSON::parseOrNull(sent.responseText()) : Value();
        // Status 200 alone is not a grant: a body like {"error":"expired"} has no access_token and
        // ends as Fail, as does a token that is empty or not a string.
        bool granted = answer.isDictionary() && answer["access_token"].isString() && !answer["access_token"].stringValue().empty();
        if (granted)
            self->finish(ShareResponseState::Success, std::move(answer));
        else
            self->finish(ShareResponseState::Fail);
    };
    m_exchange->setOnFinished(done);
    m_exchange->setOnFailed(done);
    m_exchange->start();
}

void PlatformAuthorization::webViewDidFinishLoad(UIWebView& webView)
{
    // Without a title of the asking screen's, the bar shows the page's own.
    if (m_client.title.empty())
        webView.runJavaScript("document.title", whileAlive(&PlatformAuthorization::showPageTitle));
}

// Leaves the bar as it is once the flow is finished, should the script's answer arrive only then.
void PlatformAuthorization::showPageTitle(const std::string& title)
{
    if (!m_finished)
        setTitle(title);
}

void PlatformAuthorization::webView_didFailLoadWithError(UIWebView&, const NSError& error)
{
    if (m_finished || error.code == kCancelledLoad)
        return;
    // Set before finish, whose stopLoading could otherwise lead back into this method.
    m_finished = true;
    finish(ShareResponseState::Fail);
}

void PlatformAuthorization::cancel()
{
    // Raised first, so that the delegate methods refuse navigations and ignore load errors while
    // the page closes.
    m_finished = true;
    if (m_exchange) {
        m_exchange->cancel();
        m_exchange.reset();
    }
    finish(ShareResponseState::Cancel);
}

void PlatformAuthorization::finish(ShareResponseState state, Value token)
{
    // Taking the completion out of the member means that a later call finds none and reports
    // nothing. The dismissal closure owns the completion and the token, so reporting does not
    // depend on the page still existing; keep holds the page until this method returns.
    auto completion = std::exchange(m_completion, nullptr);
    auto keep = sharedController();
    if (m_webView)
        m_webView->stopLoading();
    dismissViewControllerAnimated_completion(true, [completion, state, token = std::move(token)] {
        if (completion)
            completion(state, token);
    });
}
