#pragma once

#include "UIHelper/LoadingViewDelegate.h"
#include "platform/services/SKStoreProductViewController.h"

#include <memory>
#include <optional>
#include <string>

class HttpRequest;
class LoadingView;

// The in-app App Store sheet. Its own work is turning the link it was
// given into an App Store item id: at once when the link carries one,
// otherwise by following the link's HTTP redirects (http and https only, at
// most five) until an address with an id comes by, which is then loaded.
// An overlay says that the address is being fetched until the product is
// loaded.
class SKStoreViewController : public SKStoreProductViewController, public LoadingViewDelegate {
public:
    static constexpr const char* kFetchingText = "地址获取中...";
    static constexpr int kMaxHops = 5;

    SKStoreViewController();

    // Set by the creator before the view loads; replaced by the redirect
    // address that carries an id.
    const std::string& downloadUrl() const { return m_downloadUrl; }
    void setDownloadUrl(std::string url) { m_downloadUrl = std::move(url); }
    const std::shared_ptr<LoadingView>& loading() const { return m_loading; }

    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;

    void initData();
    // Follows the short link from its first address.
    void followShortLink();
    static bool ifItunesURL(std::string_view text);
    static std::optional<std::string> findIDInUrl(std::string_view text);
    void handelRedirectURL(const std::string& address);
    void loadData(const std::string& itemId);
    void stopLoading();

    void refreshButtonClicked(LoadingView& view) override;
    bool respondsToSelector(std::string_view selector) const override;

private:
    void requestHop(const std::string& address, int hop);
    void hopAnswered(HttpRequest& request, int hop);
    void hopFailed();

    std::string m_downloadUrl;
    std::shared_ptr<LoadingView> m_loading;
    std::shared_ptr<HttpRequest> m_hopRequest;
};
