/*
 * Opens store links in a sheet and reads item ids out of them. A non-empty link passes from
 * showAppInApp to skipStoreView, which presents the sheet and keeps it in m_sheet until its
 * dismissal has completed. The two static link checks touch none of that state; the id lookup
 * first requires a host on the configured domains.
 */
#include "Controller/Game/SKStoreProductManger.h"

#include "Controller/Game/SKStoreViewController.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/ServiceSettings.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"

namespace {

bool isDigits(std::string_view text)
{
    // Empty text must fail here, or a link ending in "/id" would give an empty id.
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string_view cutBefore(std::string_view text, char mark)
{
    size_t at = text.find(mark);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

} // namespace

std::shared_ptr<SKStoreProductManger> SKStoreProductManger::sharedSKStoreProductManger()
{
    // The constructor is private, which rules out make_shared. The shared_ptr is needed for
    // weak_from_this.
    static const std::shared_ptr<SKStoreProductManger> shared(new SKStoreProductManger());
    return shared;
}

void SKStoreProductManger::showAppInApp(const std::string& link)
{
    if (link.empty()) {
        ToastPresenter::showMessage("下载地址为空~~跳不动~~~");
        return;
    }
    skipStoreView(link);
}

void SKStoreProductManger::skipStoreView(const std::string& link)
{
    auto navigation = AppDelegate::getAppDelegate() ? AppDelegate::getAppDelegate()->navigationConroller() : nullptr;
    if (!navigation)
        return;
    auto sheet = std::make_shared<SKStoreViewController>();
    sheet->setDelegate(weak_from_this());
    sheet->setDownloadUrl(link);
    m_sheet = sheet;
    navigation->presentViewController_animated_completion(sheet, true, nullptr);
}

void SKStoreProductManger::productViewControllerDidFinish(SKStoreProductViewController& sheet)
{
    std::weak_ptr<SKStoreProductManger> weakSelf = weak_from_this();
    UIViewController* shown = &sheet;
    sheet.dismissViewControllerAnimated_completion(false, [weakSelf, shown] {
        auto self = weakSelf.lock();
        // Compares addresses only and does not use the pointer. If another sheet has been stored
        // by the time the dismissal completes, that one stays.
        if (self && self->m_sheet.get() == shown)
            self->m_sheet.reset();
    });
}

bool SKStoreProductManger::isAppStoreLink(std::string_view link)
{
    // The address's own host counts, not a domain named anywhere else in it.
    std::string host = TextUtil::toLowerASCII(URL(trimString(std::string(link)).value_or(std::string())).host());
    if (host.empty())
        return false;
    Value domains = ServiceSettings::shared().value("appStoreDomains");
    for (const auto& domain : domains.asArray()) {
        std::string name = TextUtil::toLowerASCII(domain.stringValue());
        if (name.empty())
            continue;
        // The added dot keeps to whole labels: for the setting "b.c", host "a.b.c" matches and
        // "ab.c" does not.
        if (host == name || (host.size() > name.size() && host.ends_with("." + name)))
            return true;
    }
    return false;
}

std::optional<std::string> SKStoreProductManger::haveIDInAPPStore(std::string_view link)
{
    if (!isAppStoreLink(link))
        return std::nullopt;
    std::string_view candidate;
    if (size_t at = link.find("/id"); at != std::string_view::npos) {
        candidate = link.substr(at + 3);
        // A "?" takes precedence as the end: "/id123?x=1&y=2" and "/id123&y=2" both give 123,
        // while "/id123/x" keeps its tail and is refused as not all digits.
        candidate = candidate.find('?') != std::string_view::npos ? cutBefore(candidate, '?') : cutBefore(candidate, '&');
    } else if (size_t app = link.find("/app?id="); app != std::string_view::npos) {
        candidate = cutBefore(link.substr(app + 8), '&');
    } else {
        return std::nullopt;
    }
    if (!isDigits(candidate))
        return std::nullopt;
    // Copied, since the candidate is only a view into the caller's text.
    return std::string(candidate);
}
