/*
 * Tests the PC game lists of two screens, the rank screen with a new and an operating list, and
 * the game library with three state lists and one found by filters. The screens' logic objects
 * hold a table, a request and the rows under the same index, so the tests compare the three for
 * one list and check that a change to it leaves the others alone. Taps and pulls go through the
 * driver, and the requests recorded by the portal show what was asked. Routes added before a
 * screen opens replace the usual replies.
 */
#include "tests/games/GameScreenTest.h"

#include "Controller/Game/ClassifySelectView.h"
#include "Controller/Game/GTopViewController.h"
#include "Controller/Game/GameTableViewCell.h"
#include "Controller/Game/SSGameLibrayViewController.h"
#include "Controller/Game/SSGameSystemView.h"
#include "Controller/Game/SSHeadView.h"
#include "Controller/PCGame/PCDetailsCell.h"
#include "Controller/PCGame/PCGameDetailsViewController.h"
#include "Controller/PCGame/PCGameHelper.h"
#include "Controller/PCGame/PCGameTopTableViewCell.h"
#include "Controller/PCGame/PCGameViewLogic.h"
#include "Controller/PCGame/PCViewLogic.h"
#include "Model/PCGame/PCGameModel.h"
#include "Protocol/PCGame/PCGameListRequest.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "devportal/PortalFault.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr const char* kListsTopPath = "/content/cms/v3/rest/cont/popgame/top";

// A PC-game list page of `count` games from code `first` on.
std::string topPage(long first, long count, long rowCount)
{
    // Codes run from first to first + count - 1, so topPage(5001, 100, 100) holds games 5001 to
    // 5100. The total in rowCount is given apart from the number of rows, as it decides whether
    // more pages are expected.
    std::string games;
    for (long code = first; code < first + count; ++code) {
        // The comma goes in front of each game but the first, so the array has no trailing one.
        if (!games.empty())
            games += ",";
        games += R"({"gameCode": )" + std::to_string(code) + R"(, "gameName": "游戏)" + std::to_string(code) + R"(", "heats": 10})";
    }
    return R"({"result": {"content": [)" + games + R"(], "curPage": 1, "rowCount": )" + std::to_string(rowCount) + "}}";
}

// The screen stands in for a strategy zone in these tests.
class ListsZoneScreen : public BaseUIViewController {
public:
    explicit ListsZoneScreen(RouteScreenRequest request)
        : request(std::move(request))
    {
    }
    RouteScreenRequest request;
};

class PCGameListsTest : public GameScreenTest {
protected:
    // Gives null when the rank screen did not open, so callers assert on the pointer before they
    // use it. The pointer does not own the screen.
    GTopViewController* openRankPCTab()
    {
        // The screen is reached through the app's own address and may appear later, hence the wait
        // for it to be on top.
        EXPECT_TRUE(UIApplication::sharedApplication().openURL(URL("app.orvik://gl/rankentry")));
        EXPECT_TRUE(waitFor([&] { return dynamic_cast<GTopViewController*>(topScreen()) != nullptr; }));
        driver.advance(1);
        layOut();
        auto* screen = dynamic_cast<GTopViewController*>(topScreen());
        if (!screen)
            return nullptr;
        EXPECT_TRUE(driver.tap(screen->segmentControl()->segmentAtIndex(1)));
        layOut();
        return screen;
    }

    std::shared_ptr<SSGameLibrayViewController> openLibraryPCTab()
    {
        auto screen = std::make_shared<SSGameLibrayViewController>();
        push(screen);
        layOut();
        EXPECT_TRUE(driver.tap(screen->segmentControl()->segmentAtIndex(1)));
        layOut();
        return screen;
    }

    // Gives one entry for each list request in the order sent, with repeats. The tests search it,
    // since lists that load together need not ask in a fixed order.
    std::vector<std::string> askedOperStatus()
    {
        std::vector<std::string> asked;
        for (const auto& request : requestsTo(kListsTopPath))
            asked.push_back(request.queryValue("operStatus"));
        return asked;
    }

    bool tapRow(PullTableView& table, long row)
    {
        // The row is scrolled into view first, because a table has cells for its visible rows and
        // a tap needs one on screen.
        table.scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath(0, row), UITableViewScrollPosition::Bottom, false);
        layOut();
        auto cell = table.cellForRowAtIndexPath(NSIndexPath(0, row));
        // A row without a cell and a tap that misses both give false, so the caller's assertion
        // stops the test there.
        if (!cell || !driver.tap(cell))
            return false;
        layOut();
        return true;
    }
};

} // namespace

TEST_F(PCGameListsTest, TheRankScreenListsNewAndOperatingGamesNamedByTheRankSettings)
{
    // The settings name the first list and leave the second one's name empty, to cover both the
    // given name and the fallback.
    Config::setPCGameRankConfig(R"({"1": "期待榜", "2": ""})");
    auto* screen = openRankPCTab();
    ASSERT_TRUE(screen);
    auto& logic = *screen->pcLogic();
    // Both lists load when the tab opens, though the second has not been selected.
    ASSERT_TRUE(waitFor([&] { return logic.pcDataItemsIndex(0).size() == 3 && logic.pcDataItemsIndex(1).size() == 3; }));
    auto asked = askedOperStatus();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "1"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "3"), asked.end());
    EXPECT_EQ(logic.pcListRequestIndex(0)->cacheKey, "pc_game_new_game_list_cache");
    EXPECT_EQ(logic.pcListRequestIndex(1)->cacheKey, "pc_game_main_game_list_cache");
    EXPECT_EQ(logic.pageNameOfTable(*logic.pcTableViewIndex(0)), "排行榜期待榜");
    // An empty name counts as no name: the second list falls back to 热门排行榜, while the first uses
    // 期待榜. Both follow the prefix 排行榜.
    EXPECT_EQ(logic.pageNameOfTable(*logic.pcTableViewIndex(1)), "排行榜热门排行榜");

    layOut();
    auto row = std::dynamic_pointer_cast<PCGameTopTableViewCell>(logic.pcTableViewIndex(0)->cellForRowAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLabel()->text(), "天涯明月");
    // The place is counted from 1 and padded to two digits, so row 0 reads 01.
    EXPECT_EQ(row->numLabel()->text(), "01");
    // The marks store hears the content service: 1001 has live rooms.
    ASSERT_TRUE(waitFor([&] { return logic.pcHelper()->hasLive(1001); }));
    layOut();
    // Fetched again, because the row above was taken before the marks arrived and may not be the
    // one now in the table.
    row = std::dynamic_pointer_cast<PCGameTopTableViewCell>(logic.pcTableViewIndex(0)->cellForRowAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->live()->isHidden());
}

TEST_F(PCGameListsTest, ATapOpensTheGamesZoneWhenOneCanBeMadeElseItsDetail)
{
    auto* screen = openRankPCTab();
    ASSERT_TRUE(screen);
    auto& logic = *screen->pcLogic();
    // A tap before the marks arrive would find no zone id and open the detail, so the test waits
    // for zone 45 and for the refresh to end.
    ASSERT_TRUE(waitFor([&] { return logic.pcHelper()->getGonglue(1001) == 45 && !logic.pcTableViewIndex(0)->isRefreshing(); }));

    // Registered with the list already on screen: the maker has to be there by the time of the
    // tap, not when the rows are made.
    RouteScreenRegistry::shared().registerFactory(RouteScreen::StrategyHomeViewController,
        [](const RouteScreenRequest& request) { return std::make_shared<ListsZoneScreen>(request); });
    ASSERT_TRUE(tapRow(*logic.pcTableViewIndex(0), 0));
    auto* zone = dynamic_cast<ListsZoneScreen*>(topScreen());
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->request.contentId, 45);
    EXPECT_EQ(zone->request.title, "天涯明月");
    // The event counts places from 1, so a tap on row 0 is reported as 第1位.
    EXPECT_TRUE(hasEvent(Value::dictionary({ { "event", "Top10-排行榜新游期待榜" }, { "params", Value::dictionary({ { "具体位置", "第1位" } }) } })));
    navigation().popViewControllerAnimated(false);
    layOut();

    // A game without a zone opens its detail all the same.
    ASSERT_TRUE(tapRow(*logic.pcTableViewIndex(0), 1));
    auto* detail = dynamic_cast<PCGameDetailsViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->model()->gameCode, 1002);
}

// The content service may give a zone id as a number or as its text.
TEST_F(PCGameListsTest, AZoneIdGivenAsNumericTextOpensTheZone)
{
    // The text 46 has to be read as the number 46. The id of 1002 is a word and has to count as no
    // zone.
    addRoute(R"({"name": "test.textZone", "method": "POST", "path": "/content/cms/v3/rest/cont/game/content", "body":
        {"result": {"1001": {"strategy": {"id": "46"}}, "1002": {"strategy": {"id": "zone"}}}}})");
    RouteScreenRegistry::shared().registerFactory(RouteScreen::StrategyHomeViewController,
        [](const RouteScreenRequest& request) { return std::make_shared<ListsZoneScreen>(request); });
    auto* screen = openRankPCTab();
    ASSERT_TRUE(screen);
    auto& logic = *screen->pcLogic();
    // This shows that the content request went out, not that its reply was handled. The run until
    // quiet that follows covers the reply.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/content/cms/v3/rest/cont/game/content").empty() && !logic.pcTableViewIndex(0)->isRefreshing(); }));
    ASSERT_TRUE(runUntilQuiet());

    ASSERT_TRUE(tapRow(*logic.pcTableViewIndex(0), 0));
    auto* zone = dynamic_cast<ListsZoneScreen*>(topScreen());
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->request.contentId, 46);
    navigation().popViewControllerAnimated(false);
    layOut();

    // Text that is no number names no zone.
    ASSERT_TRUE(tapRow(*logic.pcTableViewIndex(0), 1));
    EXPECT_TRUE(dynamic_cast<PCGameDetailsViewController*>(topScreen()));
}

TEST_F(PCGameListsTest, TheLibraryListsEachOperationStateAndFindsGamesByFiveFilters)
{
    auto screen = openLibraryPCTab();
    auto& logic = *screen->pcGameViewLogic();
    // Indexes 0 to 2 are the lists by operation state, and index 3 is the list found by filters.
    ASSERT_TRUE(waitFor([&] {
        return logic.pcDataItemsIndex(0).size() == 3 && logic.pcDataItemsIndex(1).size() == 3 && logic.pcDataItemsIndex(2).size() == 3
            && logic.pcDataItemsIndex(3).size() == 3;
    }));
    // Four lists ask for three states, as the filter list starts with its five choices at 0 and so
    // shares operStatus 0 with the first list.
    auto asked = askedOperStatus();
    for (const char* status : { "0", "1", "3" })
        EXPECT_NE(std::find(asked.begin(), asked.end(), status), asked.end()) << status;
    // The group whose only choice has no key is dropped.
    ASSERT_EQ(logic.zhaoyouxiItems().size(), 5u);
    // A group is an array of one-entry dictionaries from label to id. Choice 1 of this group,
    // 角色扮演, therefore stands for gameType 7.
    EXPECT_EQ(Value(logic.zhaoyouxiItems()[4]), JSON::parseOrNull(R"([{"全部": 0}, {"角色扮演": "7"}])"));
    EXPECT_EQ(logic.pcListRequestIndex(3)->cacheKey, "0_0_0_0_0");
    EXPECT_EQ(logic.tableView_viewForHeaderInSection(*logic.pcTableViewIndex(3), 0), logic.selectView());

    // Kept to show afterwards that the filter choice did not touch the request of list 2.
    std::string mainAddress = logic.pcListRequestIndex(2)->url;
    size_t before = requestsTo(kListsTopPath).size();
    // The array holds one choice index for each group, not the ids. Indexes 1, 1, 0, 1, 1 turn
    // into the ids 3, 2, 0, 1, 7, which are sent as parameters and joined by underscores into the
    // cache key 3_2_0_1_7.
    logic.selectRowAtIndexPath_selectArray(NSIndexPath(4, 1), Array { 1, 1, 0, 1, 1 });
    // The old rows go at once, before the reply. The wait below therefore ends with new rows and
    // not with leftovers.
    EXPECT_TRUE(logic.pcDataItemsIndex(3).empty());
    ASSERT_TRUE(waitFor([&] { return !logic.pcDataItemsIndex(3).empty(); }));
    auto sent = requestsTo(kListsTopPath);
    // One choice sends one request, so the last one recorded is the filtered one.
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().queryValue("operStatus"), "3");
    EXPECT_EQ(sent.back().queryValue("gameFrame"), "2");
    EXPECT_EQ(sent.back().queryValue("gameStyle"), "0");
    EXPECT_EQ(sent.back().queryValue("fightMode"), "1");
    EXPECT_EQ(sent.back().queryValue("gameType"), "7");
    EXPECT_EQ(logic.pcListRequestIndex(3)->cacheKey, "3_2_0_1_7");
    // The in-operation list keeps its own parameters.
    EXPECT_EQ(logic.pcListRequestIndex(2)->url, mainAddress);
    // List 2 also asks the popgame path, so sharing parameters with the filter list would show
    // here as 7.
    EXPECT_EQ(logic.pcListRequestIndex(2)->parameters["gameType"].stringValue(), "0");
}

TEST_F(PCGameListsTest, FindGamesLoadsNothingWithoutFiveGroupsOrWithAChoiceOutOfRange)
{
    auto screen = openLibraryPCTab();
    auto& logic = *screen->pcGameViewLogic();
    // The filter list is full before the cases start, so finding it empty later is the work of the
    // choice and not of a slow load.
    ASSERT_TRUE(waitFor([&] { return logic.pcDataItemsIndex(3).size() == 3; }));
    size_t before = requestsTo(kListsTopPath).size();

    // The three cases are two groups in place of five, index 3 in a group that has a single
    // choice, and two choices for five groups.
    const std::pair<const char*, Array> cases[] = {
        { R"([[{"全部": 0}], [{"全部": 0}]])", Array { 0, 0, 0, 0, 0 } },
        { R"([[{"全部": 0}], [{"全部": 0}], [{"全部": 0}], [{"全部": 0}], [{"全部": 0}]])", Array { 0, 0, 0, 3, 0 } },
        { R"([[{"全部": 0}], [{"全部": 0}], [{"全部": 0}], [{"全部": 0}], [{"全部": 0}]])", Array { 0, 0 } },
    };
    for (const auto& [groups, choice] : cases) {
        logic.setZhaoyouxiItems(JSON::parseOrNull(groups).asArray());
        logic.selectRowAtIndexPath_selectArray(NSIndexPath(0, 0), choice);
        // The earlier request is dropped together with the rows, so neither a pull nor a cache key
        // can bring back the previous choice.
        EXPECT_FALSE(logic.pcListRequestIndex(3)) << groups;
        EXPECT_TRUE(logic.pcDataItemsIndex(3).empty());
    }
    // Gives a request that should not exist time to go out before the counts are compared.
    settle();
    EXPECT_EQ(requestsTo(kListsTopPath).size(), before);
    // Pulling the list asks nothing and ends the pull.
    pullDownToRefresh(*logic.pcTableViewIndex(3));
    EXPECT_FALSE(logic.pcTableViewIndex(3)->isRefreshing());
    EXPECT_EQ(requestsTo(kListsTopPath).size(), before);
}

TEST_F(PCGameListsTest, LibraryRowsRankTheFirstNinetyNineAndMarkTheirGames)
{
    // The page text is set in as the route's body, and the brace added after it closes the route.
    // A full hundred games puts one row beyond the last ranked place.
    addRoute(std::string(R"({"name": "test.hundred", "path": "/content/cms/v3/rest/cont/popgame/top", "query": {"operStatus": "0"}, "body": )")
        + topPage(5001, 100, 100) + "}");
    auto screen = openLibraryPCTab();
    auto& logic = *screen->pcGameViewLogic();
    ASSERT_TRUE(waitFor([&] { return logic.pcDataItemsIndex(0).size() == 100; }));
    auto& total = *logic.pcTableViewIndex(0);
    // The place is the row plus 1: row 98 is NO.99, and row 99 would be the hundredth and has
    // neither text nor badge. Rows 3 and 98 share jiaobiao_4, so the badge no longer changes with
    // the place from the fourth on.
    const std::tuple<long, const char*, const char*> cases[] = {
        { 0, "NO.1", "jiaobiao_1" }, { 3, "NO.4", "jiaobiao_4" }, { 98, "NO.99", "jiaobiao_4" }, { 99, "", nullptr } };
    for (const auto& [row, place, badge] : cases) {
        // The cell is asked of the logic object and not of the table, so row 99 can be checked
        // without scrolling to it.
        auto cell = std::dynamic_pointer_cast<GameTableViewCell>(logic.tableView_cellForRowAtIndexPath(total, NSIndexPath(0, row)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->rankLabel()->text(), place) << row;
        EXPECT_EQ(cell->labels.at(0).title, "游戏" + std::to_string(5001 + row));
        // Looks for a badge of any number, since testing one name could not show that row 99 has
        // none.
        bool hasBadge = false;
        for (const auto& [name, frame] : cell->images)
            hasBadge = hasBadge || name.starts_with("jiaobiao_");
        EXPECT_EQ(hasBadge, badge != nullptr) << row;
        if (badge) {
            EXPECT_TRUE(cell->images.contains(badge)) << row;
        }
    }
    auto findRow = std::dynamic_pointer_cast<GameTableViewCell>(logic.tableView_cellForRowAtIndexPath(*logic.pcTableViewIndex(3), NSIndexPath(0, 0)));
    ASSERT_TRUE(findRow);
    // The filter list does not rank its games, so even its first row has an empty place.
    EXPECT_EQ(findRow->rankLabel()->text(), "");
    EXPECT_DOUBLE_EQ(logic.tableView_heightForRowAtIndexPath(*logic.pcTableViewIndex(3), NSIndexPath(0, 0)), 93);
}

TEST_F(PCGameListsTest, ARefreshReplacesALoadMoreAppendsAndListsKeepTheirPages)
{
    auto* screen = openRankPCTab();
    ASSERT_TRUE(screen);
    auto& logic = *screen->pcLogic();
    ASSERT_TRUE(waitFor([&] { return logic.pcDataItemsIndex(0).size() == 3 && !logic.pcTableViewIndex(0)->isRefreshing(); }));
    auto& expected = *logic.pcTableViewIndex(0);
    // Three rows are not yet the whole list, so the footer has to be there for the pull.
    EXPECT_FALSE(expected.loadMoreViewHidden());

    pullUpToLoadMore(expected);
    // Page 2 brings one row, which makes 3 + 1 = 4. The footer is hidden after it because the list
    // is then complete.
    ASSERT_TRUE(waitFor([&] { return logic.pcDataItemsIndex(0).size() == 4 && !expected.isLoadingMore(); }));
    EXPECT_EQ(logic.pcListRequestIndex(0)->currentPage(), 2);
    EXPECT_TRUE(expected.loadMoreViewHidden());

    // Switching lists and back keeps each list's rows and page.
    ASSERT_TRUE(driver.tap(screen->pcView()->headView()->buttonAtIndex(1)->sharedView()));
    layOut();
    ASSERT_TRUE(driver.tap(screen->pcView()->headView()->buttonAtIndex(0)->sharedView()));
    layOut();
    EXPECT_EQ(logic.pcDataItemsIndex(0).size(), 4u);
    EXPECT_EQ(logic.pcDataItemsIndex(1).size(), 3u);
    EXPECT_EQ(logic.pcListRequestIndex(0)->currentPage(), 2);

    pullDownToRefresh(expected);
    // The first page replaces the four rows instead of adding to them, and the page count goes
    // back to 1 so that the next load asks for page 2 again.
    ASSERT_TRUE(waitFor([&] { return logic.pcDataItemsIndex(0).size() == 3 && !expected.isRefreshing(); }));
    EXPECT_EQ(logic.pcListRequestIndex(0)->currentPage(), 1);
}
