/*
 * Builds the app's top-level tabs from configuration and draws its own bar inside the emptied
 * system tab bar. Screens are made once in viewDidLoad and looked up by key on each rebuild, which
 * places those whose flag is on and answers the items for the bar's buttons. Button taps,
 * notifications and rebuilds select through setSelectedIndex, which needs the custom bar in place
 * and keeps the marked button, the usage reports and the stored last tab in step. Scroll events
 * from list screens are compared with one shared offset to slide the bar out or in.
 */
#include "shell/TabBarViewController.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBar.h"
#include "shell/Analytics/DODurodozi.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppPropertyApplier.h"
#include "shell/CodeTabbar.h"
#include "shell/Config.h"
#include "shell/StrategyTabScreen.h"
#include "shell/TabScreenRegistry.h"
#include "shell/TradeTabScreen.h"

namespace {

// Shared by all lists, so the offset left by one list is the starting point of the next until a
// drag replaces it.
double sharedScrollReference = 0;

// The tabs that may be placed, in order, with the flag that places them.
struct PlacedTab {
    const char* key;
    bool (*isOn)();
};

bool alwaysPlaced()
{
    return true;
}

// This order gives the tab indexes: a tab that is off moves the later ones down by one.
const PlacedTab placedTabs[] = {
    { CodeTabbar::homeKey, alwaysPlaced },
    { CodeTabbar::gameKey, Config::enableGame },
    { CodeTabbar::strategyKey, Config::isTabbarStrategyHidden },
    { CodeTabbar::jiaoyiKey, Config::isTabbarJiaoyiHidden },
    { CodeTabbar::myKey, Config::isTabbarMyHidden },
};

std::optional<std::string> tradeAddress()
{
    // Kept in a local because the pointers found below refer into it.
    auto pay = Config::getTabbar_Pay();
    if (!pay)
        return std::nullopt;
    const Value* url = pay->find("url");
    if (!url || !url->isString())
        return std::nullopt;
    return url->asString();
}

}

TabBarViewController::TabBarViewController() = default;

double TabBarViewController::scrollReference()
{
    return sharedScrollReference;
}

void TabBarViewController::setScrollReference(double offset)
{
    sharedScrollReference = offset;
}

void TabBarViewController::viewDidLoad()
{
    UITabBarController::viewDidLoad();
    setExtendedLayoutIncludesOpaqueBars(false);
    setEdgesForExtendedLayout(UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight);
    tabBar()->setBarStyle(UIBarStyle::Black);
    tabBar()->setTranslucent(true);

    // The system bar takes its place with the first layout; the custom bar
    // is made to its bounds.
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
    // Screens must exist before tabbarDatas looks them up, and the old subviews must go before the
    // custom bar is added, or it would be removed with them.
    makeScreens();
    clearTabbarSubviews();
    addCustomTabbarView(tabbarDatas());

    auto& center = NSNotificationCenter::defaultCenter();
    auto refresh = whileAlive(&TabBarViewController::refreshPage);
    auto selectStrategy = whileAlive(&TabBarViewController::selectedTabBarIndex);
    m_observers.push_back(center.addObserver(AppPropertyApplier::configurationItemNotification, nullptr, [refresh](const NSNotification&) { refresh(); }));
    m_observers.push_back(center.addObserver(subscribeGamesNotification, nullptr, [selectStrategy](const NSNotification&) { selectStrategy(); }));
}

void TabBarViewController::makeScreens()
{
    const Array items = CodeTabbar::getTabbarDatas();
    for (const Value& item : items) {
        std::string key = item["key"].stringValue();
        // emplace keeps the first screen if a key occurs twice.
        m_screens.emplace(key, TabScreenRegistry::makeScreen(key, item["title"].stringValue()));
    }
    updateTradeAddress();
}

void TabBarViewController::updateTradeAddress()
{
    // The cast gives null for a missing screen and for the placeholder, which takes no address.
    auto trade = std::dynamic_pointer_cast<TradeTabScreen>(screenForKey(CodeTabbar::jiaoyiKey));
    if (trade)
        trade->setActivityURL(tradeAddress());
}

std::shared_ptr<UIViewController> TabBarViewController::screenForKey(std::string_view key) const
{
    auto found = m_screens.find(key);
    return found == m_screens.end() ? nullptr : found->second;
}

Array TabBarViewController::tabbarDatas()
{
    const Array table = CodeTabbar::getTabbarDatas();
    Array items;
    std::vector<std::shared_ptr<UIViewController>> screens;
    m_tabKeys.clear();
    for (const PlacedTab& tab : placedTabs) {
        // With the maximum reached, later tabs are skipped even when their flag is on.
        if (!tab.isOn() || screens.size() == CodeTabbar::maximumItems)
            continue;
        if (const Value* item = CodeTabbar::itemWithKey(table, tab.key))
            items.push_back(*item);
        screens.push_back(screenForKey(tab.key));
        m_tabKeys.emplace_back(tab.key);
    }
    // The stored tab may come from a longer row: a stored 4 with three tabs becomes 0.
    if (Config::lastTabBarItemType() >= screens.size())
        Config::setLastTabBarItemType(0);
    setViewControllers(std::move(screens));
    return items;
}

void TabBarViewController::clearTabbarSubviews()
{
    // Iterates over a copy, since each removal changes the bar's own list.
    for (const auto& subview : std::vector(tabBar()->subviews()))
        subview->removeFromSuperview();
    tabBar()->setShadowOpacity(0);
}

void TabBarViewController::addCustomTabbarView(const Array& items)
{
    auto bar = std::make_shared<CodeTabbar>(tabBar()->bounds());
    bar->setBackgroundColor(UIColor::whiteColor());
    bar->setButtonsArray(items);
    // The controller owns the bar and the bar owns this closure, so a strong capture would keep
    // both alive for good.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    bar->onItemSelected = [weakSelf](UIButton& button) {
        if (auto self = std::static_pointer_cast<TabBarViewController>(weakSelf.lock()))
            self->setSelectedIndex(static_cast<unsigned long>(button.tag() - CodeTabbar::buttonTagBase));
    };
    tabBar()->addSubview(bar);
    m_customTabbar = std::move(bar);
}

// The tap is reported even when the tab is already selected; just the base class call is skipped
// then. Button tags are the index plus buttonTagBase, so index 2 marks the button tagged
// buttonTagBase + 2.
void TabBarViewController::setSelectedIndex(unsigned long index)
{
    if (!m_customTabbar || viewControllers().empty())
        return;
    if (index >= viewControllers().size())
        index = 0;
    reportTabTap(index);
    if (index != selectedIndex())
        UITabBarController::setSelectedIndex(index);
    m_customTabbar->setSelectedWithTag(CodeTabbar::buttonTagBase + static_cast<long>(index));
    Config::setLastTabBarItemType(selectedIndex());
}

void TabBarViewController::reportTabTap(unsigned long index)
{
    // m_tabKeys is filled alongside the placed screens, so the same index names the tab's key.
    if (index >= m_tabKeys.size())
        return;
    const std::string& key = m_tabKeys[index];
    if (key == CodeTabbar::homeKey)
        DataReporter::trackEventFirstTabTapHeadline();
    else if (key == CodeTabbar::gameKey)
        DataReporter::trackEventFirstTabTapGame();
    else if (key == CodeTabbar::strategyKey)
        DataReporter::trackEventFirstTabTapStrategy();
    else if (key == CodeTabbar::myKey)
        DataReporter::trackEventFirstTabTapMy();
    if (key != CodeTabbar::jiaoyiKey)
        return;
    // The trade tab sends a second event carrying its configured name, or an empty string if there
    // is none.
    DataReporter::trackEventFirstTabTapTrading();
    auto pay = Config::getTabbar_Pay();
    const Value* name = pay ? pay->find("name") : nullptr;
    DODurodozi::event(name ? name->stringValue() : std::string());
}

void TabBarViewController::refreshPage()
{
    clearTabbarSubviews();
    // Until the new bar is added, setSelectedIndex returns early, so replacing the screens can't
    // report a tap or overwrite the stored tab.
    m_customTabbar.reset();
    addCustomTabbarView(tabbarDatas());

    // The first rebuild on an installation outside the main channels opens
    // the strategy zone; without that tab, the last tab as usual.
    bool strategyFirst = Config::isFisrtLaunch2() && !Config::ifMainChannel(Config::appChannelID().value_or(""));
    if (strategyFirst && strategyTabIndex() >= 0)
        selectedTabBarStrategy();
    else
        setSelectedIndex(Config::lastTabBarItemType());
    // Screens outlive a rebuild, so the trade screen has to be handed the newly configured
    // address.
    updateTradeAddress();
}

void TabBarViewController::selectedTabBarStrategy()
{
    selectStrategyTab(false);
}

void TabBarViewController::selectedTabBarIndex()
{
    selectStrategyTab(true);
}

long TabBarViewController::strategyTabIndex()
{
    const Array items = CodeTabbar::getTabbarDatas();
    const Value* item = CodeTabbar::itemWithKey(items, CodeTabbar::strategyKey);
    // The item's index is text, such as "2" for 2; std::stol throws if it doesn't start with a
    // number.
    return item ? std::stol((*item)["index"].stringValue()) : -1;
}

void TabBarViewController::selectStrategyTab(bool fromSubscribedGames)
{
    long index = strategyTabIndex();
    if (index < 0)
        return;
    if (fromSubscribedGames) {
        // Set before the selection, so the screen already knows where the user came from when it
        // is shown.
        if (auto strategy = std::dynamic_pointer_cast<StrategyTabScreen>(screenForKey(CodeTabbar::strategyKey)))
            strategy->setIsPersonalSubscribeGameJump(true);
    }
    setSelectedIndex(static_cast<unsigned long>(index));
}

void TabBarViewController::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    if (!scrollView.isDragging())
        return;
    CGFloat contentHeight = scrollView.contentSize().height;
    CGFloat viewHeight = scrollView.bounds().size.height;
    // The reference is taken just for content that reaches under the bar: with a view of 600 and a
    // bar of 49, content of 560 counts (609) and 540 does not (589).
    if (viewHeight < contentHeight + tabBar()->bounds().size.height)
        sharedScrollReference = scrollView.contentOffset().y;
}

void TabBarViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (!scrollView.isDragging())
        return;
    double y = scrollView.contentOffset().y;
    double contentHeight = scrollView.contentSize().height;
    double viewHeight = scrollView.bounds().size.height;
    double barHeight = tabBar()->bounds().size.height;
    // Content that fits above the bar leaves nothing to uncover, so the bar stays shown.
    if (contentHeight + barHeight <= viewHeight) {
        setTabbarHidden(false);
        return;
    }
    // At the top, or pulled past it, the bar is shown and the next movement is measured from 0.
    if (y <= 0) {
        sharedScrollReference = 0;
        setTabbarHidden(false);
        return;
    }
    // The end of the content is in view: 2000 high in a view of 600, this holds from an offset of
    // 1400.
    if (contentHeight - y <= viewHeight) {
        sharedScrollReference = contentHeight - y;
        setTabbarHidden(true);
        return;
    }
    // Measured from the previous event, not the drag's start: 100 to 130 hides the bar, then 130
    // to 120 shows it. No movement changes nothing.
    double moved = y - sharedScrollReference;
    sharedScrollReference = y;
    if (moved > 0)
        setTabbarHidden(true);
    else if (moved < 0)
        setTabbarHidden(false);
}

void TabBarViewController::setTabbarHidden(bool hidden)
{
    UITabBar& bar = *tabBar();
    CGFloat viewHeight = view()->bounds().size.height;
    CGFloat barHeight = bar.bounds().size.height;
    CGFloat shownY = viewHeight - barHeight;
    CGFloat from = hidden ? shownY : viewHeight;
    CGFloat to = hidden ? viewHeight : shownY;
    // Starts just from the exact opposite position, so repeated calls while scrolling don't
    // restart the slide. With a view of 667 and a bar of 49, hiding goes from 618 to 667.
    if (bar.frame().origin.y != from)
        return;
    std::weak_ptr<UIView> weakBar = std::static_pointer_cast<UIView>(tabBar());
    UIView::animateWithDuration_animations(slideDuration, [weakBar, to] {
        if (auto slid = weakBar.lock()) {
            CGRect frame = slid->frame();
            frame.origin.y = to;
            slid->setFrame(frame);
        }
    });
}

void TabBarViewController::viewDidLayoutSubviews()
{
    UITabBarController::viewDidLayoutSubviews();
    if (view()->subviews().empty() || view()->subviews().front()->subviews().empty())
        return;
    UIView& content = *view()->subviews().front()->subviews().front();
    CGRect frame = content.frame();
    // Stretches the content to the top with its bottom edge unmoved: y 64 and height 500 become 0
    // and 564. The height must grow before y is cleared; a second pass then adds 0.
    frame.size.height += frame.origin.y;
    frame.origin.y = 0;
    content.setFrame(frame);
}
