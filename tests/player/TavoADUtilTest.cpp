/*
 * Drives the fetching and parsing of ad descriptions, and the picture downloads that follow,
 * against the test portal. A test adds or picks a portal route, starts a request with the shared
 * event recorder as its delegate, runs the loop until the closing event arrives, and then reads
 * the parsed values from the util. The portal answers asynchronously, so values are checked after
 * that wait and not straight after the call. Rounds that repeat a request swap in a new recorder
 * first, because an event left from the round before would end the wait at once.
 */
#include "devportal/PortalTest.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/UIScreen.h"
#include "player/PlayerEvents.h"
#include "player/TavoADUtil.h"
#include "player/TavoImageUtil.h"
#include "tests/player/EventRecorder.h"

namespace {

using Event = EventRecorder::Event;

class TavoADUtilTest : public PortalTest {
protected:
    // The main screen is shared by the whole process. Without the reset, a size set by one test
    // would change the picture addresses the next one gets.
    void TearDown() override
    {
        UIScreen::mainScreen().reset();
        PortalTest::TearDown();
    }

    // Answers `body` at "/playerad/test/<name>".
    URL describe(const std::string& name, const std::string& body)
    {
        // The name serves both as the end of the path and as the route's name, which is what
        // setFault() takes to make this same route fail.
        std::string error;
        EXPECT_TRUE(portal().addRoute(Value::dictionary({ { "name", name }, { "path", "/playerad/test/" + name }, { "body", body } }), error)) << error;
        return URL(url("/playerad/test/" + name));
    }

    // Requests the description and waits for its end.
    void load(TavoADUtil& util, const URL& address)
    {
        util.startRequest_andDelegate(address, m_events);
        // An ASSERT in a helper leaves the helper and not the test, so after a timeout the
        // caller's own checks still run.
        ASSERT_TRUE(runUntil([&] { return m_events->has(AD_DESCRIPTION_ENDED); }));
    }

    std::shared_ptr<EventRecorder> m_events = std::make_shared<EventRecorder>();
};

TEST_F(TavoADUtilTest, ReadsTheStartAndThePauseAd)
{
    TavoADUtil util;
    load(util, URL(ServiceSettings::shared().serviceAddress("playerAdServer") + "ads/image"));
    // The whole list is compared, so a second event or a nonzero argument would fail here too.
    EXPECT_EQ(m_events->events(), (std::vector<Event> { { AD_DESCRIPTION_ENDED, 0, 0 } }));

    // The screen is 750 x 1334 pixels: the start picture comes in that size,
    // turned landscape.
    EXPECT_EQ(util.startAdUrl(), URL(url("/playerad/pictures/start_1334_750.jpg")));
    EXPECT_EQ(util.startAdType(), 1);
    EXPECT_EQ(util.startAdDuration(), 5);
    // 4 is the code that formatCode() gives for "jpg".
    EXPECT_EQ(util.startAdFmt(), 4);
    EXPECT_EQ(util.startAdJumpType(), 1);
    EXPECT_EQ(util.startAdJumpUrl(), "http://www.orvik.example/activity/1001");
    EXPECT_EQ(util.startAdTitle(), "新游戏今日公测");
    EXPECT_EQ(util.startAdAppName(), "");
    EXPECT_EQ(util.startAdAppIconUrl(), "");
    EXPECT_EQ(util.startAdScUrl(), URL(url("/playerad/track/sc?cG9zPXByZW1vdmllJmlkPTEwMDE=")));

    // The pause picture is asked for in 580 x 390, whatever the screen, while the start picture
    // above follows the screen.
    EXPECT_EQ(util.pauseAdUrl(), URL(url("/playerad/pictures/pause_580_390.jpg")));
    EXPECT_EQ(util.pauseAdType(), 1);
    EXPECT_EQ(util.pauseAdJumpType(), 2);
    EXPECT_EQ(util.pauseAdAppName(), "三国志大战");
    EXPECT_EQ(util.pauseAdTitle(), "三国志大战 礼包免费领");

    // One report is sent for each ad, to different paths, so the two can be told apart. They
    // travel asynchronously, hence the wait for both.
    util.doStartAdSc();
    util.doPauseAdCc();
    ASSERT_TRUE(runUntil([&] { return portal().requestsTo("/playerad/track/sc").size() == 1 && portal().requestsTo("/playerad/track/cc").size() == 1; }));
    EXPECT_EQ(portal().requestsTo("/playerad/track/sc").front().query, "cG9zPXByZW1vdmllJmlkPTEwMDE=");
}

TEST_F(TavoADUtilTest, LaterElementsOverwriteAndIncompleteOnesAreSkipped)
{
    TavoADUtil util;
    // The prefixes differ, yet both "premovie" elements fill the start ad, so the whole name is
    // not what is matched. The third has no "custom" and must leave the second's values alone;
    // "other" belongs to neither ad.
    load(util, describe("several", R"({"root": [
        {"chan": {"name": "a_premovie", "custom": {"ad_type": 2, "ad_url": "http://a.example/v1.mp4", "ad_duration": 15, "ad_title": "一"}}},
        {"chan": {"name": "b_premovie", "custom": {"ad_type": 2, "ad_url": "http://a.example/v2.mp4", "ad_fmt": "webm"}}},
        {"chan": {"name": "c_premovie"}},
        {"chan": {"name": "d_pausemovie", "custom": {"ad_type": 1, "ad_url": "http://a.example/p1", "ad_duration": 9, "ad_fmt": "png"}}},
        {"chan": {"name": "other", "custom": {"ad_url": "http://a.example/x.mp4"}}}
    ]})"));
    // A video keeps its address; the second start ad overwrites the first key
    // by key, and a key it lacks empties its text.
    EXPECT_EQ(util.startAdUrl(), URL("http://a.example/v2.mp4"));
    // The second element has no duration, so the first one's 15 stays, whereas the missing title
    // does not keep "一" but becomes empty.
    EXPECT_EQ(util.startAdDuration(), 15);
    // "webm" is not among the known formats and gets 6, the same code as an empty text.
    EXPECT_EQ(util.startAdFmt(), 6);
    EXPECT_EQ(util.startAdTitle(), "");
    // A picture address without an extension gets no size.
    EXPECT_EQ(util.pauseAdUrl(), URL("http://a.example/p1"));
    // The address has no extension, so 3 can come only from the element's "png".
    EXPECT_EQ(util.pauseAdFmt(), 3);
}

TEST_F(TavoADUtilTest, AFailedDescriptionEndsOnceWithNoAd)
{
    const std::pair<const char*, PortalFault> faults[] = {
        { "status", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 } },
        { "malformed", PortalFault { .kind = PortalFault::Kind::Malformed } },
        { "drop", PortalFault { .kind = PortalFault::Kind::Drop } },
    };
    for (const auto& [name, fault] : faults) {
        // With the old recorder, load() would return at once on the earlier event, and the count
        // below would add up over the rounds.
        m_events = std::make_shared<EventRecorder>();
        TavoADUtil util;
        // The body is a complete, valid start ad, so the empty values below can come only from the
        // fault.
        URL address = describe(name, R"({"root": [{"chan": {"name": "premovie", "custom": {"ad_url": "http://a.example/v.mp4", "ad_duration": 5}}}]})");
        ASSERT_TRUE(portal().setFault(name, fault));
        load(util, address);
        // Running on after the first end event gives a second one the chance to arrive, which
        // makes the count of 1 meaningful.
        ASSERT_TRUE(runUntilQuiet()) << name;
        EXPECT_EQ(m_events->count(AD_DESCRIPTION_ENDED), 1) << name;
        EXPECT_EQ(util.startAdUrl().absoluteString(), "") << name;
        EXPECT_EQ(util.startAdDuration(), 0) << name;
    }
}

TEST_F(TavoADUtilTest, AStoppedRequestPostsNothing)
{
    TavoADUtil util;
    URL address = URL(ServiceSettings::shared().serviceAddress("playerAdServer") + "ads/image");
    // The held reply fixes the order: the request is stopped while its answer is still
    // outstanding, and the answer is let go afterwards.
    ASSERT_TRUE(portal().setFault("playerad.imageAds", PortalFault { .kind = PortalFault::Kind::Hold }));
    util.startRequest_andDelegate(address, m_events);
    util.stopRequest();
    portal().releaseHeldReply();
    // There is no event to wait for, so the loop runs until nothing is left to do.
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_TRUE(m_events->events().empty());
}

TEST_F(TavoADUtilTest, StartPicturesComeInTheScreensSize)
{
    struct Case {
        CGSize points;
        double scale;
        const char* picture;
    };
    // The longer side comes first in pixels: 320 x 568 at scale 2 gives 1136_640, and 414 x 736 at
    // scale 3 gives 2208_1242. The 320 x 480 screen at scale 1 does not get 480_320 but 1136_640
    // as well.
    const Case cases[] = {
        { { 320, 568 }, 2, "/ad/p1_1136_640.jpg" },
        { { 320, 480 }, 1, "/ad/p1_1136_640.jpg" },
        { { 414, 736 }, 3, "/ad/p1_2208_1242.jpg" },
    };
    for (const Case& c : cases) {
        UIScreen::mainScreen().setBounds(CGRect { { 0, 0 }, c.points });
        UIScreen::mainScreen().setScale(c.scale);
        m_events = std::make_shared<EventRecorder>();
        TavoADUtil util;
        // The same route is added again in each round, so addRoute() has to accept a name that is
        // already in use.
        load(util, describe("sized", R"({"root": [{"chan": {"name": "premovie", "custom": {"ad_type": 1, "ad_url": "http://a.example/ad/p1.jpg"}}}]})"));
        EXPECT_EQ(util.startAdUrl().absoluteString(), std::string("http://a.example") + c.picture);
    }
}

TEST(TavoADUtil, AddressFunctions)
{
    // The size goes in front of the extension and a query stays behind it. In the third address
    // the only dot is in the host, which must not be taken for the start of an extension.
    const std::pair<const char*, const char*> sized[] = {
        { "http://a.example/ad/p1.jpg", "http://a.example/ad/p1_580_390.jpg" },
        { "http://a.example/ad/p1.jpg?v=2", "http://a.example/ad/p1_580_390.jpg?v=2" },
        { "http://a.example/ad/p1", "http://a.example/ad/p1" },
        { "noextension", "noextension" },
    };
    for (const auto& [address, expected] : sized)
        EXPECT_EQ(TavoADUtil::appendSizeToUrl_withWidth_andHeight(address, 580, 390), expected) << address;

    // Only the query is turned into Base64: "x=1&y=2" becomes "eD0xJnk9Mg==", while the path stays
    // readable.
    EXPECT_EQ(TavoADUtil::getValidUrl("http://t.example/track?x=1&y=2").absoluteString(), "http://t.example/track?eD0xJnk9Mg==");
    EXPECT_EQ(TavoADUtil::getValidUrl("http://t.example/track").absoluteString(), "http://t.example/track");
    EXPECT_EQ(TavoADUtil::getValidUrl("http://t.example/a b").absoluteString(), "http://t.example/a%20b");

    // "MP4" and "JPG" show that case does not matter.
    const std::pair<const char*, int> formats[] = { { "flv", 0 }, { "MP4", 1 }, { "gif", 2 }, { "png", 3 }, { "JPG", 4 }, { "bmp", 5 }, { "webm", 6 }, { "", 6 } };
    for (const auto& [text, code] : formats)
        EXPECT_EQ(TavoADUtil::formatCode(text), code) << text;
}

// A suite name of its own, with the recorder and the screen reset taken over from the base
// fixture.
class TavoImageUtilTest : public TavoADUtilTest { };

TEST_F(TavoImageUtilTest, DownloadsIntoTheSlotsFolderEveryTime)
{
    TavoImageUtil util;
    URL picture(url("/playerad/pictures/pause_580_390.jpg"));
    for (int round = 1; round <= 2; ++round) {
        m_events = std::make_shared<EventRecorder>();
        util.startDownload_andType_andDelegate(picture, 1, m_events);
        EXPECT_EQ(util.state(), TavoImageUtil::StateDownloading);
        // While a download runs there is no address to hand out, not even in round two, when the
        // file of round one has already been written.
        EXPECT_EQ(util.getImageCache().absoluteString(), "");
        ASSERT_TRUE(runUntil([&] { return m_events->has(AD_IMAGE_DOWNLOADED); }));
        EXPECT_EQ(m_events->events(), (std::vector<Event> { { AD_IMAGE_DOWNLOADED, 1, 1 } }));
        EXPECT_EQ(util.state(), TavoImageUtil::StateDone);
    }
    // Two rounds make two requests: a file already in the folder does not save the download.
    EXPECT_EQ(portal().requestsTo("/playerad/pictures/pause_580_390.jpg").size(), 2u);
    std::string path = Sandbox::cachesDirectory() + "/tavo_pauseAd/pause_580_390.jpg";
    EXPECT_EQ(util.getImageCache(), URL::fileURLWithPath(path));
    EXPECT_TRUE(FileSystem::exists(path));
    // Slot 0 has the start ad's folder and slot 1 the pause ad's. Nothing was downloaded into slot
    // 0 in this test.
    EXPECT_TRUE(FileSystem::isDirectory(TavoImageUtil::getImageCacheDir(0)));
    EXPECT_EQ(TavoImageUtil::getImageCacheDir(0), Sandbox::cachesDirectory() + "/tavo_startAd");
}

TEST_F(TavoImageUtilTest, AFailedDownloadHandsOutTheRemoteAddressAndTriesAgain)
{
    // The fault applies once, so the first download fails and the retry gets the picture.
    ASSERT_TRUE(portal().setFault("playerad.pictures", PortalFault { .kind = PortalFault::Kind::Status, .status = 404, .times = 1 }));
    TavoImageUtil util;
    URL picture(url("/playerad/pictures/start.jpg"));
    util.startDownload_andType_andDelegate(picture, 0, m_events);
    ASSERT_TRUE(runUntil([&] { return m_events->has(AD_IMAGE_DOWNLOADED); }));
    EXPECT_EQ(util.state(), TavoImageUtil::StateFailed);
    // This call has a side effect: after a failure it returns the remote address and also starts
    // the download again. The state has to be checked for StateFailed before it.
    EXPECT_EQ(util.getImageCache(), picture);
    EXPECT_EQ(util.state(), TavoImageUtil::StateDownloading);
    ASSERT_TRUE(runUntil([&] { return util.state() == TavoImageUtil::StateDone; }));
    EXPECT_TRUE(util.getImageCache().isFileURL());

    // Stopping changes the state even when the download has already finished.
    util.stopDownload();
    EXPECT_EQ(util.state(), TavoImageUtil::StateStopped);
}

// The name comes from the ad server: decoded, it must not lead out of the
// cache folder.
TEST_F(TavoImageUtilTest, APictureNameCannotLeaveTheCacheFolder)
{
    TavoImageUtil util;
    util.startDownload_andType_andDelegate(URL(url("/playerad/pictures/..%2F..%2Fescaped.jpg")), 0, m_events);
    ASSERT_TRUE(runUntil([&] { return m_events->has(AD_IMAGE_DOWNLOADED); }));
    // The event is posted for failed downloads too, so success needs its own check.
    ASSERT_EQ(util.state(), TavoImageUtil::StateDone);
    std::string path = util.getImageCache().path();
    // rfind() with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(path.rfind(Sandbox::cachesDirectory() + "/tavo_startAd/", 0), 0u) << path;
    // The prefix alone is not enough, since a path such as "<folder>/../x" begins with the folder
    // as well.
    EXPECT_EQ(path.find("/../"), std::string::npos) << path;
    EXPECT_FALSE(FileSystem::exists(Sandbox::cachesDirectory() + "/escaped.jpg"));
}

}
