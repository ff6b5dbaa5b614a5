#pragma once

#include "platform/services/SKStoreProductViewControllerDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SKStoreViewController;

// The one way every screen sends the user to an app's App Store page: the
// link a download button, an app recommendation or an ad holds opens in
// the in-app sheet, which finds the item id (following the link's
// redirects when it carries none) and shows the product. The sheet is held
// here until the user is done with it. Main thread.
class SKStoreProductManger : public SKStoreProductViewControllerDelegate, public std::enable_shared_from_this<SKStoreProductManger> {
public:
    static std::shared_ptr<SKStoreProductManger> sharedSKStoreProductManger();

    // An empty link only shows "下载地址为空~~跳不动~~~".
    void showAppInApp(const std::string& link);
    // Presents the sheet for a non-empty link over the app's navigation
    // controller.
    void skipStoreView(const std::string& link);
    void productViewControllerDidFinish(SKStoreProductViewController& sheet) override;

    // The App Store item id of a link on one of the store's domains (the
    // setting "appStoreDomains"): the digits after its first "/id" (up to a
    // "?", else a "&"), or after "/app?id=" (up to a "&"); nothing when
    // that part is empty or holds anything but ASCII digits.
    static std::optional<std::string> haveIDInAPPStore(std::string_view link);
    // Whether the text names one of the store's domains.
    static bool isAppStoreLink(std::string_view link);

    // The sheet on screen, if any.
    const std::shared_ptr<SKStoreViewController>& sheet() const { return m_sheet; }

private:
    SKStoreProductManger() = default;

    std::shared_ptr<SKStoreViewController> m_sheet;
};
