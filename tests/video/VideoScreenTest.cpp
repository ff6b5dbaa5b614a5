#include "tests/shell/ShellRequestTest.h"

#include "Controller/Video/NewsVideoViewController.h"
#include "Controller/Video/VideoDetailInfoView.h"
#include "Controller/Video/VideoFeature.h"
#include "Controller/Video/VideoPlayerController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Controller/Video/VideoCell.h"
#include "Controller/Video/VideoRelativeAndCommentViewController.h"
#include "Controller/Video/VideoRelativeViewController.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoInfo.h"
#include "UIHelper/LampText.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/MPMusicPlayerController.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "player/TavoPlayer.h"
#include "shell/Config.h"
#include "shell/RouteScreenRegistry.h"

// The video screen against the stand-in, playing its media with the real
// player. Time stands still on a test clock (the controls' auto-hide, the
// next-video wait) while the player runs in real time.
class VideoScreenTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        Clock::setCurrent(clock);
        ShellRequestTest::SetUp();
        UIScreen::mainScreen().reset();
        AVAudioSession::sharedInstance().reset();
        Config::setEnableAD(false);
        registerVideoFeature();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
        window->setRootViewController(navigation);
        RunLoop::main().runUntilIdle();
    }

    void TearDown() override
    {
        if (navigation)
            navigation->popToRootViewControllerAnimated(false);
        UIWindow::hideAllWindows();
        navigation.reset();
        window.reset();
        RouteScreenRegistry::shared().clear();
        Config::setVideoHistoryClearer({});
        AVAudioSession::sharedInstance().reset();
        UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
        UIScreen::mainScreen().reset();
        RunLoop::main().runUntilIdle();
        ShellRequestTest::TearDown();
    }

    // A list row of the 6-second clip in two definitions; `highDefinition`
    // may name another playlist for the "2" (高清) one.
    std::shared_ptr<Video> listVideo(int32_t id, const std::string& highDefinition = "/media/video/clip-2.m3u8")
    {
        return ModelBase::createWithJson<Video>(R"({"id": )" + std::to_string(id) + R"(, "title": "视频)" + std::to_string(id)
            + R"(", "uri": "/ops/video/", "m3u8Info": [{"url": ")" + url("/media/video/clip-1.m3u8") + R"(", "quality": "1"}, {"url": ")"
            + url(highDefinition) + R"(", "quality": "2"}]})");
    }

    std::shared_ptr<VideoPlayerViewController> open(const std::shared_ptr<Video>& video)
    {
        auto screen = std::make_shared<VideoPlayerViewController>();
        screen->playVideo_channel_playerType_entranceType(video, nullptr, 0, 0);
        navigation->pushViewController_animated(screen, false);
        RunLoop::main().runUntilIdle();
        return screen;
    }

    // Real playback: the loop runs without moving the test clock.
    static bool waitFor(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition, 30); }

    // The list ad's answer (none: ads are off) comes a second after the
    // related videos; once they are in, the test clock moves in small steps
    // (not before: the controls would hide meanwhile on a busy machine).
    bool waitForRelatedRows(VideoPlayerViewController& screen, long rows)
    {
        return waitFor([&] {
            auto pane = screen.commentViewController();
            if (pane && pane->relativeViewController()->relativeVideoArray().size() == static_cast<size_t>(rows))
                return true;
            if (!screen.isRelativeVideoLoading())
                clock->advance(0.05);
            return false;
        });
    }

    static bool isPlaying(VideoPlayerController& control) { return control.curPlayerState() == VideoPlayerController::Playing; }

    // Video 1001 has two related videos, 2001 and 2002.
    static constexpr const char* relatedPath = "/content/cms/v3/rest/tools/relatedVideo/1001";
    void answerRelatedOf1001()
    {
        addRoute(R"({"name": "related1001", "path": ")" + std::string(relatedPath) + R"(", "body": {"result": [
        {"id": 2001, "title": "视频2001", "uri": "/ops/video/", "m3u8Info": [{"url": "{{portal}}/media/video/clip-1.m3u8", "quality": "1"}]},
        {"id": 2002, "title": "视频2002", "uri": "/ops/video/", "m3u8Info": [{"url": "{{portal}}/media/video/clip-2.m3u8", "quality": "2"}]}]}})");
    }

    // Video 1001 opened from a list row, once its detail and its related
    // videos are in.
    void openWithItsDetailAndRelatedVideos(std::shared_ptr<VideoPlayerViewController>& screen)
    {
        answerRelatedOf1001();
        auto opener = listVideo(1001);
        screen = open(opener);
        ASSERT_TRUE(waitFor([&] { return screen->video() != opener; }));
        ASSERT_TRUE(waitForRelatedRows(*screen, 2));
        settle();
    }

    // Until the related videos of 1001 were asked for more than `asked`
    // times and `also` holds; the test clock moves meanwhile.
    bool waitForRelatedAskedAgain(size_t asked, const std::function<bool()>& also = [] { return true; })
    {
        return waitFor([&] {
            if (requestsTo(relatedPath).size() > asked && also())
                return true;
            clock->advance(0.05);
            return false;
        });
    }

    // The finger pulls the pane down from its first row and lets go.
    void pullThePane(VideoPlayerViewController& screen)
    {
        auto table = screen.commentViewController()->commentTableView();
        window->layoutIfNeeded();
        CGRect shown = table->convertRect_toView(table->bounds(), window.get());
        CGPoint from { CGRectGetMidX(shown), CGRectGetMinY(shown) + 10 };
        driver.drag(from, { from.x, from.y + 200 }, 20, 0.6, window.get());
    }

    std::shared_ptr<VideoCell> relatedCellOf(int64_t videoID)
    {
        window->layoutIfNeeded();
        for (const auto& cell : driver.findAll<VideoCell>()) {
            const auto* shown = std::any_cast<std::shared_ptr<Video>>(&cell->cellData());
            if (shown && *shown && (*shown)->videoID == videoID)
                return cell;
        }
        return nullptr;
    }

    CGPoint inWindow(UIView& view, CGPoint point) { return view.convertPoint_toView(point, window.get()); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;
    UITestDriver driver;
};

TEST_F(VideoScreenTest, ATappedVideoPlaysFromItsHistoryPositionAndStoresWhereItStopped)
{
    // The minute-long video: the waits below must not outlast its playing,
    // however busy the machine.
    auto video = listVideo(1001, "/media/video/long.m3u8");
    video->addHistoryWithColumn_playedTime(nullptr, 3);
    auto screen = open(video);
    auto control = screen->videoPlayerControl();
    ASSERT_TRUE(control);
    ASSERT_TRUE(waitFor([&] { return isPlaying(*control); }));
    // The high definition plays, from the stored position on.
    EXPECT_EQ(control->curVideoInfo()->quality(), "2");
    EXPECT_DOUBLE_EQ(control->currentPlaybackTime(), 3);
    EXPECT_NEAR(control->duration(), 60, 0.5);
    ASSERT_TRUE(waitFor([&] { return control->mediaPlayer()->getCurrentPosition() > 3000; }));
    // The picture is drawn in the player area.
    CGRect area = screen->playerView()->convertRect_toView(screen->playerView()->bounds(), window.get());
    ASSERT_TRUE(waitFor([&] {
        CGPixel pixel = driver.render().pixelAt(static_cast<int>(CGRectGetMidX(area) * 2), static_cast<int>((area.origin.y + 60) * 2));
        return pixel.red + pixel.green + pixel.blue > 60;
    }));
    // The detail and the related videos arrive.
    ASSERT_TRUE(waitForRelatedRows(*screen, 6));

    // Leaving stops the video and keeps its position and the history row.
    navigation->popViewControllerAnimated(false);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(control->curPlayerState(), VideoPlayerController::Paused);
    control->stopVideo();
    EXPECT_GT(listVideo(1001)->lastPlayDuration(), 3);
    EXPECT_TRUE(listVideo(1001)->isInHistory());
}

TEST_F(VideoScreenTest, TheNextRelatedVideoPlaysTenSecondsAfterTheEndUnlessReplayed)
{
    addRoute(R"({"name": "related1001", "path": "/content/cms/v3/rest/tools/relatedVideo/1001", "body": {"result": [
        {"id": 1001, "title": "视频1001", "uri": "/ops/video/", "m3u8Info": [{"url": "{{portal}}/media/video/clip-2.m3u8", "quality": "2"}]},
        {"id": 2001, "title": "视频2001", "uri": "/ops/video/", "m3u8Info": [{"url": "{{portal}}/media/video/clip-1.m3u8", "quality": "1"}]}]}})");
    auto screen = open(listVideo(1001));
    auto control = screen->videoPlayerControl();
    ASSERT_TRUE(waitForRelatedRows(*screen, 2));
    // Playing, a tap on the picture puts the controls away.
    ASSERT_TRUE(waitFor([&] { return (isPlaying(*control) && !control->isLoading()) || control->isFinish(); }));
    CGRect area = control->touchRect();
    if (!control->controlViewHidden() && !control->isFinish())
        driver.tapAt(inWindow(*control->view(), CGPointMake(CGRectGetMidX(area), CGRectGetMidY(area))));
    EXPECT_TRUE(control->controlViewHidden() || control->isFinish());
    ASSERT_TRUE(waitFor([&] { return control->isFinish(); }));
    EXPECT_EQ(control->curPlayerState(), VideoPlayerController::Finished);
    EXPECT_TRUE(screen->isNextVideoScheduled());
    // The ended player has no picture: its controls show, with the play button.
    EXPECT_FALSE(control->portraitControlView()->isHidden());
    EXPECT_FALSE(control->portraitPlayButton()->isHidden());

    // Play again before the ten seconds are over: no next video.
    ASSERT_TRUE(driver.tap(control->portraitPlayButton()));
    EXPECT_FALSE(screen->isNextVideoScheduled());
    clock->advance(11);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->video()->videoID, 1001);

    // This time the end is left alone: the next video comes after ten seconds.
    ASSERT_TRUE(waitFor([&] { return control->isFinish(); }));
    clock->advance(9.9);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->video()->videoID, 1001);
    clock->advance(0.2);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->video()->videoID, 2001);
    ASSERT_TRUE(waitFor([&] { return isPlaying(*control); }));
    EXPECT_EQ(control->curVideoInfo()->quality(), "1");
}

TEST_F(VideoScreenTest, ARelatedVideoTappedAfterTheListWasShownAgainPlays)
{
    answerRelatedOf1001();
    auto screen = open(listVideo(1001));
    ASSERT_TRUE(waitForRelatedRows(*screen, 2));
    // Each answer shows the rows again, in cells their row had before.
    auto grid = screen->commentViewController()->relativeViewController();
    grid->reloadData();
    grid->reloadData();
    auto second = relatedCellOf(2002);
    ASSERT_TRUE(second);
    ASSERT_TRUE(driver.tap(second));
    clock->advance(0.6);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->video()->videoID, 2002);
}

// Every refresh of the pane asks for the related videos again, a pull of
// the pane by a finger as well; and a finger held on one of them while the
// list is shown again with the same videos still opens it.
TEST_F(VideoScreenTest, EachPullOfThePaneAsksItsRelatedVideosAgainAndATapHeldAcrossTheirShowingPlays)
{
    std::shared_ptr<VideoPlayerViewController> screen;
    ASSERT_NO_FATAL_FAILURE(openWithItsDetailAndRelatedVideos(screen));
    size_t asked = requestsTo(relatedPath).size();
    ASSERT_GE(asked, 1u);

    pullThePane(*screen);
    ASSERT_TRUE(waitForRelatedAskedAgain(asked, [&] { return !screen->isRelativeVideoLoading(); }));
    ASSERT_TRUE(waitForRelatedRows(*screen, 2));

    auto pane = screen->commentViewController();
    auto grid = pane->relativeViewController();
    auto second = relatedCellOf(2002);
    ASSERT_TRUE(second);
    CGPoint point = second->convertPoint_toView(CGPointMake(CGRectGetMidX(second->bounds()), 40), nullptr);
    driver.drag(point, point, 1, 0.05, nullptr, [&] {
        grid->setRelativeVideoArray_currentVideo(grid->relativeVideoArray(), screen->video());
        pane->reloadTableView();
        RunLoop::main().runUntilIdle();
    });
    clock->advance(0.6);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->video()->videoID, 2002);
}

// While the pane asks for the related videos of the video playing again,
// the ones shown stay under the finger, and a tap on one plays it.
TEST_F(VideoScreenTest, ARelatedVideoTappedWhileThePaneAsksForThemAgainPlays)
{
    std::shared_ptr<VideoPlayerViewController> screen;
    ASSERT_NO_FATAL_FAILURE(openWithItsDetailAndRelatedVideos(screen));
    size_t asked = requestsTo(relatedPath).size();

    portal().setFault("related1001", PortalFault { .kind = PortalFault::Kind::Hold });
    pullThePane(*screen);
    ASSERT_TRUE(waitForRelatedAskedAgain(asked));
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(screen->isRelativeVideoLoading());
    auto second = relatedCellOf(2002);
    ASSERT_TRUE(second) << "the related videos went away while asked again";
    ASSERT_TRUE(driver.tap(second));
    clock->advance(0.6);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->video()->videoID, 2002);
    portal().releaseHeldReply();
}

TEST_F(VideoScreenTest, NetworkLossAndUnpluggedHeadphonesPauseByState)
{
    auto screen = open(listVideo(1001));
    auto control = screen->videoPlayerControl();
    ASSERT_TRUE(waitFor([&] { return isPlaying(*control); }));

    AVAudioSession::sharedInstance().setCurrentRoute({ { { AVAudioSessionPort::Headphones, "Headphones" } } },
        AVAudioSessionRouteChangeReason::NewDeviceAvailable);
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(isPlaying(*control));
    AVAudioSession::sharedInstance().setCurrentRoute(AVAudioSession::speakerRoute(), AVAudioSessionRouteChangeReason::OldDeviceUnavailable);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(control->curPlayerState(), VideoPlayerController::Paused);
    // Plugging them in again does not start it.
    AVAudioSession::sharedInstance().setCurrentRoute({ { { AVAudioSessionPort::BluetoothA2DP, "Car" } } },
        AVAudioSessionRouteChangeReason::NewDeviceAvailable);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(control->curPlayerState(), VideoPlayerController::Paused);

    control->resumeVideo();
    ASSERT_TRUE(isPlaying(*control));
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    screen->refreshAfterNetworkNotReachable();
    EXPECT_EQ(control->curPlayerState(), VideoPlayerController::Paused);
    // Paused stays paused; a play press offline only tells why.
    screen->refreshAfterNetworkNotReachable();
    EXPECT_EQ(control->curPlayerState(), VideoPlayerController::Paused);
    ASSERT_TRUE(driver.tap(control->portraitPlayButton()));
    EXPECT_EQ(control->curPlayerState(), VideoPlayerController::Paused);
}

TEST_F(VideoScreenTest, TheControlSurfaceSeeksOnLiftKeepsLevelsInRangeAndHidesOnlyWhilePlaying)
{
    auto screen = open(listVideo(1001));
    auto control = screen->videoPlayerControl();
    // Touches wait while the picture loads: the short clip has been read
    // whole by the time half of it has played.
    ASSERT_TRUE(waitFor([&] { return isPlaying(*control) && control->mediaPlayer()->getCurrentPosition() > 3000 && !control->isLoading(); }));
    CGRect area = control->touchRect();
    UIView& surface = *control->view();

    // Playing, the controls hide five seconds after they were last shown;
    // a tap inside the touch area shows them again.
    control->setControlViewHidden(false);
    driver.advance(4.9);
    EXPECT_FALSE(control->controlViewHidden());
    driver.advance(0.2);
    EXPECT_TRUE(control->controlViewHidden());
    driver.tapAt(inWindow(surface, CGPointMake(CGRectGetMidX(area), CGRectGetMidY(area))));
    EXPECT_FALSE(control->controlViewHidden());
    // Paused, they stay.
    control->pauseVideo();
    driver.advance(6);
    EXPECT_FALSE(control->controlViewHidden());

    // A drag over a sixtieth of the width moves three seconds, and the
    // player seeks when the finger lifts (while paused: on resume).
    double before = control->currentPlaybackTime();
    CGPoint from = inWindow(surface, CGPointMake(area.origin.x + area.size.width / 2, CGRectGetMidY(area)));
    driver.drag(from, CGPointMake(from.x + area.size.width / 60, from.y), 4, 0.1);
    EXPECT_NEAR(control->currentPlaybackTime(), std::min(before + 3, control->duration()), 0.01);

    // Brightness on the left, volume on the right, held within 0 ... 1.
    UIScreen::mainScreen().setBrightness(0.5);
    MPMusicPlayerController::applicationMusicPlayer().setVolume(0.5);
    // (Away from the screen's edge, where a swipe goes back.)
    CGPoint left = inWindow(surface, CGPointMake(area.origin.x + 40, CGRectGetMaxY(area) - 2));
    for (int round = 0; round < 2; ++round)
        driver.drag(left, CGPointMake(left.x, left.y - area.size.height + 4), 6, 0.1);
    EXPECT_DOUBLE_EQ(UIScreen::mainScreen().brightness(), 1);
    EXPECT_LE(control->brightnessSlider()->value(), 1);
    CGPoint right = inWindow(surface, CGPointMake(CGRectGetMaxX(area) - 10, area.origin.y + 2));
    for (int round = 0; round < 2; ++round)
        driver.drag(right, CGPointMake(right.x, right.y + area.size.height - 4), 6, 0.1);
    EXPECT_FLOAT_EQ(MPMusicPlayerController::applicationMusicPlayer().volume(), 0);
    EXPECT_GE(control->voiceSlider()->value(), 0);
    MPMusicPlayerController::applicationMusicPlayer().setVolume(1);
}

TEST_F(VideoScreenTest, TheInfoButtonOpensTheDetailPanelAndTitlesRunAsMarquees)
{
    auto video = listVideo(1002);
    video->title = "一个很长很长的视频标题，长到标题栏放不下它，所以它要像走马灯一样跑起来才能让人读完";
    video->addTime = "2026-12-01 10:00";
    video->content = "视频简介";
    auto screen = open(video);
    auto control = screen->videoPlayerControl();
    control->setControlViewHidden(false);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(control->portraintTitleLampLabel()->text(), video->title);
    EXPECT_TRUE(control->portraintTitleLampLabel()->willAnimationForText(video->title));

    ASSERT_TRUE(driver.tap(control->infoButton()));
    auto panel = control->detailView();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(control->isContentDetailShow());
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->titleLabel()->text(), video->title);
    EXPECT_EQ(panel->authorLabel()->text(), "2026-12-01 10:00");
    EXPECT_EQ(panel->infoLabel()->text(), "视频简介");
    // The long title takes the lines it needs, the date and the description
    // under it, and scrolls with them.
    driver.render();
    auto title = panel->titleLabel();
    EXPECT_GE(title->bounds().size.height, title->sizeThatFits(CGSizeMake(title->bounds().size.width, 0)).height);
    EXPECT_GE(panel->authorLabel()->frame().origin.y, CGRectGetMaxY(title->frame()));
    EXPECT_GE(panel->infoLabel()->frame().origin.y, CGRectGetMaxY(panel->authorLabel()->frame()));
    EXPECT_GE(panel->scrollView()->contentSize().height, CGRectGetMaxY(panel->authorLabel()->frame()));
    CGRect bounds = control->view()->bounds();
    EXPECT_EQ(panel->center(), CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)));

    ASSERT_TRUE(driver.tap(panel->closeButton()));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(control->isContentDetailShow());
}

TEST_F(VideoScreenTest, OpenedByIdTheDetailBringsTheVideoAndAFailureOffersARetry)
{
    auto screen = std::dynamic_pointer_cast<VideoPlayerViewController>(
        RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::VideoPlayerViewController, .contentId = 1001, .sourceType = 9 }));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->playerType(), 1);
    EXPECT_EQ(screen->supportedInterfaceOrientations(), static_cast<unsigned long>(UIInterfaceOrientationMaskLandscape));
    navigation->pushViewController_animated(screen, false);
    ASSERT_TRUE(waitFor([&] { return screen->video() != nullptr; }));
    EXPECT_EQ(screen->video()->title, "视频1001");
    EXPECT_EQ(screen->playerType(), 0);
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/ops/video/1001").size() == 1);

    addRoute(R"({"name": "novideo", "method": "POST", "path": "/content/cms/v3/rest/ops/video/77", "body": {"result": null}})");
    auto missing = std::make_shared<VideoPlayerViewController>();
    missing->playVideoWithVideoID_sourceType(77, 8);
    navigation->pushViewController_animated(missing, false);
    ASSERT_TRUE(waitFor([&] { return missing->loadingView() != nullptr; }));
    EXPECT_FALSE(missing->video());
    EXPECT_FALSE(missing->videoPlayerControl());
    EXPECT_TRUE(driver.findByText(VideoPlayerViewController::retryText));
}

TEST_F(VideoScreenTest, WithThePortalDownAVideoSaysItFailedKeepsItsPlayButtonAndPlaysOnceThePortalIsBack)
{
    // Ads on: the pre-roll that hid the controls fails along with the video.
    Config::setEnableAD(true);
    int port = portal().port();
    portal().stop();
    auto screen = open(listVideo(1001));
    auto control = screen->videoPlayerControl();
    ASSERT_TRUE(control);
    ASSERT_TRUE(waitFor([&] { return control->curPlayerState() == VideoPlayerController::Failed; }));
    EXPECT_FALSE(control->loadingActivityIndicatorView()->isAnimating());
    EXPECT_FALSE(control->failureLabel()->isHidden());
    EXPECT_EQ(control->failureLabel()->text(), VideoPlayerController::errorToast);
    EXPECT_FALSE(control->portraitControlView()->isHidden());

    ASSERT_EQ(portal().start(port), port);
    ASSERT_TRUE(driver.tap(control->portraitPlayButton()));
    EXPECT_TRUE(control->failureLabel()->isHidden());
    EXPECT_TRUE(control->loadingActivityIndicatorView()->isAnimating());
    ASSERT_TRUE(waitFor([&] { return isPlaying(*control); }));
    EXPECT_TRUE(control->failureLabel()->isHidden());
}

TEST_F(VideoScreenTest, AnArticleVideoPlaysInLandscapeChangesDefinitionByItsAddressAndClosesAtTheEnd)
{
    auto page = std::make_shared<NewsVideoViewController>();
    page->setVedioID("1234");
    page->playVideoWithUrl_Title_AndDefinitions(url("/media/video/clip-1.m3u8"), "文章的视频", "1,2,4");
    navigation->pushViewController_animated(page, false);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(UIApplication::sharedApplication().statusBarOrientation(), UIInterfaceOrientation::LandscapeRight);
    auto control = page->playerControl();
    ASSERT_TRUE(waitFor([&] { return isPlaying(*control) && control->mediaPlayer()->getCurrentPosition() > 1000; }));
    EXPECT_EQ(control->curVideoInfo()->url, url("/media/video/clip-1.m3u8"));

    // The menu lists the three definitions; 超清 is the same address in 4.
    control->setControlViewHidden(false);
    ASSERT_TRUE(driver.tap(control->definitionButton()));
    ASSERT_TRUE(driver.findByText("标清") && driver.findByText("高清"));
    ASSERT_TRUE(driver.tap(driver.findByText("超清")));
    EXPECT_EQ(control->curVideoInfo()->url, url("/media/video/clip-4.m3u8"));
    ASSERT_TRUE(waitFor([&] { return isPlaying(*control); }));
    EXPECT_GE(control->currentPlaybackTime(), 1);
    EXPECT_FALSE(listVideo(1234)->isInHistory());

    // The end closes the page.
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() != page.get(); }));
    EXPECT_FALSE(control->isPlaying());
}

TEST_F(VideoScreenTest, LeavingTheScreenFreesItAndItsPlayer)
{
    std::weak_ptr<VideoPlayerViewController> screen;
    std::weak_ptr<VideoPlayerController> control;
    {
        auto shown = open(listVideo(1001));
        screen = shown;
        control = shown->videoPlayerControl();
        ASSERT_TRUE(waitFor([&] { return isPlaying(*shown->videoPlayerControl()); }));
        ASSERT_TRUE(waitForRelatedRows(*shown, 6));
    }
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(waitFor([&] { return screen.expired() && control.expired(); }));
}
