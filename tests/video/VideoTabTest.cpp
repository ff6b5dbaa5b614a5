/*
 * Drives the video list as the router opens it, from stored segment and routed replies to table
 * rows, cells and recorded requests. Each test prepares defaults and routes first, calls openTab,
 * then waits until the answers have reached the screen's current table. Taps go through the test
 * driver, and the effects are read from the controllers, the views or the request log. The window,
 * the navigation controller and the screen registry are set up anew for each test and taken down
 * before the base fixture.
 */
#include "tests/shell/ShellRequestTest.h"

#include "Controller/News/NewsPageCell.h"
#include "Controller/Video/LiveAndHotTableView.h"
#include "Controller/Video/LiveCell.h"
#include "Controller/Video/LiveAndHotViewController.h"
#include "Controller/Video/VideoFeature.h"
#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "UIHelper/ColumnControl.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/UICustomButton.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/RouteScreenRegistry.h"

// The video tab against the stand-in, opened as the router opens it.
class VideoTabTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        UIScreen::mainScreen().reset();
        // TearDown clears the registry, so the feature has to be registered again before openTab
        // can make its screen.
        registerVideoFeature();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        // An empty root lies under the video screen, so popping to the root takes that screen off
        // the stack and leaves a plain controller.
        navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
        window->setRootViewController(navigation);
    }

    void TearDown() override
    {
        UIWindow::hideAllWindows();
        navigation.reset();
        window.reset();
        RouteScreenRegistry::shared().clear();
        // Work still queued by the released screens runs here, while the base fixture is still up.
        RunLoop::main().runUntilIdle();
        ShellRequestTest::TearDown();
    }

    // Makes the screen through the registry, as a route would, and pushes it without animation.
    // Returning does not promise that the answers are in, so tests wait for the state they need.
    std::shared_ptr<LiveAndHotViewController> openTab()
    {
        auto screen = std::dynamic_pointer_cast<LiveAndHotViewController>(
            RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::LiveAndHotViewController }));
        navigation->pushViewController_animated(screen, false);
        RunLoop::main().runUntilIdle();
        return screen;
    }

    // Reads the names from the controller's column array in bar order, not from the drawn labels.
    static std::vector<std::string> barNames(LiveAndHotViewController& screen)
    {
        std::vector<std::string> names;
        for (const auto& column : screen.subscribedColumnArray())
            names.push_back(column->name);
        return names;
    }

    // A page of `count` videos of a column, the last with the time stamp 900 + count.
    void answerVideos(int64_t columnId, int count, int more = 1)
    {
        // Ids run from 5001 and time stamps from 901, so 20 videos end with id 5020 and stamp 920.
        // None has a big picture, which leaves the carousel without content.
        std::string videos;
        for (int index = 1; index <= count; ++index)
            videos += std::string(index > 1 ? "," : "") + R"({"id": )" + std::to_string(5000 + index) + R"(, "title": "视频", "vts": )"
                + std::to_string(900 + index) + "}";
        // The route does not look at the requested page, so asking for page 2 brings the same
        // videos again. The count is part of the route's name, which keeps names apart when one
        // test adds several sizes for a column.
        addRoute(R"({"name": "videos)" + std::to_string(columnId) + "_" + std::to_string(count) + R"(", "method": "POST", "path": "/content/cms/v3/rest/ops/column/)"
            + std::to_string(columnId) + R"(/video", "body": {"result": {"more": )" + std::to_string(more) + R"(, "content": [)" + videos + "]}}}");
    }

    // A first page of `pictures` videos with a big picture, then `count` without.
    void answerVideosWithPictures(int64_t columnId, int pictures, int count)
    {
        std::string videos;
        // With 3 pictures and 4 plain videos the ids are 6001 to 6007, and the first three carry
        // bigPicUrl. The titles are numbered so that the videos can be told apart.
        for (int index = 1; index <= pictures + count; ++index) {
            std::string picture = index <= pictures ? R"(, "bigPicUrl": ")" + url("/art/banner-" + std::to_string(index) + ".png") + "\"" : "";
            videos += std::string(index > 1 ? "," : "") + R"({"id": )" + std::to_string(6000 + index) + R"(, "title": "大图)" + std::to_string(index)
                + "\"" + picture + "}";
        }
        addRoute(R"({"name": "pictures", "method": "POST", "path": "/content/cms/v3/rest/ops/column/)" + std::to_string(columnId)
            + R"(/video", "body": {"result": {"more": 0, "content": [)" + videos + "]}}}");
    }

    // Returns false if the condition has not held when the limit runs out, so callers wrap it in
    // ASSERT_TRUE to stop there.
    static bool waitFor(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition, 20); }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;
    UITestDriver driver;
};

TEST_F(VideoTabTest, TheStoredSegmentComesBackAndOnlyThePCGamesShowTheLiveColumnSecond)
{
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, LiveAndHotViewController::segmentIndexKey);
    auto screen = openTab();
    EXPECT_EQ(screen->currentSegIndex(), 1);
    ASSERT_TRUE(waitFor([&] { return barNames(*screen).size() == 3; }));
    EXPECT_EQ(barNames(*screen), (std::vector<std::string> { "群英战盟", "直播", "卡牌秘境" }));
    EXPECT_FALSE(screen->columnControl()->isHidden());
    // The live column's sub-columns are the live sections.
    const auto& live = screen->subscribedColumnArray()[1];
    // The column is a reference into the screen's array, so it is read before the tap below
    // replaces the columns.
    ASSERT_TRUE(live->column);
    EXPECT_EQ(live->column->count(), 3u);

    ASSERT_TRUE(driver.tap(driver.findByText("手游")));
    // Checked without a wait: the tap itself stores the segment, while the new bar has to wait for
    // its columns.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey(LiveAndHotViewController::segmentIndexKey), 0);
    ASSERT_TRUE(waitFor([&] { return barNames(*screen) == std::vector<std::string> { "新游", "攻略" }; }));
}

TEST_F(VideoTabTest, ARowForTheCarouselAndTheStripThenTwoVideosARow)
{
    struct Case {
        int videos;
        long rows;
    };
    // Row heights are given for a screen 320 wide and grow with the actual width.
    CGFloat scale = UIScreen::mainScreen().bounds().size.width / 320;
    int64_t columnId = 121;
    // Two fixed rows plus one per pair, rounded up: 1 video gives 2 + 1 = 3 and 20 give 2 + 10 =
    // 12. 30 videos also give 12, so the video rows stop at ten here. Each pass adds a route for
    // the same path, and the expected rows depend on the newest one answering.
    for (auto [videos, rows] : { Case { 1, 3 }, Case { 20, 12 }, Case { 30, 12 } }) {
        answerVideos(columnId, videos);
        auto screen = openTab();
        ASSERT_TRUE(waitFor([&] {
            auto list = screen->currentTableView();
            return list && list->mTableView()->numberOfRowsInSection(0) == rows;
        })) << videos;
        auto list = screen->currentTableView();
        EXPECT_EQ(list->currentChannel()->columnId, columnId);
        // The carousel and strip rows still count as rows when they have nothing to show; they
        // collapse to height 0 instead of shifting the indexes below them.
        EXPECT_DOUBLE_EQ(list->rowHeight(0), 0);
        EXPECT_DOUBLE_EQ(list->rowHeight(1), 0);
        EXPECT_DOUBLE_EQ(list->rowHeight(rows - 1), 140 * scale) << videos;
        // With 3 rows, row 2 is also the last one and has the height 140 checked above. The
        // ordinary height of 135 can only be checked when more video rows follow.
        if (rows > 4) {
            EXPECT_DOUBLE_EQ(list->rowHeight(2), 135 * scale) << videos;
        }
        // The old screen leaves the stack before the next pass opens a new one against the next
        // route.
        navigation->popToRootViewControllerAnimated(false);
        RunLoop::main().runUntilIdle();
    }
}

// The appearing screen, its empty list and each answer all want the columns
// and the first column's videos: each is asked for once.
TEST_F(VideoTabTest, OpeningAsksForTheColumnsTheLiveSectionsAndTheFirstVideosOnce)
{
    answerVideos(121, 20);
    auto screen = openTab();
    ASSERT_TRUE(waitFor([&] {
        auto list = screen->currentTableView();
        return list && !list->currentChannelVideoArray().empty() && !list->mTableView()->isRefreshing();
    }));
    // Draining the loop once more gives a late duplicate request the chance to be recorded before
    // the counts are taken.
    RunLoop::main().runUntilIdle();
    for (const char* path : { "/content/cms/v3/rest/ops/column/info/featuredVideo", "/content/cms/v3/rest/ops/live/column", "/content/cms/v3/rest/ops/column/121/video" })
        EXPECT_EQ(requestsTo(path).size(), 1u) << path;
}

TEST_F(VideoTabTest, LoadingMoreAsksTheNextTwentyAfterTheLastVideoAndStepsBackOnFailure)
{
    answerVideos(121, 20);
    auto screen = openTab();
    ASSERT_TRUE(waitFor([&] {
        auto list = screen->currentTableView();
        return list && list->currentChannelVideoArray().size() == 20;
    }));
    auto list = screen->currentTableView();
    // Opening the screen already asked this path for page 1. Without clearing the log, the wait
    // below would end at once on that old request.
    portal().clearRequests();
    list->pullTableViewDidTriggerLoadMore(*list->mTableView());
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/content/cms/v3/rest/ops/column/121/video").empty(); }));
    auto body = bodiesTo("/content/cms/v3/rest/ops/column/121/video").back();
    EXPECT_EQ(body["page"].stringValue(), "2");
    EXPECT_EQ(body["size"].stringValue(), "20");
    // The stamp of the last video held, 900 + 20, tells the server where the next page starts.
    EXPECT_EQ(body["vts"].stringValue(), "920");
    // The second page repeats the ids of the first, yet the list grows from 20 to 40: pages are
    // appended without dropping duplicates.
    ASSERT_TRUE(waitFor([&] { return list->currentChannelVideoArray().size() == 40; }));

    addRoute(R"({"name": "down", "method": "POST", "path": "/content/cms/v3/rest/ops/column/121/video", "status": 500, "body": "busy"})");
    list->pullTableViewDidTriggerLoadMore(*list->mTableView());
    // The index goes up as soon as the page is asked for, before any answer. The failure then
    // takes it from 3 back to 2, so the next attempt asks for page 3 again and skips nothing.
    EXPECT_EQ(list->pageIndex(), 3);
    ASSERT_TRUE(waitFor([&] { return list->pageIndex() == 2; }));
    EXPECT_EQ(list->currentChannelVideoArray().size(), 40u);
}

TEST_F(VideoTabTest, TheCarouselShowsEachVideosPictureFromItsFirstPage)
{
    answerVideosWithPictures(121, 3, 4);
    auto screen = openTab();
    ASSERT_TRUE(waitFor([&] {
        auto list = screen->currentTableView();
        return list && list->bigPicVideoArray().size() == 3;
    }));
    // Cells are built during layout, so the carousel can't be found before this.
    window->layoutIfNeeded();
    auto carousels = driver.findAll<NewsPageCell>();
    ASSERT_EQ(carousels.size(), 1u);
    // Counts the image views directly inside the slot pages; a page left without its picture would
    // bring the sum below 3.
    long pictured = 0;
    for (const auto& page : carousels.front()->slotPages()) {
        ASSERT_TRUE(page);
        for (const auto& subview : page->subviews())
            pictured += std::dynamic_pointer_cast<UIImageView>(subview) ? 1 : 0;
    }
    // Previous, current and next page each hold their picture.
    EXPECT_EQ(pictured, 3);
    CGSize size = UIScreen::mainScreen().bounds().size;
    // Slot 1 is the current page. It is as wide as the screen and half as high, so 320 by 160 on a
    // screen 320 wide.
    EXPECT_EQ(carousels.front()->slotPages()[1]->frame().size, CGSizeMake(size.width, size.width / 2));
}

TEST_F(VideoTabTest, TheLiveColumnListsRoomsAsLiveCellsAndItsStripPicksAGame)
{
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, LiveAndHotViewController::segmentIndexKey);
    auto screen = openTab();
    ASSERT_TRUE(waitFor([&] { return barNames(*screen).size() == 3; }));
    ASSERT_TRUE(driver.tap(driver.findByText("直播")));
    ASSERT_TRUE(waitFor([&] {
        // The layout belongs inside the condition: the rooms arrive while the loop runs, and their
        // cells exist only after a layout that follows.
        window->layoutIfNeeded();
        return !driver.findAll<LiveCell>().empty();
    }));
    auto cell = driver.findAll<LiveCell>().front();
    EXPECT_FALSE(cell->titleLabel()->text().empty());
    EXPECT_FALSE(cell->titleBar()->isHidden());

    // The strip: one tile per game section, "全部" chosen at first.
    auto tiles = driver.findAll<UICustomButton>();
    ASSERT_EQ(tiles.size(), 3u);
    // Tags give the tiles' order in the strip, so the indexes below do not depend on the order in
    // which the driver finds the views.
    std::sort(tiles.begin(), tiles.end(), [](const auto& left, const auto& right) { return left->tag() < right->tag(); });
    // The chosen tile takes no touches, so it can't be picked twice; this is also how the test
    // tells which tile is chosen.
    EXPECT_FALSE(tiles[0]->button()->isUserInteractionEnabled());
    EXPECT_TRUE(tiles[2]->rLine()->isHidden());
    portal().clearRequests();
    ASSERT_TRUE(driver.tap(tiles[1]->button()));
    // The section's id is part of the path, so a request here shows that the tap chose section 7.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/content/cms/v3/rest/ops/live/7/list").empty(); }));
    auto list = screen->currentTableView();
    ASSERT_TRUE(list->selectedSubColumn());
    EXPECT_EQ(list->selectedSubColumn()->columnId, 7);
    EXPECT_FALSE(tiles[1]->button()->isUserInteractionEnabled());
    EXPECT_TRUE(tiles[0]->button()->isUserInteractionEnabled());
}

// A game section without rooms leaves the strip alone: the empty page shows
// below it, and goes when a section with rooms is chosen.
TEST_F(VideoTabTest, AGameSectionWithoutRoomsShowsTheEmptyPageBelowTheStrip)
{
    // Only section 7 is answered without rooms. The first section still lists its rooms, which the
    // test needs before and after the empty one.
    addRoute(R"({"name": "no rooms", "method": "POST", "path": "/content/cms/v3/rest/ops/live/7/list",
        "body": {"result": {"rowCount": 0, "more": 0, "content": []}}})");
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, LiveAndHotViewController::segmentIndexKey);
    auto screen = openTab();
    ASSERT_TRUE(waitFor([&] { return barNames(*screen).size() == 3; }));
    ASSERT_TRUE(driver.tap(driver.findByText(LiveAndHotTableView::liveColumnName)));
    ASSERT_TRUE(waitFor([&] {
        window->layoutIfNeeded();
        return !driver.findAll<LiveCell>().empty();
    }));
    auto list = screen->currentTableView();
    auto& table = *list->mTableView();
    // The page counts as shown while it is attached to a superview; a state view that exists but
    // is detached does not.
    auto emptyPageShown = [&] { return table.stateView() && table.stateView()->superview(); };
    EXPECT_FALSE(emptyPageShown());

    auto tiles = driver.findAll<UICustomButton>();
    ASSERT_EQ(tiles.size(), 3u);
    std::sort(tiles.begin(), tiles.end(), [](const auto& left, const auto& right) { return left->tag() < right->tag(); });
    ASSERT_TRUE(driver.tap(tiles[1]->button()));
    ASSERT_TRUE(waitFor([&] {
        window->layoutIfNeeded();
        return emptyPageShown();
    }));
    EXPECT_TRUE(list->livesList().empty());
    EXPECT_EQ(table.stateView()->tipLabel()->text(), PullTableView::kEmptyText);
    // The strip stays uncovered above the page.
    EXPECT_EQ(table.stateView()->frame().origin.y, 33);

    // This tile was collected before the first tap, so the tap also depends on the strip keeping
    // its views while the list below was empty.
    ASSERT_TRUE(driver.tap(tiles[0]->button()));
    ASSERT_TRUE(waitFor([&] {
        window->layoutIfNeeded();
        return !list->livesList().empty();
    }));
    EXPECT_FALSE(emptyPageShown());
}

TEST_F(VideoTabTest, TheLiveColumnsStripHoldsItsSectionsOnceHoweverOftenItIsShown)
{
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, LiveAndHotViewController::segmentIndexKey);
    auto screen = openTab();
    ASSERT_TRUE(waitFor([&] { return barNames(*screen).size() == 3; }));
    ASSERT_TRUE(driver.tap(driver.findByText(LiveAndHotTableView::liveColumnName)));
    ASSERT_TRUE(waitFor([&] {
        auto list = screen->currentTableView();
        // Being live is checked as well as having rooms, because the current table may still be
        // that of the column shown before the tap.
        return list && list->isLive() && !list->livesList().empty();
    }));
    auto list = screen->currentTableView();
    auto& table = *list->mTableView();
    // The expected titles come from the column's own sub-columns, in their order.
    std::vector<std::string> sections;
    for (long index = 0; index < list->subColumnCount(); ++index)
        sections.push_back(list->currentChannel()->column->objectAtIndex<Column>(static_cast<size_t>(index))->name);
    ASSERT_EQ(sections.size(), 3u);
    // Each reload shows the strip's row again, in the cell it had before.
    for (int shown = 1; shown <= 3; ++shown) {
        table.reloadData();
        // The reload takes effect at layout; only then is the strip's cell there to be fetched.
        window->layoutIfNeeded();
        auto strip = table.cellForRowAtIndexPath(NSIndexPath(0, 0));
        ASSERT_TRUE(strip) << shown;
        std::vector<std::shared_ptr<UICustomButton>> tiles;
        for (const auto& view : strip->contentView()->subviews()) {
            // Hidden tiles are left out, so a reused cell may keep spare ones as long as they
            // don't show.
            if (auto tile = std::dynamic_pointer_cast<UICustomButton>(view); tile && !tile->isHidden())
                tiles.push_back(tile);
        }
        std::sort(tiles.begin(), tiles.end(), [](const auto& left, const auto& right) { return left->tag() < right->tag(); });
        std::vector<std::string> titles;
        for (const auto& tile : tiles)
            titles.push_back(tile->button()->text());
        // Comparing the whole list checks number and order together. If a reload added its tiles
        // to the old ones, the second pass would find 6 titles instead of 3.
        EXPECT_EQ(titles, sections) << shown;
    }
}
