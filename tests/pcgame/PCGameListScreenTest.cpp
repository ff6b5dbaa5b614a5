/*
 * Drives the PC game list inside the game library screen through taps, pulls and drags, and checks
 * both the rows shown and the requests sent. The rank buttons and the filter panel choose the
 * query, the reply fills the table, and a second request to the content service brings the live
 * marks and zone ids. A test clock decides whether stored rows are still fresh enough to be shown
 * without asking again. Tests change the server's answers by adding routes, and wait for the table
 * to settle before they look at it.
 */
#include "tests/games/GameScreenTest.h"

#include "Controller/Game/FullSelectView.h"
#include "Controller/Game/GameLibrayViewController.h"
#include "Controller/Game/GameSystemView.h"
#include "Controller/PCGame/PCGameDetailsViewController.h"
#include "Controller/PCGame/PCGameListViewController.h"
#include "Controller/PCGame/PCGameTableViewCell.h"
#include "Model/PCGame/PCGameModel.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/LoadingView.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

namespace {

// The lists share this path and differ in their query, so the tests tell them apart by operStatus
// and page.
constexpr const char* kTopPath = "/content/cms/v3/rest/cont/popgame/top";

// The screen stands in for a strategy zone in these tests.
class ZoneScreen : public BaseUIViewController {
public:
    explicit ZoneScreen(RouteScreenRequest request)
        : request(std::move(request))
    {
    }
    // Keeps the whole request, so a test can read the zone id and title that the tapped row passed
    // on.
    RouteScreenRequest request;
};

class PCGameListScreenTest : public GameScreenTest {
protected:
    // The game library on its "端游" page, the first list shown.
    std::shared_ptr<PCGameListViewController> openPCPage()
    {
        auto screen = std::make_shared<GameLibrayViewController>();
        push(screen);
        layOut();
        // ASSERT_TRUE needs a function that returns void. Here a failed tap is recorded and the
        // helper goes on.
        EXPECT_TRUE(driver.tap(screen->segmentControl()->segmentAtIndex(GameLibrayViewController::kPC)));
        layOut();
        // The fixture's reference keeps the library screen alive after this call, whatever the
        // navigation stack does with it. Opening the page again replaces it.
        m_library = screen;
        return screen->pcGameListVC();
    }

    // The row count and the idle table are both needed. Stored rows can be there while a refresh
    // still runs, and an idle table may not have its rows yet.
    bool settled(PCGameListViewController& list, size_t rows)
    {
        return waitFor([&] {
            return list.gameDataArray().size() == rows && !list.tableView()->isRefreshing() && !list.tableView()->isLoadingMore();
        });
    }

    // The index is the button's place in the row, not the state it asks for: buttons 0, 1 and 2
    // ask operStatus 0, 1 and 3.
    bool tapListButton(PCGameListViewController& list, size_t index)
    {
        bool tapped = driver.tap(list.gameSystemView()->btnsArray()[index]);
        layOut();
        return tapped;
    }

    // Gives the parameter of the latest list request. With no request sent it gives an empty
    // string, since back() on an empty vector is undefined.
    std::string lastAsked(const char* name)
    {
        auto sent = requestsTo(kTopPath);
        return sent.empty() ? std::string() : sent.back().queryValue(name);
    }

    // Lays out first so that the table has its cells. The result is null when the row has no cell
    // or one of another type, so callers test it before use.
    std::shared_ptr<PCGameTableViewCell> cellAt(PCGameListViewController& list, long row)
    {
        layOut();
        return std::dynamic_pointer_cast<PCGameTableViewCell>(list.tableView()->cellForRowAtIndexPath(NSIndexPath(0, row)));
    }

    std::shared_ptr<GameLibrayViewController> m_library;
};

} // namespace

TEST_F(PCGameListScreenTest, EachRankButtonAsksItsOperationStateAndKeepsItsRows)
{
    auto list = openPCPage();
    ASSERT_TRUE(settled(*list, 3));
    EXPECT_EQ(list->gameListDataType(), 0);
    EXPECT_EQ(lastAsked("operStatus"), "0");
    EXPECT_EQ(lastAsked("page"), "1");
    EXPECT_EQ(lastAsked("size"), "20");
    EXPECT_EQ(list->tableView()->tableRefreshID(), "zongbang_tableRefresh_data");
    // The content service marks 1001 as live.
    ASSERT_TRUE(waitFor([&] {
        // The cell is fetched anew on each poll, because a reload may put another cell in the row.
        auto cell = cellAt(*list, 0);
        return cell && !cell->zhiBoImg()->isHidden();
    }));

    struct Case {
        size_t button;
        const char* operStatus;
        const char* refreshId;
    };
    // Button 1 comes last, so the tap on button 0 further down is a real change of list.
    for (const Case& each : { Case { 2, "3", "yunying_tableRefresh_data" }, Case { 1, "1", "paihang_tableRefresh_data" } }) {
        ASSERT_TRUE(tapListButton(*list, each.button)) << each.operStatus;
        ASSERT_TRUE(settled(*list, 3)) << each.operStatus;
        EXPECT_EQ(lastAsked("operStatus"), each.operStatus);
        EXPECT_EQ(list->tableView()->tableRefreshID(), each.refreshId);
    }

    // A list loaded minutes ago shows its rows at once and asks only for
    // the marks.
    clock->advance(300);
    // Counted before the tap, so that a list request sent by the switch would show as a
    // difference.
    size_t asked = requestsTo(kTopPath).size();
    ASSERT_TRUE(tapListButton(*list, 0));
    // Checked without waiting: the rows have to be there as soon as the tap has been laid out.
    EXPECT_EQ(list->gameDataArray().size(), 3u);
    ASSERT_TRUE(settled(*list, 3));
    EXPECT_EQ(requestsTo(kTopPath).size(), asked);

    // After half an hour it refreshes itself.
    clock->advance(1801);
    // List 1 was loaded before both clock steps, so it is now at least 300 + 1801 = 2101 seconds
    // old, past the half hour of 1800.
    ASSERT_TRUE(tapListButton(*list, 1));
    // The table pulls itself down to refresh.
    driver.advance(1);
    layOut();
    ASSERT_TRUE(settled(*list, 3));
    // One request more than before the two switches: the fresh list asked nothing, the stale one
    // asked once.
    EXPECT_EQ(requestsTo(kTopPath).size(), asked + 1);
    EXPECT_EQ(lastAsked("operStatus"), "1");
}

TEST_F(PCGameListScreenTest, TheStoredFirstPageShowsAtOnceOnTheNextVisit)
{
    {
        // The inner scope drops the test's reference to the first list, so the second visit works
        // with what was stored and not with a list still in hand.
        auto list = openPCPage();
        ASSERT_TRUE(settled(*list, 3));
        navigation().popViewControllerAnimated(false);
        layOut();
    }
    // Ten minutes is well inside the half hour after which a list refreshes itself.
    clock->advance(600);
    size_t asked = requestsTo(kTopPath).size();
    auto list = openPCPage();
    ASSERT_TRUE(waitFor([&] { return list->gameListDataType() == 0; }));
    // Read before waiting for the table to settle, to show that the stored rows come first and
    // that no loading view covers them.
    EXPECT_EQ(list->gameDataArray().size(), 3u);
    EXPECT_FALSE(list->loadingView()->superview());
    ASSERT_TRUE(settled(*list, 3));
    EXPECT_EQ(requestsTo(kTopPath).size(), asked);
}

TEST_F(PCGameListScreenTest, ALoadMoreAppendsAndAFailedPageIsAskedAgain)
{
    auto list = openPCPage();
    ASSERT_TRUE(settled(*list, 3));
    // The fault is spent after one request, so the same route fails the first ask for page 2 and
    // serves its body file to the second.
    addRoute(R"({"name": "test.page2Fails", "path": "/content/cms/v3/rest/cont/popgame/top", "query": {"page": "2"},
        "fault": {"kind": "status", "status": 500, "times": 1}, "bodyFile": "bodies/content/popgame-top-2.json"})");
    pullUpToLoadMore(*list->tableView());
    ASSERT_TRUE(waitFor([&] { return std::find(toasts.begin(), toasts.end(), "数据加载异常，请稍后重试") != toasts.end(); }));
    EXPECT_EQ(lastAsked("page"), "2");
    EXPECT_FALSE(list->tableView()->isLoadingMore());
    EXPECT_EQ(list->gameDataArray().size(), 3u);
    // The page number moves on only with a successful load. Were it 2 after the failure, the next
    // pull would ask for page 3 and the rows of page 2 would be skipped.
    EXPECT_EQ(list->pageNum(), 1);

    pullUpToLoadMore(*list->tableView());
    ASSERT_TRUE(settled(*list, 4));
    EXPECT_EQ(lastAsked("page"), "2");
    // The new row follows the three old ones, so it has index 3.
    EXPECT_EQ(list->gameDataArray()[3]["gameCode"].longValue(), 1021);
    EXPECT_FALSE(list->tableView()->loadMoreViewHidden());

    // A refresh replaces the pages with the first one.
    pullDownToRefresh(*list->tableView());
    ASSERT_TRUE(settled(*list, 3));
    EXPECT_EQ(lastAsked("page"), "1");
}

TEST_F(PCGameListScreenTest, AListTheServerHasWholeHidesItsFooterAndAnEmptyAnswerEndsTheRefresh)
{
    // The one row sent equals rowCount 1, so there is nothing more to load. The list of operStatus
    // 1 gets no rows at all, and the list of operStatus 0 keeps its usual reply.
    addRoute(R"({"name": "test.whole", "path": "/content/cms/v3/rest/cont/popgame/top", "query": {"operStatus": "3"},
        "body": {"result": {"content": [{"gameCode": 1001, "gameName": "天涯明月"}], "curPage": 1, "rowCount": 1}}})");
    addRoute(R"({"name": "test.empty", "path": "/content/cms/v3/rest/cont/popgame/top", "query": {"operStatus": "1"},
        "body": {"result": {"content": [], "curPage": 1, "rowCount": 0}}})");
    auto list = openPCPage();
    ASSERT_TRUE(settled(*list, 3));
    EXPECT_FALSE(list->tableView()->loadMoreViewHidden());
    ASSERT_TRUE(tapListButton(*list, 2));
    ASSERT_TRUE(settled(*list, 1));
    EXPECT_TRUE(list->tableView()->loadMoreViewHidden());
    ASSERT_TRUE(tapListButton(*list, 0));
    // The footer goes with the selected list and has to be back right after the switch, without a
    // new reply.
    EXPECT_FALSE(list->tableView()->loadMoreViewHidden());

    ASSERT_TRUE(tapListButton(*list, 1));
    // No rows is also how the list looks before its answer comes, so the pull below is what shows
    // that an empty answer ends the refresh.
    ASSERT_TRUE(settled(*list, 0));
    pullDownToRefresh(*list->tableView());
    ASSERT_TRUE(waitFor([&] { return !list->tableView()->isRefreshing(); }));
    EXPECT_TRUE(list->gameDataArray().empty());
}

TEST_F(PCGameListScreenTest, AFilterChoiceAsksPageOneOfItsGamesAndReplacesTheRows)
{
    auto list = openPCPage();
    ASSERT_TRUE(settled(*list, 3));
    UIButton& findGames = *list->gameSystemView()->zhaoGameBtn();
    ASSERT_TRUE(driver.tap(findGames.sharedView()));
    layOut();
    // Opening the panel needs the filter groups from the server, so the test waits for all five
    // and for the panel itself.
    ASSERT_TRUE(waitFor([&] { return list->zhaoyouxiArr().size() == 5 && list->selectView()->isShow(); }));
    ASSERT_TRUE(settled(*list, 3));
    EXPECT_EQ(list->gameListDataType(), PCGameListViewController::kFindGames);
    EXPECT_EQ(list->tableView_viewForHeaderInSection(*list->tableView(), 0), list->selectView());
    EXPECT_EQ(list->tableView()->tag(), 88888);

    // Added after the unfiltered list has settled with three rows. The single row expected below
    // can therefore only come from the filtered request.
    addRoute(R"({"name": "test.found", "path": "/content/cms/v3/rest/cont/popgame/top", "query": {"operStatus": "3"},
        "body": {"result": {"content": [{"gameCode": 1002, "gameName": "剑侠世界"}], "curPage": 1, "rowCount": 1}}})");
    layOut();
    auto& choices = list->selectView()->buttonArray();
    // Guards the access to choices[0][1], the second choice of the first group.
    ASSERT_GE(choices.size(), 1u);
    ASSERT_GE(choices[0].size(), 2u);
    // This choice changes the first filter to operStatus 3. The other four stay on their first
    // choice, whose value is 0, and the page starts again at 1.
    ASSERT_TRUE(driver.tap(choices[0][1]));
    layOut();
    ASSERT_TRUE(settled(*list, 1));
    auto sent = requestsTo(kTopPath);
    ASSERT_FALSE(sent.empty());
    for (auto [name, value] : { std::pair { "operStatus", "3" }, { "gameFrame", "0" }, { "gameStyle", "0" }, { "fightMode", "0" },
             { "gameType", "0" }, { "page", "1" } })
        EXPECT_EQ(sent.back().queryValue(name), value) << name;
    EXPECT_EQ(list->gameDataArray()[0]["gameCode"].longValue(), 1002);

    // Scrolling on towards later rows folds the panel.
    PullTableView& table = *list->tableView();
    // With no target view the bounds are converted to window coordinates, which the drag needs as
    // it is given the table's window.
    CGRect shown = table.convertRect_toView(table.bounds(), nullptr);
    CGPoint from { CGRectGetMidX(shown), CGRectGetMaxY(shown) - 20 };
    // The finger starts 20 points above the table's lower edge and moves up by 120, which scrolls
    // towards later rows.
    driver.drag(from, { from.x, from.y - 120 }, 10, 0.3, table.window());
    layOut();
    EXPECT_FALSE(list->selectView()->isShow());
    EXPECT_FALSE(findGames.isSelected());
}

TEST_F(PCGameListScreenTest, ARowOpensTheGamesZoneWhenThereIsOneElseItsDetail)
{
    auto list = openPCPage();
    ASSERT_TRUE(settled(*list, 3));
    // Live marks and zone ids come in the same content reply. Once 1001 shows its live mark, its
    // zone id is known as well, and a tap cannot come too early.
    ASSERT_TRUE(waitFor([&] {
        auto cell = cellAt(*list, 0);
        return cell && !cell->zhiBoImg()->isHidden();
    }));

    struct Case {
        bool zoneMaker;
        long row;
    };
    // The zone needs both a registered maker and a zone id. The second case takes away the maker,
    // the third uses a game without an id, and both have to end at the detail screen.
    for (const Case& each : { Case { true, 0 }, Case { false, 0 }, Case { true, 1 } }) {
        // The registry is shared, so a maker from the case before would still be there.
        RouteScreenRegistry::shared().clear();
        if (each.zoneMaker) {
            RouteScreenRegistry::shared().registerFactory(RouteScreen::StrategyHomeViewController,
                [](const RouteScreenRequest& request) { return std::make_shared<ZoneScreen>(request); });
        }
        auto cell = cellAt(*list, each.row);
        ASSERT_TRUE(cell && driver.tap(cell));
        layOut();
        auto* zone = dynamic_cast<ZoneScreen*>(topScreen());
        auto* detail = dynamic_cast<PCGameDetailsViewController*>(topScreen());
        // 1001 has a zone; 1002 has none.
        if (each.zoneMaker && each.row == 0) {
            ASSERT_TRUE(zone);
            // The zone is opened by its own id, 45, not by the game code 1001.
            EXPECT_EQ(zone->request.contentId, 45);
            EXPECT_EQ(zone->request.title, "天涯明月");
        } else {
            ASSERT_TRUE(detail) << each.zoneMaker << each.row;
            EXPECT_EQ(detail->model()->gameCode, each.row == 0 ? 1001 : 1002);
        }
        // Back to the list, so that the next case taps a row there and not the opened screen.
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

TEST_F(PCGameListScreenTest, AFailedFirstPageOffersARetry)
{
    // The 502 is given once, so the retry gets the page from the body file.
    addRoute(R"({"name": "test.down", "path": "/content/cms/v3/rest/cont/popgame/top", "fault": {"kind": "status", "status": 502, "times": 1},
        "bodyFile": "bodies/content/popgame-top.json"})");
    auto list = openPCPage();
    ASSERT_TRUE(waitFor([&] { return std::find(toasts.begin(), toasts.end(), "网络不太给力哦，一会再试试~") != toasts.end(); }));
    layOut();
    // After the failure the loading view stays on screen with its refresh button, and it is taken
    // away once the retry has brought rows.
    ASSERT_TRUE(list->loadingView()->superview());
    ASSERT_TRUE(driver.tap(list->loadingView()->refreshButton()));
    ASSERT_TRUE(settled(*list, 3));
    EXPECT_FALSE(list->loadingView()->superview());
}
