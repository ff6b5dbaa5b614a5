#pragma once

#include "UIHelper/LoadingViewDelegate.h"
#include "UIHelper/PopMenuWatch.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UIAlertView.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AlertView;
class BubbleRequest;
class Gift;
class LoadingView;
class Menu;
class StrategyDetailInfo;

// The base of a strategy zone's screens: carries the zone from page to
// page, keeps the back item, watches the pop-up menu while on screen,
// reads the bubble cache and turns a menu type into the page it opens.
class StrategyBaseViewController : public BaseUIViewController, public LoadingViewDelegate, public RequestDelegate, public UIAlertViewDelegate {
public:
    explicit StrategyBaseViewController(std::string nibName);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void navigationBackItemPressed() override;

    // The category button: opens or closes the zone's category menu.
    void openCategory();

    // Subclasses that take the loading view's retry answer it.
    bool respondsToSelector(std::string_view selector) const override { return selector == "refreshButtonClicked"; }

    void requestSuccessed_result(RequestHelper&, const RequestResult&) override { }
    void requestFailed_errorCode(RequestHelper&, int32_t) override { }

    // The answer to the strategy app's offer: the store sheet on "是".
    void alertView_didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

    void loadBubbleInfo();
    // The whole-screen loading and retry view, made on first use.
    const std::shared_ptr<LoadingView>& loadingView();
    void dropLoadingView() { m_loadingView.reset(); }
    // Opens the page of `menu` for a menu type.
    void pushWithTypt(int32_t type);

    const std::shared_ptr<StrategyDetailInfo>& strategyDetail() const { return m_strategyDetail; }
    void setStrategyDetail(std::shared_ptr<StrategyDetailInfo> zone) { m_strategyDetail = std::move(zone); }
    const std::shared_ptr<Menu>& menu() const { return m_menu; }
    void setMenu(std::shared_ptr<Menu> menu) { m_menu = std::move(menu); }
    int64_t gameCode() const { return m_gameCode; }
    void setGameCode(int64_t code) { m_gameCode = code; }
    int64_t strategyID() const { return m_strategyID; }
    void setStrategyID(int64_t strategyId) { m_strategyID = strategyId; }
    int64_t menuID() const { return m_menuID; }
    void setMenuID(int64_t menuId) { m_menuID = menuId; }
    const std::string& urlLink() const { return m_urlLink; }
    void setUrlLink(std::string link) { m_urlLink = std::move(link); }
    const Value& bubbleDictionary() const { return m_bubbleDictionary; }
    const std::vector<std::shared_ptr<Gift>>& giftListArray() const { return m_giftListArray; }
    void setGiftListArray(std::vector<std::shared_ptr<Gift>> gifts) { m_giftListArray = std::move(gifts); }
    const std::shared_ptr<BubbleRequest>& bubbleRequest();
    const std::string& titleString() const { return m_titleString; }
    void setTitleString(std::string title) { m_titleString = std::move(title); }
    bool isPushFromStrategy() const { return m_isPushFromStrategy; }
    void setIsPushFromStrategy(bool fromStrategy) { m_isPushFromStrategy = fromStrategy; }
    bool menuPoped() const { return m_menuWatch.menuPoped(); }

    // The separate strategy app counts as installed when the system opens
    // the zone's address for it.
    static bool isStrategyAppInstalled(const StrategyDetailInfo& zone);
    // The offer of the strategy app of a type-8 menu, while it is up.
    const std::shared_ptr<AlertView>& strategyAppOffer() const { return m_strategyAppOffer; }

protected:
    void pushScreen(const std::shared_ptr<UIViewController>& screen);
    void showTitle(const std::string& title);

private:
    void pushInZone(const std::shared_ptr<StrategyBaseViewController>& screen);
    template<typename ListPage>
    void pushMenuList(const std::shared_ptr<ListPage>& list);
    void openStrategyAppOrOffer();
    void openGifts();
    void openGameDownload();

    std::shared_ptr<StrategyDetailInfo> m_strategyDetail;
    std::shared_ptr<Menu> m_menu;
    int64_t m_gameCode = 0;
    int64_t m_strategyID = 0;
    int64_t m_menuID = 0;
    std::string m_urlLink;
    Value m_bubbleDictionary;
    std::vector<std::shared_ptr<Gift>> m_giftListArray;
    std::shared_ptr<BubbleRequest> m_bubbleRequest;
    std::shared_ptr<LoadingView> m_loadingView;
    std::string m_titleString;
    bool m_isPushFromStrategy = false;
    PopMenuWatch m_menuWatch;
    std::shared_ptr<AlertView> m_strategyAppOffer;
};
