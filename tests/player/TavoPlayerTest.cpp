/*
 * Drives a TavoPlayer on the main run loop against local clips and a local media server, and
 * checks its delegate calls, state and stored play logs. The fixture supplies a carrier view and a
 * recording delegate; a test sets the player up, prepares a source, then runs the loop until a
 * condition holds or the time is up. Delegate calls are kept as strings, so an expectation can
 * compare a whole sequence, order included. The audio factory, portal address and log store are
 * shared by the process, so the fixture sets or clears them around each test. Open failures run
 * one body over a table of addresses and error codes.
 */
#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "player/PlayerEvents.h"
#include "player/TavoPlayer.h"
#include "player/TavoPlayerDelegate.h"
#include "player/ZRDataReportManager.h"
#include "player/engine/StreamOpener.h"
#include "player/gl/GLESVideoView.h"
#include "tests/player/MediaServer.h"
#include "tests/support/TestPrograms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

// Writes down every delegate call, as "name" or "name:value".
class RecordingDelegate : public TavoPlayerDelegate {
public:
    void mediaPlayer_didPrepared(TavoPlayer&, int) override { calls.push_back("didPrepared"); }
    void mediaPlayer_playbackComplete(TavoPlayer&, int) override { calls.push_back("playbackComplete"); }
    // The one call whose number is kept, because the code tells failures apart; the other calls
    // drop theirs.
    void mediaPlayer_error(TavoPlayer&, int code) override { calls.push_back("error:" + std::to_string(code)); }
    void mediaPlayer_seekComplete(TavoPlayer&, int) override { calls.push_back("seekComplete"); }
    void mediaPlayer_bufferingStart(TavoPlayer&, int) override { calls.push_back("bufferingStart"); }
    void mediaPlayer_bufferingEnd(TavoPlayer&, int) override { calls.push_back("bufferingEnd"); }
    void mediaPlayer_onZoomButtonClicked(TavoPlayer&, int) override { calls.push_back("zoom"); }
    void mediaPlayer_onBackButtonClicked(TavoPlayer&, int) override { calls.push_back("back"); }

    // Searches the whole record since the last clear, so a call from an earlier phase still
    // counts. To wait for a repeat, use count or clear the calls first.
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    // Has no lock: it relies on the player making its delegate calls on the main thread, even for
    // events posted by other threads.
    std::vector<std::string> calls;
};

class TavoPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Installed before any player exists, so an output asked for during the test comes from
        // this factory.
        AudioOutput::setFactory([] { return std::make_unique<NullAudioOutput>(); });
        // The player-log server refuses at once: the play logs stay stored.
        ServiceSettings::shared().setPortal("http://127.0.0.1:1");
        // The store outlives a test. Logs left in it would upset the tests that expect exactly one
        // log or none.
        ZRDataReportManager::instance().clearLogs();
    }

    void TearDown() override
    {
        // Null if the test never set a player up. Some tests have already called unSetupPlayer, so
        // a second call has to do no harm.
        if (m_player)
            m_player->unSetupPlayer();
        m_player.reset();
        // Runs what is still queued while the test's portal and audio factory are in place, so
        // that it does not spill into the next test.
        RunLoop::main().runUntilIdle();
        ServiceSettings::shared().setPortal("");
        AudioOutput::setFactory(nullptr);
    }

    // The play logs waiting for the player-log server.
    static std::vector<Value> storedPlayLogs()
    {
        // A cleared store does not parse to a list of logs; the lookup then has to yield an empty
        // array, which the test of a reset before prepared counts on.
        Value store = JSON::parseOrNull(ZRDataReportManager::instance().getReportDataFromCache());
        return store["logs"].asArray();
    }

    // Tests pass 0 for the engine and 1 for the movie player back end. The ASSERT inside leaves
    // only this helper: after a failed set-up the calling test still goes on.
    void setUpPlayer(int hint = 0, bool fast = false)
    {
        m_player = TavoPlayer::create();
        m_player->setDecodingSchemeHint(hint);
        m_player->setFastMode(fast);
        ASSERT_TRUE(m_player->setupPlayerWithCarrierView_withDelegate(m_carrier, m_delegate));
    }

    bool runUntil(const std::function<bool()>& condition, double seconds = 30)
    {
        return RunLoop::main().runUntil(condition, seconds);
    }

    bool runUntilCall(const std::string& call, double seconds = 30)
    {
        return runUntil([&] { return m_delegate->has(call); }, seconds);
    }

    // Sets `url` and prepares it; true once prepared or failed.
    bool prepare(const std::string& url, bool live = false)
    {
        m_player->setDataSource_andIsLive(URL(url), live);
        m_player->prepareAsync();
        // An error ends the wait too, so a test that needs success has to look for didPrepared
        // itself. With a start of 0, rfind matches only at the front, so "error:7404" counts
        // whatever its code. The 90 seconds leave room for an address that is opened again and
        // again before it fails.
        return runUntil([&] {
            return m_delegate->has("didPrepared") || std::any_of(m_delegate->calls.begin(), m_delegate->calls.end(), [](const std::string& call) { return call.rfind("error:", 0) == 0; });
        }, 90);
    }

    // Wider in shape than the clip's 320 x 240: fitted, the picture shrinks by 0.75 to 240 x 180,
    // with 40 points free on either side, and the centre at (160, 90) lies within it.
    std::shared_ptr<UIView> m_carrier = std::make_shared<UIView>(CGRect { { 0, 0 }, { 320, 180 } });
    std::shared_ptr<RecordingDelegate> m_delegate = std::make_shared<RecordingDelegate>();
    // Null until setUpPlayer runs.
    std::shared_ptr<TavoPlayer> m_player;
};

TEST_F(TavoPlayerTest, PreparesWithoutAdsAndPlaysToTheEnd)
{
    setUpPlayer();
    ASSERT_TRUE(prepare("file://" + TestPrograms::playerMedia("clip.mp4")));
    // Compares the whole list, so a stray or repeated call fails as well as a missing one.
    // Buffering has to end before didPrepared.
    EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart", "bufferingEnd", "didPrepared" }));
    EXPECT_EQ(m_player->state(), TavoPlayer::StatePrepared);
    EXPECT_NEAR(static_cast<double>(m_player->getDuration()), 2000, 100);
    // An ASSERT because front() on an empty list is undefined.
    ASSERT_FALSE(m_carrier->subviews().empty());
    auto view = std::dynamic_pointer_cast<GLESVideoView>(m_carrier->subviews().front());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->contentMode(), UIViewContentMode::ScaleAspectFit);

    m_player->start();
    ASSERT_TRUE(runUntilCall("playbackComplete"));
    EXPECT_EQ(m_player->state(), TavoPlayer::StatePlaybackComplete);
    EXPECT_EQ(m_player->getVideoWidth(), 320);
    // The carrier is 320 x 180 points at the screen's scale; the picture
    // fills its height.
    EXPECT_GT(view->presentedCount(), 40);

    m_player->reset();
    std::vector<Value> logs = storedPlayLogs();
    // The log is read after the reset. The unSetupPlayer further down must not write a second one
    // for the same playback.
    ASSERT_EQ(logs.size(), 1u);
    const Value& log = logs.front();
    EXPECT_EQ(log["type"], Value("pv"));
    EXPECT_GT(log["playtime"].intValue(), 1500);
    // The size of the video itself, not of the carrier or of the fitted picture.
    EXPECT_EQ(log["res"], Value("320*240"));
    EXPECT_EQ(log["vfmt"], Value("h264"));
    EXPECT_EQ(log["afmt"], Value("aac"));
    EXPECT_NEAR(log["duration"].intValue(), 2000, 100);
    EXPECT_NE(log["src"].asString().find("clip.mp4"), std::string::npos);
    m_player->unSetupPlayer();
    EXPECT_EQ(storedPlayLogs().size(), 1u);
}

TEST_F(TavoPlayerTest, AResetBeforePreparedWritesNoPlayLogAndSendsNothingMore)
{
    setUpPlayer();
    m_player->setDataSource(URL("file://" + TestPrograms::playerMedia("clip.mp4")));
    m_player->prepareAsync();
    // The reset ends the engine's threads: what they posted is on the loop.
    m_player->reset();
    // Gives late events their chance to arrive. The list must still hold the bufferingStart alone,
    // without an end, an error or didPrepared.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart" }));
    EXPECT_TRUE(storedPlayLogs().empty());
    // A reset goes back to set up, not to unset, so the player can take another source without a
    // new set-up.
    EXPECT_EQ(m_player->state(), TavoPlayer::StateSetUp);
}

TEST_F(TavoPlayerTest, StartAfterCompletionPlaysAgain)
{
    setUpPlayer();
    ASSERT_TRUE(prepare("file://" + TestPrograms::playerMedia("clip.mp4")));
    m_player->start();
    ASSERT_TRUE(runUntilCall("playbackComplete"));
    m_player->start();
    // Counts to two, since has() would be true at once from the first playback.
    ASSERT_TRUE(runUntil([&] { return m_delegate->count("playbackComplete") == 2; }));
    // Playing again from the start must not look to the delegate like a seek it asked for.
    EXPECT_FALSE(m_delegate->has("seekComplete"));
}

TEST_F(TavoPlayerTest, SeekingBeforeZeroAndPastTheEnd)
{
    setUpPlayer();
    ASSERT_TRUE(prepare("file://" + TestPrograms::playerMedia("clip.mp4")));
    m_player->start();
    ASSERT_TRUE(runUntil([&] { return m_player->getCurrentPosition() > 500; }));
    m_player->seekTo(-1000);
    // Read before the loop runs again: a negative target is taken as a seek and counted within the
    // call.
    EXPECT_EQ(m_player->playbackStatistics().seeksTaken, 1);
    ASSERT_TRUE(runUntilCall("seekComplete"));
    // The position was past 500 before the seek, so a lower one shows that playback went back
    // towards the start.
    EXPECT_LT(m_player->getCurrentPosition(), 500);
    // An hour into a two-second clip. This seek ends in playbackComplete and gives no seekComplete
    // of its own, so the count below stays at the one from the first seek.
    m_player->seekTo(3'600'000);
    ASSERT_TRUE(runUntilCall("playbackComplete"));
    EXPECT_EQ(m_delegate->count("seekComplete"), 1);
}

TEST_F(TavoPlayerTest, BufferingEventsReachTheDelegateOnlyOnEdges)
{
    setUpPlayer();
    ASSERT_TRUE(prepare("file://" + TestPrograms::playerMedia("clip.mp4")));
    m_delegate->calls.clear();
    // Posted on the main thread, these take effect without running the loop. The player is not
    // buffering, so the first 100 does nothing; the first 0 starts buffering; the second 0 and the
    // 40 change nothing, being still below 100; the last 100 ends it. Four of the five are thus no
    // more than two delegate calls.
    m_player->postEvent_arg1_arg2(MEDIA_BUFFERING, 100, 100);
    m_player->postEvent_arg1_arg2(MEDIA_BUFFERING, 0, 0);
    m_player->postEvent_arg1_arg2(MEDIA_BUFFERING, 0, 0);
    m_player->postEvent_arg1_arg2(MEDIA_BUFFERING, 40, 40);
    EXPECT_TRUE(m_player->isBuffering());
    m_player->postEvent_arg1_arg2(MEDIA_BUFFERING, 100, 100);
    EXPECT_FALSE(m_player->isBuffering());
    m_player->postEvent_arg1_arg2(START_AD_ZOOM_CLICKED, 0, 0);
    m_player->postEvent_arg1_arg2(START_AD_BACK_CLICKED, 0, 0);
    // Has no delegate call, so the list below ends with "back".
    m_player->postEvent_arg1_arg2(MEDIA_METADATA_CHANGED, 0, 0);
    EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart", "bufferingEnd", "zoom", "back" }));
}

TEST_F(TavoPlayerTest, EventsFromAWorkerThreadArriveInOrderAndNoneAfterUnsetup)
{
    setUpPlayer();
    ASSERT_TRUE(prepare("file://" + TestPrograms::playerMedia("clip.mp4")));
    m_delegate->calls.clear();
    std::thread([player = m_player] {
        player->postEvent_arg1_arg2(MEDIA_BUFFERING, 0, 0);
        player->postEvent_arg1_arg2(MEDIA_SEEK_COMPLETE, 0, 0);
        player->postEvent_arg1_arg2(MEDIA_BUFFERING, 100, 100);
    }).join();
    // The worker has been joined, so its events are all posted, yet none has been delivered: the
    // calls wait for the main loop instead of running on the worker.
    EXPECT_TRUE(m_delegate->calls.empty());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart", "seekComplete", "bufferingEnd" }));

    m_player->unSetupPlayer();
    m_delegate->calls.clear();
    // The copied pointer keeps the player alive, so this tests an event sent to a player that
    // exists but is no longer set up.
    std::thread([player = m_player] { player->postEvent_arg1_arg2(MEDIA_PLAYBACK_COMPLETE, 0, 0); }).join();
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(m_delegate->calls.empty());
    EXPECT_EQ(m_player->state(), TavoPlayer::StateUnset);
}

TEST_F(TavoPlayerTest, LeavingTheForegroundBeforePreparedHoldsThePreparation)
{
    UIApplication& application = UIApplication::sharedApplication();
    application.becomeActive();
    setUpPlayer();
    m_player->setDataSource(URL("file://" + TestPrograms::playerMedia("clip.mp4")));
    // Comes before prepareAsync, so the application is in the background for the whole
    // preparation, however fast the clip opens.
    application.enterBackground();
    m_player->prepareAsync();
    ASSERT_TRUE(runUntil([&] { return m_player->holdsPreparation(); }));
    // The preparation is held by now; running the loop dry would bring out a didPrepared that
    // slipped past the hold.
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(m_delegate->has("didPrepared"));
    // Lets the held preparation go on, and leaves the shared application in the foreground for the
    // tests that follow.
    application.enterForeground();
    EXPECT_TRUE(runUntilCall("didPrepared"));
}

TEST_F(TavoPlayerTest, KeepsTheScreenOnFromSetUpToUnSetUp)
{
    UIApplication& application = UIApplication::sharedApplication();
    // A player that was never set up leaves the idle timer to the others.
    application.setIdleTimerDisabled(true);
    // The dot calls the reset of the shared pointer, not of the player: this destroys a player
    // that was never set up.
    TavoPlayer::create().reset();
    EXPECT_TRUE(application.isIdleTimerDisabled());
    // Back to false, so that the true after the set-up can only come from the player.
    application.setIdleTimerDisabled(false);

    setUpPlayer();
    EXPECT_TRUE(application.isIdleTimerDisabled());
    ASSERT_TRUE(prepare("file://" + TestPrograms::playerMedia("clip.mp4")));
    m_player->start();
    m_player->pause();
    m_player->reset();
    // Neither a pause nor a reset gives the idle timer back; only unSetupPlayer does.
    EXPECT_TRUE(application.isIdleTimerDisabled());
    m_player->unSetupPlayer();
    EXPECT_FALSE(application.isIdleTimerDisabled());
}

TEST_F(TavoPlayerTest, CallsOutsideTheirStatesAreIgnored)
{
    setUpPlayer();
    // No source has been set, so each of these three calls has to leave the state alone and send
    // nothing to the delegate.
    m_player->start();
    m_player->seekTo(1000);
    m_player->prepareAsync();
    EXPECT_EQ(m_player->getCurrentPosition(), 0);
    EXPECT_EQ(m_player->getDuration(), 0);
    EXPECT_FALSE(m_player->isPlaying());
    EXPECT_EQ(m_player->state(), TavoPlayer::StateSetUp);
    // A second set-up of a player already set up is refused with false.
    EXPECT_FALSE(m_player->setupPlayerWithCarrierView_withDelegate(m_carrier, m_delegate));
    EXPECT_EQ(TavoPlayer::getVersion(), "1.4.090");
    EXPECT_TRUE(m_delegate->calls.empty());
}

// Open failures over HTTP and the error each one gives.
struct OpenFailure {
    // Becomes the end of the test's name, so it has to be unique in the table and made of
    // characters that GoogleTest allows there.
    const char* name;
    // A path on the test's media server, or a whole address if it contains "://".
    const char* path;
    bool live;
    int error;
};

// Takes WithParamInterface and not TestWithParam, which would bring in a second testing::Test
// beside the one from the fixture.
class TavoPlayerOpenFailureTest : public TavoPlayerTest, public testing::WithParamInterface<OpenFailure> { };

TEST_P(TavoPlayerOpenFailureTest, ReportsItsErrorCode)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    setUpPlayer();
    std::string path = GetParam().path;
    std::string url = path.find("://") != std::string::npos ? path : server.url(path);
    ASSERT_TRUE(prepare(url, GetParam().live));
    EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart", "bufferingEnd", "error:" + std::to_string(GetParam().error) }));
    EXPECT_EQ(m_player->state(), TavoPlayer::StateError);
}

// A direct 404 or 400 has a code of its own, while a 503, or a 404 reached through a redirect,
// gives the general ERROR_OPEN. A host that cannot be found or refuses the connection is a service
// error over HTTP, but a refused RTMP address is ERROR_OPEN. Names under .invalid are reserved and
// never resolve.
INSTANTIATE_TEST_SUITE_P(Http, TavoPlayerOpenFailureTest,
    testing::Values(OpenFailure { "NotFound", "/status/404", false, ERROR_OPEN_HTTP_404 }, OpenFailure { "BadRequest", "/status/400", false, ERROR_OPEN_HTTP_400 },
        OpenFailure { "Unavailable503", "/status/503", false, ERROR_OPEN }, OpenFailure { "RedirectThenNotFound", "/redirect/404", false, ERROR_OPEN },
        OpenFailure { "LiveNotFound", "/status/404", true, ERROR_OPEN_HTTP_404 },
        OpenFailure { "UnresolvableHost", "http://nonexistent.invalid/clip.mp4", false, ERROR_SERVICE_UNAVAILABLE },
        OpenFailure { "RefusedConnection", "http://127.0.0.1:1/clip.mp4", false, ERROR_SERVICE_UNAVAILABLE },
        OpenFailure { "RefusedRtmp", "rtmp://127.0.0.1:1/live/stream", false, ERROR_OPEN }),
    [](const testing::TestParamInfo<OpenFailure>& info) { return std::string(info.param.name); });

TEST_F(TavoPlayerTest, OpenRetriesAreBoundedForVideosAndLiveStreamsStopAtA404)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    setUpPlayer();
    ASSERT_TRUE(prepare(server.url("/status/503")));
    // Ten opens by the engine, each of five HTTP attempts.
    EXPECT_EQ(server.requestCount(), 50);

    m_player->reset();
    // Without this, prepare would find the first source's error and return before the second one
    // has been tried.
    m_delegate->calls.clear();
    int before = server.requestCount();
    ASSERT_TRUE(prepare(server.url("/status/404"), true));
    // Five requests are a single open by the engine: the 404 of a live stream is not opened again,
    // where the 503 above was opened ten times.
    EXPECT_EQ(server.requestCount() - before, 5);
}

TEST_F(TavoPlayerTest, AResetDuringAnOpenThatHangsReturnsAtOnce)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    setUpPlayer();
    m_player->setDataSource(URL(server.url("/stall")));
    m_player->prepareAsync();
    // The request has reached the server, so the reset below meets an open that is really waiting.
    ASSERT_TRUE(runUntil([&] { return server.stalledCount() > 0; }));
    auto started = std::chrono::steady_clock::now();
    m_player->reset();
    // The engine's network waits look at the abort request every 100 ms,
    // where a reset that waited the hang out would take the ten seconds of
    // the engine's read time-out; half of that tells the two apart on a
    // loaded machine too.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    RunLoop::main().runUntilIdle();
    // The open that was cut short must not show up as an error.
    EXPECT_EQ(m_delegate->calls, (std::vector<std::string> { "bufferingStart" }));
}

TEST_F(TavoPlayerTest, PlaysHlsOverHttp)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    setUpPlayer();
    ASSERT_TRUE(prepare(server.url("/hls/index.m3u8")));
    // Needed because prepare also returns true after an error.
    ASSERT_TRUE(m_delegate->has("didPrepared"));
    EXPECT_NEAR(static_cast<double>(m_player->getDuration()), 4000, 200);
    m_player->start();
    EXPECT_TRUE(runUntilCall("playbackComplete"));
    // Preparing and playing share one fetch of the playlist.
    EXPECT_EQ(server.requestsTo("/hls/index.m3u8"), 1);
}

TEST_F(TavoPlayerTest, ALiveStreamIgnoresSeeks)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    setUpPlayer();
    // The live flag stays false here: that seeks are ignored has to come from the stream itself,
    // whose duration is 0.
    ASSERT_TRUE(prepare(server.url("/hls/live.m3u8")));
    ASSERT_TRUE(m_delegate->has("didPrepared"));
    EXPECT_EQ(m_player->getDuration(), 0);
    m_player->start();
    // Frames are on show before the seek, so it is turned down during playback and not for being
    // too early.
    ASSERT_TRUE(runUntil([&] { return m_player->playbackStatistics().framesShown > 5; }));
    m_player->seekTo(2000);
    EXPECT_EQ(m_player->playbackStatistics().seeksTaken, 0);
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(m_delegate->has("seekComplete"));
    EXPECT_EQ(m_player->getCurrentPosition(), 0);
}

// On the clock, each position lasts a frame's time, so the test sees the
// last seconds however seldom a busy machine lets it look.
TEST_F(TavoPlayerTest, AnHlsDiscontinuityKeepsThePositionGrowing)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    setUpPlayer(0);
    ASSERT_TRUE(prepare(server.url("/disc/index.m3u8")));
    m_player->start();
    int64_t last = 0;
    bool monotonic = true;
    ASSERT_TRUE(runUntil([&] {
        // The engine answers 0 once it has completed.
        int64_t position = m_player->getCurrentPosition();
        // A position that started over at the discontinuity, say 40 after 11900, would turn this
        // false for good. An answer of 0 is let through.
        monotonic = monotonic && (position >= last || position == 0);
        last = std::max(last, position);
        // Leaving StateStarted ends the wait too, so an error fails the test at once instead of
        // after a minute.
        return m_delegate->has("playbackComplete") || m_player->state() != TavoPlayer::StateStarted;
    }, 60));
    EXPECT_TRUE(m_delegate->has("playbackComplete"));
    EXPECT_TRUE(monotonic);
    // Twelve seconds before the discontinuity and four after it.
    EXPECT_GT(last, 13000);
}

TEST_F(TavoPlayerTest, TheMoviePlayerBackEndPlaysAFile)
{
    setUpPlayer(1);
    ASSERT_TRUE(prepare("file://" + TestPrograms::playerMedia("clip.mp4")));
    EXPECT_EQ(m_delegate->calls.back(), "didPrepared");
    EXPECT_EQ(m_player->getVideoWidth(), 320);
    m_player->start();
    EXPECT_TRUE(runUntilCall("playbackComplete"));
    // Waited for, since isPlaying may still be true when playbackComplete arrives.
    EXPECT_TRUE(runUntil([&] { return !m_player->isPlaying(); }));
}

// The movie player's black background stays behind the picture: what the
// carrier shows while a clip plays is the clip, not black.
TEST_F(TavoPlayerTest, TheMoviePlayerBackEndShowsItsPictureAboveItsBackground)
{
    setUpPlayer(1);
    ASSERT_TRUE(prepare("file://" + TestPrograms::playerMedia("clip.mp4")));
    m_player->start();
    // Draws the carrier at scale 1, so that a pixel stands for a point and (160, 90) is the middle
    // of the 320 x 180 view.
    auto shownCentre = [&] {
        UIGraphicsBeginImageContextWithOptions(m_carrier->bounds().size, true, 1);
        m_carrier->renderInContext(*UIGraphicsGetCurrentContext());
        std::shared_ptr<UIImage> image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image->CGImage()->pixelAt(160, 90);
    };
    // Polled, as the first pictures drawn may come before a frame is shown. Black adds up to 0, so
    // a sum above 60 needs real colour.
    EXPECT_TRUE(runUntil([&] {
        CGPixel centre = shownCentre();
        return centre.red + centre.green + centre.blue > 60;
    })) << "the carrier stays black while the clip plays";
}

// The platform's player loads a source once: a live show that has ended is
// asked for as the HTTP layer tries an address, five times, then once by
// the back end's probe, which finds it over.
TEST_F(TavoPlayerTest, TheMoviePlayerBackEndAsksForAnEndedLiveShowOnlyAsItsLayersTry)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    setUpPlayer(1);
    ASSERT_TRUE(prepare(server.url("/status/404"), true));
    EXPECT_EQ(m_delegate->calls.back(), "error:7404");
    EXPECT_EQ(server.requestsTo("/status/404"), 5 + 1);
}

TEST_F(TavoPlayerTest, TheMoviePlayerBackEndReportsALiveShowThatIsOver)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    setUpPlayer(1);
    ASSERT_TRUE(prepare(server.url("/once/clip.flv"), true));
    m_player->start();
    // The show ends while its last two seconds are still playing.
    ASSERT_TRUE(runUntil([&] { return m_player->getCurrentPosition() > 0; }));
    server.endLiveShow();
    ASSERT_TRUE(runUntilCall("error:7404", 60));
    EXPECT_FALSE(m_delegate->has("playbackComplete"));
    // The stream's end shows as buffering until the probe's answer.
    std::vector<std::string> tail(m_delegate->calls.end() - 3, m_delegate->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string> { "bufferingStart", "bufferingEnd", "error:7404" }));
}

}

namespace {

TEST_F(TavoPlayerTest, LogsNeverCarryASignedAddressWhole)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    std::string logFile = std::string(getenv("ORVIK_HOME")) + "/player.log";
    ASSERT_TRUE(Log::attachFile(logFile, Log::Level::Debug));
    // Brings the FFmpeg log lines into the file too, so an address written there is checked as
    // well.
    StreamOpener::setFFmpegLogEnabled(true);
    setUpPlayer();
    ASSERT_TRUE(prepare(server.url("/clip.mp4?sign=SECRET-SIGNATURE&token=SECRET-TOKEN")));
    m_player->reset();
    StreamOpener::setFFmpegLogEnabled(false);
    Log::detachAll();
    std::ifstream file(logFile);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Shows that the address was logged at all; without it, the check for the secrets would pass
    // on an empty file.
    EXPECT_NE(text.find("/clip.mp4"), std::string::npos);
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
}

}
