/*
 * Checks how play logs are stored, posted to the portal and removed, and how the portal's answers
 * steer the start logo and the ad picture. A new log goes into the store first; then the whole
 * store is posted as one body, unless a post is already running. Logs leave the store only once a
 * post that carried them is accepted. The portal records the requests and can hold or fail a
 * reply, which lets a test look at the store in between. The manager is one shared instance, so
 * its logs are cleared before each test.
 */
#include "devportal/PortalTest.h"
#include "foundation/SharedDeviceIdentifier.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImage.h"
#include "player/ZRDataReportManager.h"
#include "player/ZRGlobal.h"
#include "player/ZRReportDataItem.h"
#include "player/ZRReportDataItemList.h"

namespace {

constexpr const char* logPath = "/player/cms/v2/rest/playerlog/loginfo";

// Fills in three fields and leaves the rest unset; the record test expects an unset duration to
// come out as "".
std::shared_ptr<ZRReportDataItem> playLog(const std::string& source)
{
    auto item = std::make_shared<ZRReportDataItem>();
    item->type = "pv";
    item->playtime = "1500";
    item->src = source;
    return item;
}

// The sources of the logs in a store or a request body, in order.
std::vector<std::string> sourcesIn(const std::string& text)
{
    // The store and the request body have the same form, so one helper reads both. An emptied
    // store has to give an empty list.
    std::vector<std::string> sources;
    Value store = JSON::parseOrNull(text);
    for (const Value& log : store["logs"].asArray())
        sources.push_back(log["src"].asString());
    return sources;
}

class ZRDataReportManagerTest : public PortalTest {
protected:
    void SetUp() override
    {
        PortalTest::SetUp();
        manager().clearLogs();
    }

    static ZRDataReportManager& manager() { return ZRDataReportManager::instance(); }

    // The cast lets a const method call portal().
    std::vector<RecordedRequest> posts() const { return const_cast<ZRDataReportManagerTest*>(this)->portal().requestsTo(logPath); }

    bool waitForPosts(size_t count)
    {
        // A post is recorded before its reply has been dealt with. Without the second condition a
        // test could read the store before the accepted logs are taken out.
        return runUntil([&] { return posts().size() >= count && !manager().playerLogRequesting(); });
    }
};

TEST_F(ZRDataReportManagerTest, ARecordCarriesWhoPlayedAndWhat)
{
    Dictionary members = playLog("http://v.example/a.mp4")->dictionary();
    const char* names[] = { "appid", "appname", "type", "uid", "ua", "playtime", "duration", "src", "br", "res", "fmt", "afmt", "vfmt", "vpixfmt", "vrefs",
        "vprofile" };
    // Together with the loop below this fixes the exact set: the same number, and each name
    // present, leaves no room for an extra member.
    EXPECT_EQ(members.size(), std::size(names));
    for (const char* name : names)
        EXPECT_TRUE(members.contains(name)) << name;
    EXPECT_EQ(members["appid"], Value("app.orvik"));
    EXPECT_EQ(members["duration"], Value(""));
    EXPECT_EQ(members["uid"], Value(SharedDeviceIdentifier::value()));

    UIDevice& device = UIDevice::currentDevice();
    std::string expected = "orvikplayer_1.4.090_" + TextUtil::toUpperASCII(SharedDeviceIdentifier::value()) + "(" + device.model() + "; " + device.systemName()
        + " " + device.systemVersion() + "; ";
    // Only the front is compared; what follows the system version is left open.
    EXPECT_EQ(ZRGlobal::connectionUserAgent().rfind(expected, 0), 0u) << ZRGlobal::connectionUserAgent();
    EXPECT_EQ(members["ua"], Value(ZRGlobal::connectionUserAgent()));

    auto list = ModelList::createWithArray<ZRReportDataItemList>(JSON::parseOrNull(R"([{"src": "a"}, {"src": "b"}])"));
    ASSERT_EQ(list->count(), 2u);
}

TEST_F(ZRDataReportManagerTest, TheFirstLogIsStoredAndPostedAtOnce)
{
    manager().addReportDataItem(*playLog("http://v.example/1.mp4"));
    std::string stored = manager().getReportDataFromCache();
    EXPECT_EQ(stored.rfind("{\"logs\":[", 0), 0u);
    EXPECT_EQ(sourcesIn(stored), (std::vector<std::string> { "http://v.example/1.mp4" }));
    // The store sits beside its folder, under its key.
    EXPECT_TRUE(FileSystem::exists(Sandbox::cachesDirectory() + "/report_data_cache-ReportDataCacheKey"));
    EXPECT_TRUE(FileSystem::isDirectory(Sandbox::cachesDirectory() + "/report_data_cache"));

    ASSERT_TRUE(waitForPosts(1));
    RecordedRequest post = posts().front();
    EXPECT_EQ(post.method, "POST");
    // The body is the stored text byte for byte, not a newly built one.
    EXPECT_EQ(post.bodyText(), stored);
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    EXPECT_EQ(post.header("Accept"), "application/json");
    EXPECT_EQ(post.header("User-Agent"), ZRGlobal::connectionUserAgent());
    EXPECT_TRUE(post.cookies.empty());
    EXPECT_EQ(manager().getLogsCount(), 0);
}

TEST_F(ZRDataReportManagerTest, ALogAddedWhileAPostRunsWaitsForTheNextOne)
{
    // Holds the first reply only, so R2 is added while the post of R1 is surely still open.
    ASSERT_TRUE(portal().setFault("player.loginfo", PortalFault { .kind = PortalFault::Kind::Hold, .times = 1 }));
    manager().addReportDataItem(*playLog("R1"));
    ASSERT_TRUE(runUntil([&] { return !posts().empty(); }));
    manager().addReportDataItem(*playLog("R2"));
    EXPECT_EQ(sourcesIn(manager().getReportDataFromCache()), (std::vector<std::string> { "R1", "R2" }));
    portal().releaseHeldReply();
    // The post was recorded long ago; what this waits for is the end of the request.
    ASSERT_TRUE(waitForPosts(1));
    // Finishing a post does not start another by itself: R2 stays until R3 is added, and the two
    // then go out together.
    EXPECT_EQ(posts().size(), 1u);
    EXPECT_EQ(sourcesIn(posts().front().bodyText()), (std::vector<std::string> { "R1" }));
    // Only the logs that were in the accepted body go. Clearing the whole store here would lose
    // R2.
    EXPECT_EQ(sourcesIn(manager().getReportDataFromCache()), (std::vector<std::string> { "R2" }));

    manager().addReportDataItem(*playLog("R3"));
    ASSERT_TRUE(waitForPosts(2));
    EXPECT_EQ(sourcesIn(posts().back().bodyText()), (std::vector<std::string> { "R2", "R3" }));
    EXPECT_EQ(manager().getLogsCount(), 0);
}

TEST_F(ZRDataReportManagerTest, LogsStayUntilTheServerAcceptsThem)
{
    // The first three posts fail and the fourth is accepted, so the bodies grow from R1 alone to
    // R1 to R4.
    ASSERT_TRUE(portal().setFault("player.loginfo", PortalFault { .kind = PortalFault::Kind::Status, .status = 500, .times = 3 }));
    for (int i = 1; i <= 4; ++i) {
        manager().addReportDataItem(*playLog("R" + std::to_string(i)));
        // Each post has to end before the next log is added, or that log would only be stored and
        // not posted.
        ASSERT_TRUE(waitForPosts(static_cast<size_t>(i)));
    }
    EXPECT_EQ(sourcesIn(posts().back().bodyText()), (std::vector<std::string> { "R1", "R2", "R3", "R4" }));
    // An emptied store reads as empty text, not as an object with an empty list.
    EXPECT_EQ(manager().getReportDataFromCache(), "");
}

TEST_F(ZRDataReportManagerTest, ADamagedStoreIsReplacedByTheNextLog)
{
    // The failing post keeps R1 in the store, so the last count can show that the new store is
    // readable.
    ASSERT_TRUE(portal().setFault("player.loginfo", PortalFault { .kind = PortalFault::Kind::Status, .status = 503 }));
    // Cut off in the middle of a record, so it does not parse and counts as no logs.
    manager().cacheReportData("{\"logs\":[{\"src\":");
    EXPECT_EQ(manager().getLogsCount(), 0);
    manager().addReportDataItem(*playLog("R1"));
    EXPECT_EQ(sourcesIn(manager().getReportDataFromCache()), (std::vector<std::string> { "R1" }));
    ASSERT_TRUE(waitForPosts(1));
    EXPECT_EQ(manager().getLogsCount(), 1);
}

TEST_F(ZRDataReportManagerTest, TheServerSwitchesTheStartLogo)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    // Only "0" shows the logo; an error page hides it just as "1" does.
    const std::pair<const char*, bool> answers[] = { { "0", true }, { "1", false }, { "<html>error</html>", false } };
    for (const auto& [answer, shown] : answers) {
        std::string error;
        ASSERT_TRUE(portal().addRoute(Value::dictionary({ { "name", "islocal" }, { "path", "/player/cms/v2/rest/playerlog/islocal" }, { "body", answer } }), error));
        manager().requestStartLogoShowState();
        EXPECT_TRUE(manager().startLogoRequesting());
        // A second ask while one runs sends nothing more.
        manager().requestStartLogoShowState();
        ASSERT_TRUE(runUntil([&] { return !manager().startLogoRequesting(); }));
        EXPECT_EQ(manager().isShowStartLogo(), shown) << answer;
        // The stored value runs the opposite way to the flag: "0" means shown.
        EXPECT_EQ(defaults->stringForKey(ZRDataReportManager::startLogoShowStateKey), shown ? "0" : "1") << answer;
    }
    std::vector<RecordedRequest> asks = portal().requestsTo("/player/cms/v2/rest/playerlog/islocal");
    // Six calls but three requests: the second call of each round sent nothing.
    ASSERT_EQ(asks.size(), 3u);
    EXPECT_EQ(asks.front().queryValue("appid"), "app.orvik");
    EXPECT_EQ(asks.front().header("Accept"), "text/html");
}

TEST_F(ZRDataReportManagerTest, TheAdPictureIsFetchedOnceAndKept)
{
    manager().initAdvertisement();
    ASSERT_TRUE(runUntil([&] { return manager().advertisementImage() != nullptr; }));
    // The size is in points, so it is multiplied by the scale to get the 320 pixels of the
    // picture.
    EXPECT_EQ(manager().advertisementImage()->size().width * manager().advertisementImage()->scale(), 320);
    EXPECT_TRUE(FileSystem::exists(Sandbox::cachesDirectory() + "/tavo_ad_images/player-ad.png"));
    EXPECT_EQ(portal().requestsTo("/player/pictures/player-ad.png").size(), 1u);

    manager().initAdvertisement();
    // The advertisement is asked for again each time; only the picture is kept. Waiting until the
    // portal is quiet gives a second download the time to show up.
    ASSERT_TRUE(runUntil([&] { return portal().requestsTo("/player/cms/v2/rest/playerlog/getadv").size() == 2; }));
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(portal().requestsTo("/player/pictures/player-ad.png").size(), 1u);
    EXPECT_NE(manager().advertisementImage(), nullptr);
}

}
