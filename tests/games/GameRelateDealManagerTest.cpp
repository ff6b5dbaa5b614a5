/*
 * Starts the manager with a string of game codes and follows it to the single delivery of offers
 * at its delegate. One start asks three services, for gifts, content and games, and their answers
 * are combined with the stored subscription state before anything is delivered. The tests check
 * which codes each service gets, that a setting can stop the whole run, what a combined offer
 * contains and that a restart discards the earlier run.
 */
#include "GameRequestTest.h"

#include "tests/foundation/DatabaseTestSupport.h"

#include "Controller/Game/GameRelateDealManager.h"
#include "Model/Gift/GiftList.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyBasicInfo.h"
#include "shell/Config.h"

#include <gmock/gmock.h>

namespace {

constexpr const char* kGiftPath = "/mgame/api/v1/gift/GiftListByGameCode";
constexpr const char* kContentPath = "/content/cms/v3/rest/cont/game/content";
constexpr const char* kGamesPath = "/mgame/qg/v1/game/gamesBriefInfo";

struct OfferRecorder : GameRelateDealDelegate {
    // One entry per callback, so a test can tell how often the delegate was called as well as what
    // it received.
    std::vector<std::vector<std::shared_ptr<ModelBase>>> deliveries;
    void GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers) override { deliveries.push_back(offers); }
};

}

class GameRelateDealManagerTest : public GameRequestTest {
protected:
    void SetUp() override
    {
        // Subscriptions are written to the database, so it is reset to keep them from carrying
        // over between tests.
        resetDatabaseSandbox();
        GameRequestTest::SetUp();
        Config::setGameRecommend(true);
        Config::setEnablePageAdDownload(true);
        Config::setEnableQita(true);
        Config::setEnableGame(true);
        manager->delegate = recorder;
    }

    void start(const std::string& codes) { manager->GetGameRelateDataByGameType_gameCodes_source(1, codes, GameRelateDealManager::Article); }

    // Game 20001, subscribed, with a strategy zone and one gift.
    void answerForSubscribedGame()
    {
        // Both answers are keyed by game code, which is how the parts for one game find each
        // other. The icon is given here but left empty in the database call below, so the icon
        // checked later can come only from this answer.
        addGameRoute("test.brief", "game/gamesBriefInfo", R"({"errno": 0, "data": {"list": [{"20001": {"gameId": 20001, "gameName": "星际远征", "logo": "http://img.orvik.example/g.png", "introduce": "太空"}}]}})");
        addRoute(R"({"name": "test.content", "method": "POST", "path": "/content/cms/v3/rest/cont/game/content",
            "body": {"result": {"20001": {"strategy": {"id": 45, "name": "专区"}, "gameRec": 0}}}})");
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_TRUE(DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe_reportSub("星际远征", "", 20001, 1, true, false));
    }

    std::shared_ptr<GameRelateDealManager> manager = std::make_shared<GameRelateDealManager>();
    std::shared_ptr<OfferRecorder> recorder = std::make_shared<OfferRecorder>();
};

TEST_F(GameRelateDealManagerTest, SevenCodesAskFiveForContentAndGamesAndSevenForGifts)
{
    // Two codes more than the limit of five: content and games are held to the first five, while
    // gifts are asked for with the full string.
    start("1,2,3,4,5,6,7");
    ASSERT_TRUE(runUntil([&] { return !recorder->deliveries.empty(); }));
    ASSERT_EQ(requestsTo(kGiftPath).size(), 1u);
    EXPECT_EQ(requestsTo(kGiftPath)[0].queryValue("gameCode"), "1,2,3,4,5,6,7");
    ASSERT_EQ(requestsTo(kGamesPath).size(), 1u);
    EXPECT_EQ(requestsTo(kGamesPath)[0].queryValue("gameCode"), "1,2,3,4,5");
    EXPECT_EQ(manager->gameCodes(), (std::vector<std::string> { "1", "2", "3", "4", "5" }));
    ASSERT_EQ(requestsTo(kContentPath).size(), 1u);
    EXPECT_LE(recorder->deliveries[0].size(), 5u);
}

TEST_F(GameRelateDealManagerTest, WithoutTheRecommendSettingNothingIsAsked)
{
    Config::setGameRecommend(false);
    start("20001");
    // Lets any pending work settle first; checking right after start() could pass merely because
    // nothing had been sent yet.
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_TRUE(requestsTo(kGiftPath).empty());
    EXPECT_TRUE(requestsTo(kContentPath).empty());
    EXPECT_TRUE(requestsTo(kGamesPath).empty());
    EXPECT_TRUE(recorder->deliveries.empty());
}

TEST_F(GameRelateDealManagerTest, ASubscribedGameWithAZoneAndGiftsOffersTheZoneMarkedWithGifts)
{
    answerForSubscribedGame();
    start("20001");
    ASSERT_TRUE(runUntil([&] { return !recorder->deliveries.empty(); }));
    ASSERT_EQ(recorder->deliveries[0].size(), 1u);
    // Offers arrive as base records, so the cast tells which kind was chosen and gives null for
    // another.
    auto zone = std::dynamic_pointer_cast<StrategyBasicInfo>(recorder->deliveries[0][0]);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->ID, 45);
    EXPECT_TRUE(zone->isHasGift);
    // The offer shows the game's name, although the zone itself is called 专区, while its ID of 45
    // does come from the zone.
    EXPECT_EQ(zone->name, "星际远征");
    EXPECT_EQ(zone->iconUrl, "http://img.orvik.example/g.png");
}

TEST_F(GameRelateDealManagerTest, ARestartWhileAnswersArePendingDeliversOnce)
{
    answerForSubscribedGame();
    // Only the first gift request is held. The second start gets its reply at once and can finish
    // while the first is still waiting.
    addRoute(R"({"name": "test.slowGifts", "path": "/mgame/api/v1/gift/GiftListByGameCode", "fault": {"kind": "hold", "times": 1},
        "body": {"errno": 0, "data": {"list": {"20001": [{"giftId": 70001, "giftName": "礼包", "gameCode": 20001}]}}}})");
    start("20001");
    // The first request must have arrived before the restart, or the hold might fall on the second
    // one.
    ASSERT_TRUE(runUntil([&] { return requestsTo(kGiftPath).size() == 1; }));
    start("20001");
    ASSERT_TRUE(runUntil([&] { return !recorder->deliveries.empty(); }, 5));
    // The first start's answers come last and count for nothing.
    portal().releaseHeldReply();
    // Gives the released reply time to cause a second delivery, so that the count of one below
    // means something.
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(recorder->deliveries.size(), 1u);
    EXPECT_EQ(requestsTo(kGiftPath).size(), 2u);
}
