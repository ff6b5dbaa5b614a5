#pragma once

#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/Value.h"
#include "platform/ui/UITabBarController.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CodeTabbar;
class UIButton;
class UIScrollView;

// The root of everything the user navigates to: the top-level screens as
// tabs under the app's own bar (CodeTabbar), laid over the emptied system
// tab bar. The front page is always there; the game zone, the strategy
// zone, the trade web page and the my page come and go with the server's
// flags, and the tabs are rebuilt whenever the app properties have been
// applied ("ConfigurationItem_IOS_V3.1"). The screens come from the
// TabScreenRegistry once, with the controller, and are kept.
//
// List screens hand it their scroll events so that the bar slides away
// while the user scrolls down and comes back while scrolling up.
class TabBarViewController : public UITabBarController {
public:
    static constexpr double slideDuration = 0.3;
    static constexpr const char* subscribeGamesNotification = "addButtonAction_PersonalPage_SubscribeGames";

    TabBarViewController();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Places the screens of the switched-on tabs and answers the bar's items.
    Array tabbarDatas();
    void refreshPage();
    void clearTabbarSubviews();
    void addCustomTabbarView(const Array& items);

    // The only way tabs are selected: reports the tab, selects it (an index
    // past the tabs selects the first), marks its button and stores it as
    // the last tab. Nothing before the view has loaded.
    void setSelectedIndex(unsigned long index) override;
    void selectedTabBarStrategy();
    // The strategy tab, opened from the my area's subscribed games.
    void selectedTabBarIndex();

    void scrollViewWillBeginDragging(UIScrollView& scrollView);
    void scrollViewDidScroll(UIScrollView& scrollView);
    // Slides the bar out or back in, only from fully shown or fully hidden.
    void setTabbarHidden(bool hidden);

    const std::shared_ptr<CodeTabbar>& customTabbar() const { return m_customTabbar; }
    // The kept screen of a tab item key (see CodeTabbar); the show screen
    // is kept too, though never placed.
    std::shared_ptr<UIViewController> screenForKey(std::string_view key) const;
    // The item keys of the placed tabs, in order.
    const std::vector<std::string>& tabKeys() const { return m_tabKeys; }

    // The scroll reference that every list shares.
    static double scrollReference();
    static void setScrollReference(double offset);

private:
    void makeScreens();
    void updateTradeAddress();
    void reportTabTap(unsigned long index);
    void selectStrategyTab(bool fromSubscribedGames);
    // The strategy item's index among the switched-on items; -1 when off.
    static long strategyTabIndex();

    std::map<std::string, std::shared_ptr<UIViewController>, std::less<>> m_screens;
    std::vector<std::string> m_tabKeys;
    std::shared_ptr<CodeTabbar> m_customTabbar;
    std::vector<NotificationObserver> m_observers;
};
