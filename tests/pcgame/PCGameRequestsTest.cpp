/*
 * Drives the PC-game requests against the test portal and checks both ends: the query or JSON body
 * that went out, and the value handed to the recording delegate. A networked test builds a
 * request, starts it, waits for the delegate's outcome and then reads the results, because network
 * answers arrive later than the call. Other checks feed literal JSON or dictionaries straight to
 * the parsing and URL-building functions. Where caching is tested, separate request objects meet
 * through a shared cache key, with the clock or the reachability override set to bring the stored
 * answer into play.
 */
#include "tests/games/GameRequestTest.h"

#include "Model/Activity/ActivityListModel.h"
#include "Model/PCGame/PCGameModel.h"
#include "Protocol/PCGame/BatchStrategyAndPCGameRequest.h"
#include "Protocol/PCGame/GameCodeGetDetailRequest.h"
#include "Protocol/PCGame/PCGameListRequest.h"
#include "foundation/Model/StrategyBasicInfo.h"
#include "platform/net/ServiceSettings.h"

namespace {

constexpr const char* kContentPath = "/content/cms/v3/rest/cont/game/content";
constexpr const char* kRequestsTopPath = "/content/cms/v3/rest/cont/popgame/top";

} // namespace

class PCGameRequestsTest : public GameRequestTest {
protected:
    // Tests call this after waiting for the outcome: until a content request is recorded the
    // vector is empty, and at(0) on it would throw.
    std::vector<Value> contentBodies()
    {
        std::vector<Value> bodies;
        for (const auto& request : requestsTo(kContentPath))
            bodies.push_back(JSON::parseOrNull(request.bodyText()));
        return bodies;
    }

    // Parameters are filled in before the URL, since the query string is generated from them at
    // that moment and a later set would not reach it. Requests built here carry the same cache
    // key, which lets a second object find the page archived by the first.
    std::shared_ptr<PCGameListRequest> topList(const std::shared_ptr<RecordingDelegate>& delegate)
    {
        auto request = std::make_shared<PCGameListRequest>(delegate);
        request->parameters.set("operStatus", "1");
        request->url = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/popgame/top?" + PCGameListRequest::generateGetUrlBody(request->parameters);
        request->cacheKey = "pc_game_new_game_list_cache";
        return request;
    }
};

TEST_F(PCGameRequestsTest, ZonesAndFlagsOfTypeZeroAndOne)
{
    auto delegate = recorder();
    auto request = std::make_shared<GameCodeGetDetailRequest>();
    request->delegate = delegate;
    request->setWithGameCodes_WithRequeType(Value::array({ "1001", 1002, "1003" }), 0);
    ASSERT_TRUE(waitForOutcomes(*delegate));
    ASSERT_EQ(delegate->events, std::vector<std::string> { "success" });
    const Value& parsed = delegate->results[0].value;
    // Zone objects as they came, "0" for no zone, nothing for a flag of 1.
    EXPECT_EQ(parsed["strategy"]["1001"]["id"].longValue(), 45);
    EXPECT_EQ(parsed["strategy"]["1002"].stringValue(), "0");
    EXPECT_FALSE(parsed["strategy"].asDictionary().contains("1003"));
    EXPECT_EQ(JSON::write(parsed["live"]), R"({"1001":"1"})");
    // A recommendation given as text is of the wrong type and skipped.
    EXPECT_EQ(JSON::write(parsed["gameRec"]), R"({"1002":"1"})");
    auto body = contentBodies().at(0);
    EXPECT_EQ(JSON::write(body["gameCodes"]), R"(["1001",1002,"1003"])");
    EXPECT_EQ(body["strategy"].stringValue(), "2");
    EXPECT_EQ(body["gameSubCount"].stringValue(), "1");
    EXPECT_FALSE(body.asDictionary().contains("activity"));

    // For type 1 the zones are reduced to flags: game 7 with strategy 1 is kept as text "1", game
    // 8 with strategy 2 is dropped.
    RequestResult flags = GameCodeGetDetailRequest::parse(JSON::parseOrNull(R"({"7": {"strategy": 1}, "8": {"strategy": 2}})"), 1);
    EXPECT_EQ(JSON::write(flags.value["strategy"]), R"({"7":"1"})");
    // Input that is no object still yields an empty strategy dictionary for type 0, while type 5
    // with nothing to parse yields null.
    RequestResult none = GameCodeGetDetailRequest::parse(Value("no object"), 0);
    EXPECT_TRUE(none.value["strategy"].asDictionary().empty());
    EXPECT_TRUE(GameCodeGetDetailRequest::parse(Value(), 5).value.isNull());
}

TEST_F(PCGameRequestsTest, PerGameObjectsOfTypeTwo)
{
    // With this switch off a type 2 body must carry no activity field, as the last check confirms;
    // the next test turns it on and expects the value "2".
    Config::setEnableQita(false);
    auto delegate = recorder();
    auto request = std::make_shared<GameCodeGetDetailRequest>();
    request->delegate = delegate;
    request->setWithGameCodes_WithRequeType(Value::array({ "1001", "1002", "1004" }), 2);
    ASSERT_TRUE(waitForOutcomes(*delegate));
    const RequestResult& result = delegate->results.at(0);
    auto zone = result.modelForKey<StrategyBasicInfo>("1001/strategy");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->ID, 45);
    EXPECT_TRUE(zone->isHasLive);
    auto game = result.modelForKey<PCGameModel>("1001/popgame");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->gameCode, 1001);
    EXPECT_TRUE(game->isOnline());
    EXPECT_EQ(JSON::write(result.value["1002"]), R"({"gameRec":"1"})");
    // A game with an empty activity list and nothing else is left out.
    EXPECT_FALSE(result.value.asDictionary().contains("1004"));
    EXPECT_FALSE(contentBodies().at(0).asDictionary().contains("activity"));
}

TEST_F(PCGameRequestsTest, TypeTwoTakesTheFirstActivityOfAGame)
{
    Config::setEnableQita(true);
    auto delegate = recorder();
    auto request = std::make_shared<GameCodeGetDetailRequest>();
    request->delegate = delegate;
    request->setWithGameCodes_WithRequeType(Value::array({ "1004", "1005" }), 2);
    ASSERT_TRUE(waitForOutcomes(*delegate));
    EXPECT_EQ(contentBodies().at(0)["activity"].stringValue(), "2");
    const RequestResult& result = delegate->results.at(0);
    auto activity = result.modelForKey<ActivityListModel>("1005/activity");
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->activity_id, 88);
    EXPECT_EQ(activity->name, "开服狂欢");
    EXPECT_TRUE(result.value.asDictionary().contains("1005"));
    EXPECT_FALSE(result.modelForKey<ActivityListModel>("1004/activity"));
}

TEST_F(PCGameRequestsTest, TheBatchRequestSendsTextCodesAndKeepsItsAnswerForOfflineUse)
{
    auto delegate = recorder();
    auto request = std::make_shared<BatchStrategyAndPCGameRequest>();
    request->delegate = delegate;
    request->requestType = 1;
    request->cacheKey = "strategy_list_live_recommend";
    // Rows carry their code as number or text, and both leave as text: 1001 becomes "1001" in the
    // body.
    request->getBatchStrategyAndPCGame(JSON::parseOrNull(R"([{"gamecode": 1001}, {"gamecode": "1002"}])"));
    ASSERT_TRUE(waitForOutcomes(*delegate));
    EXPECT_EQ(JSON::write(contentBodies().at(0)["gameCodes"]), R"(["1001","1002"])");
    EXPECT_EQ(delegate->results.at(0).value["1001"]["strategy"]["id"].longValue(), 45);

    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    // A fresh object given only the type and key reads the answer back, so the copy does not live
    // in the first request. A key nothing was stored under gives no value.
    BatchStrategyAndPCGameRequest offline;
    offline.requestType = 1;
    offline.cacheKey = "strategy_list_live_recommend";
    auto cached = offline.getCachedBatchStragety();
    ASSERT_TRUE(cached);
    EXPECT_EQ((*cached)["1002"]["gameRec"].longValue(), 1);
    offline.cacheKey = "other";
    EXPECT_FALSE(offline.getCachedBatchStragety());
}

TEST_F(PCGameRequestsTest, PagesCountByTwentyAndTheFirstIsServedFromItsArchiveForHalfAnHour)
{
    auto delegate = recorder();
    auto request = topList(delegate);
    // True while nothing is archived under the key, false once the first page has come back.
    EXPECT_TRUE(request->forcedRefresh());
    request->loadMore(false);
    ASSERT_TRUE(waitForOutcomes(*delegate));
    EXPECT_EQ(delegate->results.at(0).value.asArray().size(), 3u);
    EXPECT_EQ(request->pageCount(), 3);
    auto asked = requestsTo(kRequestsTopPath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("operStatus"), "1");
    EXPECT_EQ(asked[0].queryValue("page"), "1");
    EXPECT_FALSE(request->forcedRefresh());

    clock->advance(600);
    auto archived = topList(delegate);
    archived->loadMore(false);
    // No wait here: the archived page is delivered before loadMore returns, so the count is
    // already 2. The page count comes back with it, and the number of recorded requests stays at
    // 1.
    EXPECT_EQ(delegate->outcomes(), 2u);
    EXPECT_EQ(delegate->results.at(1).value.asArray().size(), 3u);
    EXPECT_EQ(archived->pageCount(), 3);
    EXPECT_EQ(requestsTo(kRequestsTopPath).size(), 1u);

    // 600 + 1300 = 1900 seconds since the page was archived, past the 1800 of half an hour, so it
    // is fetched again.
    clock->advance(1300);
    EXPECT_TRUE(archived->forcedRefresh());
    archived->loadMore(false);
    ASSERT_TRUE(waitForOutcomes(*delegate, 3));
    EXPECT_EQ(requestsTo(kRequestsTopPath).size(), 2u);
}

TEST_F(PCGameRequestsTest, TheNextPageFollowsUntilTheLastAndThenOnlySaysSo)
{
    auto delegate = recorder();
    auto request = topList(delegate);
    // Two pages are assumed before any answer.
    request->loadMore(true);
    ASSERT_TRUE(waitForOutcomes(*delegate));
    EXPECT_EQ(requestsTo(kRequestsTopPath).at(0).queryValue("page"), "2");
    EXPECT_EQ(request->currentPage(), 2);
    EXPECT_EQ(delegate->results.at(0).value.asArray().at(0)["gameCode"].longValue(), 1021);

    // That page says there are two.
    EXPECT_EQ(request->pageCount(), 2);
    // Current page and page count are both 2, so nothing is sent. The delegate still gets an
    // outcome, with a null value, before the call returns.
    request->loadMore(true);
    ASSERT_EQ(delegate->outcomes(), 2u);
    EXPECT_TRUE(delegate->results.at(1).value.isNull());
    EXPECT_EQ(toasts.back(), "没有更多数据");
    EXPECT_EQ(requestsTo(kRequestsTopPath).size(), 1u);
}

TEST_F(PCGameRequestsTest, AFailedNextPageIsAskedAgain)
{
    auto delegate = recorder();
    auto request = topList(delegate);
    PortalFault fault;
    fault.kind = PortalFault::Kind::Status;
    fault.status = 502;
    // Limited to one use, so the first attempt gets the 502 and the second gets through.
    fault.times = 1;
    ASSERT_TRUE(portal().setFault("content.popgameTopPage2", fault));
    request->loadMore(true);
    ASSERT_TRUE(waitForOutcomes(*delegate));
    ASSERT_EQ(delegate->events.at(0), "failure");
    // The page number does not advance on a failure. Staying at 1 is what makes the next loadMore
    // ask for page 2 again rather than 3.
    EXPECT_EQ(request->currentPage(), 1);

    request->loadMore(true);
    ASSERT_TRUE(waitForOutcomes(*delegate, 2));
    EXPECT_EQ(delegate->events.at(1), "success");
    auto asked = requestsTo(kRequestsTopPath);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].queryValue("page"), "2");
}

TEST_F(PCGameRequestsTest, QueryNamesAndValuesAreEncoded)
{
    // Left unescaped, the ampersand and equals sign would split one value into a second parameter.
    // A blank becomes %20, not a plus, and the Chinese text is escaped byte by byte as UTF-8.
    EXPECT_EQ(PCGameListRequest::generateGetUrlBody(Dictionary { { "gameType", "1&page=9" }, { "a b", "角色" } }),
        "gameType=1%26page%3D9&a%20b=%E8%A7%92%E8%89%B2");
    auto delegate = recorder();
    auto request = std::make_shared<PCGameListRequest>(delegate);
    request->parameters.set("gameType", "1&page=9");
    request->url = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/popgame/top?" + PCGameListRequest::generateGetUrlBody(request->parameters);
    request->cacheKey = "pc_game_encoded";
    request->enLoad();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    auto asked = requestsTo(kRequestsTopPath).at(0);
    EXPECT_EQ(asked.queryValue("gameType"), "1&page=9");
    // Still the request's own page 1, not the 9 carried inside the gameType value.
    EXPECT_EQ(asked.queryValue("page"), "1");
}

TEST_F(PCGameRequestsTest, PageCountsAndTheCategoryTree)
{
    // Rows are divided by twenty and rounded up: 45 gives 3, 40 exactly 2, 19 still 1, and 0 gives
    // 0 even with a row in the content.
    const std::pair<const char*, long> cases[] = { { "45", 3 }, { "40", 2 }, { "19", 1 }, { "0", 0 } };
    for (const auto& [rows, pages] : cases) {
        PCGameListRequest request;
        request.handleRequestSuccess_result(request, JSON::parseOrNull(std::string(R"({"result": {"content": [{"gameCode": 1}], "curPage": 3, "rowCount": )") + rows + "}}"));
        EXPECT_EQ(request.pageCount(), pages) << rows;
        EXPECT_EQ(request.currentPage(), 3);
    }
    // An empty content list leaves the paging state alone: page 4 and 90 rows would give 4 and 5,
    // but the starting values 1 and 2 remain.
    PCGameListRequest empty;
    RequestResult nothing = empty.handleRequestSuccess_result(empty, JSON::parseOrNull(R"({"result": {"content": [], "curPage": 4, "rowCount": 90}})"));
    EXPECT_TRUE(nothing.value.asArray().empty());
    EXPECT_EQ(empty.currentPage(), 1);
    EXPECT_EQ(empty.pageCount(), 2);

    auto delegate = recorder();
    auto tree = std::make_shared<PCGameListRequest>(delegate);
    tree->url = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/popgame/cate";
    tree->cacheKey = "pc_game_select_types_cache";
    tree->enLoad();
    ASSERT_TRUE(waitForOutcomes(*delegate));
    const Value& groups = delegate->results.at(0).value;
    // A group without a choice array is skipped.
    ASSERT_EQ(groups.asArray().size(), 6u);
    EXPECT_EQ(groups.asArray().at(1).asArray().at(1)["name"].stringValue(), "3D");
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/popgame/cate").at(0).queryValue("page"), "1");
    // An empty value takes its name out of the query as well, with no stray ampersand left: b
    // vanishes between a and c.
    EXPECT_EQ(PCGameListRequest::generateGetUrlBody(Dictionary { { "a", "1" }, { "b", "" }, { "c", "x" } }), "a=1&c=x");
}
