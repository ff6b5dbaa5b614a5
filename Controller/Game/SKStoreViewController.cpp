/*
 * Turns the download link into an item id and loads that product, with a loading overlay on top
 * meanwhile. A link on a store domain is read directly; another link is followed one redirect at a
 * time until an address holds an id. Each answer either ends the chain or starts the next hop,
 * with the hop count passed along as an argument. The overlay is taken down when the product load
 * ends or the chain fails, except that an offline failure turns it into a retry prompt.
 */
#include "Controller/Game/SKStoreViewController.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "UIHelper/LoadingView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/UIScreen.h"
#include "shell/Model/PushModel.h"

#include <cctype>

namespace {

constexpr const char* kOfflineText = "哎呀,手机好像是没连上网~";
constexpr CGFloat kOverlayHeight = 100;

// Escapes what may not stand in an address (blanks, non-ASCII text) and
// keeps what may, escapes already there included.
std::string escapedAddress(std::string_view text)
{
    static constexpr std::string_view kept = "-._~:/?#[]@!$&'()*+,;=%";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // The second test keeps out bytes above 0x7F, which isalnum may accept in some locales.
        if (std::isalnum(byte) && byte < 0x80) {
            escaped += c;
        } else if (kept.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            escaped += '%';
            // High half first: a blank, 0x20, becomes "%20".
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0xf];
        }
    }
    return escaped;
}

} // namespace

SKStoreViewController::SKStoreViewController() = default;

void SKStoreViewController::viewDidLoad()
{
    SKStoreProductViewController::viewDidLoad();
    // Only a notice; the load is still tried.
    if (!Utility::connectedToNetwork())
        ToastPresenter::showMessage(kOfflineText);
    CGRect screen = UIScreen::mainScreen().bounds();
    // Centres the overlay in the space left after 20 at the top and 44 at the bottom. On a screen
    // 568 high that is (568 - 20 - 100 - 44) / 2 + 20 = 222.
    CGFloat y = (screen.size.height - 20 - kOverlayHeight - 44) / 2 + 20;
    m_loading = std::make_shared<LoadingView>(CGRectMake(0, y, screen.size.width, kOverlayHeight));
    m_loading->setBackgroundColor(UIColor::clearColor());
    m_loading->setDelegate(std::dynamic_pointer_cast<LoadingViewDelegate>(sharedController()));
    view()->addSubview(m_loading);
    // Comes before initData, which can fail at once and take the overlay down again.
    m_loading->ShowLoadingMessage(kFetchingText);
    initData();
}

void SKStoreViewController::didReceiveMemoryWarning()
{
    SKStoreProductViewController::didReceiveMemoryWarning();
    m_downloadUrl.clear();
    m_loading.reset();
}

void SKStoreViewController::initData()
{
    if (!ifItunesURL(m_downloadUrl)) {
        followShortLink();
        return;
    }
    if (auto itemId = findIDInUrl(m_downloadUrl)) {
        loadData(*itemId);
        return;
    }
    ToastPresenter::showMessage("下载地址出错了~~");
}

void SKStoreViewController::followShortLink()
{
    requestHop(escapedAddress(trimString(m_downloadUrl).value_or(std::string())), 0);
}

// Each hop is one exchange without redirects of its own, so that every
// address on the way is looked at before it is asked for.
void SKStoreViewController::requestHop(const std::string& address, int hop)
{
    if (!PushModel::isWebAddress(address)) {
        ToastPresenter::showMessage("跳转地址出错了~~");
        stopLoading();
        return;
    }
    // One hop at a time: an earlier request is cancelled before its place is taken.
    if (m_hopRequest)
        m_hopRequest->cancel();
    m_hopRequest = HttpRequest::create(address);
    m_hopRequest->setFollowRedirects(false);
    // The sheet owns the request, so a strong pointer in its callbacks would keep both alive.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    m_hopRequest->setOnFinished([weakSelf, hop](HttpRequest& request) {
        if (auto self = std::static_pointer_cast<SKStoreViewController>(weakSelf.lock()))
            self->hopAnswered(request, hop);
    });
    m_hopRequest->setOnFailed([weakSelf](HttpRequest&) {
        if (auto self = std::static_pointer_cast<SKStoreViewController>(weakSelf.lock()))
            self->hopFailed();
    });
    m_hopRequest->start();
}

void SKStoreViewController::hopAnswered(HttpRequest& request, int hop)
{
    long status = request.statusCode();
    std::string location = request.response().headers.value("Location");
    bool redirected = status >= 300 && status < 400 && !location.empty();
    // Location may be relative, so it is resolved against the address just asked for.
    std::string next = redirected ? URL(location, URL(request.url())).absoluteString() : std::string();
    // Tested before the hop limit, so an id found in the last permitted answer still counts. The
    // store page itself is not requested.
    if (redirected && findIDInUrl(next)) {
        m_downloadUrl = next;
        handelRedirectURL(next);
        return;
    }
    // Hops count from 0, so kMaxHops is the number of requests: a limit of 3 would allow hops 0, 1
    // and 2. This also ends redirect loops.
    if (!redirected || hop + 1 >= kMaxHops) {
        ToastPresenter::showMessage("跳转地址出错了~~");
        stopLoading();
        return;
    }
    requestHop(next, hop + 1);
}

void SKStoreViewController::hopFailed()
{
    // Offline, the overlay stays up to offer the retry that leads to refreshButtonClicked. Other
    // failures are final.
    if (!Utility::connectedToNetwork() && m_loading) {
        m_loading->ShowRetry();
        return;
    }
    ToastPresenter::showMessage("跳转地址出错了~~");
    stopLoading();
}

bool SKStoreViewController::ifItunesURL(std::string_view text)
{
    return SKStoreProductManger::isAppStoreLink(text);
}

std::optional<std::string> SKStoreViewController::findIDInUrl(std::string_view text)
{
    return SKStoreProductManger::haveIDInAPPStore(text);
}

void SKStoreViewController::handelRedirectURL(const std::string& address)
{
    // An address off the store's domains is ignored without a message; hopAnswered passes only
    // addresses that already gave an id.
    if (!ifItunesURL(address))
        return;
    if (auto itemId = findIDInUrl(address)) {
        loadData(*itemId);
        return;
    }
    ToastPresenter::showMessage("跳转地址出错了~~");
    stopLoading();
}

void SKStoreViewController::loadData(const std::string& itemId)
{
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    loadProductWithParameters_completionBlock(Dictionary { { SKStoreProductParameterITunesItemIdentifier, itemId } },
        [weakSelf](bool, const std::optional<NSError>&) {
            // Runs whether or not the product loaded, as both results are ignored, and does
            // nothing once the sheet is gone.
            if (auto self = std::static_pointer_cast<SKStoreViewController>(weakSelf.lock()))
                self->stopLoading();
        });
}

void SKStoreViewController::stopLoading()
{
    // The overlay is null before viewDidLoad and after a memory warning.
    if (!m_loading)
        return;
    m_loading->stopLoading();
    m_loading->removeFromSuperview();
}

void SKStoreViewController::refreshButtonClicked(LoadingView&)
{
    if (m_loading)
        m_loading->ShowLoadingMessage(kFetchingText);
    // Starts again at hop 0 from m_downloadUrl, which intermediate hops leave unchanged.
    followShortLink();
}

bool SKStoreViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "refreshButtonClicked";
}

