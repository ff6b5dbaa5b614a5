/*
 * Drives the news tab through taps, drags and canned portal answers, and checks which kind, column
 * and list it ends up showing. A column tree gives the kinds; the chosen kind gives the columns of
 * the bar, and the chosen column gives the list, either articles or game ranks. The chosen kind is
 * saved in the user defaults and the tree in an archive, so several tests open a second screen to
 * see what carries over. Answers arrive through the run loop, so the tests wait on a condition
 * before they read the screen.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/News/NewsDetialViewController.h"
#include "Controller/News/NewsListView.h"
#include "Controller/News/NewsListViewController.h"
#include "Controller/News/TopicViewViewController.h"
#include "Model/Video/Column.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "shell/Config.h"

#include <gmock/gmock.h>

namespace {

constexpr const char* kTreePath = "/content/cms/v3/rest/ops/column/info/newsTree";
constexpr const char* kRankPath = "/content/cms/v3/rest/cont/popgame/top/2/popgame";

std::vector<std::string> namesOf(const std::vector<std::shared_ptr<Column>>& columns)
{
    std::vector<std::string> names;
    for (const auto& column : columns)
        names.push_back(column->name);
    return names;
}

// A column tree of `count` kinds from kind `first` on, kind n with id
// n * 100 and two columns.
std::string treeOf(int count, int first = 1)
{
    // treeOf(2, 3) gives kinds 300 and 400. Column ids are made by adding a digit to the kind's id
    // as text, so kind 400 has columns 4001 and 4002.
    std::string kinds;
    for (int n = first; n < first + count; ++n) {
        std::string id = std::to_string(n * 100);
        kinds += (n > first ? "," : "") + std::string(R"({"id": )") + id + R"(, "name": "类)" + std::to_string(n) + R"(", "column": [{"id": )" + id
            + R"(1, "name": "甲"}, {"id": )" + id + R"(2, "name": "乙"}]})";
    }
    return R"({"ccts": 1, "result": {"column": [)" + kinds + "]}}";
}

}

// Opens the news tab on the navigation stack and waits for it to fill. The helpers return false or
// null on a timeout, so a test must assert their result before using the screen.
class NewsListViewControllerTest : public NewsScreenTest {
protected:
    std::shared_ptr<NewsListViewController> open()
    {
        auto screen = std::make_shared<NewsListViewController>();
        push(screen);
        return screen;
    }

    bool waitForColumns(const NewsListViewController& screen)
    {
        // Both parts are needed: the tests read the columns and then use the current list without
        // a null check.
        return runUntil([&] { return !screen.subscribedColumnArray().empty() && screen.currentNewsTableView(); });
    }

    // The news tab on its ranking column, answered with twelve games of
    // `total`; null when the ranking does not show.
    std::shared_ptr<NewsListView> openRanking(int total)
    {
        std::string games;
        for (int n = 1; n <= 12; ++n)
            games += (n > 1 ? "," : "") + std::string(R"({"gameCode": )") + std::to_string(1000 + n) + R"(, "gameName": "游戏)" + std::to_string(n) + R"(", "heats": 50})";
        // The total is independent of the twelve games sent, so a caller decides whether the
        // ranking is complete (12) or has more to load (30).
        answerContent("test.rank", "GET", "rest/cont/popgame/top/2/popgame", R"({"result": {"rowCount": )" + std::to_string(total) + R"(, "content": [)" + games + "]}}");
        auto screen = open();
        if (!waitForColumns(*screen))
            return nullptr;
        // Tag 2003 is the bar item of the first kind's fourth column, the ranking one with id 104.
        auto* rankItem = screen->columnBarView()->viewWithTag(2003);
        if (!rankItem || !driver.tap(rankItem->sharedView()))
            return nullptr;
        // Read only after the tap, because the current list goes with the chosen column.
        auto list = screen->currentNewsTableView();
        if (!runUntil([&] { return list->rankItems().size() == 12; }))
            return nullptr;
        return list;
    }

    static std::string savedKind() { return NSUserDefaults::standardUserDefaults()->stringForKey(NewsListViewController::kNewsTypeKey).value_or(""); }

    UITestDriver driver;
};

TEST_F(NewsListViewControllerTest, TheFirstKindIsChosenOnceAndKeptAcrossLaunches)
{
    auto first = open();
    ASSERT_TRUE(waitForColumns(*first));
    // The first kind is saved as soon as the tree is shown, without a tap. The value is the kind's
    // id as text, not its index.
    EXPECT_EQ(savedKind(), "100");
    EXPECT_EQ(first->newsTypeIndex(), 0);
    EXPECT_EQ(namesOf(first->subscribedColumnArray()), (std::vector<std::string> { "头条", "新游", "攻略", "排行" }));
    EXPECT_FALSE(first->columnBarView()->isHidden());

    // Segment 1 is the second kind, id 200. The defaults must change with the tap itself, as
    // nothing runs the loop in between.
    ASSERT_TRUE(driver.tap(first->segmentedControl()->segmentAtIndex(1)));
    EXPECT_EQ(savedKind(), "200");
    navigation->popToRootViewControllerAnimated(false);
    RunLoop::main().runUntilIdle();

    // The next screen starts from the archive on the kind chosen last.
    auto second = open();
    // The saved id 200 is turned back into index 1, and the bar, the columns and the segment must
    // all agree on it.
    EXPECT_EQ(second->newsTypeIndex(), 1);
    EXPECT_EQ(namesOf(second->subscribedColumnArray()), (std::vector<std::string> { "头条", "网游", "单机" }));
    EXPECT_EQ(second->segmentedControl()->selectedSegmentIndex(), 1);
}

TEST_F(NewsListViewControllerTest, AFailedColumnTreeSaysSoAndATapAsksAgain)
{
    addRoute(std::string(R"({"name": "test.treeDown", "method": "POST", "path": ")") + kTreePath + R"(", "status": 500, "body": {}})");
    auto screen = open();
    auto list = driver.find<NewsListView>();
    ASSERT_TRUE(list);
    auto& table = *list->newsListTableView();
    // The state view counts as shown only while it has a superview, so a detached one with old
    // text reads as no text.
    auto pageText = [&] { return table.stateView() && table.stateView()->superview() ? table.stateView()->tipLabel()->text() : std::string(); };
    // Waiting for the request as well as the text makes sure the message comes from the failed
    // tree and not from an earlier state.
    ASSERT_TRUE(runUntil([&] { return !requestsTo(kTreePath).empty() && pageText() == NewsListView::kFailedText; })) << pageText();
    ASSERT_TRUE(table.tapToRefreshButton() && table.tapToRefreshButton()->superview());

    // The route added last answers first.
    answerContent("test.tree", "POST", "rest/ops/column/info/newsTree", treeOf(2));
    ASSERT_TRUE(driver.tap(table.tapToRefreshButton()));
    ASSERT_TRUE(waitForColumns(*screen));
    // One failed request and one from the tap: the screen does not retry by itself.
    EXPECT_EQ(requestsTo(kTreePath).size(), 2u);
    EXPECT_FALSE(screen->columnBarView()->isHidden());
}

TEST_F(NewsListViewControllerTest, ATreeOfSevenKindsKeepsFive)
{
    answerContent("test.sevenKinds", "POST", "rest/ops/column/info/newsTree", treeOf(7));
    auto screen = open();
    ASSERT_TRUE(waitForColumns(*screen));
    ASSERT_EQ(screen->newsTypeArray().size(), 5u);
    // The kinds are cut from the end, so 类1 to 类5 stay in order and 类6 and 类7 are dropped.
    EXPECT_EQ(screen->newsTypeArray().back()->name, "类5");
}

// The saved kind (the second of two) is missing from the next tree: the
// kind index stays while the tree has a kind there.
TEST_F(NewsListViewControllerTest, ATreeWithoutTheSavedKindKeepsTheKindIndexItStillHas)
{
    struct Case {
        const char* name;
        std::string tree;
        size_t kinds;
        int64_t firstKind;
        long kindIndex;
        int64_t firstColumn;
    };
    // In the first case the next tree holds 300 and 400, so index 1 now means 400 and its first
    // column 4001. In the second only kind 100 is left, so index 1 falls back to 0 and column
    // 1001.
    const Case cases[] = {
        { "index still in the tree", treeOf(2, 3), 2, 300, 1, 4001 },
        { "index past the tree's end", treeOf(1), 1, 100, 0, 1001 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Added again in each round: the newest route answers first, so without it the previous
        // case's next tree would answer here.
        answerContent("test.twoKinds", "POST", "rest/ops/column/info/newsTree", treeOf(2));
        auto first = open();
        ASSERT_TRUE(runUntil([&] { return first->newsTypeArray().size() == 2; }));
        ASSERT_TRUE(driver.tap(first->segmentedControl()->segmentAtIndex(1)));
        EXPECT_EQ(savedKind(), "200");
        navigation->popToRootViewControllerAnimated(false);
        RunLoop::main().runUntilIdle();

        answerContent("test.nextTree", "POST", "rest/ops/column/info/newsTree", each.tree);
        auto second = open();
        auto kinds = [&] { return second->newsTypeArray(); };
        // The second screen may still show the archived kinds 100 and 200. The first id tells the
        // new tree apart in the first case (300), the number of kinds in the second (1), so both
        // are compared.
        ASSERT_TRUE(runUntil([&] { return kinds().size() == each.kinds && kinds().front()->columnId == each.firstKind; }));
        ASSERT_TRUE(waitForColumns(*second));
        ASSERT_TRUE(runUntil([&] { return second->clickedColumn() != nullptr; }));
        EXPECT_EQ(second->clickedColumn()->columnId, each.firstColumn);
        EXPECT_EQ(second->newsTypeIndex(), each.kindIndex);
        EXPECT_EQ(second->segmentedControl()->selectedSegmentIndex(), each.kindIndex);
        EXPECT_EQ(namesOf(second->subscribedColumnArray()), (std::vector<std::string> { "甲", "乙" }));
        navigation->popToRootViewControllerAnimated(false);
        RunLoop::main().runUntilIdle();
        // The saved kind would otherwise carry over into the next case, which has to start with
        // none.
        NSUserDefaults::standardUserDefaults()->removeObjectForKey(NewsListViewController::kNewsTypeKey);
    }
}

TEST_F(NewsListViewControllerTest, SwitchingTheKindShowsItsColumnsWithoutARequest)
{
    auto screen = open();
    ASSERT_TRUE(waitForColumns(*screen));
    // Counted before the tap so that only requests caused by the switch matter. The columns of
    // both kinds came with the one tree.
    size_t asked = requestsTo(kTreePath).size();
    ASSERT_TRUE(driver.tap(screen->segmentedControl()->segmentAtIndex(1)));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(namesOf(screen->subscribedColumnArray()), (std::vector<std::string> { "头条", "网游", "单机" }));
    EXPECT_EQ(screen->clickedColumn()->columnId, 201);
    EXPECT_EQ(requestsTo(kTreePath).size(), asked);
}

TEST_F(NewsListViewControllerTest, ASwipeSelectsTheNextColumnAndTheRankingColumnListsRanks)
{
    auto screen = open();
    ASSERT_TRUE(waitForColumns(*screen));
    EXPECT_EQ(screen->clickedColumn()->columnId, 101);
    // A null target view converts to window coordinates, which the driver's touches use.
    CGRect pager = screen->columnView()->convertRect_toView(screen->columnView()->bounds(), nullptr);
    CGFloat y = pager.origin.y + pager.size.height / 2;
    // Dragging left across nearly the whole pager, from 20 points inside one edge to 20 inside the
    // other, brings in the next column.
    driver.drag(CGPointMake(pager.size.width - 20, y), CGPointMake(20, y));
    // The column changes only once the pager has settled, so it is waited for.
    ASSERT_TRUE(runUntil([&] { return screen->clickedColumn()->columnId == 102; }));
    EXPECT_EQ(screen->currentNewsTableView()->clickedColumn()->columnId, 102);
    EXPECT_EQ(screen->currentNewsTableView()->cellType(), 0);

    auto* rankItem = screen->columnBarView()->viewWithTag(2003);
    ASSERT_NE(rankItem, nullptr);
    ASSERT_TRUE(driver.tap(rankItem->sharedView()));
    ASSERT_TRUE(runUntil([&] { return screen->clickedColumn()->columnId == 104; }));
    // Cell type 1 lists ranks; the article column above had type 0.
    EXPECT_EQ(screen->currentNewsTableView()->cellType(), 1);
}

TEST_F(NewsListViewControllerTest, TheRankingColumnListsGamesAndHidesItsFooterAtTheTotal)
{
    auto list = openRanking(12);
    ASSERT_TRUE(list);
    // Twelve rows of a total of twelve leave nothing to load, so the footer must be hidden.
    EXPECT_EQ(list->rankTotal(), 12);
    EXPECT_EQ(list->newsListTableView()->numberOfRowsInSection(0), 12);
    EXPECT_EQ(list->newsListTableView()->rectForRowAtIndexPath(NSIndexPath(0, 1)).size.height, NewsListView::kRankRowHeight);
    EXPECT_TRUE(list->newsListTableView()->loadMoreViewHidden());
    // A page of 20 is asked for, though only twelve games come back.
    EXPECT_EQ(requestsTo(kRankPath).back().queryValue("size"), "20");
}

TEST_F(NewsListViewControllerTest, ARankingBelowItsTotalKeepsItsFooter)
{
    auto list = openRanking(30);
    ASSERT_TRUE(list);
    // With 12 of 30 games loaded there are more pages, so the footer has to stay for loading them.
    EXPECT_FALSE(list->newsListTableView()->loadMoreViewHidden());
}

TEST_F(NewsListViewControllerTest, TopicAddressesOpenTheActivityPageOnlyForTheWeb)
{
    // The three items carry a web address, a javascript: address without a topic id, and a topic
    // id without an address. They should open the activity page, nothing, and the topic screen.
    // The raw string needs the ~ delimiter because alert(1)" contains the )" that would end a
    // plain one.
    answerContent("test.topics", "POST", "rest/ops/column/101/news", R"~({"result": {"rowCount": 3, "more": 0, "content": [
        {"id": 1, "title": "专题页", "topicId": 77, "topicName": "专题", "topicUrl": "http://www.orvik.example/tg/topic.html"},
        {"id": 2, "title": "坏链接", "topicId": 0, "topicUrl": "javascript:alert(1)"},
        {"id": 3, "title": "专题栏目", "topicId": 78, "topicName": "栏目"}]}})~");
    auto screen = open();
    ASSERT_TRUE(waitForColumns(*screen));
    auto list = screen->currentNewsTableView();
    ASSERT_TRUE(runUntil([&] { return list->listItems().size() == 3; }));
    // Row 0 holds the carousel, empty here.
    auto tapItem = [&](long item) {
        driver.runUntilIdle();
        auto cell = list->newsListTableView()->cellForRowAtIndexPath(NSIndexPath(0, item + 1));
        // This returns from the lambda only: the test is marked as failed but goes on with the
        // checks after the tap.
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(driver.tap(cell));
        RunLoop::main().runUntilIdle();
    };

    tapItem(0);
    auto* activity = dynamic_cast<ActivityViewController*>(top());
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->activityURL(), "http://www.orvik.example/tg/topic.html");
    navigation->popViewControllerAnimated(false);
    RunLoop::main().runUntilIdle();

    tapItem(1);
    // The screen is still on top, so the javascript: address has pushed nothing.
    EXPECT_EQ(top(), screen.get());

    tapItem(2);
    EXPECT_NE(dynamic_cast<TopicViewViewController*>(top()), nullptr);
}

TEST_F(NewsListViewControllerTest, AnEarlierColumnsFirstPageLeavesTheShownColumnsRefreshTime)
{
    // The portal holds this reply until releaseHeldReply, which lets the column change while the
    // request is still out.
    addRoute(R"({"name": "test.slowColumn", "method": "POST", "path": "/content/cms/v3/rest/ops/column/101/news",
        "fault": {"kind": "hold"}, "bodyFile": "bodies/content/news-column-list.json"})");
    auto list = std::make_shared<NewsListView>();
    // The list is used without its controller so that the test alone decides when the column
    // changes.
    list->loadSubviewWithFrame(root->view()->bounds());
    root->view()->addSubview(list);
    auto columnOf = [](int64_t id) {
        auto column = std::make_shared<Column>();
        column->columnId = id;
        return column;
    };
    list->setClickedColumn(columnOf(101));
    list->autoRefreshList();
    // The request for 101 must be out before the switch, or there would be no late answer to test.
    ASSERT_TRUE(runUntil([&] { return requestsTo("/content/cms/v3/rest/ops/column/101/news").size() == 1; }));

    list->setClickedColumn(columnOf(102));
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntil([&] { return !list->newsListTableView()->pullTableIsRefreshing(); }));
    // The late answer belongs to 101. Neither the refresh time of 102 nor the list shown for it
    // may change, or 102 would look freshly loaded with another column's articles.
    EXPECT_EQ(Config::lastRefreshDateForKey(NewsListView::refreshTimeKeyForColumnID(102))->timeIntervalSince1970(), 0);
    EXPECT_TRUE(list->listItems().empty());
}

// The stand-in answers while the list still springs back from the pull:
// the pull asks once all the same.
TEST_F(NewsListViewControllerTest, OnePullAsksTheColumnOnce)
{
    constexpr const char* kColumnPath = "/content/cms/v3/rest/ops/column/101/news";
    auto screen = open();
    ASSERT_TRUE(waitForColumns(*screen));
    auto list = screen->currentNewsTableView();
    // The load on opening must be over first, so that exactly one request is counted before the
    // pull.
    ASSERT_TRUE(runUntil([&] { return !list->listItems().empty() && !list->newsListTableView()->isRefreshing(); }));
    ASSERT_EQ(requestsTo(kColumnPath).size(), 1u);

    auto table = list->newsListTableView();
    driver.drag(CGPointMake(187, 250), CGPointMake(187, 500), 10, 0.2);
    // Waiting for at least two lets a surplus request through to the exact count at the end, where
    // it fails clearly and not as a timeout.
    ASSERT_TRUE(runUntil([&] { return requestsTo(kColumnPath).size() >= 2; }));
    // Answered, and back at rest at the top.
    ASSERT_TRUE(runUntil([&] { return !table->isRefreshing() && table->contentOffset().y == 0; }));
    // A second request set off by the spring back gets its chance to go out before the count.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(requestsTo(kColumnPath).size(), 2u);
}
