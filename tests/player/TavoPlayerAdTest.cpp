/*
 * Runs the whole player with its ads and checks what its delegate gets to see. The player fetches
 * the ad description from the portal, shows the start ad over the carrier and prepares the video
 * behind it; didPrepared or an error is held back until the ad is over. The recorded delegate
 * calls form one ordered list that the tests compare as a whole, while the portal's request log
 * shows the downloads and tracking reports. Network and media run on the loop in real time, but
 * the countdown moves only when a test ticks the clock.
 */
#include "devportal/PortalTest.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TestClock.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "player/TavoPauseAdViewController.h"
#include "player/TavoPlayer.h"
#include "player/TavoPlayerDelegate.h"
#include "player/TavoStartAdViewController.h"
#include "tests/support/TestPrograms.h"

namespace {

// Writes down the delegate calls, as "name" or "name:value".
class AdRecordingDelegate : public TavoPlayerDelegate {
public:
    // The int is left out here and in the other plain calls, which keeps the lists short; an error
    // keeps its code because tests tell errors apart by it.
    void mediaPlayer_didPrepared(TavoPlayer&, int) override { calls.push_back("didPrepared"); }
    void mediaPlayer_error(TavoPlayer&, int code) override { calls.push_back("error:" + std::to_string(code)); }
    void mediaPlayer_bufferingStart(TavoPlayer&, int) override { calls.push_back("bufferingStart"); }
    void mediaPlayer_bufferingEnd(TavoPlayer&, int) override { calls.push_back("bufferingEnd"); }
    void mediaPlayer_onStartAdStartToPlay(TavoPlayer&, int) override { calls.push_back("startAdStartToPlay"); }
    void mediaPlayer_onStartAdPlaybackComplete(TavoPlayer&, int) override { calls.push_back("startAdPlaybackComplete"); }
    void mediaPlayer_onAdEventsType_Link_Title_AppName_AppIcon(TavoPlayer&, int type, const std::string& link, const std::string& title,
        const std::string& appName, const std::string& appIcon) override
    {
        // Empty fields still leave their bars, so an ad without app name and icon ends in "||".
        calls.push_back("ad:" + std::to_string(type) + "|" + link + "|" + title + "|" + appName + "|" + appIcon);
    }

    // Compares whole entries: "error" alone does not find "error:1404".
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    std::vector<std::string> calls;
};

// The player over a carrier in a shown window, its ads from the stand-in's
// player-ad service, the ad videos from the test media, a test clock for
// the countdown.
class TavoPlayerAdTest : public PortalTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the next line already needs the portal.
        PortalTest::SetUp();
        portal().addStaticDirectory("/media/player/", TestPrograms::playerMediaDirectory());
        AudioOutput::setFactory([] { return std::make_unique<NullAudioOutput>(); });
        Clock::setCurrent(m_clock);
        // Besides making taps land, this size decides which start picture is asked for: 1136 x 640
        // pixels.
        UIScreen::mainScreen().setBounds(m_carrier->bounds());
        m_window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        m_window->addSubview(m_carrier);
        m_window->makeKeyAndVisible();
        m_player->setupPlayerWithCarrierView_withDelegate(m_carrier, m_delegate);
    }

    void TearDown() override
    {
        // The player goes first and the loop is drained next, so what it left queued does not run
        // after the window, the clock and the portal have been taken down.
        m_player->unSetupPlayer();
        RunLoop::main().runUntilIdle();
        UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
        m_window->setHidden(true);
        UIScreen::mainScreen().reset();
        Clock::setCurrent(nullptr);
        AudioOutput::setFactory(nullptr);
        PortalTest::TearDown();
    }

    static URL ads(const std::string& kind) { return URL(ServiceSettings::shared().serviceAddress("playerAdServer") + "ads/" + kind); }
    // A local file, so requests for the same clip at the portal can come only from an ad.
    static URL video() { return URL::fileURLWithPath(TestPrograms::playerMedia("clip.mp4")); }

    void prepare(const URL& adAddress, const URL& source = video())
    {
        // The ad address and the source are both in place before prepareAsync() starts the work.
        m_player->setAdType_andUrl(1, adAddress);
        m_player->setDataSource(source);
        m_player->prepareAsync();
    }

    // Looks at everything recorded so far, so a call left from an earlier round counts as well
    // unless the list is cleared.
    bool runUntilCall(const std::string& call) { return runUntil([&] { return m_delegate->has(call); }, 60); }

    void tick(int seconds = 1)
    {
        for (int i = 0; i < seconds; ++i) {
            // Goes second by second and runs the loop in between, so that each step of the
            // countdown is handled before the next falls due.
            m_clock->advance(1);
            RunLoop::main().runUntilIdle();
        }
    }

    template<typename Controller>
    bool carries() const
    {
        for (const auto& view : m_carrier->subviews()) {
            // A controller is found through its view, whose next responder it is. The cast gives
            // null for a view of another controller or of none. Only the carrier's direct subviews
            // are looked at.
            if (dynamic_cast<Controller*>(view->nextResponderOverride()))
                return true;
        }
        return false;
    }

    size_t requestsTo(const std::string& path) { return portal().requestsTo(path).size(); }

    std::shared_ptr<TestClock> m_clock = std::make_shared<TestClock>();
    std::shared_ptr<UIView> m_carrier = std::make_shared<UIView>(CGRect { { 0, 0 }, { 568, 320 } });
    std::shared_ptr<UIWindow> m_window;
    std::shared_ptr<AdRecordingDelegate> m_delegate = std::make_shared<AdRecordingDelegate>();
    std::shared_ptr<TavoPlayer> m_player = TavoPlayer::create();
    UITestDriver m_driver;
};

TEST_F(TavoPlayerAdTest, AStartAdHoldsTheVideoUntilItsCountdownEnds)
{
    prepare(ads("video"));
    ASSERT_TRUE(runUntilCall("startAdStartToPlay"));
    // The buffering pair belongs to the ad; the video behind it reports nothing yet.
    EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart", "bufferingEnd", "startAdStartToPlay" }));
    EXPECT_TRUE(m_player->isStartAdShown());
    EXPECT_TRUE(carries<TavoStartAdViewController>());
    EXPECT_TRUE(runUntil([&] { return requestsTo("/playerad/track/sc") == 1; }));

    // The video is prepared meanwhile and waits.
    ASSERT_TRUE(runUntil([&] { return m_player->isVideoHasPrepared(); }));
    // Gives a didPrepared sent too early the chance to arrive before the checks. The engine is
    // ready by now, but the player still has to say StatePreparing.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(m_player->state(), TavoPlayer::StatePreparing);
    EXPECT_EQ(m_delegate->calls.size(), 3u);

    // The ad file lasts two seconds.
    tick(2);
    // No wait is needed after the ticks: the video was ready, so didPrepared follows the end of
    // the ad at once, and in this order.
    EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart", "bufferingEnd", "startAdStartToPlay", "startAdPlaybackComplete", "didPrepared" }));
    EXPECT_EQ(m_player->state(), TavoPlayer::StatePrepared);
    EXPECT_FALSE(carries<TavoStartAdViewController>());
    EXPECT_FALSE(m_player->isStartAdShown());
}

TEST_F(TavoPlayerAdTest, AStartPictureIsDownloadedFirstAndItsClickIsTracked)
{
    prepare(ads("image"));
    ASSERT_TRUE(runUntilCall("startAdStartToPlay"));
    // The screen is 1136 x 640 pixels.
    EXPECT_TRUE(FileSystem::exists(Sandbox::cachesDirectory() + "/tavo_startAd/start_1136_640.jpg"));
    // A single request, although the picture is both stored and shown: the view does not fetch the
    // remote address a second time.
    EXPECT_EQ(requestsTo("/playerad/pictures/start_1136_640.jpg"), 1u);

    m_driver.tapAt(CGPointMake(284, 160));
    EXPECT_EQ(m_delegate->calls.back(), "ad:1|http://www.orvik.example/activity/1001|新游戏今日公测||");
    ASSERT_TRUE(runUntil([&] { return requestsTo("/playerad/track/cc") == 1; }));

    // The start picture is shown for the 5 seconds its description gives.
    tick(5);
    ASSERT_TRUE(runUntilCall("didPrepared"));
    EXPECT_EQ(m_player->startAdState(), 3);
}

TEST_F(TavoPlayerAdTest, WithoutAUsableStartAdTheVideoIsPreparedAtOnce)
{
    struct Case {
        const char* ads;
        bool startAdEnabled;
    };
    // The second case has a usable ad that is switched off; in the other two the service offers
    // nothing to show.
    for (const Case& c : { Case { "none", true }, Case { "video", false }, Case { "unknown", true } }) {
        m_player->reset();
        // Cleared after the reset, so that calls the reset may cause are dropped too. An old
        // didPrepared would end the wait below before anything had happened.
        m_delegate->calls.clear();
        // Set in each round, because the false of the second case would otherwise still hold in
        // the third.
        m_player->setStartAdEnabled(c.startAdEnabled);
        prepare(ads(c.ads));
        ASSERT_TRUE(runUntilCall("didPrepared")) << c.ads;
        // Without an ad the buffering pair comes from the video itself.
        EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart", "bufferingEnd", "didPrepared" })) << c.ads;
        EXPECT_FALSE(carries<TavoStartAdViewController>());
    }
    // The video is read from disk, so a request here would mean that the switched-off ad had been
    // loaded after all.
    EXPECT_EQ(requestsTo("/media/player/clip.mp4"), 0u);
}

TEST_F(TavoPlayerAdTest, AnErrorDuringTheStartAdWaitsForItsEndAndTheVideoIsTriedOnceMore)
{
    prepare(ads("video"), URL(url("/media/player/missing.mp4")));
    ASSERT_TRUE(runUntilCall("startAdStartToPlay"));
    ASSERT_TRUE(runUntil([&] { return m_player->state() == TavoPlayer::StateError; }, 60));
    // Opening the address may take several requests, so the first attempt is measured and not
    // assumed to be one.
    size_t opens = requestsTo("/media/player/missing.mp4");
    // The player is in its error state, but the delegate has still seen just the three calls of
    // the ad.
    EXPECT_EQ(m_delegate->calls.size(), 3u);

    tick(2);
    ASSERT_TRUE(runUntilCall("error:1404"));
    // The second attempt begins after the ad, with a buffering pair of its own, and only its
    // failure is reported.
    EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart", "bufferingEnd", "startAdStartToPlay", "startAdPlaybackComplete", "bufferingStart",
                                     "bufferingEnd", "error:1404" }));
    // Twice the first count means exactly one retry.
    EXPECT_EQ(requestsTo("/media/player/missing.mp4"), 2 * opens);
}

TEST_F(TavoPlayerAdTest, APauseAdShowsWhenTheVideoIsPausedInLandscape)
{
    // Keeps the start ad of the same description out of the way, so the tracking requests below
    // belong to the pause ad.
    m_player->setStartAdEnabled(false);
    prepare(ads("image"));
    ASSERT_TRUE(runUntilCall("didPrepared"));
    // The picture is fetched ahead, before the video is paused for the first time.
    ASSERT_TRUE(runUntil([&] { return requestsTo("/playerad/pictures/pause_580_390.jpg") == 1; }));
    m_player->start();
    m_player->pause();
    // Still in portrait, where pausing shows no ad.
    EXPECT_FALSE(m_player->isPauseAdShown());

    // The orientation is looked at when the video is paused, so it has to play again before the
    // second try.
    m_player->start();
    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::LandscapeLeft);
    m_player->pause();
    ASSERT_TRUE(m_player->isPauseAdShown());
    ASSERT_TRUE(runUntil([&] { return requestsTo("/playerad/track/sc") == 1; }));
    EXPECT_EQ(portal().requestsTo("/playerad/track/sc").front().query, "cG9zPXBhdXNlbW92aWUmaWQ9MTAwMg==");
    EXPECT_TRUE(FileSystem::exists(Sandbox::cachesDirectory() + "/tavo_pauseAd/pause_580_390.jpg"));

    m_driver.tapAt(CGPointMake(284, 160));
    // The title and app name are filled and the icon is empty, which leaves one bar at the end.
    EXPECT_EQ(m_delegate->calls.back(), "ad:2|https://apps.apple.example/app/id000000001|三国志大战 礼包免费领|三国志大战|");
    ASSERT_TRUE(runUntil([&] { return requestsTo("/playerad/track/cc") == 1; }));

    // Playing on takes it away; turning to portrait does too.
    m_player->start();
    EXPECT_FALSE(m_player->isPauseAdShown());
    EXPECT_FALSE(carries<TavoPauseAdViewController>());
    // Still in landscape, so another pause brings the ad back.
    m_player->pause();
    EXPECT_TRUE(m_player->isPauseAdShown());
    // The video stays paused; the turn alone takes the ad down, without a run of the loop.
    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
    EXPECT_FALSE(m_player->isPauseAdShown());
}

TEST_F(TavoPlayerAdTest, AResetTakesTheAdsDown)
{
    prepare(ads("video"));
    ASSERT_TRUE(runUntilCall("startAdStartToPlay"));
    m_player->reset();
    EXPECT_FALSE(carries<TavoStartAdViewController>());
    // Counted after the reset, so calls made during it are allowed and only later ones fail the
    // test.
    size_t calls = m_delegate->calls.size();
    // Longer than the two-second ad, so a countdown that outlived the reset would have completed
    // by now.
    tick(3);
    // The reset ended the engines' threads: what they posted is on the loop.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(m_delegate->calls.size(), calls);
    // Carrier and delegate stay set up, so the player could be prepared again from here.
    EXPECT_EQ(m_player->state(), TavoPlayer::StateSetUp);
}

}
