/*
 * Shows start ads, pause ads and the start logo on a real view tree and checks their events,
 * countdown, layout and taps. Media is opened and played by the run loop, so tests wait there for
 * events in the recorder; the countdown follows the test clock, which moves only through tick().
 * The usual order is to show an ad, wait until it starts to play, and then tick. Trouble in the
 * player is staged by posting its events straight to the start ad controller. Clock, audio output,
 * screen and orientation are process-wide, so the fixture puts them back after each test.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "player/PlayerEvents.h"
#include "player/TavoPauseAdViewController.h"
#include "player/TavoStartAdViewController.h"
#include "player/TavoStartLogoViewController.h"
#include "tests/player/EventRecorder.h"
#include "tests/player/MediaServer.h"
#include "tests/support/TestPrograms.h"

#include <gtest/gtest.h>

namespace {

using Event = EventRecorder::Event;

// Some tests pass a name such as "missing.png" on purpose, to get an ad that cannot be opened.
URL mediaFileURL(const std::string& name)
{
    return URL::fileURLWithPath(TestPrograms::playerMedia(name));
}

// The ad views over a 568 x 320-point carrier (1136 x 640 pixels, the
// reference screen) in a shown window, with a test clock for the countdown.
class TavoAdViewsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before an ad is created, so that its player does not need a sound device.
        AudioOutput::setFactory([] { return std::make_unique<NullAudioOutput>(); });
        Clock::setCurrent(m_clock);
        // A screen as large as the carrier, so that every control can be tapped.
        UIScreen::mainScreen().setBounds(m_carrier->bounds());
        m_window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        m_window->addSubview(m_carrier);
        m_window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        // The controllers are shut down first and the loop is drained after that, so whatever they
        // still had queued runs while the window and the test clock are in place.
        if (m_startAd)
            m_startAd->uninit();
        if (m_pauseAd)
            m_pauseAd->uninit();
        RunLoop::main().runUntilIdle();
        // One test turns the application to landscape, and the next one counts on starting in
        // portrait.
        UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
        m_window->setHidden(true);
        UIScreen::mainScreen().reset();
        Clock::setCurrent(nullptr);
        AudioOutput::setFactory(nullptr);
    }

    void showStartAd(const URL& url, int duration, bool isVideo, bool zoomVisible = true)
    {
        // The controller is given the recorder that m_events holds at this moment, so a test that
        // wants a new recorder has to set it before this call.
        m_startAd = TavoStartAdViewController::create(url, m_carrier, duration, isVideo, zoomVisible, m_events);
        m_carrier->addSubview(m_startAd->view());
    }

    bool runUntilEvent(int code, int count = 1)
    {
        // The count covers everything since the recorder was made. A start ad already buffers once
        // while it loads, so a later stall is awaited with a count of 2.
        return RunLoop::main().runUntil([&] { return m_events->count(code) >= count; }, 30);
    }

    // One second of the countdown.
    void tick()
    {
        m_clock->advance(1);
        // Moving the clock only makes the countdown's timer due; the loop has to run for it to
        // fire.
        RunLoop::main().runUntilIdle();
    }

    // The ad's deadline: `seconds` ticks pass without it failing, the next
    // one ends it as failed, once, and the countdown never completed it.
    void expectEndsAsFailedAfter(int seconds)
    {
        for (int second = 0; second < seconds; ++second)
            tick();
        // With 7 as the argument, seven ticks must pass quietly and the eighth must bring the
        // failure.
        EXPECT_EQ(m_events->count(START_AD_FAILED), 0);
        tick();
        EXPECT_EQ(m_events->count(START_AD_FAILED), 1);
        EXPECT_EQ(m_events->count(START_AD_PLAYBACK_COMPLETE), 0);
        // One further tick shows that the deadline does not fire again.
        tick();
        EXPECT_EQ(m_events->count(START_AD_FAILED), 1);
    }

    std::vector<int> codes() const
    {
        // Drops the two arguments of the events, so that tests can compare plain sequences of
        // codes.
        std::vector<int> codes;
        for (const Event& event : m_events->events())
            codes.push_back(event.code);
        return codes;
    }

    std::shared_ptr<TestClock> m_clock = std::make_shared<TestClock>();
    std::shared_ptr<UIWindow> m_window;
    // The expected frames further down are worked out from this size, so a change here means
    // working them out again.
    std::shared_ptr<UIView> m_carrier = std::make_shared<UIView>(CGRect { { 0, 0 }, { 568, 320 } });
    std::shared_ptr<EventRecorder> m_events = std::make_shared<EventRecorder>();
    std::shared_ptr<TavoStartAdViewController> m_startAd;
    std::shared_ptr<TavoPauseAdViewController> m_pauseAd;
    UITestDriver m_driver;
};

TEST_F(TavoAdViewsTest, AVideoAdCountsDownFromItsOwnLengthWhenThatIsShorter)
{
    showStartAd(mediaFileURL("clip.mp4"), 15, true);
    ASSERT_TRUE(runUntilEvent(START_AD_START_TO_PLAY));
    std::vector<int> started = codes();
    // Without two entries, stepping back two from the end below would leave the vector.
    ASSERT_GE(started.size(), 2u);
    EXPECT_EQ(std::vector<int>(started.end() - 2, started.end()), (std::vector<int> { START_AD_BUFFERING_END, START_AD_START_TO_PLAY }));
    // The ad was announced with 15 seconds but the file lasts two, and the smaller number wins.
    EXPECT_EQ(m_startAd->remainingTime(), 2);
    EXPECT_EQ(m_startAd->timeView()->text(), "2秒");
    tick();
    EXPECT_EQ(m_startAd->timeView()->text(), "1秒");
    // Two ticks are more than the one second left needs, so a completion posted twice would show
    // in the count.
    tick();
    tick();
    EXPECT_EQ(m_events->count(START_AD_PLAYBACK_COMPLETE), 1);
}

TEST_F(TavoAdViewsTest, APausedOrBufferingAdHoldsItsCountdown)
{
    // A picture has no length of its own, so the 4 seconds passed in are what is counted.
    showStartAd(mediaFileURL("cover.png"), 4, false);
    ASSERT_TRUE(runUntilEvent(START_AD_START_TO_PLAY));
    EXPECT_EQ(m_startAd->remainingTime(), 4);
    m_startAd->pause();
    tick();
    tick();
    EXPECT_EQ(m_startAd->remainingTime(), 4);
    m_startAd->start();
    tick();
    EXPECT_EQ(m_startAd->remainingTime(), 3);

    // The ad player's buffering, as it reports it.
    m_startAd->postEvent_arg1_arg2(MEDIA_BUFFERING, 0, 0);
    ASSERT_TRUE(runUntilEvent(START_AD_BUFFERING_START, 2));
    tick();
    tick();
    tick();
    // Three ticks would have used up the 3 seconds left, so an unheld countdown would have ended
    // the ad here.
    EXPECT_EQ(m_startAd->remainingTime(), 3);
    m_startAd->postEvent_arg1_arg2(MEDIA_BUFFERING, 100, 100);
    ASSERT_TRUE(runUntilEvent(START_AD_BUFFERING_END, 2));
    tick();
    tick();
    tick();
    EXPECT_EQ(m_events->count(START_AD_PLAYBACK_COMPLETE), 1);
    // Neither going on after the pause nor the end of the stall announces the start a second time.
    EXPECT_EQ(m_events->count(START_AD_START_TO_PLAY), 1);
}

TEST_F(TavoAdViewsTest, AVideoThatFailsWithTimeLeftPlaysOnWhereItStopped)
{
    showStartAd(mediaFileURL("clip.mp4"), 15, true);
    ASSERT_TRUE(runUntilEvent(START_AD_START_TO_PLAY));
    tick();
    ASSERT_EQ(m_startAd->remainingTime(), 1);
    // Marks where the events of the error begin, so that those from loading do not get in the way.
    size_t before = m_events->events().size();
    m_startAd->postEvent_arg1_arg2(MEDIA_ERROR, 1, ERROR_READ);
    // The first buffering end came from loading; the second one is that of the rebuilt player.
    ASSERT_TRUE(runUntilEvent(START_AD_BUFFERING_END, 2));
    std::vector<int> all = codes();
    std::vector<int> after(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // The error reaches the delegate as a stall and not as a failure, as long as the ad can go on.
    EXPECT_EQ(after.front(), START_AD_BUFFERING_START);
    EXPECT_EQ(m_events->count(START_AD_FAILED), 0);
    EXPECT_EQ(m_startAd->remainingTime(), 1);
    // The countdown goes on once the rebuilt player plays. Its seek back to
    // where the ad stopped may stall the engine again, which holds the count.
    for (int second = 0; second < 4 && m_events->count(START_AD_PLAYBACK_COMPLETE) == 0; ++second) {
        // A tick during a stall would not count, so the loop waits until the last event is a
        // buffering end. Once the ad completes, the loop condition stops before this wait, which
        // could then not be met.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return codes().back() == START_AD_BUFFERING_END; }, 30));
        tick();
    }
    EXPECT_EQ(m_events->count(START_AD_PLAYBACK_COMPLETE), 1);
    EXPECT_EQ(m_events->count(START_AD_FAILED), 0);
}

TEST_F(TavoAdViewsTest, AVideoAdWhoseSourceKeepsDyingEndsAfterThreeRebuilds)
{
    // The clip comes over HTTP here so that its source can be taken away while the ad plays, which
    // a local file would not allow.
    MediaServer server(TestPrograms::playerMediaDirectory());
    showStartAd(URL(server.url("/once/clip.mp4")), 15, true);
    ASSERT_TRUE(runUntilEvent(START_AD_START_TO_PLAY));
    // The source goes away in the middle of the ad; every rebuild fails.
    server.endLiveShow();
    // The error alone would lead to a rebuild that plays on, as in the test before. Here the
    // rebuilt player cannot open the address either, so the ad has to end as failed and not as
    // completed.
    m_startAd->postEvent_arg1_arg2(MEDIA_ERROR, 1, ERROR_READ);
    ASSERT_TRUE(runUntilEvent(START_AD_FAILED));
    EXPECT_EQ(m_events->count(START_AD_PLAYBACK_COMPLETE), 0);
}

TEST_F(TavoAdViewsTest, AnAdThatBuffersForGoodEndsALittleAfterItsTime)
{
    showStartAd(mediaFileURL("clip.mp4"), 15, true);
    ASSERT_TRUE(runUntilEvent(START_AD_START_TO_PLAY));
    ASSERT_EQ(m_startAd->remainingTime(), 2);
    m_startAd->postEvent_arg1_arg2(MEDIA_BUFFERING, 0, 0);
    ASSERT_TRUE(runUntilEvent(START_AD_BUFFERING_START, 2));
    // The 2 seconds left plus 5 of grace: the held countdown stays at 2, yet the deadline runs on
    // through the stall.
    expectEndsAsFailedAfter(7);
}

// A live playlist whose segments are never found: the ad's player keeps
// reading it and never ends its first buffering, so no countdown ever shows.
TEST_F(TavoAdViewsTest, AnAdThatNeverGetsToPlayEndsALittleAfterItsTimeFromTheAsk)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    showStartAd(URL(server.url("/broken/live.m3u8")), 3, true);
    // Its playlist read again, after its segments failed.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestsTo("/broken/live.m3u8") >= 2; }, 60));
    // Nothing played, so no file length is known: the 3 seconds passed in count, with the same 5
    // of grace, from the moment the ad was created.
    expectEndsAsFailedAfter(3 + 5);
    EXPECT_EQ(m_events->count(START_AD_START_TO_PLAY), 0);
}

TEST_F(TavoAdViewsTest, AnAdThatCannotPlayEnds)
{
    // No address: at once.
    showStartAd(URL(), 5, true);
    // Checked without running the loop, so the failure has to be reported before showStartAd()
    // returns.
    EXPECT_EQ(codes(), (std::vector<int> { START_AD_FAILED }));

    // A picture that fails, and a video failing before it played a second.
    for (const auto& [file, isVideo] : { std::pair { "missing.png", false }, std::pair { "missing.mp4", true } }) {
        // The old recorder already holds a START_AD_FAILED, which would end the wait below at
        // once.
        m_events = std::make_shared<EventRecorder>();
        showStartAd(mediaFileURL(file), 5, isVideo);
        ASSERT_TRUE(runUntilEvent(START_AD_FAILED)) << file;
        EXPECT_EQ(m_events->count(START_AD_START_TO_PLAY), 0);
    }
}

TEST_F(TavoAdViewsTest, AnAdShorterThanASecondEndsAtTheFirstTick)
{
    showStartAd(mediaFileURL("short.mp4"), 15, true);
    ASSERT_TRUE(runUntilEvent(START_AD_START_TO_PLAY));
    // The time left is in whole seconds, and a clip under one second leaves 0. The ad is still
    // announced as playing and completes with the first tick, not straight away.
    EXPECT_EQ(m_startAd->remainingTime(), 0);
    tick();
    EXPECT_EQ(m_events->count(START_AD_PLAYBACK_COMPLETE), 1);
}

TEST_F(TavoAdViewsTest, TheStartAdControlsSitInTheCornersAndFollowTheOrientation)
{
    showStartAd(mediaFileURL("cover.png"), 5, false);
    ASSERT_TRUE(runUntilEvent(START_AD_START_TO_PLAY));
    // Portrait: the status bar (20 points) pushes the countdown down.
    EXPECT_EQ(m_startAd->timeView()->frame(), CGRectMake(512, 21, 51, 28));
    // The right edge is 535 + 28 = 563, 5 points short of the carrier's 568, the same as for the
    // countdown at 512 + 51.
    EXPECT_EQ(m_startAd->zoomButton()->frame(), CGRectMake(535, 277, 28, 28));
    // Ends at 436.5 + 86.5 = 523, which leaves 12 points to the zoom button.
    EXPECT_EQ(m_startAd->detailButton()->frame(), CGRectMake(436.5, 277, 86.5, 28));
    EXPECT_EQ(m_startAd->zoomButton()->imageForState(UIControlStateNormal), UIImage::imageNamed("tavo_zoom_in"));
    EXPECT_FALSE(m_startAd->backButton());

    // The controller reacts to the turn itself and at once: the checks follow without a run of the
    // loop. The carrier keeps its size.
    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight);
    EXPECT_EQ(m_startAd->zoomButton()->imageForState(UIControlStateNormal), UIImage::imageNamed("tavo_zoom_out"));
    ASSERT_TRUE(m_startAd->backButton());
    EXPECT_EQ(m_startAd->backButton()->frame(), CGRectMake(5, 21, 45, 28));

    // The list has to be built in landscape, because in portrait backButton() gives null.
    const std::pair<std::shared_ptr<UIView>, int> taps[] = {
        { m_startAd->zoomButton(), START_AD_ZOOM_CLICKED },
        { m_startAd->detailButton(), START_AD_CLICKED },
        { m_startAd->backButton(), START_AD_BACK_CLICKED },
    };
    for (const auto& [control, event] : taps) {
        ASSERT_TRUE(m_driver.tap(control)) << event;
        EXPECT_EQ(codes().back(), event);
    }
    // The countdown lets a tap through to the ad.
    size_t before = codes().size();
    m_driver.tapAt(m_startAd->timeView()->center());
    // Exactly one event more: the tap goes to the ad, and it is not reported twice.
    ASSERT_EQ(codes().size(), before + 1);
    EXPECT_EQ(codes().back(), START_AD_CLICKED);

    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
    EXPECT_FALSE(m_startAd->backButton());
}

TEST_F(TavoAdViewsTest, WithoutTheZoomButtonTheDetailButtonTakesItsCorner)
{
    showStartAd(mediaFileURL("cover.png"), 5, false, false);
    ASSERT_TRUE(runUntilEvent(START_AD_START_TO_PLAY));
    // 476.5 + 86.5 = 563, the right edge the zoom button has in the other layout.
    EXPECT_EQ(m_startAd->detailButton()->frame(), CGRectMake(476.5, 277, 86.5, 28));
    // The zoom button still exists but is in no view, so callers can ask for it without a null
    // check here.
    EXPECT_FALSE(m_startAd->zoomButton()->superview());
}

TEST_F(TavoAdViewsTest, ThePauseAdBoxFitsTheReferenceBoxAndIsCentred)
{
    m_pauseAd = TavoPauseAdViewController::create(mediaFileURL("pause.jpg"), m_carrier, m_events);
    m_carrier->addSubview(m_pauseAd->view());
    ASSERT_TRUE(runUntilEvent(PAUSE_AD_SHOWN));
    // 580 x 390 pixels at scale 2, centred; the close button 8 pixels from
    // the top and right edges.
    EXPECT_EQ(m_pauseAd->view()->frame(), CGRectMake(139, 62.5, 290, 195));
    // This frame is relative to the ad box and not to the carrier: 261 + 25 = 286, 4 points from
    // the box's right edge at 290.
    EXPECT_EQ(m_pauseAd->closeButton()->frame(), CGRectMake(261, 4, 25, 25));

    // The middle of the carrier lies inside the box and well away from the close button in its
    // upper right corner.
    m_driver.tapAt(CGPointMake(284, 160));
    EXPECT_EQ(codes().back(), PAUSE_AD_CLICKED);
    ASSERT_TRUE(m_driver.tap(m_pauseAd->closeButton()));
    EXPECT_EQ(codes().back(), PAUSE_AD_CLOSED);
}

TEST_F(TavoAdViewsTest, APauseAdThatCannotPlayNeverShows)
{
    m_pauseAd = TavoPauseAdViewController::create(mediaFileURL("missing.jpg"), m_carrier, m_events);
    m_carrier->addSubview(m_pauseAd->view());
    // A pause ad that fails posts no event, so the test has to watch the controller's own flag.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return m_pauseAd->hasFailed(); }, 30));
    EXPECT_TRUE(m_events->events().empty());
    EXPECT_FALSE(m_pauseAd->isShown());
}

TEST_F(TavoAdViewsTest, TheStartLogoKeepsItsDesignOnAnyScreen)
{
    struct Case {
        CGSize points;
        // Centred across in both cases: 532 + 536 / 2 = 800 is half of 1600, and 452 + 268 = 720
        // is half of 1440. The height above it stays at 240.
        CGRect logo;
        // Centred like the logo, 748 + 52 = 800, and 18 pixels below it, since the logo ends at
        // 240 + 188 = 428.
        CGRect loading;
    };
    // Pixels at scale 2: 1600 x 800 is wider than the design, 1440 x 800 is not.
    const Case cases[] = {
        { { 800, 400 }, { { 532, 240 }, { 536, 188 } }, { { 748, 446 }, { 104, 104 } } },
        { { 720, 400 }, { { 452, 240 }, { 536, 188 } }, { { 668, 446 }, { 104, 104 } } },
    };
    // Frames are in points. Doubling them lets the cases be written in the whole pixels of the
    // design.
    auto inPixels = [](const CGRect& rect) { return CGRectMake(rect.origin.x * 2, rect.origin.y * 2, rect.size.width * 2, rect.size.height * 2); };
    for (const Case& c : cases) {
        auto logo = std::make_shared<TavoStartLogoViewController>();
        logo->view()->setFrame(CGRect { { 0, 0 }, c.points });
        // The view is in no window, so layout has to be forced before the frames can be read.
        logo->view()->layoutIfNeeded();
        EXPECT_EQ(inPixels(logo->logoImageView()->frame()), c.logo);
        EXPECT_EQ(inPixels(logo->loadingGifImageView()->frame()), c.loading);
        EXPECT_EQ(logo->bgImageView()->frame(), logo->view()->bounds());
        EXPECT_EQ(logo->loadingGifImageView()->animationImages().size(), 6u);
        // Six pictures in 0.6 seconds make 0.1 seconds for each.
        EXPECT_DOUBLE_EQ(logo->loadingGifImageView()->animationDuration(), 0.6);
        EXPECT_TRUE(logo->loadingGifImageView()->isAnimating());
    }
}

}
