/*
 * Builds the tab bar controller in a real window and checks its numbering, screens, buttons,
 * selection, rebuilds, sliding and drawn pixels. The controller reads the Config switches and the
 * registered makers when it builds its tabs, so a test sets both before showTabBar. Later changes
 * take effect only through a rebuild, started by a notification or by refreshPage. Makers, clock,
 * reachability and scroll reference are shared by the whole process, so the fixture sets them up
 * afresh for each test.
 */
#include "AnalyticsEvents.h"

#include "tests/foundation/DatabaseTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/net/Reachability.h"
#include "platform/render/UITestDriver.h"
#include "foundation/imageloader/KVImageCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"
#include "shell/Analytics/DODurodozi.h"
#include "shell/AppPropertyApplier.h"
#include "shell/CodeTabbar.h"
#include "shell/Config.h"
#include "shell/NavigationController.h"
#include "shell/StrategyTabScreen.h"
#include "shell/TabBarViewController.h"
#include "shell/TabPlaceholderViewController.h"
#include "shell/TabScreenRegistry.h"
#include "shell/TradeTabScreen.h"

#include <gtest/gtest.h>

namespace {

// Records the addresses it is given in order, with "none" for a missing one, so a test can see
// both their number and their values.
class TradeScreen : public UIViewController, public TradeTabScreen {
public:
    void setActivityURL(const std::optional<std::string>& address) override { addresses.push_back(address.value_or("none")); }
    std::vector<std::string> addresses;
};

// Remembers the last value it was told, which shows whether a jump came from the subscribed games.
class StrategyScreen : public UIViewController, public StrategyTabScreen {
public:
    void setIsPersonalSubscribeGameJump(bool jump) override { fromSubscribedGames = jump; }
    bool fromSubscribedGames { false };
};

// A long list whose drags go to the tab bar, as the feature lists do.
class ListScroller : public UIScrollViewDelegate {
public:
    explicit ListScroller(TabBarViewController& tabs)
        : m_tabs(tabs)
    {
    }
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override { m_tabs.scrollViewWillBeginDragging(scrollView); }
    void scrollViewDidScroll(UIScrollView& scrollView) override { m_tabs.scrollViewDidScroll(scrollView); }

private:
    // Only a reference, so the controller has to outlive the scroller and the list that calls it.
    TabBarViewController& m_tabs;
};

// The order of the fields matters to the case that fills them by position. Home is missing because
// it has no switch.
struct Flags {
    bool game { false };
    bool strategy { false };
    bool jiaoyi { false };
    bool show { false };
    bool my { false };

    // Writes all five switches, so a field left out of an initialiser switches its tab off,
    // whatever an earlier case had set.
    void apply() const
    {
        Config::setEnableGame(game);
        Config::setTabbar_Strategy(strategy);
        Config::setTabbar_Jiaoyi(jiaoyi);
        Config::setTabbar_Show(show);
        Config::setTabbar_My(my);
    }
};

} // namespace

// The tab bar controller as the navigation controller's root in a shown
// window, the group analytics library keeping its records (no network).
class TabBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetDatabaseSandbox();
        Clock::setCurrent(clock);
        UIScreen::mainScreen().reset();
        // Set before the analytics library starts, so its records stay in the store where the
        // tests can read them.
        Reachability::setStatusOverride(Reachability::Status::NotReachable);
        DODurodozi::startWithAppkey_channelId("test-key", "test-channel");
        TabScreenRegistry::removeAllMakers();
        // A static value that scrolling in an earlier test may have moved.
        TabBarViewController::setScrollReference(0);
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        navigation = std::make_shared<NavigationController>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        // Goes first, because some makers hold references to locals of the test body, which has
        // already returned.
        TabScreenRegistry::removeAllMakers();
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
        // Waits while the network is still reported as missing; lifting that override earlier
        // could let a running cycle send.
        DODurodozi::sharedInstance().waitUntilSendCyclesFinished();
        Reachability::setStatusOverride(std::nullopt);
        Clock::setCurrent(nullptr);
    }

    // Makes a new controller the root of the navigation controller and lets its pending work
    // finish. Call it after the switches, the makers and the stored last tab are set.
    std::shared_ptr<TabBarViewController> showTabBar()
    {
        tabs = std::make_shared<TabBarViewController>();
        navigation->setViewControllers({ tabs });
        driver.runUntilIdle();
        return tabs;
    }

    // Positions count from 0 on the bar, not in the full list of six items. The button must exist,
    // since the found view is used unchecked; a view that is not a button gives null.
    std::shared_ptr<UIButton> button(long position) const
    {
        return std::dynamic_pointer_cast<UIButton>(tabs->customTabbar()->viewWithTag(CodeTabbar::buttonTagBase + position)->sharedView());
    }

    // Turns each item into one string such as "my=2", so a failed comparison shows the whole
    // numbering at once.
    static std::vector<std::string> indices()
    {
        std::vector<std::string> found;
        for (const Value& item : CodeTabbar::getTabbarDatas())
            found.push_back(item["key"].stringValue() + "=" + item["index"].stringValue());
        return found;
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'433'000'000, 1000);
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<TabBarViewController> tabs;
    UITestDriver driver;
};

TEST_F(TabBarTest, TabItemsAreNumberedAmongTheSwitchedOnOnes)
{
    struct Case {
        Flags flags;
        std::vector<std::string> indices;
    };
    // Items that are on count up from 0 in list order, and the others get -1. With only show and
    // my on, home is 0, show 1 and my 2.
    const Case cases[] = {
        { {}, { "home=0", "game=-1", "strategy=-1", "jiaoyi=-1", "show=-1", "my=-1" } },
        { { .strategy = true }, { "home=0", "game=-1", "strategy=1", "jiaoyi=-1", "show=-1", "my=-1" } },
        { { .show = true, .my = true }, { "home=0", "game=-1", "strategy=-1", "jiaoyi=-1", "show=1", "my=2" } },
        { { true, true, true, true, true }, { "home=0", "game=1", "strategy=2", "jiaoyi=3", "show=4", "my=5" } },
    };
    for (const Case& c : cases) {
        c.flags.apply();
        EXPECT_EQ(indices(), c.indices);
    }
    // The last case left all the switches on. The array stays in a local because itemWithKey
    // returns a pointer, which needs a living array behind it.
    const Array items = CodeTabbar::getTabbarDatas();
    const Value* home = CodeTabbar::itemWithKey(items, CodeTabbar::homeKey);
    ASSERT_TRUE(home);
    EXPECT_EQ((*home)["title"], Value("头条"));
    EXPECT_EQ((*home)["icon_normal"], Value("tabbar_head_n.png"));
    EXPECT_EQ((*home)["icon_high"], Value("tabbar_head_h.png"));
}

TEST_F(TabBarTest, TheSwitchedOnTabsHoldTheRegisteredScreensOrPlaceholders)
{
    Flags { .game = true, .jiaoyi = true, .show = true, .my = true }.apply();
    Config::setTabbar_Pay(R"({"url": "http://www.orvik.example/trade/", "name": "交易中心"})");
    auto home = std::make_shared<UIViewController>();
    std::shared_ptr<TradeScreen> trade;
    TabScreenRegistry::registerMaker(CodeTabbar::homeKey, [home] { return home; });
    // Captured by reference, so the test gets hold of the screen the maker builds. The pointer
    // stays null if the maker is not called, which is checked before use.
    TabScreenRegistry::registerMaker(CodeTabbar::jiaoyiKey, [&trade] { return trade = std::make_shared<TradeScreen>(); });
    showTabBar();

    // The show switch is on, yet its key is missing from the tabs, so four of the five items that
    // are on get a place.
    EXPECT_EQ(tabs->tabKeys(), (std::vector<std::string> { "home", "game", "jiaoyi", "my" }));
    ASSERT_EQ(tabs->viewControllers().size(), 4u);
    EXPECT_EQ(tabs->viewControllers()[0], home);
    // Nothing was registered for the fourth tab, so a placeholder with the item's title fills it.
    auto placeholder = std::dynamic_pointer_cast<TabPlaceholderViewController>(tabs->viewControllers()[3]);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->title(), "我的");
    // The show page is made and kept, never placed.
    EXPECT_TRUE(tabs->screenForKey(CodeTabbar::showKey));
    ASSERT_TRUE(trade);
    // Comparing the whole list also proves that the address was handed over exactly once.
    EXPECT_EQ(trade->addresses, std::vector<std::string> { "http://www.orvik.example/trade/" });

    // Four buttons of a whole 93 points over the 375-point bar.
    for (long position = 0; position < 4; ++position)
        EXPECT_EQ(button(position)->frame(), CGRectMake(93 * position, 0, 93, 49));
    // Four buttons take 372 of the 375 points. A fifth would mean that the show page had been
    // placed after all.
    EXPECT_FALSE(tabs->customTabbar()->viewWithTag(CodeTabbar::buttonTagBase + 4));
}

TEST_F(TabBarTest, TheTradeButtonWearsTheServersPicturesOnceTheImageLoaderHasThem)
{
    Flags { .jiaoyi = true }.apply();
    // The address has a space before it and a newline after it, while the picture is stored under
    // the bare address. The button finds it only if the surrounding white space is stripped.
    Config::setTabbar_Pay(R"({"url": "http://www.orvik.example/trade/", "image_normal": " http://img.orvik.example/trade_n.png\n",
        "image_pressed": "http://img.orvik.example/trade_h.png"})");
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(64, 49), false, 2);
    auto served = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    // The picture is stored without going to disk, and before the bar is built, because the button
    // takes what the loader has at that moment.
    KVImageCache::sharedImageCache()->storeImage_forKey_toDisk(served, "http://img.orvik.example/trade_n.png", false);
    showTabBar();

    EXPECT_EQ(button(1)->imageForState(UIControlStateNormal), served);
    // Not loaded yet: the placeholder until a later rebuild.
    EXPECT_EQ(button(1)->imageForState(UIControlStateDisabled), UIImage::imageNamed("tabbar_trading_h"));
}

TEST_F(TabBarTest, SelectingATabReportsItStoresItAndDisablesItsButton)
{
    Flags { .game = true, .jiaoyi = true }.apply();
    Config::setTabbar_Pay(R"({"url": "http://www.orvik.example/trade/", "name": "交易中心"})");
    showTabBar();

    tabs->setSelectedIndex(1);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_EQ(Config::lastTabBarItemType(), 1u);
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_EQ(button(1)->currentImage(), UIImage::imageNamed("tabbar_game_h.png"));

    // The selected button takes no tap; another one selects its tab.
    EXPECT_FALSE(driver.tap(button(1)) && tabs->selectedIndex() != 1);
    ASSERT_TRUE(driver.tap(button(2)));
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    // Three tabs are on, so 7 is out of range. The selection falls back to 0, and that value is
    // stored as well.
    tabs->setSelectedIndex(7);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(Config::lastTabBarItemType(), 0u);

    // Selecting the trade tab reports two events, its own and the name from the settings, so three
    // selections give four. Neither the first display nor the tap on the selected button adds one.
    std::vector<std::string> expected { "define 1级tab手游", "define 1级tab交易", "define 交易中心", "define 1级tab头条" };
    EXPECT_EQ(analyticsEvents(), expected);
}

TEST_F(TabBarTest, AStoredLastTabBeyondTheTabsBecomesTheFirst)
{
    Flags { .game = true, .my = true }.apply();
    // Home, game and my make three tabs, so the highest valid index is 2 and the stored 4 must be
    // replaced while the bar is built.
    Config::setLastTabBarItemType(4);
    showTabBar();
    EXPECT_EQ(Config::lastTabBarItemType(), 0u);
}

TEST_F(TabBarTest, NewAppPropertiesRebuildTheTabsAndTheFirstRebuildOutsideTheMainChannelsOpensTheStrategyZone)
{
    auto strategy = std::make_shared<StrategyScreen>();
    TabScreenRegistry::registerMaker(CodeTabbar::strategyKey, [strategy] { return strategy; });
    showTabBar();
    auto firstBar = tabs->customTabbar();
    EXPECT_EQ(tabs->tabKeys(), std::vector<std::string> { "home" });

    // Changing the switches does nothing to the bar on show; the notification below makes the
    // controller rebuild.
    Flags { .strategy = true, .my = true }.apply();
    Config::setMainChannel("elsewhere01");
    NSNotificationCenter::defaultCenter().postNotification(AppPropertyApplier::configurationItemNotification);
    EXPECT_EQ(tabs->tabKeys(), (std::vector<std::string> { "home", "strategy", "my" }));
    // A rebuild makes a new bar, so one fetched earlier is stale afterwards. The old one must
    // leave its superview, or both would be drawn.
    EXPECT_NE(tabs->customTabbar(), firstBar);
    EXPECT_FALSE(firstBar->superview());
    // No one selected this tab: the first rebuild under the other channel moves to the strategy
    // zone, which stands at 1 after home.
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_EQ(tabs->viewControllers()[1], strategy);
    EXPECT_FALSE(strategy->fromSubscribedGames);

    // The second rebuild follows the stored tab instead, which shows that the jump to strategy is
    // not repeated.
    Config::setLastTabBarItemType(2);
    NSNotificationCenter::defaultCenter().postNotification(AppPropertyApplier::configurationItemNotification);
    EXPECT_EQ(tabs->selectedIndex(), 2u);
}

TEST_F(TabBarTest, TheSubscribedGamesAddButtonJumpsToTheStrategyTabWhenThereIsOne)
{
    auto strategy = std::make_shared<StrategyScreen>();
    TabScreenRegistry::registerMaker(CodeTabbar::strategyKey, [strategy] { return strategy; });
    Flags { .game = true }.apply();
    showTabBar();
    // Without a strategy tab the notification must change neither the selection nor the unplaced
    // screen.
    NSNotificationCenter::defaultCenter().postNotification(TabBarViewController::subscribeGamesNotification);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_FALSE(strategy->fromSubscribedGames);

    Flags { .game = true, .strategy = true }.apply();
    // The strategy switch came on after the bar was built, so a rebuild is needed before there is
    // a tab to jump to.
    tabs->refreshPage();
    NSNotificationCenter::defaultCenter().postNotification(TabBarViewController::subscribeGamesNotification);
    // Home is 0 and game is 1, so strategy stands at 2.
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    EXPECT_TRUE(strategy->fromSubscribedGames);
}

TEST_F(TabBarTest, TheBarSlidesAwayWhileALongListScrollsDownAndBackWhenItScrollsUp)
{
    showTabBar();
    auto list = std::make_shared<UIScrollView>(window->bounds());
    // Much taller than the window, so the drags below can move the list.
    list->setContentSize(CGSizeMake(375, 3000));
    auto scroller = std::make_shared<ListScroller>(*tabs);
    list->setDelegate(scroller);
    tabs->viewControllers()[0]->view()->addSubview(list);
    UITabBar& bar = *tabs->tabBar();

    // The tab bar controller's view lies under the navigation bar.
    CGFloat hiddenY = tabs->view()->bounds().size.height;
    // The bar is 49 points high: shown it ends at the view's lower edge, hidden it begins there.
    CGFloat shownY = hiddenY - 49;
    ASSERT_EQ(bar.frame().origin.y, shownY);

    // The finger moves up by 200 points, which scrolls the list down. The second advanced lets the
    // slide finish before the frame is read.
    driver.drag(CGPointMake(180, 500), CGPointMake(180, 300));
    driver.advance(1);
    EXPECT_EQ(bar.frame().origin.y, hiddenY);
    // The opposite drag, 100 points downwards, scrolls the list up and brings the bar back.
    driver.drag(CGPointMake(180, 300), CGPointMake(180, 400));
    driver.advance(1);
    EXPECT_EQ(bar.frame().origin.y, shownY);

    // Halfway through a slide the bar takes no new request.
    CGRect halfway = bar.frame();
    // 20 points below the shown place matches neither resting position. Both requests must
    // therefore leave the frame alone, and it is read without moving the clock.
    halfway.origin.y = shownY + 20;
    bar.setFrame(halfway);
    tabs->setTabbarHidden(true);
    tabs->setTabbarHidden(false);
    EXPECT_EQ(bar.frame().origin.y, shownY + 20);
}

TEST_F(TabBarTest, TheTabBarScreenDrawsTheWhiteBarWithItsSeparatorAndTheSelectedTabInOrange)
{
    Flags { .game = true, .strategy = true, .my = true }.apply();
    showTabBar();
    tabs->setSelectedIndex(0);
    const CGImage& screen = driver.render();
    // Takes points and reads pixels: the screen has two pixels to the point, so the point (2, 640)
    // is the pixel (4, 1280).
    auto pixel = [&](CGFloat x, CGFloat y) { return screen.pixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)); };
    // Steps by half a point, so each pixel of the area is tested once. The right and lower edges
    // are left out, which keeps neighbouring buttons from sharing a column.
    auto countIn = [&](const CGRect& area, const std::function<bool(CGPixel)>& matches) {
        int count = 0;
        for (CGFloat y = area.origin.y; y < CGRectGetMaxY(area); y += 0.5) {
            for (CGFloat x = area.origin.x; x < CGRectGetMaxX(area); x += 0.5)
                count += matches(pixel(x, y));
        }
        return count;
    };
    auto orange = [](CGPixel p) { return p.red > 230 && p.green > 120 && p.green < 170 && p.blue < 60; };
    // Allows each channel to be up to 23 away from the expected grey, since smoothed edges blend
    // with the white bar.
    auto grey = [](CGPixel p) { return std::abs(p.red - 0x92) < 24 && std::abs(p.green - 0x99) < 24 && std::abs(p.blue - 0xab) < 24; };

    EXPECT_EQ(pixel(2, 640), (CGPixel { 255, 255, 255, 255 }));
    // The bar starts at 667 - 49 = 618 points. Reading at 618.25 gives pixel row 1236, its very
    // first, which is the separator.
    EXPECT_EQ(pixel(200, 618.25), (CGPixel { 238, 238, 238, 255 }));
    // Begins two points below the bar's top, so the separator is not counted with the button.
    CGRect firstButton = CGRectMake(0, 620, 93, 46);
    CGRect secondButton = CGRectMake(93, 620, 93, 46);
    // Asks for more than 40 matching pixels rather than an exact number, so small changes in how
    // the icon or title is drawn do not fail the test. The other colour must be absent altogether.
    EXPECT_GT(countIn(firstButton, orange), 40);
    EXPECT_EQ(countIn(firstButton, grey), 0);
    EXPECT_GT(countIn(secondButton, grey), 40);
    EXPECT_EQ(countIn(secondButton, orange), 0);
}
