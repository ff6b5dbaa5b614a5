/*
 * Tests the requests and the record behind the game screens without opening any of them. The block
 * list tests move a controllable clock and swap server routes, then compare what the delegate
 * heard with how many requests really went out. Answers from the cache reach the delegate too, so
 * the two counts drift apart, and that difference is what proves caching. The remaining tests
 * cover the batch request for brief game info and the day label and JSON keys of a daily promotion
 * record.
 */
#include "GameRequestTest.h"

#include "Model/Game/DailyPromotionModel.h"
#include "Protocol/QGGame/BatchQGGameRequest.h"
#include "Protocol/QGGame/QGGameHomeRequest.h"
#include "platform/foundation/Calendar.h"

namespace {

// One request and one delegate serve a whole test, so recorded outcomes add up, and forcedRefresh
// and cacheKey keep their values until the test changes them.
class GameHomeRequestTest : public GameRequestTest {
protected:
    void SetUp() override
    {
        GameRequestTest::SetUp();
        delegate = recorder();
        request = std::make_shared<QGGameHomeRequest>(delegate);
        // Replies are stored under this key; with an empty key cacheData() is null and the next
        // load goes to the network.
        request->cacheKey = "qg_game_home_block_list";
    }

    // Loads the block list and runs until the delegate heard of it.
    void loadBlocks()
    {
        // The count is taken before the call, because a cached answer arrives inside blockList()
        // and would otherwise already be included.
        size_t before = delegate->outcomes();
        request->blockList();
        ASSERT_TRUE(waitForOutcomes(*delegate, before + 1));
    }

    size_t sent() { return requestsTo("/mgame/qg/v1/game/gameBlockList").size(); }

    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<QGGameHomeRequest> request;
};

} // namespace

TEST_F(GameHomeRequestTest, AGoodReplyAnswersFromTheCacheForHalfAnHour)
{
    loadBlocks();
    ASSERT_EQ(sent(), 1u);
    ASSERT_TRUE(request->response && request->response->success);
    EXPECT_EQ(request->response->list.size(), 3u);
    EXPECT_TRUE(request->cacheData().isDictionary());

    // 29 minutes on: answered inside the call, with the stored reply.
    clock->advance(29 * 60);
    // Called directly and not through loadBlocks(), to show that the second outcome is there
    // before the call returns while the request count stays at 1.
    request->blockList();
    EXPECT_EQ(delegate->outcomes(), 2u);
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(delegate->results.back().value["data"]["list"][0]["name"], Value("热门推荐"));
    EXPECT_TRUE(request->response->success);

    // Forced: the network, whose answer renews the cache's time.
    request->forcedRefresh = true;
    loadBlocks();
    EXPECT_EQ(sent(), 2u);
    // Cleared so that the last load goes out because of the cache's age alone.
    request->forcedRefresh = false;

    // 31 minutes after the last good reply the cache is stale.
    clock->advance(31 * 60);
    // The forced reply came at minute 29 and restarted the time, so this is minute 60 of the test
    // but minute 31 of the cache.
    EXPECT_TRUE(request->cacheData().isNull());
    loadBlocks();
    EXPECT_EQ(sent(), 3u);
}

TEST_F(GameHomeRequestTest, AnErrorReplyIsNotCachedAndTheEarlierOneStays)
{
    loadBlocks();
    addGameRoute("blocks.error", "game/gameBlockList", R"({"errno": 3, "message": "维护中"})");
    request->forcedRefresh = true;
    loadBlocks();
    // A reply with a nonzero errno still counts as an outcome and fills response, but with success
    // false and the server's message.
    EXPECT_FALSE(request->response->success);
    EXPECT_EQ(request->response->message, std::optional<std::string>("维护中"));

    request->forcedRefresh = false;
    clock->advance(10 * 60);
    request->blockList();
    // The first load and the forced one make two. Ten minutes after the good reply this call is
    // answered from the cache, which the error has not replaced.
    EXPECT_EQ(sent(), 2u);
    EXPECT_TRUE(request->response->success);
    EXPECT_EQ(request->response->list.size(), 3u);
}

TEST_F(GameHomeRequestTest, StaleBothWaysInTimeAndWithoutAKey)
{
    loadBlocks();
    // A clock set back by more than half an hour.
    clock->setWallTime(1'450'000'000.0 - 40 * 60);
    EXPECT_TRUE(request->cacheData().isNull());

    // Puts the time back into the fresh range, so that the null below comes from the missing key
    // and not from the clock.
    clock->setWallTime(1'450'000'000.0);
    request->cacheKey.clear();
    EXPECT_TRUE(request->cacheData().isNull());
    loadBlocks();
    // The streamed front() is evaluated only when the expectation fails, that is, when codes has
    // an element.
    EXPECT_TRUE(delegate->codes.empty()) << delegate->codes.front();
    EXPECT_EQ(sent(), 2u);
}

TEST_F(GameHomeRequestTest, AFailureReachesTheDelegateAndKeepsTheCache)
{
    loadBlocks();
    addGameRoute("blocks.down", "game/gameBlockList", "{}", R"(, "status": 502)");
    request->forcedRefresh = true;
    loadBlocks();
    // A failed request reports its status as a code, and that is also the outcome loadBlocks()
    // waited for.
    EXPECT_EQ(delegate->codes, std::vector<int32_t> { 502 });
    EXPECT_TRUE(request->cacheData().isDictionary());
}

TEST_F(GameRequestTest, BriefGameInfoJoinsTheCodesAndKeepsTheReplyUnderItsKey)
{
    const std::pair<std::vector<std::string>, const char*> cases[] = { { { "a", "b", "c" }, "a,b,c" }, { { "a" }, "a" }, { {}, "" } };
    for (const auto& [codes, joined] : cases)
        EXPECT_EQ(BatchQGGameRequest::joinedCodes(codes), joined);

    auto delegate = recorder();
    auto request = std::make_shared<BatchQGGameRequest>();
    request->delegate = delegate;
    request->cacheKey = "news_game_bar";
    request->getBatchQGGame({ "1201", "1202" });
    ASSERT_TRUE(waitForOutcomes(*delegate));
    auto asked = requestsTo("/mgame/qg/v1/game/gamesBriefInfo");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("gameCode"), "1201,1202");
    // Each entry of the list is an object keyed by its own game code, so the second game is found
    // under "1202".
    EXPECT_EQ(delegate->results.back().value["data"]["list"][1]["1202"]["gameName"], Value("星际远征"));
    EXPECT_EQ(request->getCachedBatchQGGame(), delegate->results.back().value);

    // Silent: a failure shows no toast.
    addGameRoute("brief.down", "game/gamesBriefInfo", "{}", R"(, "status": 500)");
    request->getBatchQGGame({ "1" });
    // Two outcomes in total: the success above and this failure.
    ASSERT_TRUE(waitForOutcomes(*delegate, 2));
    EXPECT_EQ(delegate->codes, std::vector<int32_t> { 500 });
    EXPECT_TRUE(toasts.empty());
}

TEST_F(GameRequestTest, DailyPromotionRecordNamesItsDay)
{
    TimeZone zone = TimeZone::local();
    DateComponents day = Calendar::components(Date::now(), zone);
    // Midnight of the current local day, the point from which the labels below are measured.
    day.hour = day.minute = day.second = day.nanosecond = 0;
    double today = Calendar::dateFromComponents(day, zone).timeIntervalSince1970();
    auto labelFor = [](double time) {
        DailyPromotionModel model;
        model.date = time;
        return model.dateString();
    };
    // Builds the expected month and day from the same calendar and zone, without leading zeros, so
    // the test does not depend on the day it runs.
    auto monthDay = [&](double time) {
        DateComponents parts = Calendar::components(Date(time), zone);
        return std::to_string(parts.month) + "月" + std::to_string(parts.day) + "日";
    };
    EXPECT_EQ(labelFor(today), "今日精品");
    EXPECT_EQ(labelFor(today + 86399), "今日精品");
    EXPECT_EQ(labelFor(today - 1), "昨日精品");
    EXPECT_EQ(labelFor(today - 86400), "昨日精品");
    // Yesterday reaches from 1 to 86400 seconds before midnight. One second more, 86401, falls on
    // the day before and gets a plain date, as does tomorrow.
    EXPECT_EQ(labelFor(today - 86401), monthDay(today - 86401));
    EXPECT_EQ(labelFor(today + 86400), monthDay(today + 86400));
    EXPECT_EQ(labelFor(0), "");

    auto model = ModelBase::createWithDictionary<DailyPromotionModel>(JSON::parseOrNull(R"({"gameId": 7, "pic": "p.png",
        "introduce": "好玩", "packageUrl": "https://a", "charge_mode_name": "付费", "gameSize": 52428800, "chargeMode": 5,
        "chargeKind": "1,6", "storeUrl": "s"})"));
    ASSERT_TRUE(model);
    // The server sends the id as a number and the record keeps it as text.
    EXPECT_EQ(model->gameId, "7");
    EXPECT_EQ(model->gameIconImageUrl, "p.png");
    EXPECT_EQ(model->gameIntroduction, "好玩");
    EXPECT_EQ(model->gameDownloadUrl, "https://a");
    EXPECT_EQ(model->chargeModeName, "付费");
    EXPECT_EQ(model->gameSize, 52428800);
    EXPECT_EQ(model->chargeMode, 5);
    // The JSON has no date, so the field stays 0 and the label is empty.
    EXPECT_EQ(model->date, 0);
    EXPECT_EQ(model->dateString(), "");
}
