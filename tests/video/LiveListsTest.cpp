/*
 * Tests LiveTableView, the paged list of live rooms, for the game with column id 7. answerPage and
 * answerListAd prepare the portal's answers, showList puts a list on a plain screen, and
 * autoRefresh starts the loading. The tests then compare the rows, the footer and the number of
 * requests while the driver pulls, taps or moves the clock. Answers have to be set before the
 * refresh that is meant to receive them.
 */
#include "tests/games/GameScreenTest.h"

#include "Controller/Video/LiveCell.h"
#include "Controller/Video/LivePlayingViewController.h"
#include "Controller/Video/LiveTableView.h"
#include "Model/Video/Column.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/LiveDetail.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"

#include <gmock/gmock.h>

namespace {

// The number runs through the ids, title, nickname and room name, so a room can be recognised
// wherever it turns up: 1 gives liveId 1 and room1.
std::string roomJson(int id)
{
    std::string number = std::to_string(id);
    return R"({"id": )" + number + R"(, "liveId": )" + number + R"(, "liveTitle": "直播间)" + number + R"(", "nickname": "主播)" + number
        + R"(", "gameId": 7, "gameName": "游戏", "liveRoomId": "room)" + number + R"(", "liveUrl": "x"})";
}

// The total is given apart from the rooms, so a short page can claim that more rooms follow. No
// ids give an empty content array.
std::string pageJson(std::initializer_list<int> ids, int total)
{
    std::string content;
    for (int id : ids)
        content += (content.empty() ? "" : ", ") + roomJson(id);
    return R"({"result": {"rowCount": )" + std::to_string(total) + R"(, "content": [)" + content + "]}}";
}

// A live list of one game (the strategy zone's form) on a screen of its own.
class LiveListsTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        Config::setEnableAD(false);
    }

    // The route answers only its own page number, so several pages can be set side by side.
    // Setting page 1 again changes what the next list receives.
    void answerPage(int page, std::initializer_list<int> ids, int total)
    {
        addRoute(R"({"name": "test.page)" + std::to_string(page) + R"(", "path": "/content/cms/v3/rest/ops/live/list/7", "query": {"page": ")"
            + std::to_string(page) + R"("}, "body": )" + pageJson(ids, total) + "}");
    }

    // A portal answer with a single picture ad, for requests under /ad/.
    void answerListAd()
    {
        addRoute(R"({"name": "test.listAd", "path": "/ad/", "body": {"root": [{"chan": {"name": "直播|列表|live_banner_AD_0022", "tfid": 2201,
            "sc": "http://ad.orvik.example/sc", "cc": "http://ad.orvik.example/cc",
            "custom": {"ad_type": "pic", "ad_url": "http://img.orvik.example/ad/live.jpg", "ad_title": "直播广告"}}}]}})");
    }

    // The source and the column are set before the subviews are loaded. Column id 7 leads the list
    // to the path answerPage serves, and source 3 is handed on to the room a tap opens.
    std::shared_ptr<LiveTableView> showList()
    {
        auto screen = std::make_shared<UIViewController>();
        push(screen);
        auto list = LiveTableView::create();
        list->setRequestSource(3);
        auto column = std::make_shared<Column>();
        column->columnId = 7;
        column->name = "游戏";
        list->setClickColumn(column);
        list->loadSubviewWithFrame(screen->view()->bounds());
        screen->view()->addSubview(list);
        layOut();
        return list;
    }

    // Rooms by liveId and "ad" for the list ad, in row order.
    static std::vector<std::string> rows(const LiveTableView& list)
    {
        std::vector<std::string> shown;
        for (const auto& item : list.livesList()) {
            // The list mixes rooms and ads in one array, so the type of each item decides how it
            // is written.
            if (auto room = std::dynamic_pointer_cast<LiveDetail>(item))
                shown.push_back(std::to_string(room->liveId));
            else if (std::dynamic_pointer_cast<HyAd>(item))
                shown.push_back("ad");
        }
        return shown;
    }

    // A finger pulls the list up past its end.
    void pullUp(LiveTableView& list)
    {
        auto& table = *list.livesTableView();
        // The furthest the list can scroll; max keeps it at 0 when the rows do not fill the table.
        CGFloat bottom = std::max<CGFloat>(0, table.contentSize().height - table.bounds().size.height);
        table.setContentOffset_animated(CGPointMake(0, bottom), false);
        layOut();
        // A null target view means window coordinates, which the drag needs.
        CGRect area = table.convertRect_toView(table.bounds(), nullptr);
        // The finger goes from 20 to 220 points above the table's lower edge, a pull of 200 points
        // that starts inside the table.
        driver.drag(CGPointMake(area.origin.x + 100, CGRectGetMaxY(area) - 20), CGPointMake(area.origin.x + 100, CGRectGetMaxY(area) - 220), 20, 0.4);
        layOut();
    }
};

TEST_F(LiveListsTest, ALaterPageLeavesOutTheRoomsAlreadyShownAndTheLastPageHidesTheFooter)
{
    // Page 2 repeats room 3, as happens when rooms move between two requests. The total of 23 is
    // more than one page of twenty holds.
    answerPage(1, { 1, 2, 3 }, 23);
    answerPage(2, { 3, 4 }, 23);
    auto list = showList();
    list->autoRefresh();
    ASSERT_TRUE(waitFor([&] { return list->livesList().size() == 3; }));
    layOut();
    // One page covers 20 of the 23 rooms, so the footer stays and offers more.
    EXPECT_FALSE(list->livesTableView()->loadMoreViewHidden());
    pullUp(*list);
    // The end of loading is awaited too, so the rows and the footer are read in their final state.
    ASSERT_TRUE(waitFor([&] { return list->pageIndex() == 2 && !list->livesTableView()->isLoadingMore(); }));
    // Room 3 appears once. With 40 places asked for against a total of 23 the list counts as
    // complete, although only four rooms are shown.
    EXPECT_EQ(rows(*list), (std::vector<std::string> { "1", "2", "3", "4" }));
    // Two pages of twenty reach the total.
    EXPECT_TRUE(list->livesTableView()->loadMoreViewHidden());
}

TEST_F(LiveListsTest, TheListAdStandsSecondOrLastAndOnlyOnce)
{
    Config::setEnableAD(true);
    answerListAd();
    struct Case {
        std::initializer_list<int> rooms;
        std::vector<std::string> shown;
    };
    // Three rooms put the ad in second place, one room puts it last, and an empty list gets none.
    for (const auto& [rooms, shown] : { Case { { 1, 2, 3 }, { "1", "ad", "2", "3" } }, Case { { 1 }, { "1", "ad" } }, Case { {}, {} } }) {
        answerPage(1, rooms, static_cast<int>(rooms.size()));
        auto list = showList();
        list->autoRefresh();
        // The ad comes with its own answer after the page's; a list too
        // short for it stays as it came.
        EXPECT_TRUE(waitFor([&] { return requestsTo("/ad/").size() > 0 && rows(*list) == shown; })) << testing::PrintToString(rows(*list));
        // The wait ends as soon as the rows match. Settling and comparing again would reveal an ad
        // added a second time.
        settle();
        EXPECT_EQ(rows(*list), shown);
        // The screen and the recorded requests are dropped between cases; otherwise the ad request
        // of one case would satisfy the wait of the next.
        navigation().popViewControllerAnimated(false);
        portal().clearRequests();
    }
}

TEST_F(LiveListsTest, AutoRefreshWaitsTwentySecondsUnlessTheListIsEmpty)
{
    answerPage(1, { 1, 2 }, 2);
    auto list = showList();
    list->autoRefresh();
    ASSERT_TRUE(waitFor([&] { return list->livesList().size() == 2; }));
    // Counts the list requests so far, so each step below can be compared with the first load.
    auto asked = [&] { return requestsTo("/content/cms/v3/rest/ops/live/list/7").size(); };
    size_t first = asked();
    // Ten seconds after the load is too early, so no request may follow.
    driver.advance(10);
    list->autoRefresh();
    settle();
    EXPECT_EQ(asked(), first);
    // The second ten seconds reach the limit of twenty, and this time autoRefresh asks.
    driver.advance(10);
    list->autoRefresh();
    // The list scrolls to its pull distance on the app's clock and refreshes.
    ASSERT_TRUE(waitFor([&] {
        // The clock has to be moved inside the wait, or the scrolling that leads to the refresh
        // would stand still.
        driver.advance(0.1);
        return asked() == first + 1;
    }));
    // Lets the running refresh finish first, so its answer cannot fill the list again after it is
    // cleared.
    ASSERT_TRUE(waitFor([&] { return !list->livesTableView()->isRefreshing(); }));
    // Empties the list, so the next autoRefresh asks at once, with no further twenty seconds on
    // the clock.
    list->clearMemory();
    list->autoRefresh();
    EXPECT_TRUE(waitFor([&] { return asked() == first + 2; }));
}

TEST_F(LiveListsTest, ATapOnARoomOpensItsLiveRoom)
{
    answerPage(1, { 1, 2 }, 2);
    auto list = showList();
    list->autoRefresh();
    ASSERT_TRUE(waitFor([&] { return list->livesList().size() == 2; }));
    layOut();
    auto cell = list->livesTableView()->cellForRowAtIndexPath(NSIndexPath(0, 0));
    ASSERT_TRUE(cell);
    driver.tap(cell);
    layOut();
    // The cast gives null if another screen is on top, which the next check catches.
    auto* room = dynamic_cast<LivePlayingViewController*>(topScreen());
    ASSERT_TRUE(room);
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/content/cms/v3/rest/ops/live/info").empty(); }));
    // The quotation marks belong to the match, so room1 is not mistaken for a longer id such as
    // room10.
    EXPECT_THAT(requestsTo("/content/cms/v3/rest/ops/live/info")[0].bodyText(), testing::HasSubstr("\"room1\""));
    EXPECT_FALSE(room->isNeedGetGameRelate());
    // The 3 that showList set as the request source arrives in the opened room.
    EXPECT_EQ(room->liveSourceType(), 3);
}

} // namespace
