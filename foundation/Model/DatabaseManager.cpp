/*
 * Keeps the app's local state: read marks in a database opened anew for each call, keyed archive
 * files that also hold the red-dot data, flags in the user defaults, and one shared database for
 * subscriptions, game codes and room history. Methods on the shared database hold a SqliteSession
 * while they work and call each other inside it, so a flow can wrap several of them in one
 * transaction. A subscription updates the red-dot data, then the rows, and after the commit sends
 * its reports. handleOldData brings tables of older releases into the form the rest works with.
 */
#include "foundation/Model/DatabaseManager.h"

#include "foundation/Model/Sqlite/DatabaseFile.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/PassportLoginState.h"
#include "foundation/Protocol/ChangeSubscribeCountRequest.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "foundation/Protocol/SubscribeRequest.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Model/Sqlite/SqliteDatabase.h"
#include "foundation/Model/Sqlite/SqliteSession.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/Reachability.h"

#include <mutex>

namespace {

// One reporter serves the whole process. While it is empty,
// subscribeGameReporter_withGamename_withGamecode sends nothing.
DatabaseManager::OperationLogReporter& operationLogReporter()
{
    static DatabaseManager::OperationLogReporter installed;
    return installed;
}

// ---- Read marks ------------------------------------------------------------

struct ReadMarkTable {
    // Both statements take the id as their one parameter, which lets setReaded and hasReaded work
    // on each table alike.
    const char* insert;
    const char* lookup;
};

// The presence of a row is the mark: the lookup does not test isRead, so an item becomes unread by
// losing its row.
constexpr ReadMarkTable newsRecord {
    "INSERT INTO NewsRecord (id, isRead, obligate1, obligate2) VALUES (?, 1, 1, '')",
    "SELECT 1 FROM NewsRecord WHERE id = ? LIMIT 1",
};
constexpr ReadMarkTable jPicRecord {
    "INSERT INTO JPicRecord (id, isRead, obligate1, obligate2) VALUES (?, 1, 1, '')",
    "SELECT 1 FROM JPicRecord WHERE id = ? LIMIT 1",
};
constexpr ReadMarkTable liveRecord {
    "INSERT INTO LiveRecord (id) VALUES (?)",
    "SELECT 1 FROM LiveRecord WHERE id = ? LIMIT 1",
};

// The read-mark database, copied from the bundle when missing; each call
// has a connection of its own.
std::unique_ptr<SqliteDatabase> openReadRecord()
{
    std::string path = Sandbox::documentsDirectory() + "/ReadRecord.sqlite";
    // The bundled copy brings the tables with it, as nothing here creates them. A failed copy ends
    // the call before a connection is made.
    if (!FileSystem::exists(path) && !DatabaseFile::installFromBundle("ReadRecord", path))
        return nullptr;
    auto db = std::make_unique<SqliteDatabase>(path);
    if (!db->open())
        return nullptr;
    return db;
}

void setReaded(const ReadMarkTable& table, int64_t id)
{
    // The result is not passed on; a mark that cannot be written leaves the item unread.
    if (auto db = openReadRecord())
        db->executeUpdate(table.insert, { Value(id) });
}

bool hasReaded(const ReadMarkTable& table, int64_t id)
{
    auto db = openReadRecord();
    // Without the database each item counts as unread.
    return db && db->hasRow(table.lookup, { Value(id) });
}

// ---- Subscription tables ---------------------------------------------------

using Table = SqliteSession::Table;

// The key is the zone's id and gamecode is not unique, so several zones of one game can stand side
// by side here.
constexpr Table strategyTable { "strategy",
    "CREATE TABLE strategy (id INTEGER PRIMARY KEY, name TEXT, gamecode INTEGER, isRecommend BOOLEAN, actualSub INTEGER, "
    "externalSub INTEGER, sort INTEGER, type INTEGER, alias TEXT, liveUrl TEXT, menuStyle INTEGER, bgIconUrl TEXT, "
    "iconUrl TEXT, channel TEXT, introduce TEXT, mts TIMESTAMP)" };
constexpr Table gameSubscribedTable { "gameSubscribed",
    "CREATE TABLE gameSubscribed (gamecode INTEGER PRIMARY KEY, name TEXT, type INTEGER,icon Text, addTime TIMESTAMP, sort INTEGER)" };
// Holds a code once, whether a zone or a game brought it in. Both strategySubscribeState and
// gameSubscribeState are answered from this table.
constexpr Table subscribedRelationshipTable { "subscribedRelationship",
    "CREATE TABLE subscribedRelationship (gamecode INTEGER PRIMARY KEY)" };
constexpr Table askStrategyRelationshipTable { "askStrategyRelationship",
    "CREATE TABLE askStrategyRelationship (gamecode INTEGER PRIMARY KEY)" };
constexpr Table showHistoryTable { "ShowHistory",
    "CREATE TABLE ShowHistory (roomId INTEGER PRIMARY KEY, name TEXT, coverPic TEXT, masterNo TEXT, latestTime TIMESTAMP)" };
constexpr const char* oldSubscribeTable = "subscribe";

// The place after the last row, so a new row goes last even after rows were
// removed or reordered.
constexpr const char* nextStrategySort = "SELECT ifnull(max(sort) + 1, 0) FROM strategy";
// In an empty table max(sort) is null and ifnull gives 0; with sorts 0, 1 and 5 the next one is 6.
constexpr const char* nextGameSort = "SELECT ifnull(max(sort) + 1, 0) FROM gameSubscribed";

// The zone's values in the order of the columns name to mts, with `before`
// ahead of them and `after` behind.
Array strategyArguments(std::initializer_list<Value> before, const StrategyDetailInfo& zone, std::initializer_list<Value> after)
{
    // Values are bound by position, so this order must match the column lists of both statements
    // that use it. The insert puts the id ahead and the sort behind; the update puts the sort and
    // then the id behind.
    Array arguments(before);
    for (Value value : { Value(zone.name), Value(zone.gameCode), Value(zone.isRecommend ? 1 : 0), Value(zone.actualSub),
             Value(zone.externalSub), Value(zone.type), Value(zone.alias), Value(zone.liveUrl), Value(zone.menuStyle),
             Value(zone.bgIconUrl), Value(zone.iconUrl), Value(zone.channel), Value(zone.introduce), Value(zone.mts) })
        arguments.emplace_back(std::move(value));
    arguments.insert(arguments.end(), after);
    return arguments;
}

bool strategyRowExists(SqliteDatabase& db, int32_t id)
{
    return db.hasRow("SELECT 1 FROM strategy WHERE id = ?", { Value(id) });
}

// Codes of 0 and below count as absent: lookups by code answer false, and the methods that add or
// delete a single code do nothing.
bool gameCodeIsValid(int64_t gameCode)
{
    return gameCode > 0;
}

std::string decimal(int64_t number)
{
    return std::to_string(number);
}

} // namespace

// One subscribe or unsubscribe of a zone or a game, with what its reports
// carry.
struct DatabaseManager::SubscriptionChange {
    bool subscribe;
    // Governs the count report alone; the log report and the one for logged-in users do not look
    // at it.
    bool reportCount;
    int64_t gameCode;
    int64_t type;
    std::string name;
    // Set for a zone and null for a game, which decides the table that is changed. It points at
    // the caller's object, so a change must not be kept beyond the call.
    const StrategyDetailInfo* zone = nullptr;
    // Used for games; a zone brings its icon addresses in its own record.
    std::string icon;
};

DatabaseManager::DatabaseManager() = default;
DatabaseManager::~DatabaseManager() = default;

std::shared_ptr<DatabaseManager> DatabaseManager::sharedDatabaseManager()
{
    static std::once_flag once;
    static std::shared_ptr<DatabaseManager> shared;
    std::call_once(once, [] { shared = std::make_shared<DatabaseManager>(); });
    return shared;
}

void DatabaseManager::setOperationLogReporter(OperationLogReporter reporter)
{
    operationLogReporter() = std::move(reporter);
}

// Each report has a request object of its own, kept until it has answered:
// starting a busy request again would drop its report, and a quick subscribe
// and unsubscribe must both reach the server.
void DatabaseManager::keepUntilAnswered(const std::shared_ptr<RequestBase>& report)
{
    m_reports.push_back(report);
    // Captures the bare address for comparison and not the shared pointer: a request whose own
    // block owned it would keep itself alive for good.
    auto forget = [this, sent = report.get()] {
        std::erase_if(m_reports, [sent](const auto& pending) { return pending.get() == sent; });
    };
    // Both outcomes end the wait. Callers start the request after this method, so the blocks are
    // in place before an answer can come; blocks set on the request earlier are replaced.
    report->successBlock = [forget](RequestHelper&, const RequestResult&) { forget(); };
    report->failBlock = [forget](RequestHelper&, const std::string&) { forget(); };
}

std::string DatabaseManager::databasePath()
{
    // The system may empty the caches directory when storage runs short, so what is stored here
    // can disappear between two runs.
    return Sandbox::cachesDirectory() + "/db.sqlite";
}

// One connection object is made at the first use and then shared, which is what lets a nested
// method work inside the transaction its caller began.
SqliteDatabase& DatabaseManager::database()
{
    if (!m_db)
        m_db = std::make_unique<SqliteDatabase>(databasePath());
    return *m_db;
}

// ---- Read marks ------------------------------------------------------------

void DatabaseManager::setNewsReadedWithNewsId(int64_t newsId) { setReaded(newsRecord, newsId); }
bool DatabaseManager::newsHasReaded(int64_t newsId) { return hasReaded(newsRecord, newsId); }
void DatabaseManager::setJPicReadedWithPhotosId(int64_t photosId) { setReaded(jPicRecord, photosId); }
bool DatabaseManager::jPicHasReaded(int64_t photosId) { return hasReaded(jPicRecord, photosId); }
void DatabaseManager::setLiveReadedWithLiveId(int64_t liveId) { setReaded(liveRecord, liveId); }
bool DatabaseManager::liveHasReaded(int64_t liveId) { return hasReaded(liveRecord, liveId); }

void DatabaseManager::clearReadedRecord()
{
    auto db = openReadRecord();
    if (!db || !db->beginTransaction())
        return;
    // The three deletes share a transaction, so they are written out by one commit.
    for (const char* sql : { "delete from LiveRecord", "delete from JPicRecord", "delete from NewsRecord" })
        db->executeUpdate(sql);
    db->commit();
}

// ---- Keyed cache -----------------------------------------------------------

std::string DatabaseManager::cacheFilePathForKey(std::string_view key)
{
    return ProtocolHelper::archivePath(ProtocolHelper::persistenceProtocolCacheDir(), key);
}

bool DatabaseManager::cacheProtocol_withKey(const Value& object, std::string_view key)
{
    if (key.empty())
        return false;
    // The key names the file and also the entry inside it, so reading has to use the same key for
    // both.
    return KeyedArchive::writeValue(cacheFilePathForKey(key), key, object);
}

Value DatabaseManager::getProtocolCacheDataWithKey(std::string_view key)
{
    if (key.empty())
        return {};
    // A value that could not be read and a stored null look the same to the caller.
    return KeyedArchive::readValue(cacheFilePathForKey(key), key).value_or(Value());
}

void DatabaseManager::setRecommendStrategy(const Value& strategies)
{
    cacheProtocol_withKey(strategies, recommendStrategyKey);
}

Value DatabaseManager::getRecommendStrategy()
{
    return getProtocolCacheDataWithKey(recommendStrategyKey);
}

// ---- Red dots --------------------------------------------------------------

Dictionary DatabaseManager::getExistGameStrategyInfo()
{
    // Read from the file at each call, with no copy in memory: every change to the red-dot data
    // reads the whole dictionary, alters it and writes it back.
    return getProtocolCacheDataWithKey(strategyInfoKey).asDictionary();
}

Dictionary DatabaseManager::getExistGamesGiftInfo()
{
    return getProtocolCacheDataWithKey(gameGiftInfoKey).asDictionary();
}

// Records the given state as already known, with isNew at "0". A later check then raises a dot
// just for a game recorded here without a strategy that has gained one.
void DatabaseManager::updateExistGameStrategyInfoWith(const Dictionary& games)
{
    Dictionary info = getExistGameStrategyInfo();
    for (const auto& [gameCode, hasStrategy] : games) {
        Value& entry = info.slot(gameCode);
        entry.set("isHasStrategy", hasStrategy);
        entry.set("isNew", "0");
    }
    cacheProtocol_withKey(Value(std::move(info)), strategyInfoKey);
}

// Answers whether some game has a strategy not yet looked at. A known game stored as "0" that now
// comes with "1" gets both fields set and raises its dot. A game stored as "1" that comes with "0"
// stays as it is, and unknown games are passed over.
bool DatabaseManager::checkExistGameStrategyInfoWith(const Dictionary& games)
{
    Dictionary info = getExistGameStrategyInfo();
    bool changed = false;
    for (const auto& [gameCode, hasStrategy] : games) {
        Value* entry = info.find(gameCode);
        if (!entry || (*entry)["isHasStrategy"].boolValue() || !hasStrategy.boolValue())
            continue;
        entry->set("isHasStrategy", hasStrategy);
        entry->set("isNew", "1");
        changed = true;
    }
    // Dots raised by earlier calls count as well, so the answer stays true until the last of them
    // is cleared.
    bool anyNew = changed;
    for (const auto& [gameCode, entry] : info)
        anyNew = anyNew || entry["isNew"].boolValue();
    // Each change above also sets isNew, so reaching this return means nothing changed and there
    // is nothing to write.
    if (!anyNew)
        return false;
    cacheProtocol_withKey(Value(std::move(info)), strategyInfoKey);
    return true;
}

// Clears the dot but leaves isHasStrategy alone, so the same strategy does not raise it again at
// the next check.
void DatabaseManager::redStrategyClick(const std::string& gameCode)
{
    Dictionary info = getExistGameStrategyInfo();
    info.slot(gameCode).set("isNew", "0");
    cacheProtocol_withKey(Value(std::move(info)), strategyInfoKey);
}

namespace {

// A game with a nonzero isDel is out of the red dots: updateExistGameGiftInfoWith adds no gifts to
// it and hasUnseenGift does not count its gifts.
bool isLiveGiftEntry(const Value& entry)
{
    return entry["isDel"].intValue() == 0;
}

bool hasUnseenGift(const Dictionary& info)
{
    for (const auto& [gameCode, entry] : info) {
        if (!isLiveGiftEntry(entry))
            continue;
        // Maps a gift id to "0" while unseen and "1" once clicked; one unseen gift settles the
        // answer.
        for (const auto& [giftId, seen] : entry["gifts"].asDictionary()) {
            if (seen.intValue() == 0)
                return true;
        }
    }
    return false;
}

} // namespace

void DatabaseManager::writeGiftInfo(const Dictionary& info)
{
    cacheProtocol_withKey(Value(info), gameGiftInfoKey);
}

// Merges the gift ids into the stored ones and answers whether to show the dot. With gift 7 stored
// as "1" and the ids 7 and 8 coming in, 7 keeps its mark, 8 is stored as "0" and the answer is
// true; the same call repeated adds nothing and gives false.
bool DatabaseManager::updateExistGameGiftInfoWith(const Dictionary& games)
{
    Dictionary info = getExistGamesGiftInfo();
    bool added = false;
    for (const auto& [gameCode, giftIds] : games) {
        Value* entry = info.find(gameCode);
        if (entry && !isLiveGiftEntry(*entry))
            continue;
        if (!entry) {
            // A game met for the first time starts without gifts, so each of its ids counts as new
            // below.
            info.set(gameCode, Value::dictionary({ { "isDel", "0" }, { "gifts", Value::dictionary() } }));
            entry = info.find(gameCode);
        }
        // Only gifts the game did not have before make a red dot.
        Dictionary gifts = (*entry)["gifts"].asDictionary();
        // Stored gifts missing from the new list stay with their marks; this loop adds and does
        // not remove.
        for (const auto& giftId : giftIds.asArray()) {
            if (gifts.contains(giftId.stringValue()))
                continue;
            gifts.set(giftId.stringValue(), "0");
            added = true;
        }
        entry->set("gifts", Value(std::move(gifts)));
    }
    writeGiftInfo(info);

    auto defaults = NSUserDefaults::standardUserDefaults();
    // Turned on here and off in redGiftClick_withGameCode, so the unseen state survives a restart.
    if (added)
        defaults->setBool_forKey(true, gameGiftRedPointStatusKey);
    // The first answer of a run also shows what an earlier run left unseen.
    if (!m_giftStatusRead && !added)
        added = defaults->boolForKey(gameGiftRedPointStatusKey);
    // Set whatever the first call found, so the stored status is consulted once in the manager's
    // life; later answers depend on new gifts alone.
    m_giftStatusRead = true;
    return added;
}

void DatabaseManager::redGiftClick_withGameCode(const std::string& giftId, const std::string& gameCode)
{
    Dictionary info = getExistGamesGiftInfo();
    Value* entry = info.find(gameCode);
    // A click on an unknown game, one marked as deleted or an unknown gift changes no mark, but
    // the status below is still brought up to date.
    if (entry && isLiveGiftEntry(*entry) && (*entry)["gifts"].contains(giftId)) {
        Dictionary gifts = (*entry)["gifts"].asDictionary();
        gifts.set(giftId, "1");
        entry->set("gifts", Value(std::move(gifts)));
    }
    writeGiftInfo(info);
    // The status stands for all games together, so one seen gift is not enough: it goes off when
    // no live game has an unseen one.
    if (!hasUnseenGift(info))
        NSUserDefaults::standardUserDefaults()->setBool_forKey(false, gameGiftRedPointStatusKey);
}

// Forgets the game in both dictionaries. If it is subscribed again, its record starts afresh and
// gifts that were seen before count as new.
void DatabaseManager::removeStrategySubscribeForRedPoint(const std::string& gameCode)
{
    Dictionary strategies = getExistGameStrategyInfo();
    strategies.remove(gameCode);
    cacheProtocol_withKey(Value(std::move(strategies)), strategyInfoKey);
    Dictionary gifts = getExistGamesGiftInfo();
    gifts.remove(gameCode);
    writeGiftInfo(gifts);
}

// ---- Reminder flags --------------------------------------------------------

namespace {

// Server and test reminders keep their marks under their own prefixes, as a
// server id and a test id may be equal; an empty id marks nothing.
constexpr std::string_view kServerReminderPrefix = "server_reminder_";
constexpr std::string_view kTestReminderPrefix = "test_reminder_";

// For the id "42" the keys are "server_reminder_42" and "test_reminder_42". Unmarking stores false
// and keeps the key, which reminderMark reads the same as a key that was not set.
void setReminderMark(std::string_view prefix, std::string_view id, bool marked)
{
    if (!id.empty())
        NSUserDefaults::standardUserDefaults()->setBool_forKey(marked, std::string(prefix) + std::string(id));
}

bool reminderMark(std::string_view prefix, std::string_view id)
{
    return !id.empty() && NSUserDefaults::standardUserDefaults()->boolForKey(std::string(prefix) + std::string(id));
}

} // namespace

void DatabaseManager::addServerNotification(std::string_view key) { setReminderMark(kServerReminderPrefix, key, true); }
void DatabaseManager::delServerNotification(std::string_view key) { setReminderMark(kServerReminderPrefix, key, false); }
bool DatabaseManager::isServerNotificationExist(std::string_view key) { return reminderMark(kServerReminderPrefix, key); }
void DatabaseManager::addTestNotification(std::string_view key) { setReminderMark(kTestReminderPrefix, key, true); }
void DatabaseManager::delTestNotification(std::string_view key) { setReminderMark(kTestReminderPrefix, key, false); }
bool DatabaseManager::isTestNotificationExist(std::string_view key) { return reminderMark(kTestReminderPrefix, key); }

// ---- Strategy zones --------------------------------------------------------

bool DatabaseManager::insertStrategy(const StrategyDetailInfo& zone)
{
    SqliteDatabase& db = database();
    // May be nested: applySubscription calls this method while it holds a session and a
    // transaction on the same database.
    SqliteSession session(db);
    // A zone that already has a row is left untouched and gives false; updateStrategyInfo is the
    // way to change it.
    if (!session.hasTable(strategyTable) || strategyRowExists(db, zone.ID))
        return false;
    // The sort held by the zone itself is ignored on insert, unlike in updateStrategyInfo.
    long sort = db.longForQuery(nextStrategySort);
    return db.executeUpdate("INSERT INTO strategy (id,name,gamecode,isRecommend,actualSub,externalSub,type,alias,liveUrl,"
                            "menuStyle,bgIconUrl,iconUrl,channel,introduce,mts,sort) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        strategyArguments({ Value(zone.ID) }, zone, { Value(sort) }));
}

bool DatabaseManager::updateStrategyInfo(const StrategyDetailInfo& zone)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.hasTable(strategyTable) || !strategyRowExists(db, zone.ID))
        return false;
    // Writes the sort from the zone along with the rest, so the zone must carry the place it is to
    // have: a record with sort 0 moves its row to the front.
    return db.executeUpdate("update strategy set name=?,gamecode=?,isRecommend=?,actualSub=?,externalSub=?,type=?,alias=?,"
                            "liveUrl=?,menuStyle=?,bgIconUrl=?,iconUrl=?,channel=?,introduce=?,mts=?,sort=? where id = ?",
        strategyArguments({}, zone, { Value(zone.sort), Value(zone.ID) }));
}

void DatabaseManager::sortStrategy(const Zones& zones)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    // One transaction covers the updates, so the new order is committed as a whole and not row by
    // row.
    if (!session.isOpen() || !db.beginTransaction())
        return;
    // The zones must already carry their new sort values, as the position in the list is not used.
    // A zone without a row is passed over and not added.
    for (const auto& zone : zones) {
        if (zone)
            updateStrategyInfo(*zone);
    }
    db.commit();
}

bool DatabaseManager::deleteStrategy(const StrategyDetailInfo& zone)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    // True when the statement ran, even if no row matched; applySubscription asks db.changes() to
    // tell the two apart.
    return session.hasTable(strategyTable) && db.executeUpdate("delete from strategy where id = ?", { Value(zone.ID) });
}

long DatabaseManager::getAllSubscribedStrategyCount()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    // findsTable gets the name alone, without the CREATE statement that hasTable is given, so a
    // mere question does not create the table.
    if (!session.findsTable(strategyTable.name))
        return 0;
    return db.longForQuery("SELECT count(*) as 'count' FROM strategy");
}

std::optional<DatabaseManager::Zones> DatabaseManager::getAllSubscribedStrategy()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    // Keeps a missing table apart from an empty one, which gives an empty list.
    if (!session.findsTable(strategyTable.name))
        return std::nullopt;
    Zones zones;
    for (const auto& row : db.rowsForQuery("SELECT * from strategy order by sort asc"))
        zones.push_back(ModelBase::createWithDictionary<StrategyDetailInfo>(row));
    return zones;
}

bool DatabaseManager::strategySubscribeState(int64_t gameCode)
{
    // Asks by game code and not by zone, so the answer is also true when the code came from a
    // subscribed game.
    return gameCodeSubscribeState(gameCode);
}

// Leaves the game codes in place, so strategySubscribeState still answers true for them;
// cleanAllSubscribeData clears rows and codes together.
bool DatabaseManager::cleanAllSubscribeStrategy()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(strategyTable) && db.executeUpdate("delete from strategy");
}

// ---- Games -----------------------------------------------------------------

namespace {

bool gameRowExists(SqliteDatabase& db, const Value& gameCode)
{
    return db.hasRow("select 1 from gameSubscribed where gamecode = ?", { gameCode });
}

} // namespace

bool DatabaseManager::insertGame(const Dictionary& game)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.hasTable(gameSubscribedTable) || gameRowExists(db, game["gamecode"]))
        return false;
    long sort = db.longForQuery(nextGameSort);
    // The dictionary's keys differ from the columns: gameName goes into name and gameType into
    // type. A row read back from the table lacks those two keys and does not fit as an argument
    // here.
    return db.executeUpdate("INSERT INTO gameSubscribed (gamecode,name,type,icon,sort,addTime) VALUES (?,?,?,?,?,?)",
        { game["gamecode"], game["gameName"], game["gameType"], game["icon"], Value(sort), Value(Date::now().timeIntervalSince1970()) });
}

bool DatabaseManager::updateGame(const Dictionary& game)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.hasTable(gameSubscribedTable) || !gameRowExists(db, game["gamecode"]))
        return false;
    // Changes the place alone; name, type and icon stay as they were inserted.
    return db.executeUpdate("update gameSubscribed set sort = ? where gamecode = ?", { game["sort"], game["gamecode"] });
}

void DatabaseManager::sortGames(const Array& games)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.isOpen() || !db.beginTransaction())
        return;
    // Just gamecode and sort are read from each entry, so rows from getAllSubscribedGames fit here
    // once their sort is changed. An entry without a row is passed over.
    for (const auto& game : games)
        updateGame(game.asDictionary());
    db.commit();
}

bool DatabaseManager::deleteGame(const Dictionary& game)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(gameSubscribedTable)
        && db.executeUpdate("delete from gameSubscribed where gamecode = ?", { game["gamecode"] });
}

long DatabaseManager::getAllSubscribedGameCount()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.findsTable(gameSubscribedTable.name))
        return 0;
    return db.longForQuery("SELECT count(*) as 'count' FROM gameSubscribed");
}

namespace {

// `sql` has to read from gameSubscribed, as that is the table checked before the query runs.
std::optional<Array> gameRows(SqliteDatabase& db, const char* sql)
{
    SqliteSession session(db);
    if (!session.findsTable(gameSubscribedTable.name))
        return std::nullopt;
    return db.rowsForQuery(sql);
}

} // namespace

std::optional<Array> DatabaseManager::getAllSubscribedGames()
{
    return gameRows(database(), "SELECT * from gameSubscribed order by sort asc");
}

std::optional<Array> DatabaseManager::getAllSubscribedPCGames()
{
    // No order is requested, so these rows need not come in the order of getAllSubscribedGames.
    return gameRows(database(), "SELECT * from gameSubscribed where type = 2");
}

std::optional<Array> DatabaseManager::getAllSubscribedQGGames()
{
    return gameRows(database(), "SELECT * from gameSubscribed where type = 1");
}

bool DatabaseManager::gameSubscribeState(int64_t gameCode)
{
    return gameCodeSubscribeState(gameCode);
}

bool DatabaseManager::cleanAllSubscribeGame()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(gameSubscribedTable) && db.executeUpdate("delete from gameSubscribed");
}

// ---- Game codes and asks ---------------------------------------------------

bool DatabaseManager::gameCodeSubscribeState(int64_t gameCode)
{
    if (!gameCodeIsValid(gameCode))
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.findsTable(subscribedRelationshipTable.name)
        && db.hasRow("select 1 from subscribedRelationship where gamecode = ?", { Value(gameCode) });
}

// True means that this call added the code; a code already present gives false, and
// applySubscription hands that on to its caller.
bool DatabaseManager::insertGamecode(int64_t gameCode)
{
    if (!gameCodeIsValid(gameCode))
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.hasTable(subscribedRelationshipTable)
        || db.hasRow("select 1 from subscribedRelationship where gamecode = ?", { Value(gameCode) }))
        return false;
    return db.executeUpdate("INSERT INTO subscribedRelationship (gamecode) VALUES (?)", { Value(gameCode) });
}

// Gives true even if the code was not stored, as a delete without a match still succeeds.
bool DatabaseManager::deleteGamecode(int64_t gameCode)
{
    if (!gameCodeIsValid(gameCode))
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(subscribedRelationshipTable)
        && db.executeUpdate("delete from subscribedRelationship where gamecode = ?", { Value(gameCode) });
}

// Returns table rows with a gamecode field and not bare numbers. The array is empty for a missing
// table as well as for an empty one.
Array DatabaseManager::getSubscribeGamecode()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.findsTable(subscribedRelationshipTable.name))
        return {};
    return db.rowsForQuery("SELECT * from subscribedRelationship");
}

bool DatabaseManager::cleanAllSubscribeGamecode()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(subscribedRelationshipTable) && db.executeUpdate("delete from subscribedRelationship");
}

void DatabaseManager::cleanAllSubscribeData()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.isOpen() || !db.beginTransaction())
        return;
    // The chain stops at the first failure and the rollback then restores what the earlier steps
    // deleted, so the three tables are emptied together or not at all.
    bool cleaned = cleanAllSubscribeGamecode() && cleanAllSubscribeGame() && cleanAllSubscribeStrategy();
    // A commit that fails can leave the transaction open, so it is rolled back as well.
    if (!cleaned || !db.commit())
        db.rollback();
}

Array DatabaseManager::getSubscribeGameInfo()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    Array rows;
    if (session.findsTable(gameSubscribedTable.name))
        rows = db.rowsForQuery("SELECT gamecode,type,name from gameSubscribed");
    // Zones follow the games without a check for duplicates, so a code found in both tables
    // appears twice.
    if (session.findsTable(strategyTable.name)) {
        for (auto& row : db.rowsForQuery("SELECT gamecode,type,name from strategy"))
            rows.push_back(std::move(row));
    }
    return rows;
}

bool DatabaseManager::gameAskStrategyState(int64_t gameCode)
{
    if (!gameCodeIsValid(gameCode))
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.findsTable(askStrategyRelationshipTable.name)
        && db.hasRow("select 1 from askStrategyRelationship where gamecode = ?", { Value(gameCode) });
}

bool DatabaseManager::setAskStragegyGamecode(int64_t gameCode)
{
    if (!gameCodeIsValid(gameCode))
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    // Only the first ask for a code gives true; a repeat finds the row and gives false.
    if (!session.hasTable(askStrategyRelationshipTable)
        || db.hasRow("select 1 from askStrategyRelationship where gamecode = ?", { Value(gameCode) }))
        return false;
    return db.executeUpdate("INSERT INTO askStrategyRelationship (gamecode) VALUES (?)", { Value(gameCode) });
}

// ---- Room history ----------------------------------------------------------

std::optional<Array> DatabaseManager::getShowHistoryList()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.findsTable(showHistoryTable.name))
        return std::nullopt;
    return db.rowsForQuery("select * from ShowHistory order by latestTime DESC");
}

bool DatabaseManager::cleanLocalShowHistory()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    // Without a table there is no history, which is the state asked for, so this counts as
    // success.
    if (!session.findsTable(showHistoryTable.name))
        return true;
    return db.executeUpdate("delete from ShowHistory");
}

// True when at least one listed room was removed: with rooms 3 and 4 asked for and only 3 stored,
// the answer is true.
bool DatabaseManager::deleteShowHistory(const Array& roomIds)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.findsTable(showHistoryTable.name))
        return false;
    bool deleted = false;
    for (const auto& roomId : roomIds) {
        // A delete that matches nothing also succeeds, so without this check unknown rooms would
        // turn the answer true. An earlier success is kept if a later delete fails.
        if (db.hasRow("select 1 from ShowHistory where roomId = ?", { roomId }))
            deleted = db.executeUpdate("delete from ShowHistory where roomId = ?", { roomId }) || deleted;
    }
    return deleted;
}

// ---- Subscription flows ----------------------------------------------------

// The plain flows subscribe only while the server can be told.
bool DatabaseManager::isReachableElseToast()
{
    if (Reachability::forInternetConnection()->isReachable())
        return true;
    ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
    return false;
}

bool DatabaseManager::setStrategy_subscribe(const StrategyDetailInfo& zone, bool subscribe)
{
    // Offline, nothing is stored at all; the _reportSub form does not ask and changes the database
    // even then.
    return isReachableElseToast() && setStrategy_subscribe_reportSub(zone, subscribe, true);
}

bool DatabaseManager::setStrategy_subscribe_reportSub(const StrategyDetailInfo& zone, bool subscribe, bool reportSub)
{
    // Filled by position, so the values must follow the order of SubscriptionChange's fields. The
    // pointer to the zone is good for the length of this call.
    return applySubscription({ subscribe, reportSub, zone.gameCode, zone.type, zone.name, &zone, {} });
}

bool DatabaseManager::setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(const std::string& gameName,
    const std::string& icon, int64_t gameCode, int gameType, bool subscribe)
{
    return isReachableElseToast()
        && setGameWithGameName_withIcon_withGameCode_withGameType_subscribe_reportSub(gameName, icon, gameCode, gameType, subscribe, true);
}

bool DatabaseManager::setGameWithGameName_withIcon_withGameCode_withGameType_subscribe_reportSub(const std::string& gameName,
    const std::string& icon, int64_t gameCode, int gameType, bool subscribe, bool reportSub)
{
    // The null zone sends the change to gameSubscribed.
    return applySubscription({ subscribe, reportSub, gameCode, gameType, gameName, nullptr, icon });
}

// The zone's or game's row and its game code change together in one
// transaction; the answer is the game-code step's, as callers expect.
bool DatabaseManager::applySubscription(const SubscriptionChange& change)
{
    std::string code = decimal(change.gameCode);
    // A zone is recorded as having its strategy, a plain game as having none, so a dot can come up
    // when the game gains one. This record lies outside the transaction below, and a rollback does
    // not undo it.
    if (change.subscribe)
        updateExistGameStrategyInfoWith(Dictionary { { code, change.zone ? "1" : "0" } });
    else
        removeStrategySubscribeForRedPoint(code);

    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.isOpen() || !db.beginTransaction())
        return false;
    // Carries the keys that insertGame and deleteGame read.
    Dictionary game { { "gamecode", change.gameCode }, { "gameName", change.name }, { "gameType", change.type }, { "icon", change.icon } };
    // Tells whether a zone or game row was really added or removed, which decides about the
    // reports and can differ from the answer.
    bool tookEffect = false;
    bool answer = false;
    if (change.subscribe) {
        tookEffect = change.zone ? insertStrategy(*change.zone) : insertGame(game);
        // False also when another zone of the same game had already brought the code in; the new
        // zone's row is still committed and reported.
        answer = tookEffect && insertGamecode(change.gameCode);
    } else {
        bool deleted = change.zone ? deleteStrategy(*change.zone) : deleteGame(game);
        // Has to be read before deleteGamecode runs, since changes() tells of the latest
        // statement.
        tookEffect = deleted && db.changes() > 0;
        // Runs even if no zone or game row matched, so a code left without its row is removed too.
        answer = deleted && deleteGamecode(change.gameCode);
    }
    // Nothing is reported after a failed commit, so the server does not hear of a change that was
    // not stored.
    if (!db.commit()) {
        db.rollback();
        return false;
    }
    // Subscribing again or unsubscribing what is not there touches no row and therefore sends no
    // report.
    if (tookEffect)
        reportSubscription(change);
    return answer;
}

void DatabaseManager::subscribeGameReporter_withGamename_withGamecode(bool subscribe, const std::string& name, int64_t gameCode)
{
    if (!operationLogReporter())
        return;
    // The code goes out as text under both serviceId and gameCode; operatorType is 5 for a
    // subscribe and 6 for an unsubscribe.
    operationLogReporter()(Dictionary {
        { "itemType", 24 },
        { "serviceName", name },
        { "serviceId", decimal(gameCode) },
        { "gameCode", decimal(gameCode) },
        { "operatorType", subscribe ? 5 : 6 },
    });
}

void DatabaseManager::reportSubscription(const SubscriptionChange& change)
{
    // Goes out for guests too and regardless of reportCount, provided a reporter is installed.
    subscribeGameReporter_withGamename_withGamecode(change.subscribe, change.name, change.gameCode);
    std::string code = decimal(change.gameCode);
    std::string type = decimal(change.type);
    if (change.reportCount) {
        auto report = std::make_shared<ChangeSubscribeCountRequest>();
        report->isSilenceRequest = true;
        keepUntilAnswered(report);
        // `add` is the step for the count: "1" for a subscribe and "-1" for an unsubscribe.
        Value entry = Value::dictionary({ { "code", code }, { "add", change.subscribe ? "1" : "-1" }, { "type", type } });
        report->reportSubscribedForSubscribeCount_subscribeStatus(Array { entry }, change.subscribe);
    }
    // Without a login the server gets no record of the subscription itself, and the change stays
    // in the local database.
    if (PassportLoginState::checkUserIsLogin()) {
        auto report = std::make_shared<SubscribeRequest>();
        keepUntilAnswered(report);
        Value entry = Value::dictionary({ { "code", code }, { "name", change.name }, { "type", type } });
        report->reportSubscribed_subscribeStatus(Array { entry }, change.subscribe);
    }
}

// ---- Launch conversion -----------------------------------------------------

namespace {

// The zones that the older subscribe table marks as subscribed, in the
// order the older releases listed them.
std::vector<std::shared_ptr<StrategyDetailInfo>> oldSubscriptions(SqliteDatabase& db)
{
    std::vector<std::shared_ptr<StrategyDetailInfo>> zones;
    // The inner join leaves out marks whose zone has no row in strategy. A higher topState comes
    // first, then the later topDate, then the earlier subscribeDate.
    for (const auto& row : db.rowsForQuery("SELECT * from subscribe inner join strategy on subscribe.strategyID=strategy.id "
                                      "WHERE subscribe.subscribeState = 1 ORDER BY subscribe.topState DESC, "
                                      "subscribe.topDate DESC,subscribe.subscribeDate ASC"))
        zones.push_back(ModelBase::createWithDictionary<StrategyDetailInfo>(row));
    return zones;
}

} // namespace

void DatabaseManager::handleOldData()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    // The conversion writes to strategy and to subscribedRelationship, so the tables have to be
    // there before its transaction begins.
    if (!session.hasTables({ strategyTable, subscribedRelationshipTable, gameSubscribedTable }))
        return;

    // Older releases kept every zone they had seen in strategy and marked the
    // subscribed ones in subscribe; strategy now holds subscribed zones only.
    // Without a subscribe table there is nothing to convert and strategy is
    // already in the new form.
    if (db.tableExists(oldSubscribeTable) && db.beginTransaction()) {
        // Read before the drop below, as the columns that give the order exist just in the old
        // table.
        auto zones = oldSubscriptions(db);
        bool converted = db.executeUpdate("delete from strategy where id not in "
                                          "(select strategyID from subscribe where subscribeState = 1)");
        // The first failed statement ends the loop through `converted` and leads to the rollback.
        for (size_t place = 0; converted && place < zones.size(); ++place) {
            auto& zone = *zones[place];
            // The place in the old order becomes the sort: three zones get 0, 1 and 2, and the
            // next one inserted gets 3.
            zone.sort = static_cast<int32_t>(place);
            converted = db.executeUpdate("update strategy set sort = ? where id = ?", { Value(zone.sort), Value(zone.ID) });
            // The answer is not checked, because a second zone of the same game gives false for a
            // code that is already in.
            if (converted)
                insertGamecode(zone.gameCode);
        }
        // Dropping the table inside the transaction ties it to the conversion: once committed the
        // work is not repeated, and after a rollback the old table is still there for the next
        // call.
        converted = converted && db.executeUpdate("drop table subscribe") && db.commit();
        if (!converted)
            db.rollback();
    }

    if (session.hasTable(gameSubscribedTable))
        NSUserDefaults::standardUserDefaults()->setObject_forKey("1", convertedDefaultsKey);
}
