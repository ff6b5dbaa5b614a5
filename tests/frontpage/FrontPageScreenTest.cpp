#include "tests/games/GameScreenTest.h"

#include "Controller/FrontPage/FirstDataManager.h"
#include "Controller/FrontPage/FirstHomeViewController.h"
#include "Controller/Game/ApplyRecomViewController.h"
#include "Controller/FrontPage/HeadCell.h"
#include "Controller/FrontPage/HeadPageDataModel.h"
#include "Controller/FrontPage/HeaderViewCell.h"
#include "Controller/FrontPage/MenuViewCell.h"
#include "Controller/Game/GTopViewController.h"
#include "Controller/Game/SSGameSystemView.h"
#include "Controller/Game/SSHeadView.h"
#include "Controller/Personal/My/MyViewController.h"
#include "Controller/Personal/PushCenter/PushCenterViewController.h"
#include "shell/CodeTabbar.h"
#include "shell/MyGuideView.h"
#include "platform/ui/UIButton.h"
#include "Controller/FrontPage/TodayNewsCell.h"
#include "Protocol/FrontPage/TodaysNewsRequest.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "shell/Config.h"
#include "shell/TabBarViewController.h"

#include <algorithm>

namespace {

std::vector<int64_t> kindsOf(const FirstHomeViewController& screen)
{
    std::vector<int64_t> kinds;
    for (const auto& row : screen.dataSource())
        kinds.push_back(row.key);
    return kinds;
}

std::string newsReply(int count)
{
    std::string items;
    for (int i = 1; i <= count; ++i)
        items += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(8000 + i) + R"(, "newsClass": "1", "newsChannel": "10009", "title": "新闻)"
            + std::to_string(i) + R"("})";
    return R"({"result": [)" + items + "]}";
}

} // namespace

// The front page as the app shows it: the first tab of the launched app,
// ads off unless a test switches them on, once the launch's app properties
// have been applied and the page has been answered as they say.
class FrontPageScreenTest : public GameScreenTest {
protected:
    FirstHomeViewController& frontPage()
    {
        auto* tabs = app->tabBarViewController().get();
        auto* screen = tabs ? dynamic_cast<FirstHomeViewController*>(tabs->viewControllers().at(0).get()) : nullptr;
        EXPECT_TRUE(screen);
        return *screen;
    }

    // Waits for the first loading cycle of the launched front page.
    bool waitForNews(size_t rows)
    {
        return waitFor([&] {
            driver.runUntilIdle();
            return frontPage().dataSource().size() >= rows && !frontPage().tableView()->pullTableIsRefreshing();
        });
    }
};

TEST_F(FrontPageScreenTest, FirstTabShowsTheNewsAndOpensAnArticleAsRead)
{
    FirstHomeViewController& screen = frontPage();
    ASSERT_TRUE(waitForNews(6));
    // The launch switched the ads on and the app properties gave entries:
    // banner, entries, the picks under their header, then the news header,
    // four news and the bottom filler. The picks come with an answer of
    // their own, which may follow the news.
    const std::vector<int64_t> rows { 1, 2, 3, 20, 6, 7, 7, 7, 7, 17 };
    EXPECT_TRUE(waitFor([&] {
        driver.runUntilIdle();
        return kindsOf(screen) == rows;
    }));
    EXPECT_EQ(kindsOf(screen), rows);
    // Only the front page's own rows are looked at.
    screen.tableView()->setContentOffset(CGPointMake(0, 0));
    layOut();
    long newsHeader = 4;
    screen.tableView()->scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath(0, newsHeader), UITableViewScrollPosition::Top, false);
    layOut();
    auto header = std::dynamic_pointer_cast<HeaderViewCell>(screen.tableView()->cellForRowAtIndexPath(NSIndexPath(0, newsHeader)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->nameLabel()->text(), "今日要闻");
    EXPECT_FALSE(header->isTopLine());
    // Twenty news or fewer: all shown, the bottom picture too.
    EXPECT_FALSE(screen.bottomImage()->isHidden());

    auto first = std::dynamic_pointer_cast<TodayNewsCell>(screen.tableView()->cellForRowAtIndexPath(NSIndexPath(0, newsHeader + 1)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nameLabel()->text(), "《剑影》今日全平台公测");
    EXPECT_FALSE(DatabaseManager::sharedDatabaseManager()->newsHasReaded(7101));
    ASSERT_TRUE(driver.tap(first));
    ASSERT_TRUE(waitFor([&] { return DatabaseManager::sharedDatabaseManager()->newsHasReaded(7101); }));
    layOut();
    auto redrawn = std::dynamic_pointer_cast<TodayNewsCell>(screen.tableView()->cellForRowAtIndexPath(NSIndexPath(0, newsHeader + 1)));
    ASSERT_TRUE(redrawn);
    EXPECT_EQ(redrawn->nameLabel()->textColor(), UIColor::colorWithRed_green_blue_alpha(121 / 255.0, 121 / 255.0, 121 / 255.0, 1));
}

TEST_F(FrontPageScreenTest, NewsComeTwentyAtATimeWithALoadingRow)
{
    // The first launch switched the local ads on: the news come from the
    // other list.
    ASSERT_TRUE(Config::isLocalAdHidden());
    addRoute(std::string(R"({"name": "news.35", "method": "GET", "path": "/content/cms/v3/rest/cont/todaysNews/list/bak", "body": )") + newsReply(35) + "}");
    FirstHomeViewController& screen = frontPage();
    ASSERT_TRUE(waitForNews(10));
    // New app properties with data older than half an hour refresh the page.
    Config::setLastRefreshDate_forKey(Date(), FirstHomeViewController::kRefreshTimeKey);
    NSNotificationCenter::defaultCenter().postNotification("ConfigurationItem_IOS_V3.1");
    ASSERT_TRUE(waitForNews(41)) << screen.dataSource().size();
    // The ads and picks are answered apart from the news. Until both have
    // come, the picks may go and come back, and the list's end with them:
    // the loading row scrolled to would slide out of view unshown.
    settle();
    layOut();
    auto& table = *screen.tableView();
    // Banner, entries, the picks with their header, the news header, 20
    // news and the loading row in the place of the 21st.
    ASSERT_EQ(table.numberOfRowsInSection(0), 26);
    EXPECT_TRUE(screen.bottomImage()->isHidden());
    EXPECT_EQ(screen.tableView_heightForRowAtIndexPath(table, NSIndexPath(0, 25)), 60);

    // Showing the loading row brings the last 15 news and the bottom picture.
    table.scrollRectToVisible_animated(CGRectMake(0, table.contentSize().height - 1, 1, 1), false);
    layOut();
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return table.numberOfRowsInSection(0) == 41;
    })) << "rows " << table.numberOfRowsInSection(0) << ", row models " << screen.dataSource().size() << ", pages shown "
        << FirstHomeViewController::paging().pagesShown << ", last row " << FirstHomeViewController::paging().lastRowMarker
        << ", offset " << table.contentOffset().y << " of " << table.contentSize().height << " (view " << table.bounds().size.height
        << ", insets " << table.contentInset().top << "/" << table.contentInset().bottom << ")";
    EXPECT_FALSE(screen.bottomImage()->isHidden());
    EXPECT_TRUE(FirstHomeViewController::paging().allNewsShown);
    EXPECT_EQ(FirstHomeViewController::paging().pagesShown, 2);
    EXPECT_TRUE(hasPlainEvent("首页新闻加载更多-页数2"));
}

// Far down the news the back-to-top button shows in sight, above the tab
// bar, and takes the list back to its top.
TEST_F(FrontPageScreenTest, TheBackToTopButtonShowsAboveTheTabBar)
{
    addRoute(std::string(R"({"name": "news.35", "method": "GET", "path": "/content/cms/v3/rest/cont/todaysNews/list/bak", "body": )") + newsReply(35) + "}");
    FirstHomeViewController& screen = frontPage();
    ASSERT_TRUE(waitForNews(10));
    Config::setLastRefreshDate_forKey(Date(), FirstHomeViewController::kRefreshTimeKey);
    NSNotificationCenter::defaultCenter().postNotification("ConfigurationItem_IOS_V3.1");
    ASSERT_TRUE(waitForNews(41));
    settle();
    layOut();
    auto& table = *screen.tableView();
    EXPECT_TRUE(screen.backHeadButton()->isHidden());
    table.scrollRectToVisible_animated(CGRectMake(0, table.contentSize().height - 1, 1, 1), false);
    layOut();
    ASSERT_GT(table.contentOffset().y, 2 * table.frame().size.height);
    auto button = screen.backHeadButton();
    ASSERT_FALSE(button->isHidden());
    driver.render();
    CGRect shown = button->convertRect_toView(button->bounds(), nullptr);
    auto bar = app->tabBarViewController()->customTabbar();
    EXPECT_LE(CGRectGetMaxY(shown), CGRectGetMinY(bar->convertRect_toView(bar->bounds(), nullptr)));
    EXPECT_GE(CGRectGetMinY(shown), CGRectGetMinY(table.convertRect_toView(table.bounds(), nullptr)));
    ASSERT_TRUE(driver.tap(button));
    // The list slides back to its top.
    driver.advance(1);
    layOut();
    EXPECT_LE(table.contentOffset().y, 0);
}

TEST_F(FrontPageScreenTest, EachPullDownAsksTheNewsAgainAndEndsWithTheAnswer)
{
    FirstHomeViewController& screen = frontPage();
    ASSERT_TRUE(waitForNews(6));
    auto& table = *screen.tableView();
    const std::string newsList = "/content/cms/v3/rest/cont/todaysNews/list/bak";
    for (size_t pull = 1; pull <= 2; ++pull) {
        size_t asked = requestsTo(newsList).size();
        pullDownToRefresh(table);
        ASSERT_TRUE(waitFor([&] { return requestsTo(newsList).size() > asked; })) << pull;
        ASSERT_TRUE(waitFor([&] {
            driver.runUntilIdle();
            return !table.pullTableIsRefreshing();
        })) << pull;
        driver.advance(1);
        layOut();
        EXPECT_EQ(table.contentInset().top, 0) << pull;
    }
}

// The page coming into view and the app properties each load old news
// (both come at every launch): news on their way, asked as the properties
// ask them, answer both.
TEST_F(FrontPageScreenTest, AnswersOnTheirWayServeTheAppearanceAndTheAppProperties)
{
    const std::string newsList = "/content/cms/v3/rest/cont/todaysNews/list/bak";
    FirstHomeViewController& screen = frontPage();
    ASSERT_TRUE(waitForNews(6));
    addRoute(R"({"name": "test.heldNews", "path": ")" + newsList + R"(", "bodyFile": "bodies/content/todays-news.json", "fault": {"kind": "hold"}})");
    Config::setLastRefreshDate_forKey(Date(), FirstHomeViewController::kRefreshTimeKey);
    size_t asked = requestsTo(newsList).size();
    screen.viewWillAppear(false);
    // The stand-in holds the news back.
    ASSERT_TRUE(waitFor([&] { return requestsTo(newsList).size() > asked && screen.dataManager()->isLoadingNews(); }));
    asked = requestsTo(newsList).size();
    NSNotificationCenter::defaultCenter().postNotification("ConfigurationItem_IOS_V3.1");
    screen.viewWillAppear(false);
    driver.advance(1);
    driver.runUntilIdle();
    EXPECT_TRUE(screen.dataManager()->isLoadingNews());
    EXPECT_EQ(requestsTo(newsList).size(), asked);
    portal().releaseHeldReply();
    EXPECT_TRUE(waitFor([&] {
        driver.runUntilIdle();
        return !screen.dataManager()->isLoadingNews() && !screen.tableView()->pullTableIsRefreshing();
    }));
}

// A launch with recent stored news (a second launch within half an hour)
// shows them at once and asks the portal with its delayed first load, not
// on appearing: the first frame does not wait for the answers.
TEST_F(FrontPageScreenTest, ALaunchWithRecentStoredNewsShowsThemAndAsksWithTheDelayedFirstLoad)
{
    const std::string newsList = "/content/cms/v3/rest/cont/todaysNews/list/bak";
    ASSERT_TRUE(waitForNews(6));
    Config::setLastRefreshDate_forKey(Date::now(), FirstHomeViewController::kRefreshTimeKey);
    size_t asked = requestsTo(newsList).size();
    auto relaunched = std::make_shared<FirstHomeViewController>();
    relaunched->view();
    relaunched->viewWillAppear(false);
    driver.runUntilIdle();
    std::vector<int64_t> kinds = kindsOf(*relaunched);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), HeadPageCellNews), kinds.end());
    EXPECT_FALSE(relaunched->dataManager()->hasAskedACycle());
    EXPECT_FALSE(relaunched->tableView()->pullTableIsRefreshing());
    driver.advance(0.2);
    EXPECT_TRUE(relaunched->dataManager()->hasAskedACycle());
    EXPECT_TRUE(waitFor([&] { return requestsTo(newsList).size() > asked; }));
}

TEST_F(FrontPageScreenTest, AppRecommendationButtonTurnsRedForANewTimeStampUntilTapped)
{
    FirstHomeViewController& screen = frontPage();
    ASSERT_TRUE(waitForNews(10));
    // The button follows the switch each time the page comes into view.
    Config::setEnableAppDownLoad(true);
    app->tabBarViewController()->setSelectedIndex(1);
    app->tabBarViewController()->setSelectedIndex(0);
    layOut();
    // The first time stamp ever seen counts as seen.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey(TodaysNewsRequest::lastTimeStampKey).stringValue(), "1418534400000");
    EXPECT_EQ(screen.appButtonShowsRedDot(), false);

    addRoute(R"({"name": "news.newApps", "method": "GET", "path": "/content/cms/v3/rest/cont/todaysNews/list/bak",
        "body": {"appRecTs": 1418600000000, "appRecRemind": 1, "result": [{"id": 1, "title": "一"}]}})");
    Config::setLastRefreshDate_forKey(Date(), FirstHomeViewController::kRefreshTimeKey);
    NSNotificationCenter::defaultCenter().postNotification("ConfigurationItem_IOS_V3.1");
    ASSERT_TRUE(waitFor([&] {
        driver.runUntilIdle();
        return screen.appButtonShowsRedDot() == std::optional<bool>(true);
    }));
    // The app asks with the stamp it has seen.
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/todaysNews/list/bak").back().queryItems.at(0).second, "1418534400000");

    const auto& items = app->tabBarViewController()->navigationItem()->leftBarButtonItems();
    ASSERT_FALSE(items.empty());
    auto item = items.back();
    ASSERT_TRUE(item && item->customView());
    layOut();
    ASSERT_TRUE(driver.tap(item->customView()));
    driver.runUntilIdle();
    EXPECT_TRUE(dynamic_cast<ApplyRecomViewController*>(navigation().topViewController())) << "the button opens the recommended apps";
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    EXPECT_EQ(screen.appButtonShowsRedDot(), false);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey(TodaysNewsRequest::lastTimeStampKey).stringValue(), "1418600000000");
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->boolForKey(FirstHomeViewController::kUserIsNotTapAppBtn));

    // Switched off: no button, whatever the flags say.
    Config::setEnableAppDownLoad(false);
    NSUserDefaults::standardUserDefaults()->setBool_forKey(true, FirstHomeViewController::kUserIsNotTapAppBtn);
    screen.updateDataSourceToReloadTableView();
    EXPECT_FALSE(screen.appButtonShowsRedDot());
    for (const auto& left : app->tabBarViewController()->navigationItem()->leftBarButtonItems())
        EXPECT_FALSE(left->customView());
}

// News that arrive while another tab shows leave that tab's bar alone: the
// front page's button would do nothing there. The page shows it, red, when
// it comes back.
TEST_F(FrontPageScreenTest, ANewAppTimeStampWhileAnotherTabShowsWaitsForTheFrontPage)
{
    FirstHomeViewController& screen = frontPage();
    ASSERT_TRUE(waitForNews(10));
    Config::setEnableAppDownLoad(true);
    addRoute(R"({"name": "news.newApps", "method": "GET", "path": "/content/cms/v3/rest/cont/todaysNews/list/bak",
        "body": {"appRecTs": 1418600000000, "appRecRemind": 1, "result": [{"id": 1, "title": "一"}]}})");
    app->tabBarViewController()->setSelectedIndex(2);
    layOut();
    Config::setLastRefreshDate_forKey(Date(), FirstHomeViewController::kRefreshTimeKey);
    NSNotificationCenter::defaultCenter().postNotification("ConfigurationItem_IOS_V3.1");
    ASSERT_TRUE(waitFor([&] {
        driver.runUntilIdle();
        return NSUserDefaults::standardUserDefaults()->boolForKey(FirstHomeViewController::kUserIsNotTapAppBtn);
    }));
    for (const auto& left : app->tabBarViewController()->navigationItem()->leftBarButtonItems())
        EXPECT_FALSE(left->customView()) << "the front page's button on another tab";

    app->tabBarViewController()->setSelectedIndex(0);
    layOut();
    EXPECT_EQ(screen.appButtonShowsRedDot(), std::optional<bool>(true));
}

TEST_F(FrontPageScreenTest, TheRankAndGameLibraryEntriesOpenTheRankScreen)
{
    ASSERT_TRUE(waitForNews(3));
    std::shared_ptr<MenuViewCell> menu;
    ASSERT_TRUE(waitFor([&] {
        layOut();
        menu = driver.find<MenuViewCell>();
        return menu && menu->dataArray().size() == 2;
    }));
    const std::pair<long, long> entries[] = { { 0, 0 }, { 1, 1 } };
    for (const auto& [entry, list] : entries) {
        auto icon = std::dynamic_pointer_cast<UIButton>(menu->contentView()->viewWithTag(MenuViewCell::kIconTag + entry)->sharedView());
        ASSERT_TRUE(icon);
        ASSERT_TRUE(driver.tap(icon)) << entry;
        ASSERT_TRUE(waitFor([&] {
            layOut();
            return dynamic_cast<GTopViewController*>(topScreen()) != nullptr;
        })) << entry;
        EXPECT_EQ(dynamic_cast<GTopViewController*>(topScreen())->qgView()->headView()->systemIndex(), list);
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

TEST_F(FrontPageScreenTest, TheAppSectionsMoreLinkOpensTheRecommendedApps)
{
    ASSERT_TRUE(waitForNews(10));
    auto cell = HeadCell::loadFromXib();
    auto* window = navigation().view()->window();
    ASSERT_TRUE(window);
    cell->setFrame(CGRectMake(0, 300, UIScreen::mainScreen().bounds().size.width, 40));
    window->addSubview(cell);
    auto section = std::make_shared<HeadPageDataModel>(15);
    section->title = "应用推荐";
    cell->loadDataWithModel(section);
    layOut();
    ASSERT_FALSE(cell->moreView()->isHidden());
    ASSERT_TRUE(driver.tap(cell->moreView()));
    driver.runUntilIdle();
    EXPECT_TRUE(dynamic_cast<ApplyRecomViewController*>(navigation().topViewController()));
    cell->removeFromSuperview();
}

TEST_F(FrontPageScreenTest, PushCentreAndMyPageOpenFromTheFrontPageAndTheGuideShowsOnce)
{
    ASSERT_TRUE(waitForNews(3));
    FirstHomeViewController& screen = frontPage();
    screen.gotoPushCenter();
    layOut();
    EXPECT_TRUE(dynamic_cast<PushCenterViewController*>(topScreen()));
    navigation().popToRootViewControllerAnimated(false);
    layOut();
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    screen.personCenterClick(*button);
    layOut();
    EXPECT_TRUE(dynamic_cast<MyViewController*>(topScreen()));
    EXPECT_TRUE(hasPlainEvent("2级tab-头条消息中心"));
    EXPECT_TRUE(hasPlainEvent("2级tab-头条个人中心"));
    navigation().popToRootViewControllerAnimated(false);
    layOut();

    // A touch on the guide puts it away for good.
    screen.addMyGuide();
    auto guide = driver.find<MyGuideView>();
    ASSERT_TRUE(guide);
    ASSERT_TRUE(driver.tap(guide));
    layOut();
    EXPECT_FALSE(driver.find<MyGuideView>());
    screen.addMyGuide();
    EXPECT_FALSE(driver.find<MyGuideView>());
}
