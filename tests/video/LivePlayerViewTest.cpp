#include "tests/games/GameScreenTest.h"

#include "Controller/Video/LivePlayerViewController.h"
#include "Controller/Video/LivePlayingViewController.h"
#include "foundation/Model/LiveDetail.h"
#include "platform/foundation/TestClock.h"
#include "platform/media/MPMusicPlayerController.h"
#include "shell/Config.h"
#include "platform/ui/UISlider.h"
#include "player/TavoPlayer.h"

namespace {

// The player view of a live room on the stand-in's live stream.
class LivePlayerViewTest : public GameScreenTest {
protected:
    // The launch's app properties would switch the pre-roll on whenever
    // their answer came (a held-back stream error waits for it), so they
    // leave the setting alone here: no pre-roll unless a test asks for one.
    void beforeLaunch() override
    {
        addRoute(R"({"name": "test.noProperties", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "body": {"result": []}})");
    }

    void SetUp() override
    {
        GameScreenTest::SetUp();
        Config::setEnableAD(false);
    }

    std::string streamAddress() { return portal().baseURL() + "/media/live/live.m3u8?room=room301"; }

    std::shared_ptr<LivePlayingViewController> openRoom() { return openRoom(streamAddress()); }

    std::shared_ptr<LivePlayingViewController> openRoom(const std::string& address)
    {
        auto room = std::make_shared<LivePlayingViewController>();
        room->setLiveDetail(ModelBase::createWithJson<LiveDetail>(R"({"liveId": 301, "liveTitle": "直播间301", "nickname": "主播301",
            "liveRoomId": "room301", "userImg": "x", "liveUrl": ")" + address + "\"}"));
        push(room);
        layOut();
        return room;
    }

    static std::string failingStreamPath(int status) { return "/media/live/status" + std::to_string(status) + ".m3u8"; }

    // A room whose stream the stand-in answers with `status`.
    std::shared_ptr<LivePlayingViewController> openRoomAnswering(int status)
    {
        std::string path = failingStreamPath(status);
        addRoute(R"({"name": "test.stream)" + std::to_string(status) + R"(", "path": ")" + path + R"(", "status": )" + std::to_string(status) + "}");
        return openRoom(portal().baseURL() + path + "?room=room301");
    }
};

TEST_F(LivePlayerViewTest, AnEndedShowStaysOnItsNoticeAndOtherErrorsReplayLaterEachTime)
{
    for (int status : { 400, 404 }) {
        auto room = openRoomAnswering(status);
        auto& view = *room->livePlayerController();
        ASSERT_TRUE(waitFor([&] { return !view.noticeView()->isHidden(); })) << status;
        EXPECT_EQ(view.noticeLabel()->text(), LivePlayerViewController::kEndedNotice);
        EXPECT_FALSE(view.isReplayPending()) << status;
        navigation().popViewControllerAnimated(false);
        driver.runUntilIdle();
    }

    // Any other error replays later each time. The stand-in keeps refusing
    // this stream, which the player keeps asking for without a report, so
    // neither a real error nor a replay that plays comes between the
    // errors given here.
    auto room = openRoomAnswering(503);
    auto& view = *room->livePlayerController();
    auto& player = *view.player();
    Clock::setCurrent(std::make_shared<TestClock>());
    view.mediaPlayer_error(player, 7500);
    EXPECT_TRUE(view.isReplayPending());
    driver.advance(1.01);
    EXPECT_FALSE(view.isReplayPending());
    EXPECT_TRUE(view.noticeView()->isHidden());
    view.mediaPlayer_error(player, 7500);
    driver.advance(1.01);
    EXPECT_TRUE(view.isReplayPending());
    driver.advance(1.01);
    EXPECT_FALSE(view.isReplayPending());
    EXPECT_EQ(view.replayDelay(), 4);

    // Leaving the page stops the stream and the replay waiting for it.
    view.mediaPlayer_error(player, 7500);
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    EXPECT_FALSE(view.isReplayPending());
    EXPECT_EQ(view.curPlayerState(), LivePlayerViewController::StateStopped);
    Clock::setCurrent(nullptr);
}

TEST_F(LivePlayerViewTest, LeavingStopsAndComingBackPreparesAnew)
{
    auto room = openRoom();
    auto& view = *room->livePlayerController();
    auto other = std::make_shared<UIViewController>();
    push(other);
    EXPECT_EQ(view.curPlayerState(), LivePlayerViewController::StateStopped);
    size_t asked = requestsTo("/media/live/live.m3u8").size();
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    EXPECT_NE(view.curPlayerState(), LivePlayerViewController::StateStopped);
    EXPECT_EQ(view.videoUrl(), streamAddress());
    EXPECT_TRUE(waitFor([&] { return requestsTo("/media/live/live.m3u8").size() > asked; }));
}

TEST_F(LivePlayerViewTest, OnlyVerticalSwipesAtTheSidesSetBrightnessAndVolume)
{
    auto room = openRoom();
    auto& view = *room->livePlayerController();
    // Stopped, the stream sends no buffering that would hold the touches.
    view.stopLive();
    view.setIsLoading(false);
    view.setControlViewHidden(true);
    layOut();
    CGRect area = view.view()->convertRect_toView(view.view()->bounds(), nullptr);
    auto swipeDownAt = [&](CGFloat fraction) {
        CGFloat x = area.origin.x + area.size.width * fraction;
        driver.drag(CGPointMake(x, area.origin.y + 85), CGPointMake(x, area.origin.y + 170));
        layOut();
    };
    auto& music = MPMusicPlayerController::applicationMusicPlayer();
    music.setVolume(1);
    CGFloat brightness = UIScreen::mainScreen().brightness();
    float volume = music.volume();
    swipeDownAt(0.5);
    EXPECT_EQ(UIScreen::mainScreen().brightness(), brightness);
    EXPECT_EQ(music.volume(), volume);
    swipeDownAt(0.1);
    EXPECT_LT(UIScreen::mainScreen().brightness(), brightness);
    EXPECT_LT(view.brightnessSlider()->value(), brightness);
    EXPECT_EQ(music.volume(), volume);
    swipeDownAt(0.9);
    EXPECT_LT(music.volume(), volume);
    EXPECT_LT(view.voiceSlider()->value(), volume);
    music.setVolume(1);
}

TEST_F(LivePlayerViewTest, ThePreRollPlaysOncePerRoom)
{
    Config::setEnableAD(true);
    auto room = openRoom();
    auto& view = *room->livePlayerController();
    ASSERT_TRUE(waitFor([&] { return requestsTo("/ad/main/s").size() == 1; }));
    view.mediaPlayer_onStartAdPlaybackComplete(*view.player(), 0);
    size_t playlists = requestsTo("/media/live/live.m3u8").size();
    view.replayLive();
    ASSERT_TRUE(waitFor([&] { return requestsTo("/media/live/live.m3u8").size() > playlists; }));
    settle();
    EXPECT_EQ(requestsTo("/ad/main/s").size(), 1u);
}

TEST_F(LivePlayerViewTest, TheStandInsStreamKeepsPlayingAcrossTheLoopsStart)
{
    // A loop of three segments starts over every six seconds.
    addRoute(R"({"name": "test.shortLoop", "path": "/media/live/short.m3u8", "livePlaylist": {"segments": 3, "seconds": 2, "window": 3}})");
    auto room = openRoom(portal().baseURL() + "/media/live/short.m3u8?room=room301");
    auto& view = *room->livePlayerController();
    ASSERT_TRUE(waitFor([&] { return view.curPlayerState() == LivePlayerViewController::StatePlaying && view.player()->isPlaying(); }));
    auto fetched = [&] {
        size_t count = 0;
        for (int place = 0; place < 3; ++place)
            count += requestsTo("/media/live/segment-" + std::to_string(place) + ".ts").size();
        return count;
    };
    // The player goes on fetching every new segment, four of them across
    // the loop's start, and the show never ends on the way.
    size_t before = fetched();
    bool noticeShown = false;
    ASSERT_TRUE(RunLoop::main().runUntil([&] {
        noticeShown = noticeShown || !view.noticeView()->isHidden();
        return fetched() >= before + 4 && requestsTo("/media/live/short.m3u8").size() > 3;
    }, 120));
    EXPECT_FALSE(noticeShown);
    EXPECT_TRUE(view.player()->isPlaying());
    EXPECT_EQ(view.curPlayerState(), LivePlayerViewController::StatePlaying);
}

TEST_F(LivePlayerViewTest, AShowThatHasEndedShowsTheNotice)
{
    portal().setFault("media.livePlaylist", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 });
    auto room = openRoom();
    auto& view = *room->livePlayerController();
    ASSERT_TRUE(waitFor([&] { return !view.noticeView()->isHidden(); }));
    EXPECT_EQ(view.noticeLabel()->text(), "直播结束了，下回再来哦！");
    EXPECT_FALSE(view.isReplayPending());
}

// Whether the stream goes away while it plays or while it is paused, the
// show ends.
TEST_F(LivePlayerViewTest, AStreamThatGoesAwayInTheMiddleOfTheShowEndsIt)
{
    for (bool pausedMeanwhile : { false, true }) {
        portal().clearFaults();
        auto room = openRoom();
        auto& view = *room->livePlayerController();
        ASSERT_TRUE(waitFor([&] { return view.curPlayerState() == LivePlayerViewController::StatePlaying && view.player()->isPlaying(); }));
        if (pausedMeanwhile) {
            view.pauseLive();
            settle();
        }
        portal().setFault("media.livePlaylist", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 });
        if (pausedMeanwhile)
            view.startLive();
        ASSERT_TRUE(waitFor([&] { return !view.noticeView()->isHidden(); })) << pausedMeanwhile;
        EXPECT_EQ(view.noticeLabel()->text(), "直播结束了，下回再来哦！");
        EXPECT_FALSE(view.isReplayPending());
        view.exit();
        navigation().popViewControllerAnimated(false);
        settle();
    }
}

} // namespace
