/*
 * Opens the rank screen, lets its pages load from scripted replies and reads the result back from
 * the table cells, toasts and logged events. The fixture pushes the screen, waits until a page has
 * rows, then lays out before fetching a cell, and the tests rely on that order. Two tests at the
 * top need no screen and check the wording of rank bands and the choice of star images.
 */
#include "GameScreenTest.h"

#include "Controller/Game/GameTableViewCell.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/SegmentedPageView.h"
#include "Controller/Game/StarView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace {

class GameRankScreenTest : public GameScreenTest {
protected:
    std::shared_ptr<GameTopViewController> openRanks()
    {
        auto screen = std::make_shared<GameTopViewController>();
        push(screen);
        return screen;
    }

    // Waits for at least one row, so it suits only pages that are expected to succeed; a failed
    // page keeps zero rows and the wait would end in false.
    bool pageLoaded(GameTopViewController& screen, long page)
    {
        return waitFor([&] { return screen.takeTableViewIndex(page)->numberOfRowsInSection(0) > 0; });
    }

    std::shared_ptr<GameTableViewCell> rowOf(GameTopViewController& screen, long page, long row)
    {
        layOut();
        // Gives null when the table has no cell for that row or a cell of another type, so check
        // the result before using it.
        return std::dynamic_pointer_cast<GameTableViewCell>(screen.takeTableViewIndex(page)->cellForRowAtIndexPath(NSIndexPath(0, row)));
    }

    static std::vector<std::string> labelTitles(const GameTableViewCell& cell)
    {
        std::vector<std::string> titles;
        for (const auto& label : cell.labels)
            titles.push_back(label.title);
        return titles;
    }
};

} // namespace

TEST(GameRankPositions, NameTheRankBand)
{
    // The index counts from zero: index 9 is place 10 and still named exactly, index 10 is place
    // 11 and falls into the first band. The cases sit on both sides of each boundary.
    const std::pair<long, const char*> cases[] = { { 0, "1位" }, { 9, "10位" }, { 10, "11/20位" }, { 19, "11/20位" }, { 20, "21/50位" },
        { 49, "21/50位" }, { 50, "50/100位" }, { 99, "50/100位" }, { 100, "100位之后" } };
    for (const auto& [index, text] : cases)
        EXPECT_EQ(GameTopViewController::list14duan(index), text) << index;
}

TEST(StarView, HalfStarsPerStartedTen)
{
    using Stars = std::vector<std::string>;
    // Five stars cover 100 points, so half a star is worth ten and a started ten counts in full.
    // 65 makes seven halves, three whole stars and a half one; 75 makes eight, four whole stars; 5
    // already earns a half.
    EXPECT_EQ(StarView::starImagesForScore(65), (Stars { "star_all", "star_all", "star_all", "star_half", "star_gray" }));
    EXPECT_EQ(StarView::starImagesForScore(75), (Stars { "star_all", "star_all", "star_all", "star_all", "star_gray" }));
    EXPECT_EQ(StarView::starImagesForScore(0), (Stars(5, "star_gray")));
    EXPECT_EQ(StarView::starImagesForScore(100), (Stars(5, "star_all")));
    EXPECT_EQ(StarView::starImagesForScore(5), (Stars { "star_half", "star_gray", "star_gray", "star_gray", "star_gray" }));
}

TEST_F(GameRankScreenTest, ShowsTheFirstRankAndRanksItsRows)
{
    auto screen = openRanks();
    ASSERT_TRUE(pageLoaded(*screen, 0));
    EXPECT_EQ(screen->title(), "排行榜");
    EXPECT_EQ(screen->takeTableViewIndex(0)->numberOfRowsInSection(0), 10);
    // The page is asked for when the list is first shown and again as the
    // screen appears; the later ask replaces the earlier one.
    auto sent = requestsTo("/mgame/qg/v1/rank/ninenine");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().queryValue("page"), "1");
    // The rising list must not be fetched while the first page is showing.
    EXPECT_TRUE(requestsTo("/mgame/qg/v1/rank/rise").empty());

    auto first = rowOf(*screen, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rankLabel()->text(), "NO.1");
    EXPECT_TRUE(first->images.count("jiaobiao_1"));
    auto titles = labelTitles(*first);
    // Stops the test here if labels are missing, since titles are read by position below.
    ASSERT_EQ(titles.size(), 9u);
    EXPECT_EQ(titles[0], "仙剑奇缘");
    EXPECT_EQ(titles[5], "评论:");
    auto fourth = rowOf(*screen, 0, 3);
    // The corner image is numbered by place, which is the row plus one: row 3 uses jiaobiao_4.
    EXPECT_TRUE(fourth->images.count("jiaobiao_4"));
    EXPECT_EQ(fourth->downloadButton()->titleForState(UIControlStateNormal), "￥6.00");
    auto third = rowOf(*screen, 0, 2);
    EXPECT_EQ(third->downloadButton()->titleForState(UIControlStateNormal), "");

    // Switching goes through the control, as a user would do it, and that alone has to load the
    // page and log the event checked below.
    screen->segmentedPageView()->segmentedControl()->setSelectedSegmentIndex(2);
    ASSERT_TRUE(pageLoaded(*screen, 2));
    auto rising = rowOf(*screen, 2, 0);
    // The rising page puts the climb in its last label.
    EXPECT_EQ(labelTitles(*rising).back(), "上周排名上升 4位");
    EXPECT_TRUE(hasPlainEvent("3级tab-游戏排行榜游戏排行榜_上升最快"));
}

TEST_F(GameRankScreenTest, ARowOpensItsGameAndItsButtonSubscribes)
{
    auto screen = openRanks();
    ASSERT_TRUE(pageLoaded(*screen, 0));
    auto table = screen->takeTableViewIndex(0);
    // Row 2 holds game 1203. Its button has no title before the tap and changes to the subscribed
    // text after it.
    auto row = rowOf(*screen, 0, 2);
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.tap(row->downloadButton()));
    driver.runUntilIdle();
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(1203));
    EXPECT_FALSE(row->downloadButton()->isEnabled());
    EXPECT_EQ(row->downloadButton()->titleForState(UIControlStateNormal), "已订阅");
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "订阅成功!");
    // The reported position is the place, not the index, so row 2 is logged as 3位.
    EXPECT_TRUE(hasModuleEvent("distribute", R"({"action":"sub","subid":"1203","subname":"星际远征","subpos":"游戏/排行榜/99排行排行榜/3位","subact":"submit"})"));

    // Calls the table's delegate method directly. Row 1 must open game 1202, not the 1203 that was
    // just subscribed.
    screen->tableView_didSelectRowAtIndexPath(*table, NSIndexPath(0, 1));
    driver.runUntilIdle();
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 1202);
}

TEST_F(GameRankScreenTest, AFailedFirstPageShowsTheFailedPage)
{
    // Added before the screen opens, because opening it already sends the request.
    addRoute(R"({"name": "nine.down", "path": "/mgame/qg/v1/rank/ninenine", "status": 502, "body": {}})");
    auto screen = openRanks();
    auto table = screen->takeTableViewIndex(0);
    // The toast is the sign that the failure has arrived, as the row count stays at zero
    // throughout.
    ASSERT_TRUE(waitFor([&] { return !toasts.empty(); }));
    layOut();
    // One toast is expected although the page is asked for twice on opening.
    EXPECT_EQ(toasts, std::vector<std::string> { "网络不太给力哦，一会再试试~" });
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    // The failed page must be attached to a parent view; merely having been created is not enough.
    EXPECT_TRUE(table->stateView() && table->stateView()->superview());
}
