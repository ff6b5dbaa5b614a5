#include "Controller/Game/SKStoreViewController.h"

#include "Controller/Game/SKStoreProductManger.h"
#include "UIHelper/LoadingView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/ui/UIScreen.h"
#include "platform/web/UIWebView.h"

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
        if (std::isalnum(byte) && byte < 0x80) {
            escaped += c;
        } else if (kept.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            escaped += '%';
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
    if (!Utility::connectedToNetwork())
        ToastPresenter::showMessage(kOfflineText);
    CGRect screen = UIScreen::mainScreen().bounds();
    CGFloat y = (screen.size.height - 20 - kOverlayHeight - 44) / 2 + 20;
    m_loading = std::make_shared<LoadingView>(CGRectMake(0, y, screen.size.width, kOverlayHeight));
    m_loading->setBackgroundColor(UIColor::clearColor());
    m_loading->setDelegate(std::dynamic_pointer_cast<LoadingViewDelegate>(sharedController()));
    view()->addSubview(m_loading);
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
        initWebView();
        return;
    }
    if (auto itemId = findIDInUrl(m_downloadUrl)) {
        loadData(*itemId);
        return;
    }
    ToastPresenter::showMessage("下载地址出错了~~");
}

void SKStoreViewController::initWebView()
{
    std::string address = escapedAddress(trimString(m_downloadUrl).value_or(std::string()));
    m_activityWebView = std::make_shared<UIWebView>(CGRectZero);
    m_activityWebView->setDelegate(std::dynamic_pointer_cast<UIWebViewDelegate>(sharedController()));
    m_activityWebView->loadRequest(NSURLRequest(URL(address)));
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
            if (auto self = std::static_pointer_cast<SKStoreViewController>(weakSelf.lock()))
                self->stopLoading();
        });
}

void SKStoreViewController::stopLoading()
{
    if (!m_loading)
        return;
    m_loading->stopLoading();
    m_loading->removeFromSuperview();
}

void SKStoreViewController::refreshButtonClicked(LoadingView&)
{
    if (m_loading)
        m_loading->ShowLoadingMessage(kFetchingText);
    initWebView();
}

bool SKStoreViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "refreshButtonClicked";
}

bool SKStoreViewController::webView_shouldStartLoadWithRequest_navigationType(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType)
{
    const std::string& address = request.URL().absoluteString();
    if (!findIDInUrl(address))
        return true;
    m_downloadUrl = address;
    handelRedirectURL(address);
    return false;
}

void SKStoreViewController::webView_didFailLoadWithError(UIWebView&, const NSError&)
{
    if (!Utility::connectedToNetwork() && m_loading)
        m_loading->ShowRetry();
}
