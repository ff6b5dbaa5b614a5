#include "GameRequestTest.h"

#include "Model/Game/QGGameDetail.h"
#include "Protocol/QGGame/QGDownloadHitRequest.h"
#include "Protocol/QGGame/QGGameDetailRequest.h"

namespace {

class GameDetailRequestTest : public GameRequestTest {
protected:
    std::shared_ptr<QGGameDetail> load(QGGameDetailRequest& request, RecordingDelegate& delegate)
    {
        // Outcomes add up over a delegate's life, so the wait is for one beyond the present count;
        // a fixed 1 would be met at once on a second load.
        size_t before = delegate.outcomes();
        request.startRequest();
        EXPECT_TRUE(waitForOutcomes(delegate, before + 1));
        // The failed expectation above does not leave the function, so after a timeout this check
        // keeps back() off an empty vector.
        if (delegate.results.empty())
            return nullptr;
        return delegate.results.back().modelAs<QGGameDetail>();
    }
};

} // namespace

TEST_F(GameDetailRequestTest, FetchesOneGameByItsCode)
{
    addGameRoute("detail", "game/gameInfo", R"({"errno": 0, "data": {"gameId": 20001, "gameName": "星际远征", "strategyId": 0,
        "storeUrl": "http://dl.example/xj.ipa"}})", R"(, "query": {"gameCode": "20001"})");
    auto delegate = recorder();
    auto request = std::make_shared<QGGameDetailRequest>(20001);
    request->delegate = delegate;
    auto game = load(*request, *delegate);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->gameName, "星际远征");
    EXPECT_EQ(request->gameDetail(), game);
    // The reply does carry a store address, yet this http .ipa link does not count as one. The
    // record is shared with the request, so setting strategyCode through game is enough to turn
    // the answer.
    EXPECT_TRUE(request->strategyCodeAndStoreUrlEmpty());
    game->strategyCode = 3;
    EXPECT_FALSE(request->strategyCodeAndStoreUrlEmpty());

    auto sent = requestsTo("/mgame/qg/v1/game/gameInfo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].header("userFrom"), "2");
}

TEST_F(GameDetailRequestTest, AFailedEnvelopeKeepsTheEarlierRecord)
{
    addGameRoute("detail.fails", "game/gameInfo", R"({"errno": 1, "message": "游戏不存在"})", R"(, "query": {"gameCode": "20002"})");
    auto delegate = recorder();
    auto request = std::make_shared<QGGameDetailRequest>(20002);
    request->delegate = delegate;
    EXPECT_EQ(load(*request, *delegate), nullptr);
    // An envelope with errno 1 still arrives as a success, just without a model.
    EXPECT_EQ(delegate->events, std::vector<std::string> { "success" });
    EXPECT_EQ(request->gameDetail(), nullptr);
    EXPECT_TRUE(request->strategyCodeAndStoreUrlEmpty());

    addGameRoute("detail.ok", "game/gameInfo", R"({"errno": 0, "data": {"gameId": 20003, "gameName": "一"}})",
        R"(, "query": {"gameCode": "20003"})");
    auto second = std::make_shared<QGGameDetailRequest>(20003);
    second->delegate = delegate;
    auto first = load(*second, *delegate);
    ASSERT_TRUE(first);
    addGameRoute("detail.later", "game/gameInfo", R"({"errno": 5})", R"(, "query": {"gameCode": "20003"})");
    // Compares pointers: after the errno 5 reply the request hands back the very record of its
    // earlier load.
    EXPECT_EQ(load(*second, *delegate), first);
}

TEST_F(GameDetailRequestTest, ADataThatIsNoObjectGivesAnEmptyRecord)
{
    addGameRoute("detail.list", "game/gameInfo", R"({"errno": 0, "data": [1]})", R"(, "query": {"gameCode": "20004"})");
    auto delegate = recorder();
    auto request = std::make_shared<QGGameDetailRequest>(20004);
    request->delegate = delegate;
    auto game = load(*request, *delegate);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->gameID, 0);
    EXPECT_EQ(game->gameName, "");
}

TEST_F(GameDetailRequestTest, DownloadHitsGoOutWithoutAnOwner)
{
    addGameRoute("hit", "download/hit", R"({"errno": 0})");
    QGDownloadHitRequest::downloadCountGameCode(0);
    QGDownloadHitRequest::downloadCountGameCode(-4);
    QGDownloadHitRequest::downloadCountGameCode(3001);
    ASSERT_TRUE(runUntil([&] { return !requestsTo("/mgame/qg/v1/download/hit").empty(); }));
    // The codes 0 and -4 must send nothing; settling first gives a stray request time to spoil the
    // count of one.
    settle();
    auto sent = requestsTo("/mgame/qg/v1/download/hit");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("type"), "1");
    EXPECT_EQ(sent[0].queryValue("platform_id"), "2");
    EXPECT_EQ(sent[0].queryValue("info_compatible"), "1");
    EXPECT_EQ(sent[0].queryValue("id"), "3001");
    EXPECT_FALSE(sent[0].hasHeader("userFrom"));
    EXPECT_TRUE(sent[0].hasHeader("k"));
}
