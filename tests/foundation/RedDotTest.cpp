/*
 * Checks the red dots that DatabaseManager keeps for strategies and gifts. The tests feed in
 * server answers as dictionaries keyed by game code, click games or gifts, and read the stored
 * entries back through the fixture's helpers. Strategy entries carry an isNew flag that a click
 * resets to "0", while gifts hold "0" until clicked and "1" after. A user default sums up whether
 * a live game still has an unseen gift. Some tests write through a second manager, since stored
 * entries are shared between instances.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/DatabaseManager.h"

namespace {

class RedDotTest : public DatabaseTest {
protected:
    // Reads the summed-up flag from user defaults rather than from the manager, so the tests see
    // what was really stored.
    static bool giftStatus() { return NSUserDefaults::standardUserDefaults()->boolForKey(DatabaseManager::gameGiftRedPointStatusKey); }

    Value strategyEntry(const std::string& gameCode) { return manager.getExistGameStrategyInfo()[gameCode]; }
    Value gift(const std::string& gameCode, const std::string& giftId) { return manager.getExistGamesGiftInfo()[gameCode]["gifts"][giftId]; }

    DatabaseManager manager;
};

} // namespace

TEST_F(RedDotTest, StrategyDotShowsWhenAGameGainsAStrategyUntilClicked)
{
    EXPECT_TRUE(manager.getExistGameStrategyInfo().empty());
    // This first answer is a baseline: games are recorded with isNew "0", even 200, which already
    // has a strategy.
    manager.updateExistGameStrategyInfoWith(Dictionary { { "100", "0" }, { "200", "1" } });
    EXPECT_EQ(strategyEntry("100"), Value::dictionary({ { "isHasStrategy", "0" }, { "isNew", "0" } }));

    // Nothing new: 200 had a strategy already, 300 has no entry.
    EXPECT_FALSE(manager.checkExistGameStrategyInfoWith(Dictionary { { "200", "1" }, { "300", "1" } }));
    EXPECT_FALSE(manager.getExistGameStrategyInfo().contains("300"));

    // Game 100 goes from "0" to "1", the change that counts as a new strategy, so both flags turn
    // to "1".
    EXPECT_TRUE(manager.checkExistGameStrategyInfoWith(Dictionary { { "100", "1" } }));
    EXPECT_EQ(strategyEntry("100"), Value::dictionary({ { "isHasStrategy", "1" }, { "isNew", "1" } }));
    // The dot stays until the game is opened.
    EXPECT_TRUE(manager.checkExistGameStrategyInfoWith(Dictionary {}));
    manager.redStrategyClick("100");
    EXPECT_EQ(strategyEntry("100")["isNew"], Value("0"));
    // The click reset isNew but kept isHasStrategy at "1", so the same answer is no change and
    // brings no dot back.
    EXPECT_FALSE(manager.checkExistGameStrategyInfoWith(Dictionary { { "100", "1" } }));
}

TEST_F(RedDotTest, ClickingAGameWithoutEntryLeavesOnlyItsSeenMark)
{
    manager.redStrategyClick("42");
    EXPECT_EQ(strategyEntry("42"), Value::dictionary({ { "isNew", "0" } }));
}

TEST_F(RedDotTest, GiftStatusFollowsTheUnseenGiftsOfLiveEntries)
{
    // The numeric gift id 7 is stored under the string key "7", which is how it is looked up and
    // clicked below.
    EXPECT_TRUE(manager.updateExistGameGiftInfoWith(Dictionary { { "100", Value::array({ "g1", "g2" }) }, { "200", Value::array({ 7 }) } }));
    EXPECT_TRUE(giftStatus());
    EXPECT_EQ(gift("100", "g1"), Value("0"));
    EXPECT_EQ(gift("200", "7"), Value("0"));

    // Known gifts add nothing.
    EXPECT_FALSE(manager.updateExistGameGiftInfoWith(Dictionary { { "100", Value::array({ "g1" }) } }));

    manager.redGiftClick_withGameCode("g1", "100");
    manager.redGiftClick_withGameCode("g2", "100");
    EXPECT_EQ(gift("100", "g1"), Value("1"));
    EXPECT_TRUE(giftStatus()) << "game 200 still has an unseen gift";
    // Clicking an id the game does not hold must not clear the status, because gift 7 is still at
    // "0".
    manager.redGiftClick_withGameCode("unknown", "200");
    EXPECT_TRUE(giftStatus());
    manager.redGiftClick_withGameCode("7", "200");
    EXPECT_FALSE(giftStatus());

    // Gift 7 keeps its "1" when listed again; the newcomer 8 starts at "0" and turns the status
    // back on.
    EXPECT_TRUE(manager.updateExistGameGiftInfoWith(Dictionary { { "200", Value::array({ 7, 8 }) } }));
    EXPECT_EQ(gift("200", "7"), Value("1"));
    EXPECT_EQ(gift("200", "8"), Value("0"));
    EXPECT_TRUE(giftStatus());
}

TEST_F(RedDotTest, DeletedGiftEntriesAreLeftAloneAndDoNotCount)
{
    // Seeds the archive directly, to get one deleted and one live entry that each hold an unseen
    // gift.
    DatabaseManager writer;
    writer.cacheProtocol_withKey(Value::dictionary({
                                     { "100", Value::dictionary({ { "isDel", "1" }, { "gifts", Value::dictionary({ { "old", "0" } }) } }) },
                                     { "200", Value::dictionary({ { "isDel", "0" }, { "gifts", Value::dictionary({ { "g", "0" } }) } }) },
                                 }),
        DatabaseManager::gameGiftInfoKey);

    EXPECT_TRUE(manager.updateExistGameGiftInfoWith(Dictionary { { "100", Value::array({ "new" }) }, { "300", Value::array({ "x" }) } }));
    EXPECT_TRUE(gift("100", "new").isNull());
    // With g and x clicked, the one "0" left is "old" in game 100, whose isDel is "1".
    manager.redGiftClick_withGameCode("g", "200");
    manager.redGiftClick_withGameCode("x", "300");
    EXPECT_FALSE(giftStatus()) << "the unseen gift of the deleted entry does not count";
}

TEST_F(RedDotTest, FirstAnswerOfARunShowsWhatAnEarlierRunLeftUnseen)
{
    {
        // The first call stores g1 unseen and the second adds nothing, so this instance has
        // already given its first answer.
        DatabaseManager earlierRun;
        EXPECT_TRUE(earlierRun.updateExistGameGiftInfoWith(Dictionary { { "100", Value::array({ "g1" }) } }));
        EXPECT_FALSE(earlierRun.updateExistGameGiftInfoWith(Dictionary {}));
    }
    // An empty answer still returns true here because g1 is unseen and this instance is answering
    // for the first time. The second call returns false, although g1 is still unseen.
    EXPECT_TRUE(manager.updateExistGameGiftInfoWith(Dictionary {}));
    EXPECT_FALSE(manager.updateExistGameGiftInfoWith(Dictionary {}));
}

TEST_F(RedDotTest, EndingASubscriptionRemovesBothDots)
{
    manager.updateExistGameStrategyInfoWith(Dictionary { { "100", "1" }, { "200", "1" } });
    manager.updateExistGameGiftInfoWith(Dictionary { { "100", Value::array({ "g" }) } });
    // One call clears the game from both stores; the strategy entry of game 200 has to survive it.
    manager.removeStrategySubscribeForRedPoint("100");
    EXPECT_FALSE(manager.getExistGameStrategyInfo().contains("100"));
    EXPECT_TRUE(manager.getExistGameStrategyInfo().contains("200"));
    EXPECT_TRUE(manager.getExistGamesGiftInfo().empty());
}
