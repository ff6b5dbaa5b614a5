/*
 * Drives the screen with the viewer's watch history and followed anchors by taps, and checks the
 * outcome in the views' data, in the requests the portal received and in the toasts. Logged-out
 * tests that need a history fill the device with storeWatched before openAnchors, while logIn
 * makes the same screen work from the portal's answers. Deleting and unfollowing pass through an
 * alert that answerAlertYes confirms. Loads finish in their own time, so the tests wait for a sign
 * of the answer before they tap or compare.
 */
#include "tests/games/GameScreenTest.h"
#include "tests/video/RecordingPushTags.h"

#include "Controller/Personal/PassportCheck/PassportUser.h"
#include "Controller/Video/GameLiveHistoryViewController.h"
#include "Controller/Video/LiveHistoryCell.h"
#include "Controller/Video/LiveHistoryView.h"
#include "Controller/Video/LiveSubscribeCell.h"
#include "Controller/Video/LiveSubscribeView.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/LiveDetail.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Config.h"
#include "shell/PushTagService.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The viewer's anchors: the watch history and the followed anchors.
class LiveAnchorsTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the user is cleared after it, so a test starts logged out
        // unless it calls logIn.
        GameScreenTest::SetUp();
        PassportUser::clearCurrentUser();
        PushTagService::install(tags);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order, taking the recorder out of the service before the rest of
        // the fixture is torn down.
        PushTagService::install(nullptr);
        PassportUser::clearCurrentUser();
        GameScreenTest::TearDown();
    }

    // The tokens given here come back in requests: inf1 is what the delete test later finds as
    // ppinf=inf1.
    static void logIn()
    {
        PassportUser::setsetUserInfoWithUid_withTokenDictionary_withShowUserInfo("100200",
            Value::dictionary({ { "ppinforvik", "inf1" }, { "ppmdigorvik", "mdig1" }, { "pprdigorvik", "rdig1" } }), nullptr);
    }

    // Puts rooms into the device's watch history, oldest first. The list shows them the other way
    // round: 301, 302, 303 becomes rows 303, 302, 301.
    void storeWatched(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            std::string number = std::to_string(id);
            ModelBase::createWithJson<LiveDetail>(R"({"liveId": )" + number + R"(, "liveRoomId": "room)" + number + R"(", "liveRoomName": "房间)"
                + number + "\"}")->addHistroy();
            // A second passes between rooms, so no two are stored at the same moment and their
            // order stays definite.
            driver.advance(1);
        }
    }

    std::shared_ptr<GameLiveHistoryViewController> openAnchors()
    {
        auto screen = std::make_shared<GameLiveHistoryViewController>();
        push(screen);
        layOut();
        return screen;
    }

    // The cast gives null when the tagged view is of another type, so a test should check the
    // result before it relies on it.
    std::shared_ptr<LiveHistoryView> historyView()
    {
        return std::dynamic_pointer_cast<LiveHistoryView>(driver.findByTag(GameLiveHistoryViewController::kHistoryViewTag));
    }

    // A failed ASSERT leaves only this helper; the test that called it runs on.
    void tapEditButton(GameLiveHistoryViewController& screen)
    {
        auto item = screen.navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(item && item->customView());
        driver.tap(item->customView());
        layOut();
    }

    // Taps a row of section 0. While the history is being edited a tap toggles the row's
    // selection, so tapping the same row again takes it out.
    void tapRow(UITableView& table, long row)
    {
        auto cell = table.cellForRowAtIndexPath(NSIndexPath(0, row));
        ASSERT_TRUE(cell);
        driver.tap(cell);
        layOut();
    }

    // The alert must already be on screen, which is why the tests lay out after the tap that
    // raises it.
    void answerAlertYes()
    {
        auto yes = driver.findByText("是");
        ASSERT_TRUE(yes);
        driver.tap(yes);
        layOut();
    }

    // Returns one query string per request, so the size tells how often an action was asked and
    // the index which request is meant.
    std::vector<std::string> queriesTo(const std::string& action)
    {
        std::vector<std::string> queries;
        for (const auto& request : requestsTo("/live/live/" + action))
            queries.push_back(request.query);
        return queries;
    }

    // Shared with the push tag service from SetUp on, so a test can read here which tags the app
    // deleted.
    std::shared_ptr<RecordingPushTags> tags = std::make_shared<RecordingPushTags>();
};

TEST_F(LiveAnchorsTest, LoggedOutTheHistoryComesFromTheDeviceWithOneLiveStateQuestion)
{
    storeWatched({ 301, 302, 303 });
    openAnchors();
    auto history = historyView();
    ASSERT_TRUE(history);
    // The stand-in says room 301 is live; the list without its pull-down
    // header shows no refreshing mark, so the live mark tells the answer in.
    ASSERT_TRUE(waitFor([&] { return history->dataArray().size() == 3 && history->dataArray()[2]->isLive == 1; }));
    EXPECT_EQ(history->dataArray()[1]->isLive, 0);
    // One question covers all three rooms, their ids joined by encoded commas (%2C) in row order,
    // and it carries no login token.
    ASSERT_EQ(queriesTo("index/liveData.action").size(), 1u);
    EXPECT_EQ(queriesTo("index/liveData.action")[0], "liveRoomIdList=room303%2Croom302%2Croom301");
    EXPECT_THAT(queriesTo("index/liveData.action")[0], Not(HasSubstr("ppinf")));
}

TEST_F(LiveAnchorsTest, SelectingRowsCountsThemAndALoggedOutDeleteRemovesThemFromTheDevice)
{
    storeWatched({ 301, 302, 303, 304 });
    auto screen = openAnchors();
    auto history = historyView();
    // Waits for the refresh to end as well as for the rows, so the taps below meet a settled
    // table.
    ASSERT_TRUE(waitFor([&] { return history->dataArray().size() == 4 && !history->dataTableView()->isRefreshing(); }));
    tapEditButton(*screen);
    EXPECT_FALSE(screen->deleteView()->isHidden());
    EXPECT_EQ(screen->deletaBtn()->titleForState(UIControlStateNormal), "删除");
    // With nothing selected the button shows no count and cannot be tapped.
    EXPECT_FALSE(screen->deletaBtn()->isEnabled());
    auto& table = *history->dataTableView();
    for (long row : { 0, 1, 2 })
        tapRow(table, row);
    EXPECT_EQ(screen->deletaBtn()->titleForState(UIControlStateNormal), "删除(3)");
    EXPECT_TRUE(screen->deletaBtn()->isEnabled());
    // Row 2 is already selected, so this tap drops it and the count falls from 3 to 2.
    tapRow(table, 2);
    EXPECT_EQ(screen->deletaBtn()->titleForState(UIControlStateNormal), "删除(2)");

    driver.tap(screen->deletaBtn());
    layOut();
    ASSERT_TRUE(driver.findByText("是否删除所选的直播记录？"));
    answerAlertYes();
    ASSERT_TRUE(waitFor([&] { return LiveDetail::getLiveHistory().size() == 2; }));
    std::vector<std::string> left;
    // The rows were 304, 303, 302, 301. Deleting rows 0 and 1 leaves 302 and 301.
    for (const auto& room : LiveDetail::getLiveHistory())
        left.push_back(room->liveRoomId);
    EXPECT_THAT(left, ElementsAre("room302", "room301"));
    // A logged-out deletion is a matter for the device alone, so the site must not hear of it.
    EXPECT_TRUE(queriesTo("index/deletePlayLog.action").empty());
}

TEST_F(LiveAnchorsTest, LoggedInDeletesGoToTheLiveSiteAndARefusalToastsItsMessage)
{
    logIn();
    auto screen = openAnchors();
    auto history = historyView();
    // This test stores nothing on the device, so the two rows come from the portal.
    ASSERT_TRUE(waitFor([&] { return history->dataArray().size() == 2 && !history->dataTableView()->isRefreshing(); }));
    EXPECT_EQ(GameLiveHistoryViewController::joinedPlayLogIds({ history->dataArray()[0] }), "p1");
    tapEditButton(*screen);
    tapRow(*history->dataTableView(), 0);
    driver.tap(screen->deletaBtn());
    layOut();
    // Counted before the alert is confirmed, so that the reload can be told from the loads before
    // it.
    size_t fetched = queriesTo("l_playLog.action").size();
    answerAlertYes();
    ASSERT_TRUE(waitFor([&] { return queriesTo("index/deletePlayLog.action").size() == 1; }));
    EXPECT_THAT(queriesTo("index/deletePlayLog.action")[0], HasSubstr("playLogIds=p1&ppinf=inf1"));

    // After the deletion the page loads its history again.
    ASSERT_TRUE(waitFor([&] {
        // The row count alone would prove nothing, because the portal still answers with two
        // entries after the deletion. A further request is the real sign of a reload.
        return queriesTo("l_playLog.action").size() > fetched && history->dataArray().size() == 2 && !history->dataTableView()->isRefreshing();
    }));
    // From here on the portal refuses deletions, and its message has to reach the user as a toast.
    addRoute(R"({"name": "test.refused", "path": "/live/live/index/deletePlayLog.action", "body": {"code": "100001", "msg": "删除失败了"}})");
    driver.tap(screen->clearAllBtn());
    layOut();
    ASSERT_TRUE(driver.findByText("是否要全部清空？"));
    answerAlertYes();
    ASSERT_TRUE(waitFor([&] { return std::find(toasts.begin(), toasts.end(), "删除失败了") != toasts.end(); }));
    // Index 1 is the second deletion. It names both entries, p1 and p2, although no row was tapped
    // since the reload.
    EXPECT_THAT(queriesTo("index/deletePlayLog.action")[1], HasSubstr("playLogIds=p1%2Cp2&"));
}

TEST_F(LiveAnchorsTest, TheFollowPageAsksToLogInAndSendsNothingLoggedOut)
{
    auto screen = openAnchors();
    driver.tap(driver.findByText("关注主播"));
    layOut();
    EXPECT_TRUE(waitFor([&] { return driver.findByText("马上登录，与游戏主播做朋友") != nullptr; }));
    // Gives a late request time to go out; checking for none straight away would show little.
    settle();
    EXPECT_TRUE(queriesTo("sub/queryAll.action").empty());
}

TEST_F(LiveAnchorsTest, UnfollowingFromTheListAsksThenRefetchesAndTellsTheApp)
{
    logIn();
    int told = 0;
    auto observer = NSNotificationCenter::defaultCenter().addObserver(LiveSubscribeView::kCancelNotification, nullptr, [&](const NSNotification&) { ++told; });
    auto screen = openAnchors();
    driver.tap(driver.findByText("关注主播"));
    layOut();
    std::shared_ptr<LiveSubscribeView> followed;
    // The follow view is looked up anew on each try, because it may not be there, or not be
    // filled, when the wait begins.
    ASSERT_TRUE(waitFor([&] {
        followed = std::dynamic_pointer_cast<LiveSubscribeView>(driver.findByTag(GameLiveHistoryViewController::kFollowViewTag));
        return followed && followed->dataArray().size() == 2;
    }));
    tapEditButton(*screen);
    auto cell = std::dynamic_pointer_cast<LiveSubscribeCell>(followed->dataTableView()->cellForRowAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->cancelBtn()->isHidden());
    driver.tap(cell->cancelBtn());
    layOut();
    ASSERT_TRUE(driver.findByText("是否取消对主播301的关注"));
    answerAlertYes();
    // The first queryAll filled the page and the second is the refetch after unfollowing. Waiting
    // for both signs together lets the checks below read finished results.
    ASSERT_TRUE(waitFor([&] { return told == 1 && queriesTo("sub/queryAll.action").size() == 2; }));
    EXPECT_THAT(queriesTo("sub/unsub.action")[0], HasSubstr("subid=master301"));
    EXPECT_THAT(tags->deleted, ElementsAre("master301_9"));
    EXPECT_THAT(toasts, testing::Contains("取消订阅成功"));
}

TEST_F(LiveAnchorsTest, AnAccountChangeEmptiesBothListsForTheNextUser)
{
    logIn();
    auto screen = openAnchors();
    auto history = historyView();
    ASSERT_TRUE(waitFor([&] { return history->dataArray().size() == 2 && !history->dataTableView()->isRefreshing(); }));
    // The notification goes out first and the user is cleared after it, and the old account's rows
    // must be gone before any new load.
    NSNotificationCenter::defaultCenter().postNotification(LiveAccountListView::kLogoutNotification);
    PassportUser::clearCurrentUser();
    layOut();
    EXPECT_TRUE(history->dataArray().empty());
    // The next look loads what the logged-out device holds: nothing.
    history->autoRefreshList();
    // The list is empty already, so only this request shows that the new load was really made.
    ASSERT_TRUE(waitFor([&] { return queriesTo("index/liveData.action").size() == 1; }));
    EXPECT_TRUE(history->dataArray().empty());
}

} // namespace
