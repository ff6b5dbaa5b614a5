/*
 * Runs DatabaseManager against a real SQLite file and checks subscriptions to zones and games,
 * their order, the room history and the conversion of older data. The fixture pins the network
 * status and collects the reported operations and toasts in vectors, so a test can compare what a
 * call returned with what it stored and what it announced. Most checks read back through the
 * manager, while table names and stored game codes are read straight from the file. The hooks are
 * static, so they have to be installed before a test body and taken out after it.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/DatabaseManager.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "platform/net/Reachability.h"

#include <sqlite3.h>

namespace {

class SubscriptionStoreTest : public DatabaseTest {
protected:
    // The base fixture is set up first and torn down last, so the hooks below are put in and taken
    // out while it is in force.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Subscribing is refused while the network is unreachable, so a fixed status keeps the
        // results independent of the machine that runs the tests.
        Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
        DatabaseManager::setOperationLogReporter([this](const Dictionary& item) { operationLog.push_back(item); });
        ToastPresenter::setPresenter([this](const std::string& message) { toasts.push_back(message); });
    }

    void TearDown() override
    {
        // The installed lambdas capture this fixture. If they stayed in place, a report from a
        // later test would write into vectors that no longer exist.
        DatabaseManager::setOperationLogReporter({});
        ToastPresenter::setPresenter({});
        Reachability::setStatusOverride(std::nullopt);
        DatabaseTest::TearDown();
    }

    // Fills in just the fields these tests depend on; everything else keeps its default. The ID
    // and the game code differ on purpose in each call, so mixing them up shows in the results.
    static std::shared_ptr<StrategyDetailInfo> zone(int32_t id, int64_t gameCode, const std::string& name, int64_t type = 1)
    {
        auto info = std::make_shared<StrategyDetailInfo>();
        info->ID = id;
        info->gameCode = gameCode;
        info->name = name;
        info->type = type;
        return info;
    }

    // The names come in the order the manager returns them, which is how the tests check sorting.
    // A missing result is turned into an empty list here, so a test that must tell a failed read
    // from no subscriptions has to ask the manager directly.
    std::vector<std::string> subscribedZoneNames()
    {
        std::vector<std::string> names;
        for (const auto& info : manager.getAllSubscribedStrategy().value_or(DatabaseManager::Zones()))
            names.push_back(info->name);
        return names;
    }

    // Reads the table without going through the manager, so an error in its own queries cannot
    // hide a wrong row. The codes come back as text, hence "1001" in the comparisons.
    std::vector<std::string> gameCodes() { return query(DatabaseManager::databasePath(), "SELECT gamecode FROM subscribedRelationship ORDER BY gamecode"); }

    // Prepares the file as an earlier installation would have left it. sqlite3_open creates a
    // missing file, and sqlite3_exec runs all statements of the string in one call. The return
    // type has to be void because a failing ASSERT returns from the function without a value; it
    // ends this helper, not the calling test.
    static void writeOldDatabase(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DatabaseManager::databasePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::vector<Dictionary> operationLog;
    std::vector<std::string> toasts;
    // Members are constructed before SetUp runs, so the manager already exists when the base
    // fixture and the hooks are prepared.
    DatabaseManager manager;
};

} // namespace

TEST_F(SubscriptionStoreTest, ZonesGoLastAndCanBeReordered)
{
    auto first = zone(11, 1001, "first");
    auto second = zone(12, 1002, "second");
    // A quarter has an exact binary form, so the time can be compared with EXPECT_EQ after its
    // trip through the database; a column that dropped the fraction would be noticed.
    first->mts = 1700000000.25;
    first->channel = "ch";
    ASSERT_TRUE(manager.setStrategy_subscribe(*first, true));
    ASSERT_TRUE(manager.setStrategy_subscribe(*second, true));
    EXPECT_EQ(subscribedZoneNames(), (std::vector<std::string> { "first", "second" }));
    EXPECT_EQ(manager.getAllSubscribedStrategyCount(), 2);

    auto stored = manager.getAllSubscribedStrategy();
    EXPECT_EQ(stored->front()->sort, 0);
    EXPECT_EQ(stored->front()->gameCode, 1001);
    EXPECT_EQ(stored->front()->mts, 1700000000.25);
    EXPECT_EQ(stored->front()->channel, "ch");
    EXPECT_EQ(stored->back()->sort, 1);

    // The new position is taken from each zone's sort field, not from its place in the list: first
    // is passed first, yet second comes out on top.
    first->sort = 1;
    second->sort = 0;
    manager.sortStrategy({ first, second });
    EXPECT_EQ(subscribedZoneNames(), (std::vector<std::string> { "second", "first" }));

    // After a removal a new zone still goes last.
    ASSERT_TRUE(manager.setStrategy_subscribe(*second, false));
    // Only "first" is left now, with sort 1. A position equal to the number of rows would also be
    // 1 and tie with it.
    ASSERT_TRUE(manager.setStrategy_subscribe(*zone(13, 1003, "third"), true));
    EXPECT_EQ(subscribedZoneNames(), (std::vector<std::string> { "first", "third" }));
}

TEST_F(SubscriptionStoreTest, SubscribingTwiceChangesAndReportsOnce)
{
    auto info = zone(11, 1001, "zone");
    EXPECT_TRUE(manager.setStrategy_subscribe(*info, true));
    // A repeated subscription returns false, while a repeated removal further down returns true.
    // Callers cannot read both results as "something changed".
    EXPECT_FALSE(manager.setStrategy_subscribe(*info, true));
    EXPECT_EQ(gameCodes(), std::vector<std::string> { "1001" });
    ASSERT_EQ(operationLog.size(), 1u);
    // Both serviceId and gameCode hold the game code as text, not the zone's ID 11. The operator
    // type is 5 for subscribing and 6 for removing.
    EXPECT_EQ(operationLog[0], Dictionary({ { "itemType", 24 }, { "serviceName", "zone" }, { "serviceId", "1001" }, { "gameCode", "1001" }, { "operatorType", 5 } }));

    EXPECT_TRUE(manager.setStrategy_subscribe(*info, false));
    // Nothing is left to remove: the deletes succeed, but nothing is reported.
    EXPECT_TRUE(manager.setStrategy_subscribe(*info, false));
    ASSERT_EQ(operationLog.size(), 2u);
    EXPECT_EQ(operationLog[1]["operatorType"], Value(6));
    EXPECT_TRUE(gameCodes().empty());
}

TEST_F(SubscriptionStoreTest, AGameCodeIsSubscribedByItsZoneOrItsGame)
{
    EXPECT_FALSE(manager.gameSubscribeState(1001));
    ASSERT_TRUE(manager.setStrategy_subscribe(*zone(11, 1001, "zone"), true));
    EXPECT_TRUE(manager.gameSubscribeState(1001));
    EXPECT_TRUE(manager.strategySubscribeState(1001));
    // isHasStrategy tells how a code came to be subscribed: "1" through a zone, "0" through a game
    // alone. The values are strings, not booleans.
    EXPECT_EQ(manager.getExistGameStrategyInfo()["1001"]["isHasStrategy"], Value("1"));

    ASSERT_TRUE(manager.setGameWithGameName_withIcon_withGameCode_withGameType_subscribe("game", "icon.png", 2002, 2, true));
    EXPECT_TRUE(manager.gameSubscribeState(2002));
    EXPECT_EQ(manager.getExistGameStrategyInfo()["2002"]["isHasStrategy"], Value("0"));
    auto games = manager.getAllSubscribedGames();
    ASSERT_EQ(games->size(), 1u);
    EXPECT_EQ((*games)[0]["name"], Value("game"));
    EXPECT_EQ((*games)[0]["icon"], Value("icon.png"));
    EXPECT_EQ((*games)[0]["type"], Value(2));

    // The zone passed here is a new object with the same values, so removal works by what the zone
    // holds and not by which object it is.
    ASSERT_TRUE(manager.setStrategy_subscribe(*zone(11, 1001, "zone"), false));
    ASSERT_TRUE(manager.setGameWithGameName_withIcon_withGameCode_withGameType_subscribe("game", "icon.png", 2002, 2, false));
    EXPECT_FALSE(manager.gameSubscribeState(1001));
    EXPECT_FALSE(manager.gameSubscribeState(2002));
    EXPECT_FALSE(manager.getExistGameStrategyInfo().contains("1001"));
}

TEST_F(SubscriptionStoreTest, GamesAreListedByKindAndOrder)
{
    // Codes 1 and 3 have type 1 and are listed as QG games; code 2 has type 2 and is the only PC
    // game. Naming std::pair for the first element fixes the element type, so the others can be
    // bare braces.
    for (auto [code, type] : { std::pair { 1, 1 }, { 2, 2 }, { 3, 1 } })
        ASSERT_TRUE(manager.insertGame(Dictionary { { "gamecode", code }, { "gameName", "g" + std::to_string(code) }, { "gameType", type }, { "icon", "" } }));
    // The game code identifies a row. A second insert with code 1 is refused even though the name
    // differs, and the count stays at 3.
    EXPECT_FALSE(manager.insertGame(Dictionary { { "gamecode", 1 }, { "gameName", "again" }, { "gameType", 1 }, { "icon", "" } }));
    EXPECT_EQ(manager.getAllSubscribedGameCount(), 3);
    EXPECT_EQ(manager.getAllSubscribedQGGames()->size(), 2u);
    ASSERT_EQ(manager.getAllSubscribedPCGames()->size(), 1u);
    EXPECT_EQ((*manager.getAllSubscribedPCGames())[0]["gamecode"], Value(2));

    // Only the games in the list get a new position. Code 3 moves to the front and code 1 to the
    // end, with the unlisted code 2 between them.
    manager.sortGames({ Value::dictionary({ { "gamecode", 3 }, { "sort", 0 } }), Value::dictionary({ { "gamecode", 1 }, { "sort", 2 } }) });
    auto games = manager.getAllSubscribedGames();
    EXPECT_EQ((*games)[0]["gamecode"], Value(3));
    EXPECT_EQ((*games)[2]["gamecode"], Value(1));
    EXPECT_FALSE(manager.updateGame(Dictionary { { "gamecode", 99 }, { "sort", 1 } }));

    // The combined list holds the three games first and then the zone, at index 3. The zone is
    // described by its game code, type and name, not by its ID.
    ASSERT_TRUE(manager.setStrategy_subscribe(*zone(11, 1001, "zone", 2), true));
    auto info = manager.getSubscribeGameInfo();
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[3], Value::dictionary({ { "gamecode", 1001 }, { "type", 2 }, { "name", "zone" } }));
}

TEST_F(SubscriptionStoreTest, CodesOfZeroOrLessTouchNothing)
{
    EXPECT_FALSE(manager.gameCodeSubscribeState(0));
    EXPECT_FALSE(manager.insertGamecode(0));
    EXPECT_FALSE(manager.deleteGamecode(0));
    EXPECT_FALSE(manager.gameAskStrategyState(-5));
    EXPECT_FALSE(manager.setAskStragegyGamecode(0));
    // The absent file shows that the range check comes before any work that would create a
    // database. The first valid code below then succeeds, and its repeat returns false.
    EXPECT_FALSE(FileSystem::exists(DatabaseManager::databasePath()));

    EXPECT_TRUE(manager.setAskStragegyGamecode(77));
    EXPECT_FALSE(manager.setAskStragegyGamecode(77));
    EXPECT_TRUE(manager.gameAskStrategyState(77));
}

TEST_F(SubscriptionStoreTest, OfflineSubscribingShowsTheToastAndChangesNothing)
{
    // Replaces the WiFi status from SetUp for this test; TearDown removes it again.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    EXPECT_FALSE(manager.setStrategy_subscribe(*zone(11, 1001, "zone"), true));
    EXPECT_FALSE(manager.setGameWithGameName_withIcon_withGameCode_withGameType_subscribe("game", "icon", 2002, 1, true));
    // Each of the two refused calls shows one toast. The expected text is looked up the same way
    // as a localized string, so the test does not depend on the language.
    EXPECT_EQ(toasts, std::vector<std::string>(2, NSLocalizedString("Network unreachable string")));
    EXPECT_TRUE(operationLog.empty());
    EXPECT_EQ(manager.getAllSubscribedStrategyCount(), 0);
    EXPECT_TRUE(manager.getExistGameStrategyInfo().empty());
}

TEST_F(SubscriptionStoreTest, CleaningRemovesEverySubscription)
{
    ASSERT_TRUE(manager.setStrategy_subscribe(*zone(11, 1001, "zone"), true));
    ASSERT_TRUE(manager.setGameWithGameName_withIcon_withGameCode_withGameType_subscribe("game", "icon", 2002, 1, true));
    manager.cleanAllSubscribeData();
    EXPECT_EQ(manager.getAllSubscribedStrategyCount(), 0);
    EXPECT_EQ(manager.getAllSubscribedGameCount(), 0);
    // Subscribing to a zone or a game also records its code in a table of its own, so emptying the
    // zones and games is not enough.
    EXPECT_TRUE(manager.getSubscribeGamecode().empty());
}

TEST_F(SubscriptionStoreTest, RoomHistoryReadsAndDeletes)
{
    // Without the table, reading gives no value, cleaning counts as done and deleting reports
    // failure.
    EXPECT_FALSE(manager.getShowHistoryList());
    EXPECT_TRUE(manager.cleanLocalShowHistory());
    EXPECT_FALSE(manager.deleteShowHistory({ Value(1) }));

    // The tables made by the conversion do not include ShowHistory, so the test creates it by
    // hand.
    writeOldDatabase("CREATE TABLE ShowHistory (roomId INTEGER PRIMARY KEY, name TEXT, coverPic TEXT, masterNo TEXT, latestTime TIMESTAMP);"
                     "INSERT INTO ShowHistory (roomId, name, latestTime) VALUES (1, 'old', 10), (2, 'new', 20)");
    auto rooms = manager.getShowHistoryList();
    ASSERT_EQ(rooms->size(), 2u);
    // The room with the later time, 20, comes before the one with 10.
    EXPECT_EQ((*rooms)[0]["name"], Value("new"));
    // One match is enough for success: room 2 exists and room 3 does not. Asking for room 3 alone
    // then returns false.
    EXPECT_TRUE(manager.deleteShowHistory({ Value(2), Value(3) }));
    EXPECT_FALSE(manager.deleteShowHistory({ Value(3) }));
    EXPECT_EQ(manager.getShowHistoryList()->size(), 1u);
}

TEST_F(SubscriptionStoreTest, FreshInstallConversionCreatesTheTablesOnce)
{
    // No file exists yet, so there is nothing to convert; the tables are still created and the
    // flag is set.
    manager.handleOldData();
    EXPECT_EQ(tableNames(DatabaseManager::databasePath()),
        (std::vector<std::string> { "gameSubscribed", "strategy", "subscribedRelationship" }));
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(DatabaseManager::convertedDefaultsKey), "1");
}

TEST_F(SubscriptionStoreTest, OlderSubscriptionsAreConvertedAndNothingIsLostTheSecondTime)
{
    // In this older layout a row in strategy does not mean a subscription; the state is kept in
    // subscribe. Zones 1 and 2 are subscribed, zone 3 has state 0 and zone 4 has no state at all,
    // so codes 101 and 102 are the ones to carry over.
    writeOldDatabase(
        "CREATE TABLE strategy (id INTEGER PRIMARY KEY, name TEXT, gamecode INTEGER, isRecommend BOOLEAN, actualSub INTEGER, "
        "externalSub INTEGER, sort INTEGER, type INTEGER, alias TEXT, liveUrl TEXT, menuStyle INTEGER, bgIconUrl TEXT, "
        "iconUrl TEXT, channel TEXT, introduce TEXT, mts TIMESTAMP);"
        "CREATE TABLE subscribe (strategyID INTEGER, subscribeState BOOLEAN, subscribeDate TIMESTAMP, topState BOOLEAN, topDate TIMESTAMP);"
        "INSERT INTO strategy (id, name, gamecode) VALUES (1, 'subscribed early', 101), (2, 'pinned', 102), "
        "(3, 'unsubscribed', 103), (4, 'only seen', 104);"
        "INSERT INTO subscribe VALUES (1, 1, 100, 0, 0), (2, 1, 200, 1, 300), (3, 0, 50, 0, 0);");

    manager.handleOldData();
    EXPECT_EQ(subscribedZoneNames(), (std::vector<std::string> { "pinned", "subscribed early" }));
    EXPECT_EQ(gameCodes(), (std::vector<std::string> { "101", "102" }));
    // The subscribe table is gone after the conversion.
    EXPECT_EQ(tableNames(DatabaseManager::databasePath()),
        (std::vector<std::string> { "gameSubscribed", "strategy", "subscribedRelationship" }));
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(DatabaseManager::convertedDefaultsKey), "1");

    // The flag can be lost (a reset of the user defaults); running again keeps everything.
    NSUserDefaults::standardUserDefaults()->removeObjectForKey(DatabaseManager::convertedDefaultsKey);
    ASSERT_TRUE(manager.setGameWithGameName_withIcon_withGameCode_withGameType_subscribe("game", "icon", 2002, 1, true));
    // With the subscribe table gone, a second run has no old states to go by. It must not take
    // that for "nothing is subscribed" and drop the converted zones or the game added since.
    manager.handleOldData();
    EXPECT_EQ(subscribedZoneNames(), (std::vector<std::string> { "pinned", "subscribed early" }));
    EXPECT_EQ(gameCodes(), (std::vector<std::string> { "101", "102", "2002" }));
    EXPECT_EQ(manager.getAllSubscribedGameCount(), 1);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(DatabaseManager::convertedDefaultsKey), "1");
}

TEST_F(SubscriptionStoreTest, DamagedDatabaseAnswersNothingAndIsKept)
{
    ASSERT_TRUE(FileSystem::writeFileAtomically(DatabaseManager::databasePath(), std::string_view("SQLite format 3\0garbage")));
    // The bytes are kept for the last check, which shows that no call repaired, emptied or
    // replaced the file.
    auto before = FileSystem::readFile(DatabaseManager::databasePath());
    EXPECT_FALSE(manager.setStrategy_subscribe(*zone(11, 1001, "zone"), true));
    // The list has no value after a failed read, whereas the count below can only answer 0, the
    // same as for an empty table.
    EXPECT_FALSE(manager.getAllSubscribedStrategy());
    EXPECT_EQ(manager.getAllSubscribedGameCount(), 0);
    EXPECT_FALSE(manager.gameSubscribeState(1001));
    manager.handleOldData();
    // The flag marks a finished conversion, so it has to stay unset after a failed one.
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->stringForKey(DatabaseManager::convertedDefaultsKey));
    EXPECT_TRUE(operationLog.empty());
    EXPECT_EQ(FileSystem::readFile(DatabaseManager::databasePath()), before);
}

TEST_F(SubscriptionStoreTest, SubscribingInAReadOnlyFolderFails)
{
    // The tables are created while the folder can still be written, so the failures below come
    // from the refused write and not from missing tables.
    manager.handleOldData();
    ReadOnlyFolder readOnly(Sandbox::cachesDirectory());
    // Permissions do not hold back a root user, so the checks make sense only where the folder
    // really refuses writes.
    SKIP_UNLESS_READ_ONLY(readOnly);
    EXPECT_FALSE(manager.setStrategy_subscribe(*zone(11, 1001, "zone"), true));
    EXPECT_FALSE(manager.insertGame(Dictionary { { "gamecode", 1 }, { "gameName", "g" }, { "gameType", 1 }, { "icon", "" } }));
    EXPECT_EQ(manager.getAllSubscribedStrategyCount(), 0);
    EXPECT_TRUE(operationLog.empty());
}
