/*
 * Runs the front page's news, ad and top-game requests against a test server and checks what is
 * asked, how replies are parsed and what each request keeps for later. The sending tests set a
 * delegate, send, wait for the outcome and only then read the last recorded result. Large or
 * malformed input is mostly given straight to praseData as built JSON, without a round trip. The
 * stored time stamp and the local-ad switch are shared state read at sending time, so they must be
 * set before the call.
 */
#include "tests/frontpage/FrontPageTestSupport.h"

#include "Model/FrontPage/App.h"
#include "Model/Game/DailyPromotionModel.h"
#include "Model/Picture/Photos.h"
#include "Model/Video/Video.h"
#include "Protocol/FrontPage/HeadContentRequest.h"
#include "Protocol/FrontPage/TodaysNewsRequest.h"
#include "Protocol/QGGame/TopRequest.h"
#include "foundation/Model/NewsDetail.h"
#include "shell/Model/CmsAd.h"
#include "shell/Model/CmsAdData.h"
#include "shell/Protocol/CmsAdRequest.h"

namespace {

// Ids count up from 1000. firstWithoutId is a zero-based index, and the item there keeps its id
// but lacks newsChannel, which leaves it without an entry in the sid list. The default -1 matches
// no index.
std::string newsItems(int count, int firstWithoutId = -1)
{
    std::string items;
    for (int i = 0; i < count; ++i) {
        std::string channel = i == firstWithoutId ? "" : R"(, "newsChannel": "10009")";
        // The separator goes before each item but the first, so a count of 0 still yields the
        // valid array "[]".
        items += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(1000 + i) + R"(, "newsClass": "1")" + channel + "}";
    }
    return "[" + items + "]";
}

std::vector<size_t> chunkSizes(const TodaysNewsRequest::Answer& answer)
{
    std::vector<size_t> sizes;
    for (const auto& chunk : answer.sidsArray)
        sizes.push_back(chunk.empty() ? 0 : std::count(chunk.begin(), chunk.end(), ',') + 1);
    return sizes;
}

} // namespace

TEST_F(FrontPageRequestTest, TodaysNewsAsksWithTheSeenTimeStampAndKeepsTheReply)
{
    auto delegate = makeDelegate();
    auto request = std::make_shared<TodaysNewsRequest>();
    request->delegate = delegate;
    request->getHeadContents();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    ASSERT_EQ(delegate->events.back(), "success");
    // With no stamp stored yet, the first query item carries "0".
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/todaysNews/list").back().queryItems.at(0).second, "0");

    auto answer = delegate->results.back().modelAs<TodaysNewsRequest::Answer>();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->news.size(), 4u);
    EXPECT_EQ(answer->news[0]->sid, "7101_1_10009");
    EXPECT_EQ(answer->news[1]->sid, "key_7102");
    EXPECT_EQ(answer->news[1]->contentPicArray.size(), 3u);
    EXPECT_EQ(answer->news[3]->adList.size(), 1u);
    // Four news fit in one chunk, in list order and without a leading comma, unlike the sids of
    // HeadContentRequest.
    EXPECT_EQ(answer->sidsArray, (std::vector<std::string> { "7101_1_10009,key_7102,7103_1_10009,7104_1_10009" }));
    EXPECT_EQ(answer->appRecTs.longValue(), 1418534400000);
    EXPECT_EQ(answer->appRecRemind.intValue(), 1);
    auto kept = request->getHeadCacheContents();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->sidsArray, answer->sidsArray);

    // With the local-ad switch on the other list answers; the seen stamp
    // goes along.
    Config::setLocalAd(true);
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value("1418000000000"), TodaysNewsRequest::lastTimeStampKey);
    request->getHeadContents();
    // The delegate already holds the first outcome, so the wait is for a total of two.
    ASSERT_TRUE(waitForOutcomes(*delegate, 2));
    auto local = requestsTo("/content/cms/v3/rest/cont/todaysNews/list/bak");
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].queryItems.at(0).second, "1418000000000");
}

TEST_F(FrontPageRequestTest, TheOlderCombinedRequestReadsEveryList)
{
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value("1418000000000"), TodaysNewsRequest::lastTimeStampKey);
    auto delegate = makeDelegate();
    auto request = std::make_shared<HeadContentRequest>();
    request->delegate = delegate;
    request->getHeadContents();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    ASSERT_EQ(delegate->events.back(), "success");
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/title/content").back().queryItems.at(0).second, "1418000000000");

    auto answer = delegate->results.back().modelAs<HeadContentRequest::Answer>();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->news.size(), 2u);
    EXPECT_EQ(answer->news[0]->title, "《剑影》今日全平台公测");
    EXPECT_EQ(answer->news[0]->contentPicArray.size(), 2u);
    // Here a comma precedes each id, the first included, so the text starts with one.
    EXPECT_EQ(answer->sids, ",7201_1_10009,7202_1_10009");
    ASSERT_EQ(answer->videos.size(), 2u);
    auto video = std::dynamic_pointer_cast<Video>(answer->videos[1]);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->source, 1);
    ASSERT_EQ(answer->jPics.size(), 1u);
    ASSERT_EQ(answer->apps.size(), 1u);
    EXPECT_EQ(answer->apps[0]->appID, 601);
    EXPECT_EQ(answer->appRecTs, "1418534400000");
    EXPECT_EQ(answer->appRecRemind.intValue(), 1);
    auto kept = request->getHeadCacheContents();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->sids, answer->sids);

    // A one-digit stamp is none; a reply without its result object gives
    // empty lists.
    auto oneDigit = HeadContentRequest::praseData(JSON::parseOrNull(R"({"result": {"appRecTs": 0}})"));
    EXPECT_FALSE(oneDigit->appRecTs);
    // The reply carries no appRecRemind, which has to come out as an empty text value.
    EXPECT_EQ(oneDigit->appRecRemind, Value(""));
    EXPECT_TRUE(HeadContentRequest::praseData(JSON::parseOrNull(R"({"result": []})"))->news.empty());
}

// Chunks are closed by an item's place in the list, not by how many ids were gathered. Places 100
// and 200 each start a new chunk, so the first chunk holds 99 ids and the following full one 100.
TEST_F(FrontPageRequestTest, NewsIdsGoOutInChunksCountedByPlace)
{
    struct Case {
        int news;
        int withoutId;
        std::vector<size_t> sizes;
    };
    // For 250 news the chunks cover places 1-99, 100-199 and 200-250, giving 99, 100 and 51. In
    // the last case index 99 is place 100: nothing is split there, and 101 items less the one
    // without an id leave 100 in a single chunk.
    const Case cases[] = {
        { 250, -1, { 99, 100, 51 } },
        { 0, -1, { 0 } },
        { 99, -1, { 99 } },
        { 100, -1, { 99, 1 } },
        // The item at place 100 has no id: the chunk is not closed for it.
        { 101, 99, { 100 } },
    };
    for (const auto& c : cases) {
        auto answer = TodaysNewsRequest::praseData(JSON::parseOrNull(R"({"result": )" + newsItems(c.news, c.withoutId) + "}"));
        EXPECT_EQ(chunkSizes(*answer), c.sizes) << c.news << " news";
        // sids equals the last chunk, not the whole list. With no news, that is the single empty
        // string in sidsArray.
        EXPECT_EQ(answer->sids, answer->sidsArray.back());
    }
}

TEST_F(FrontPageRequestTest, NewsReplyThatIsNoObjectGivesNothing)
{
    // The route must be in place before the request goes out, so that this array body answers the
    // path.
    addRoute(R"({"name": "news.array", "method": "GET", "path": "/content/cms/v3/rest/cont/todaysNews/list", "body": [1, 2]})");
    auto delegate = makeDelegate();
    auto request = std::make_shared<TodaysNewsRequest>();
    request->delegate = delegate;
    request->getHeadContents();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    // The delegate still hears of an outcome, but it has no model, and nothing is kept for later.
    EXPECT_FALSE(delegate->results.back().model);
    EXPECT_FALSE(request->getHeadCacheContents());
}

TEST_F(FrontPageRequestTest, CmsAdSlotsByPositionWithTheGameOfTheirTarget)
{
    auto delegate = makeDelegate();
    auto request = std::make_shared<CmsAdRequest>();
    request->delegate = delegate;
    request->getCmsAdWithCacheKey("key-1");
    ASSERT_TRUE(waitForOutcomes(*delegate));
    auto bodies = bodiesTo("/content/cms/v3/rest/adinfo/list");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["version"].stringValue(), "3.3");
    // Each position code is followed by a comma, the last one too.
    EXPECT_EQ(bodies[0]["nums"].stringValue(),
        "home_focus_AD_0001,home_focus_AD_0002,home_focus_AD_0003,home_focus_AD_0004,home_banner_AD_0004,home_banner_AD_0009,");

    const RequestResult& result = delegate->results.back();
    std::vector<std::string> positions;
    for (const auto& [position, slot] : result.modelsByKey)
        positions.push_back(position);
    // The slot sent as JSON text counts; the one without a position does not.
    EXPECT_EQ(positions, (std::vector<std::string> { "home_banner_AD_0009", "home_focus_AD_0001", "home_focus_AD_0003" }));
    auto focus = result.modelForKey<CmsAd>("home_focus_AD_0001");
    ASSERT_TRUE(focus && focus->firstAd());
    EXPECT_EQ(focus->adPos, "home_focus_AD_0001");
    EXPECT_EQ(focus->firstAd()->adId, 301);
    EXPECT_EQ(focus->firstAd()->gameId, "1001");
    EXPECT_EQ(focus->firstAd()->type, 1);

    auto kept = request->getCmsAdCacheWithKey("key-1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 3u);
    // Replies are kept per cache key, so another key finds nothing.
    EXPECT_FALSE(request->getCmsAdCacheWithKey("other"));
    // An empty or non-array "ad" gives no result at all, which callers can tell from a filled set
    // of slots.
    EXPECT_FALSE(CmsAdRequest::praseData(JSON::parseOrNull(R"({"ad": []})")));
    EXPECT_FALSE(CmsAdRequest::praseData(JSON::parseOrNull(R"({"ad": "x"})")));
}

TEST_F(FrontPageRequestTest, TopGamesAndTheirKeptReply)
{
    auto delegate = makeDelegate();
    auto request = std::make_shared<TopRequest>();
    // This must come before the first send, while nothing has been kept yet.
    EXPECT_FALSE(request->getCacheDatas());
    request->delegate = delegate;
    request->sendRequest();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    auto answer = delegate->results.back().modelAs<TopRequest::Result>();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->games.size(), 3u);
    EXPECT_EQ(answer->games[0]->gameId, "1001");
    EXPECT_EQ(answer->games[0]->gameName, "剑影");
    EXPECT_EQ(answer->games[1]->downloadCount, 98000);
    auto kept = request->getCacheDatas();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 3u);
}

// Entries that are no objects still take their place in the list, so the indexes match the reply.
// A reply that is itself no object gives no model and leaves the kept games alone.
TEST_F(FrontPageRequestTest, TopGamesKeepEveryPlaceAndOnlyObjectReplies)
{
    // The non-zero errno does not stop the list from being read. The entries 1 and null become
    // games with empty fields, hence three games with "乙" at index 1.
    addRoute(R"({"name": "top.odd", "method": "GET", "path": "/mgame/qg/v1/game/topGames", "body":
        {"errno": 7, "data": {"list": [1, {"gameId": "1002", "gameName": "乙"}, null]}}})");
    auto delegate = makeDelegate();
    auto request = std::make_shared<TopRequest>();
    request->delegate = delegate;
    request->sendRequest();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    auto answer = delegate->results.back().modelAs<TopRequest::Result>();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->games.size(), 3u);
    EXPECT_EQ(answer->games[0]->gameId, "");
    EXPECT_EQ(answer->games[1]->gameName, "乙");
    EXPECT_EQ(request->getCacheDatas()->size(), 3u);

    addRoute(R"({"name": "top.array", "method": "GET", "path": "/mgame/qg/v1/game/topGames", "body": [1, 2]})");
    request->sendRequest();
    ASSERT_TRUE(waitForOutcomes(*delegate, 2));
    EXPECT_FALSE(delegate->results.back().model);
    // The three games are those of the earlier reply, as the array reply did not replace them.
    EXPECT_EQ(request->getCacheDatas()->size(), 3u);

    // A "data" that is an array, a "list" that is an object and a missing "data" each give an
    // empty list.
    const std::pair<const char*, size_t> replies[] = { { R"({"data": []})", 0 }, { R"({"data": {"list": {}}})", 0 }, { R"({})", 0 } };
    for (const auto& [reply, count] : replies)
        EXPECT_EQ(TopRequest::praseData(JSON::parseOrNull(reply)).size(), count) << reply;
}
