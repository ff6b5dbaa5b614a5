/*
 * Runs the ad group request and the position table request against the test portal, and calls the
 * reply parser, the picture sizing and the name splitting directly. The fixture fixes the screen
 * size and turns both ad switches on. Its fetch() gives the requester a fresh recording delegate,
 * waits for the outcome and hands the delegate back for the assertions. Tests that fetch more than
 * once share one requester, so later steps see the ads and the current group left by earlier ones.
 */
#include "ShellRequestTest.h"

#include "foundation/Protocol/ProtocolHelper.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/TestClock.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdPosition.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/Protocol/HyAdPositionRequest.h"

namespace {

// The whole query is one Base64 text. When it does not decode, a marker text is returned, so the
// comparison fails and shows why.
std::string decodedQuery(const RecordedRequest& request)
{
    auto bytes = Base64::decode(request.query);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("not Base64");
}

// Only what follows the first "?" is decoded; the address up to and including it is kept. The two
// marker texts tell a missing query from one that is not Base64.
std::string decoded(const std::string& address)
{
    size_t question = address.find('?');
    if (question == std::string::npos)
        return "no query";
    auto bytes = Base64::decode(address.substr(question + 1));
    return address.substr(0, question + 1) + (bytes ? std::string(bytes->begin(), bytes->end()) : std::string("not Base64"));
}

// One reply item, as the ad server sends it.
std::string item(std::string_view name, std::string_view extra = "")
{
    // `extra` lands inside "chan" after its last member, so it must begin with a comma. It may
    // repeat a key written here, such as "tfid": 0; the tests that do so count on the later value
    // winning.
    return R"({"chan": {"name": ")" + std::string(name) + R"(", "tfid": 5, "sc": "http://ad.example/sc?a=1&b=2,3,c9", "cc": "http://ad.example/cc?x=1")"
        + std::string(extra) + "}}";
}

} // namespace

// The ad tests run on a 640 x 1136-pixel screen of scale 2.
class AdRequestTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        // Bounds are in points: 320 x 2 = 640 and 568 x 2 = 1136 pixels, the size in the expected
        // address of the start-up picture.
        UIScreen::mainScreen().setBounds(CGRectMake(0, 0, 320, 568));
        UIScreen::mainScreen().setScale(2);
        // The switches are separate: with only the second one on, the start-up group 13 loads
        // while group 8 stays closed.
        Config::setEnableAD(true);
        Config::setStartAd(true);
    }

    void TearDown() override
    {
        // The main screen is shared by the whole process, so the size set here must not reach the
        // next test.
        UIScreen::mainScreen().reset();
        ShellRequestTest::TearDown();
    }

    void replyWith(std::string_view body)
    {
        // The body is pasted in unquoted, so it must be a complete JSON value. The name "test.ad"
        // is the handle by which setFault() finds this route.
        addRoute(R"({"name": "test.ad", "path": "/ad/", "body": )" + std::string(body) + "}");
    }

    // The delegate's outcome of one request of `group`.
    std::shared_ptr<RecordingDelegate> fetch(HYRequester& requester, int64_t group)
    {
        // A new delegate for each fetch means that results[0] and codes belong to this request
        // alone.
        auto delegate = makeDelegate();
        requester.delegate = delegate;
        requester.getHYADWithGroup(group);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(waitForOutcomes(*delegate));
        return delegate;
    }

    std::shared_ptr<HYRequester> requester = std::make_shared<HYRequester>();
};

TEST_F(AdRequestTest, AGroupArrivesAsAdsByPosition)
{
    // Set before the fetch, so that the reply is also archived in the file looked for at the end.
    requester->isPersistenceCache = true;
    auto delegate = fetch(*requester, HYRequester::startupGroup);
    ASSERT_EQ(delegate->events, std::vector<std::string> { "success" });
    const RequestResult& result = delegate->results[0];
    // The stand-in's group holds the focus and the start-up ad among others.
    ASSERT_TRUE(result.modelsByKey.contains("home_focus_AD_0001") && result.modelsByKey.contains("home_full_AD_0009"));
    EXPECT_EQ(requester->currentHYRequestGroup(), 13);

    auto sent = portal().requestsTo("/ad/");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    // The group travels by name: 13 is sent as Startup_Ad_Group.
    EXPECT_EQ(decodedQuery(sent[0]), "user=||Startup_Ad_Group&db=orvik&border=0&local=list&t=129&kv=p|iOS");

    auto focus = result.modelForKey<HyAd>("home_focus_AD_0001");
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->adPos, "home_focus_AD_0001");
    EXPECT_EQ(focus->tfid, 1201);
    // The id equals the third comma-separated piece of the query expected on the next line:
    // "p=1&c=201", "301", "40001", "5".
    EXPECT_EQ(focus->originalityId, "40001");
    EXPECT_EQ(decoded(focus->sc), "http://ad.orvik.example/sc?p=1&c=201,301,40001,5");
    EXPECT_EQ(decoded(focus->cc), "http://ad.orvik.example/cc?p=1&c=201");
    EXPECT_EQ(focus->trd_click, "http://track.orvik.example/click");
    EXPECT_EQ(focus->trd_show, "http://track.orvik.example/show");
    ASSERT_TRUE(focus->custom);
    EXPECT_EQ(focus->custom->ad_url, "http://img.orvik.example/ad/focus1_640_250.jpg");
    EXPECT_EQ(focus->custom->ad_title, "新游首发");
    EXPECT_EQ(focus->custom->download_count, 1200);
    EXPECT_EQ(focus->gameId, "1001");
    EXPECT_EQ(focus->type, 2);
    EXPECT_EQ(focus->gameName, "新游");
    EXPECT_FALSE(focus->hasShow);

    auto full = result.modelForKey<HyAd>("home_full_AD_0009");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->custom->ad_url, "http://img.orvik.example/ad/startup_640_1136.png");
    EXPECT_EQ(full->originalityId, "40002");
    EXPECT_TRUE(full->trd_show.empty());

    // The whole reply is kept for the next launch.
    EXPECT_TRUE(FileSystem::exists(ProtocolHelper::archivePath(ProtocolHelper::persistenceProtocolCacheDir() + "/HYRequester", "HYRequester_13+safsdf")));
    // This requester has fetched nothing itself, so its ads can only come from what the first one
    // kept.
    auto cached = std::make_shared<HYRequester>();
    cached->isPersistenceCache = true;
    auto ads = cached->getHYADCacheWithGroup(13);
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->size(), result.modelsByKey.size());
    EXPECT_EQ((*ads)["home_focus_AD_0001"]->custom->ad_url, focus->custom->ad_url);
    // A group that was never fetched gives no value at all, not an empty map.
    EXPECT_EQ(cached->getHYADCacheWithGroup(12), std::nullopt);
}

TEST_F(AdRequestTest, AClosedGateAnswersWithoutAdsASecondLater)
{
    // The late answer runs on this clock, so the test can stop just short of the full second.
    auto clock = std::make_shared<TestClock>();
    Clock::setCurrent(clock);
    // Group 8 is fetched while the gate is open, so that the empty answers below show the closed
    // gate hiding ads that are already cached.
    ASSERT_FALSE(fetch(*requester, 8)->results[0].modelsByKey.empty());
    ASSERT_TRUE(requester->getHYADCacheWithGroup(8));
    // From here on the portal's log holds only what is sent after the gate closes.
    portal().clearRequests();

    Config::setEnableAD(false);
    Config::setStartAd(false);
    for (int64_t group : { int64_t(8), HYRequester::startupGroup }) {
        SCOPED_TRACE(group);
        auto delegate = makeDelegate();
        requester->delegate = delegate;
        requester->getHYADWithGroup(group);
        settle();
        // 0.9 seconds must bring no answer and the next 0.1 must bring it. Settling on both sides
        // lets pending work run, so an early answer would be counted.
        clock->advance(0.9);
        settle();
        EXPECT_EQ(delegate->outcomes(), 0u);
        clock->advance(0.1);
        ASSERT_TRUE(waitForOutcomes(*delegate));
        EXPECT_EQ(delegate->events, std::vector<std::string> { "success" });
        EXPECT_TRUE(delegate->results[0].modelsByKey.empty());
        EXPECT_TRUE(delegate->results[0].value.isNull());
        // A refused request does not become the current one: the group is still 8 from the first
        // fetch, even in the round that asks for 13.
        EXPECT_EQ(requester->currentHYRequestGroup(), 8);
        EXPECT_EQ(requester->getHYADCacheWithGroup(group), std::nullopt);
    }
    EXPECT_TRUE(portal().requestsTo("/ad/").empty());

    // The start-up ad's own switch opens its group alone.
    Config::setStartAd(true);
    // Group 8 has cached ads from the start of the test, yet they stay hidden while its own switch
    // is off.
    EXPECT_EQ(requester->getHYADCacheWithGroup(8), std::nullopt);
    fetch(*requester, 13);
    EXPECT_EQ(portal().requestsTo("/ad/").size(), 1u);
}

TEST_F(AdRequestTest, RepliesWithoutAdsKeepTheCachedOnes)
{
    // This count comes from the portal's standard reply, before replyWith() changes it. It must
    // not be zero, or the later comparisons would prove nothing.
    size_t stored = fetch(*requester, 1)->results[0].modelsByKey.size();
    ASSERT_GT(stored, 0u);
    // An empty list, an object without "root" and a body that is no object: each counts as a
    // success without ads and leaves the cache alone.
    for (const char* body : { R"({"root": []})", R"({"status": 1})", R"([1, 2])" }) {
        SCOPED_TRACE(body);
        replyWith(body);
        auto delegate = fetch(*requester, 1);
        EXPECT_EQ(delegate->events, std::vector<std::string> { "success" });
        EXPECT_TRUE(delegate->results[0].modelsByKey.empty());
        EXPECT_EQ(requester->getHYADCacheWithGroup(1)->size(), stored);
    }
    // The fault is set on "test.ad", which exists only after replyWith() has run. An unreadable
    // reply gives the code -1, while an HTTP error gives its own status, here 503.
    ASSERT_TRUE(portal().setFault("test.ad", PortalFault { .kind = PortalFault::Kind::Malformed }));
    EXPECT_EQ(fetch(*requester, 1)->codes, std::vector<int32_t> { -1 });
    ASSERT_TRUE(portal().setFault("test.ad", PortalFault { .kind = PortalFault::Kind::Status, .status = 503 }));
    EXPECT_EQ(fetch(*requester, 1)->codes, std::vector<int32_t> { 503 });
    EXPECT_EQ(requester->getHYADCacheWithGroup(1)->size(), stored);
    // Failed ad requests must not show the user a message.
    EXPECT_TRUE(toasts.empty());
}

TEST_F(AdRequestTest, AGroupOutsideTheTableFailsWithoutSending)
{
    // Unlike a closed gate, an unknown group ends in a failure, -300, and does become the current
    // group, though nothing is sent.
    auto delegate = fetch(*requester, 14);
    EXPECT_EQ(delegate->codes, std::vector<int32_t> { -300 });
    EXPECT_EQ(requester->currentHYRequestGroup(), 14);
    EXPECT_TRUE(portal().requestsTo("/ad/").empty());
}

TEST_F(AdRequestTest, OnlyAdsWithAPositionALaunchIdAndBothCountersAreKept)
{
    // Traced in order: the first item is kept; the second has the same position once its blanks
    // are trimmed and replaces it, hence "second". Names of two or four parts have no position. A
    // "tfid" of 0 and an empty "cc" each drop their item. The video item stays although its "sc"
    // has no query. The item without "chan" and the bare 7 are skipped. Two ads remain of nine
    // entries.
    Value reply = JSON::parseOrNull("{\"root\": [" + item("a|b|home_focus_AD_0001", R"(, "custom": {"ad_title": "first"})") + ","
        + item("a|b| home_focus_AD_0001 ", R"(, "custom": {"ad_title": "second"})") + "," + item("a|home_focus_AD_0002") + ","
        + item("a|b|c|home_focus_AD_0003") + "," + item("a|b|news_focus_AD_0010", R"(, "tfid": 0)") + ","
        + item("a|b|news_focus_AD_0011", R"(, "cc": "")") + "," + item("a|b|video_focus_AD_0016", R"(, "sc": "http://ad.example/sc")") + ","
        + R"({"trd": {"u": [{"show": "s"}]}}, 7]})");
    auto ads = requester->praseData(reply);
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads["home_focus_AD_0001"]->custom->ad_title, "second");
    // A counter without exactly one "?" is kept as it is.
    EXPECT_EQ(ads["video_focus_AD_0016"]->sc, "http://ad.example/sc");
    EXPECT_TRUE(ads["video_focus_AD_0016"]->originalityId.empty());
    EXPECT_EQ(ads["home_focus_AD_0001"]->originalityId, "c9");
}

TEST_F(AdRequestTest, PictureAddressesAskForThePositionsSize)
{
    struct Case {
        const char* position;
        const char* address;
        const char* sized;
    };
    // The size goes before the extension and the query is cut off: "a.jpg?x=1" becomes
    // "a_270_320.jpg". The whole position decides the size, as home_banner_AD_0003 and
    // home_banner_AD_0070 differ. An unknown position adds no size but still loses the query.
    // Without an extension in the last path part the address stays as it is, and the dot in "v1.2"
    // does not count as one.
    const Case cases[] = {
        { "home_banner_AD_0003", "http://img.example/p/a.jpg?x=1", "http://img.example/p/a_270_320.jpg" },
        { "home_alert_AD_0007", "http://img.example/a.png", "http://img.example/a_560_234.png" },
        { "news_banner_AD_0012", "http://img.example/a.png", "http://img.example/a_612_250.png" },
        { "video_focus_AD_0016", "http://img.example/a.png", "http://img.example/a_640_320.png" },
        { "newsDS_banner_AD_0015", "http://img.example/a.png", "http://img.example/a_612_120.png" },
        { "home_banner_AD_0070", "http://img.example/a.gif", "http://img.example/a_140_100.gif" },
        { "picture_banner_AD_0021", "http://img.example/a.jpg", "http://img.example/a_610_206.jpg" },
        { "video_banner_AD_0017", "http://img.example/a.jpg", "http://img.example/a_292_162.jpg" },
        { "other_AD_0099", "http://img.example/a.jpg?x=1", "http://img.example/a.jpg" },
        { "home_banner_AD_0003", "http://img.example/pic?x=1", "http://img.example/pic?x=1" },
        { "home_banner_AD_0003", "http://img.example/v1.2/pic", "http://img.example/v1.2/pic" },
        { "home_banner_AD_0003", "", "" },
    };
    for (const auto& [position, address, sized] : cases) {
        SCOPED_TRACE(std::string(position) + " " + address);
        HyAd ad;
        ad.adPos = position;
        ad.custom = std::make_shared<HyAdCustom>();
        ad.custom->ad_url = address;
        // Rewrites the address in place, so the position and the picture address must be set
        // before the call.
        HYRequester::urlAppendSizeWithAd(ad);
        EXPECT_EQ(ad.custom->ad_url, sized);
    }
}

TEST_F(AdRequestTest, TheGameOfAnAdComesFromItsTarget)
{
    struct Case {
        const char* target;
        const char* gameId;
        int64_t type;
    };
    // Blanks and the line break around the first target are trimmed, so its type reads as 2. In
    // the second, "x" is no number and gives 0, and neither the empty id nor "9=9" gives a game.
    // The last shows that the scheme does not matter.
    const Case cases[] = {
        { " http://g.example/d?id=123&type=2 \n", "123", 2 },
        { "http://g.example/d?type=x&id=&id=9=9", "", 0 },
        { "http://g.example/d", "", 0 },
        { "app.orvik://game?id=77", "77", 0 },
    };
    for (const auto& [target, gameId, type] : cases) {
        SCOPED_TRACE(target);
        // JSON::write() escapes the line break and adds quotes; substr(1) drops the opening one,
        // which the literal already holds. `extra` leaves "custom" open, so the two braces from
        // item() close "custom" and "chan", and the first brace added here closes the item.
        Value reply = JSON::parseOrNull("{\"root\": [" + item("a|b|home_focus_AD_0001", R"(, "custom": {"redirect_url": ")" + JSON::write(Value(target)).value().substr(1)) + "}]}");
        auto ads = requester->praseData(reply);
        ASSERT_EQ(ads.size(), 1u);
        EXPECT_EQ(ads["home_focus_AD_0001"]->gameId, gameId);
        EXPECT_EQ(ads["home_focus_AD_0001"]->type, type);
    }
}

TEST_F(AdRequestTest, ThePositionTableIsKeptAndLookedUp)
{
    auto delegate = makeDelegate();
    auto request = std::make_shared<HyAdPositionRequest>();
    request->delegate = delegate;
    request->getHyAdPositionRequest();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    EXPECT_EQ(delegate->events, std::vector<std::string> { "success" });
    // The success carries no value: callers read the stored table through the static
    // getHyAdPosition().
    EXPECT_TRUE(delegate->results[0].value.isNull());
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/adinfo/getAllyesAd")[0].method, "GET");

    auto rows = HyAdPositionRequest::getHyAdPosition();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->adNums, "news_focus_AD_0010");
    EXPECT_EQ(rows[2]->idenNums, "news_list");
    // Each known position is mapped to its sequence as text; home_focus_AD_0099 is not in the
    // table and gets no entry.
    EXPECT_EQ(HyAdPositionRequest::getHyAdPosition({ "home_focus_AD_0002", "home_focus_AD_0099", "news_focus_AD_0010" }),
        (Dictionary { { "home_focus_AD_0002", "3" }, { "news_focus_AD_0010", "4" } }));

    // A reply without a list of positions keeps the table.
    addRoute(R"({"name": "test.positions", "path": "/content/cms/v3/rest/adinfo/getAllyesAd", "body": {"adList": {"adNums": "x"}}})");
    auto second = makeDelegate();
    request->delegate = second;
    request->getHyAdPositionRequest();
    ASSERT_TRUE(waitForOutcomes(*second));
    // "adList" was an object this time, so the three rows of the first reply must still be there.
    EXPECT_EQ(HyAdPositionRequest::getHyAdPosition().size(), 3u);

    // An older installation kept the table as JSON text; the last row of a
    // position wins.
    NSUserDefaults::standardUserDefaults()->setObject_forKey(
        Value(R"({"adList": [{"adNums": "a", "sequence": 1}, {"adNums": "a", "sequence": "5"}]})"), "kHyAdPosition");
    EXPECT_EQ(HyAdPositionRequest::getHyAdPosition({ "a" }), (Dictionary { { "a", "5" } }));
    // Text that does not parse gives an empty table, not the rows read before.
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value("not json"), "kHyAdPosition");
    EXPECT_TRUE(HyAdPositionRequest::getHyAdPosition().empty());
}

TEST_F(AdRequestTest, ThePositionIdIsTheThirdPartOfTheName)
{
    struct Case {
        const char* name;
        std::optional<std::string> position;
    };
    // A name must split into exactly three parts, and the third is trimmed. An empty third part
    // gives an empty position, which differs from no position at all.
    const Case cases[] = {
        { "头条|轮播图| home_focus_AD_0001 ", "home_focus_AD_0001" },
        { "a|b|", "" },
        { "a|home_focus_AD_0001", std::nullopt },
        { "a|b|c|d", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [name, position] : cases) {
        HyAd ad;
        ad.name = name;
        EXPECT_EQ(ad.getAdPos(), position) << name;
    }
}
