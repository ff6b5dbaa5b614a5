/*
 * Drives a strategy menu's video list through its public calls and checks the requests it sends,
 * the sizes it lays out and the videos it holds. The fixture puts a 320 by 480 list in a key
 * window; a test then answers the menu's path with a generated page, gives the list its column and
 * triggers a refresh or a load of more. Answers arrive through the main run loop, so each check on
 * loaded videos waits for the count first.
 */
#include "tests/shell/ShellRequestTest.h"

#include "Controller/Video/HotTableView.h"
#include "Controller/Video/VideoFeature.h"
#include "Model/Video/Column.h"
#include "UIHelper/PullTableView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/RouteScreenRegistry.h"

#include <algorithm>

namespace {

// Counts how often the list asks its page for the columns.
class RecordingHotDelegate : public HotTableViewDelegate {
public:
    void needToRefreshCategory() override { ++refreshes; }
    int refreshes = 0;
};

} // namespace

// A strategy menu's video list against the stand-in, laid out as a game's page places it.
class HotTableViewTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        UIScreen::mainScreen().reset();
        registerVideoFeature();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        list = std::make_shared<HotTableView>();
        // The fixture keeps the delegate itself, so it lasts longer than the list, which TearDown
        // lets go first.
        list->hotDelegate = delegate;
        list->setSource(3);
        list->setMenuId(menuId);
        list->loadSubviewWithFrame(CGRectMake(0, 0, 320, 480));
        window->addSubview(list);
    }

    void TearDown() override
    {
        // Window and list go before the registered screens are cleared, and the loop then runs out
        // what they left queued while the base fixture still stands.
        UIWindow::hideAllWindows();
        list.reset();
        window.reset();
        RouteScreenRegistry::shared().clear();
        RunLoop::main().runUntilIdle();
        ShellRequestTest::TearDown();
    }

    static std::shared_ptr<Column> gameColumn()
    {
        auto column = std::make_shared<Column>();
        column->columnId = columnId;
        column->name = "游戏";
        return column;
    }

    // A page of `count` videos, the last ordered at 700 + count.
    void answerVideos(int count)
    {
        // For a count of 20 the ids run from 6001 to 6020 and the order times from 701 to 720. A
        // comma goes before each entry but the first, which keeps the array valid JSON.
        std::string videos;
        for (int index = 1; index <= count; ++index)
            videos += std::string(index > 1 ? "," : "") + R"({"id": )" + std::to_string(6000 + index) + R"(, "title": "攻略视频", "orderts": )"
                + std::to_string(700 + index) + "}";
        addRoute(R"({"name": "menu)" + std::to_string(count) + R"(", "method": "GET", "path": ")" + menuPath
            + R"(", "body": {"result": {"more": 1, "content": [)" + videos + "]}}}");
    }

    static bool waitFor(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition, 20); }

    // The 42 and the 7 are written out again in menuPath, so the three constants have to change
    // together.
    static constexpr int64_t columnId = 42;
    static constexpr int32_t menuId = 7;
    static constexpr const char* menuPath = "/content/cms/v3/rest/cont/strategy/42/menu/7/video";
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<RecordingHotDelegate> delegate = std::make_shared<RecordingHotDelegate>();
    std::shared_ptr<HotTableView> list;
};

TEST_F(HotTableViewTest, AGamesMenuIsAskedByOrderTimeAndLaidOutForThreeHundredTwentyPoints)
{
    // The screen must not be 320 wide itself, or the sizes below could not show that they are
    // independent of it.
    ASSERT_NE(UIScreen::mainScreen().bounds().size.width, 320);
    answerVideos(20);
    list->loadCacheVideosWithColumn(gameColumn());
    list->contentTableView()->setTableRefreshID("HotVideoTableView42_RefreshDate");
    list->startRefresh();
    ASSERT_TRUE(waitFor([&] { return list->currentChannelVideoArray().size() == 20; }));
    auto first = requestsTo(menuPath).back();
    // A first page starts from order time 0.
    EXPECT_EQ(first.query, "orderts=0&size=20");
    EXPECT_EQ(list->contentTableView()->numberOfRowsInSection(0), 12);
    EXPECT_DOUBLE_EQ(list->rowHeight(2), 135);
    // Row 11 is the last of the 12 and is 5 points taller than a row in the middle.
    EXPECT_DOUBLE_EQ(list->rowHeight(11), 140);
    EXPECT_DOUBLE_EQ(list->sizeForPageCell(*std::make_shared<NewsPageCell>()).width, 320);
    // The finished refresh leaves its date under the key built from column 42.
    EXPECT_TRUE(Config::lastRefreshDateForKey(HotTableView::refreshTimeKeyForColumnID(columnId)));

    list->pullTableViewDidTriggerLoadMore(*list->contentTableView());
    // The route answers with the same 20 videos again, and the list still grows from 20 to 40: a
    // further page is appended without dropping repeated ids.
    ASSERT_TRUE(waitFor([&] { return list->currentChannelVideoArray().size() == 40; }));
    // The next page is asked from the order time of the last video held, 700 + 20 = 720.
    EXPECT_EQ(requestsTo(menuPath).back().query, "orderts=720&size=20");
}

TEST_F(HotTableViewTest, WithoutAColumnAPullAsksThePageForItsColumns)
{
    // No column was given in this test, so the pull goes to the delegate and no request for videos
    // is sent.
    list->pullTableViewDidTriggerRefresh(*list->contentTableView());
    EXPECT_EQ(delegate->refreshes, 1);
    EXPECT_TRUE(requestsTo(menuPath).empty());
}

TEST_F(HotTableViewTest, TheListAdJoinsOnlyAGridThatHoldsVideos)
{
    auto ad = std::make_shared<HyAd>();
    RequestResult ads;
    ads.modelsByKey[LiveAndHotTableView::gridAdPosition] = ad;
    list->loadCacheVideosWithColumn(gameColumn());
    // An ad that arrives while the list is empty is not kept in the array, so it never stands
    // alone in the grid.
    list->hyData(ads);
    EXPECT_TRUE(list->currentChannelVideoArray().empty());

    answerVideos(1);
    list->startRefresh();
    ASSERT_TRUE(waitFor([&] { return list->currentChannelVideoArray().size() == 1; }));
    // The same result is handed over again once a video is there: one video and the ad make 2.
    list->hyData(ads);
    const auto& grid = list->currentChannelVideoArray();
    ASSERT_EQ(grid.size(), 2u);
    // Checks that this very ad object is in the grid, wherever it was placed.
    EXPECT_NE(std::find(grid.begin(), grid.end(), ad), grid.end());
}
