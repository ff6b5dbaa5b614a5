/*
 * Checks the video screens through the shared game-screen fixture: which half is chosen and
 * stored, how the column bar reacts to failed and answered requests, and what opening the list
 * reports. A test first stores defaults or adds routes, then pushes a screen, waits on the main
 * run loop until a condition holds, and lays out before reading views. That order matters because
 * the screens read stored state and send requests once they are shown.
 */
#include "tests/games/GameScreenTest.h"

#include "Controller/Video/ClassificationView.h"
#include "Controller/Video/HotViewController.h"
#include "Controller/Video/LiveAndHotViewController.h"
#include "Controller/Video/LiveViewController.h"
#include "Controller/Video/VideoViewController.h"
#include "Model/Video/Column.h"
#include "Protocol/Video/VideoColumnRequest.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/ColumnControl.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITabBarController.h"
#include "shell/Config.h"

namespace {

constexpr const char* columnsPath = "/content/cms/v3/rest/ops/column/info/featuredVideo";

// The video tab's two halves and the video half's column bar on the stand-in.
class VideoTabScreensTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        Config::setEnableAD(false);
    }

    static bool waitUntil(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition, 20); }
};

} // namespace

TEST_F(VideoTabScreensTest, TheChosenHalfComesBackAndTheSwitchStoresTheNewOne)
{
    // Stored before the controller is made, so the choice is already there whenever the controller
    // reads it.
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value("1"), VideoViewController::selectedTabKey);
    // As a tab: the switch shows in the tab bar controller's navigation bar.
    auto tab = std::make_shared<VideoViewController>();
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({ tab });
    push(tabs);
    layOut();
    // The title view is looked up on the tab bar controller's item, not on the tab's own. This
    // assertion stops the test early because the tap below needs the switch on screen.
    ASSERT_EQ(tabs->navigationItem()->titleView(), tab->classificationView());
    EXPECT_EQ(tab->tabSelectedIndex(), 1);
    EXPECT_EQ(tab->liveViewController()->view()->superview(), tab->view().get());

    ASSERT_TRUE(driver.tap(driver.findByText("视频")));
    layOut();
    EXPECT_EQ(tab->tabSelectedIndex(), 0);
    EXPECT_EQ(tab->hotViewController()->view()->superview(), tab->view().get());
    // Having no superview shows that the halves are swapped, not stacked on each other.
    EXPECT_EQ(tab->liveViewController()->view()->superview(), nullptr);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(VideoViewController::selectedTabKey), "0");
}

TEST_F(VideoTabScreensTest, WithoutColumnsOnePageShowsAndTheBarStaysHidden)
{
    // The route goes in before the push, so the screen's first request for columns already gets
    // the 500.
    addRoute(std::string(R"({"name": "down", "method": "*", "path": ")") + columnsPath + R"(", "status": 500, "body": "busy"})");
    auto hot = std::make_shared<HotViewController>();
    push(hot);
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(columnsPath).empty(); }));
    layOut();
    EXPECT_TRUE(hot->subscribedColumnArray().empty());
    // With no columns the pager still counts one, so a page is left to show.
    EXPECT_EQ(hot->numberOfColumns(*hot->horizontalTableView()), 1);
    EXPECT_TRUE(hot->columnControl()->isHidden());
}

TEST_F(VideoTabScreensTest, TheAnsweredColumnsFillTheBarAndAreKeptAsTheUsersColumns)
{
    auto hot = std::make_shared<HotViewController>();
    push(hot);
    ASSERT_TRUE(waitUntil([&] { return !hot->subscribedColumnArray().empty(); }));
    layOut();
    EXPECT_FALSE(hot->columnControl()->isHidden());
    EXPECT_EQ(hot->numberOfColumns(*hot->horizontalTableView()), static_cast<long>(hot->subscribedColumnArray().size()));
    // A newly made request object knows nothing of this screen, so equal sizes show that the
    // columns were stored.
    EXPECT_EQ(VideoColumnRequest().loadSubscribedColumns().size(), hot->subscribedColumnArray().size());
}

// Opening the video list: the columns' and then the live sections' answer
// each lay the bar out, and the first column's selection is reported once.
TEST_F(VideoTabScreensTest, OpeningTheVideoListReportsItsFirstColumnOnce)
{
    constexpr const char* sectionsPath = "/content/cms/v3/rest/ops/live/column";
    // Holding the sections' reply keeps the two answers apart: the bar is first laid out from the
    // columns alone, and again after the release below.
    addRoute(std::string(R"({"name": "test.heldSections", "method": "*", "path": ")") + sectionsPath
        + R"(", "bodyFile": "bodies/content/live-columns.json", "fault": {"kind": "hold"}})");
    auto list = std::make_shared<LiveAndHotViewController>();
    push(list);
    ASSERT_TRUE(waitUntil([&] {
        driver.runUntilIdle();
        return list->columnControl()->selectIndex() == 0 && !requestsTo(sectionsPath).empty();
    }));
    portal().releaseHeldReply();
    ASSERT_TRUE(waitUntil([&] {
        driver.runUntilIdle();
        return !list->isAskingForColumns();
    }));
    std::string tap = "3级tab-头条视频_手游_" + list->subscribedColumnArray().front()->name;
    auto events = reportedEvents();
    // Exactly one is expected; reporting on both layouts would count 2.
    EXPECT_EQ(std::count(events.begin(), events.end(), Value::dictionary({ { "event", tap } })), 1) << tap;
}
