/*
 * Pushes the daily picks list, the must-play grid and the must-have table onto the navigation
 * stack and checks what they show, request and toast. Replies arrive asynchronously, so a test
 * opens a screen, waits on its data, and then reads or taps cells. Where a list must come from
 * storage, the test reads it straight after the push, without a wait. Routes, the reachability
 * override and the toast list are shared state, so they are changed before the screen action that
 * should meet them.
 */
#include "GameScreenTest.h"

#include "Controller/Game/DailyPromotionCell.h"
#include "Controller/Game/DailyPromotionListViewController.h"
#include "Controller/Game/GameEssentialViewCell.h"
#include "Controller/Game/GameEssentialView.h"
#include "Controller/Game/GameEssentialViewController.h"
#include "Controller/Game/QGBeFunViewController.h"
#include "Controller/Game/QGDownloadButton.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/WPayCollectionViewCell.h"
#include "Model/Game/DailyPromotionModel.h"
#include "Model/Game/GameList.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "UIHelper/PullCollectionView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "shell/Config.h"

namespace {

class GameHomeListsTest : public GameScreenTest {
protected:
    std::shared_ptr<DailyPromotionListViewController> openPicks()
    {
        auto screen = std::make_shared<DailyPromotionListViewController>();
        push(screen);
        return screen;
    }

    // Lays out first, because a table hands back cells just for the rows it currently shows. The
    // result is null when no cell is there or the cell is of another class.
    std::shared_ptr<DailyPromotionCell> rowOf(DailyPromotionListViewController& screen, long row)
    {
        layOut();
        return std::dynamic_pointer_cast<DailyPromotionCell>(screen.tableView()->cellForRowAtIndexPath(NSIndexPath(0, row)));
    }
};

} // namespace

TEST_F(GameHomeListsTest, ListsThePicksPageByPageWithTheirButtons)
{
    auto screen = openPicks();
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 3; }));
    EXPECT_EQ(screen->title(), "每日精品");
    // Three rows are one full page with another to follow, so the footer stays visible.
    EXPECT_FALSE(screen->tableView()->loadMoreViewHidden());
    auto first = rowOf(*screen, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameNameLabel()->text(), "剑影侠踪");
    EXPECT_EQ(first->gameSizeLabel()->text(), "50.0 M");
    EXPECT_EQ(first->downloadButton()->titleForState(UIControlStateNormal), "￥6.00");
    EXPECT_TRUE(first->downloadable());
    EXPECT_EQ(rowOf(*screen, 2)->downloadButton()->titleForState(UIControlStateNormal), "￥6.00");

    // A game without a download address subscribes.
    auto second = rowOf(*screen, 1);
    EXPECT_FALSE(second->downloadable());
    EXPECT_EQ(second->downloadButton()->titleForState(UIControlStateNormal), "订阅");
    ASSERT_TRUE(driver.tap(second->downloadButton()));
    // The subscription is answered after the tap returns, so the stored state, the button and the
    // toast are read once the driver is idle.
    driver.runUntilIdle();
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(1401));
    EXPECT_FALSE(second->downloadButton()->isEnabled());
    EXPECT_EQ(second->downloadButton()->titleForState(UIControlStateNormal), "已订阅");
    // Stops the test on an empty list, since back() on an empty vector is undefined.
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "订阅成功!");

    // The last page hides the load-more footer.
    screen->pullTableViewDidTriggerLoadMore(*screen->tableView());
    // The second page adds its one row to the three already held, 3 + 1 = 4, so row 3 is the first
    // of the new page.
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 4; }));
    EXPECT_TRUE(screen->tableView()->loadMoreViewHidden());
    EXPECT_EQ(rowOf(*screen, 3)->downloadButton()->titleForState(UIControlStateNormal), "限时免费");

    screen->tableView_didSelectRowAtIndexPath(*screen->tableView(), NSIndexPath(0, 0));
    driver.runUntilIdle();
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 1400);

    // Coming back asks for page 1 again and holds that page only.
    navigation().popViewControllerAnimated(false);
    // The third request follows the ones for page 1 and page 2. The count may rise before the
    // reply is in, so the wait also needs the rows to fall from 4 back to 3.
    ASSERT_TRUE(waitFor([&] { return requestsTo("/mgame/qg/v1/game/DailyRecommendations").size() == 3 && screen->dataArray().size() == 3; }));
}

TEST_F(GameHomeListsTest, OfflineShowsTheStoredFirstPageOrTheFailedPage)
{
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    auto empty = openPicks();
    EXPECT_TRUE(empty->dataArray().empty());
    // A state view that exists but was never attached shows nothing, so its superview is checked
    // as well.
    EXPECT_TRUE(empty->tableView()->stateView() && empty->tableView()->stateView()->superview());
    ASSERT_FALSE(toasts.empty());
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();

    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    // This visit stores the first page that the last opening, without network, reads back.
    auto online = openPicks();
    ASSERT_TRUE(waitFor([&] { return online->dataArray().size() == 3; }));
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();

    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    auto offline = openPicks();
    // A new controller holds the three rows without waiting, so they cannot be left over from the
    // earlier screen object.
    EXPECT_EQ(offline->dataArray().size(), 3u);
    EXPECT_EQ(offline->dataArray()[0]->gameName, "剑影侠踪");
}

TEST_F(GameHomeListsTest, FailuresToastByTheirCode)
{
    const std::pair<int, std::string> cases[] = { { 502, "网络不太给力哦，一会再试试~" }, { 500, "数据加载异常，请稍后重试" } };
    for (const auto& [status, toast] : cases) {
        // The second pass adds a route with the same name and path, so the test relies on the
        // latest one answering.
        addRoute(R"({"name": "picks.down", "path": "/mgame/qg/v1/game/DailyRecommendations", "status": )" + std::to_string(status)
            + R"(, "body": {}})");
        // Clears the toast of the previous pass, which would otherwise end the wait below at once.
        toasts.clear();
        auto screen = openPicks();
        ASSERT_TRUE(waitFor([&] { return !toasts.empty(); }));
        // Lets everything pending finish after the first toast, so that a second one would show up
        // in the comparison of the whole list.
        driver.runUntilIdle();
        EXPECT_EQ(toasts, std::vector<std::string> { toast });
        layOut();
        EXPECT_TRUE(screen->tableView()->stateView() && screen->tableView()->stateView()->superview());
        navigation().popViewControllerAnimated(false);
        driver.runUntilIdle();
    }
}

TEST_F(GameHomeListsTest, MustPlayGridUnderTheServersName)
{
    auto screen = std::make_shared<QGBeFunViewController>();
    push(screen);
    // dataItems() may still be null before the first reply, so it is tested before its count.
    ASSERT_TRUE(waitFor([&] { return screen->dataItems() && screen->dataItems()->count() == 11; }));
    EXPECT_EQ(screen->title(), "游戏必玩");
    auto& grid = *screen->collectionView();
    // Asks the controller for the card instead of the grid, so cards outside the visible area can
    // be checked too.
    auto cardAt = [&](long row) {
        return std::dynamic_pointer_cast<WPayCollectionViewCell>(screen->collectionView_cellForItemAtIndexPath(grid, NSIndexPath(0, row)));
    };
    // Eleven cards in lines of three put 0 to 8 in full lines and leave 9 and 10 in the last one,
    // where the separator is hidden.
    EXPECT_FALSE(cardAt(8)->line()->isHidden());
    EXPECT_TRUE(cardAt(9)->line()->isHidden());
    EXPECT_TRUE(cardAt(10)->line()->isHidden());
    // The reported position counts from one, so row 10 is 11.
    EXPECT_EQ(cardAt(10)->downloadButton()->reportPositon, "游戏/必玩游戏/11/20位");

    // Back within half an hour: no new request.
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    // The same controller is pushed again, still holding its items, and the clock has not been
    // moved.
    push(screen);
    driver.runUntilIdle();
    EXPECT_EQ(requestsTo("/mgame/qg/v1/game/deemedToBeFunGameList").size(), 1u);

    addGameRoute("befun.empty", "game/deemedToBeFunGameList", R"({"errno": 0, "data": {"list": []}})");
    // A pull asks the server even within the half hour in which reappearing does not, and its
    // empty list replaces the eleven items.
    screen->pullCollectionViewDidTriggerRefresh(grid);
    ASSERT_TRUE(waitFor([&] { return screen->dataItems()->count() == 0; }));
    EXPECT_EQ(screen->tipMessage(), "内容暂时为空，敬请期待～");
}

TEST_F(GameHomeListsTest, MustHaveGamesTwoToARowFromTheStoreOnTheSecondOpening)
{
    auto screen = std::make_shared<GameEssentialViewController>();
    push(screen);
    ASSERT_TRUE(waitFor([&] { return screen->gameArray()->count() == 7; }));
    EXPECT_EQ(screen->title(), "游戏必备");
    auto& table = *screen->gameTable();
    // Seven games at two to a row need four rows, and the last has a left half only.
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    EXPECT_TRUE(toasts.empty());
    layOut();
    // The last row comes from the controller because it may lie below the visible part. The first
    // comes from the table, since the tap needs a cell that is really on screen.
    auto last = std::dynamic_pointer_cast<GameEssentialViewCell>(screen->tableView_cellForRowAtIndexPath(table, NSIndexPath(0, 3)));
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->right()->isHidden());
    auto first = std::dynamic_pointer_cast<GameEssentialViewCell>(table.cellForRowAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->right()->isHidden());
    ASSERT_TRUE(driver.tap(first->right()));
    driver.runUntilIdle();
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    // The right half of row 0 is the second game, index 0 * 2 + 1 = 1.
    EXPECT_EQ(detail->gameCode(), screen->gameArray()->objectAtIndex<QGGameDetail>(1)->gameID);
    // The first pop leaves the detail page, the second the table itself.
    navigation().popViewControllerAnimated(false);
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();

    auto again = std::make_shared<GameEssentialViewController>();
    push(again);
    // No wait comes before this check: the new controller already has its seven games from the
    // store when the push returns.
    EXPECT_EQ(again->gameArray()->count(), 7u);
    EXPECT_EQ(requestsTo("/mgame/qg/v1/index/recommendGames").size(), 1u);
    EXPECT_TRUE(toasts.empty());

    again->pullTableViewDidTriggerRefresh(*again->gameTable());
    ASSERT_TRUE(waitFor([&] { return !toasts.empty(); }));
    // Opening the screen stayed silent both times, so the list holds just the toast of the manual
    // refresh.
    EXPECT_EQ(toasts, std::vector<std::string> { "更新成功" });
    EXPECT_EQ(requestsTo("/mgame/qg/v1/index/recommendGames").size(), 2u);
}
