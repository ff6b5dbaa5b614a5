/*
 * Keeps favourite articles, favourite picture groups and watched live rooms in three tables of one
 * SQLite file. A query runs only after a SqliteSession on the lazily made database has confirmed
 * its table. Writers hand the session the whole Table with its CREATE statement, while readers
 * pass just the name and answer none, 0 or false without the table. The argument builders turn
 * models into rows and must match the column order in the SQL; createWithDictionary turns rows
 * back into models.
 */
#include "foundation/Model/PersonalDatabaseManager.h"

#include "foundation/Model/Sqlite/SqliteDatabase.h"
#include "foundation/Model/Sqlite/SqliteSession.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Sandbox.h"

#include <mutex>

namespace {

using Table = SqliteSession::Table;

// The newsId primary key allows one row per article. The model's gameCode is text but the column
// has INTEGER affinity, so SQLite stores a text such as "12" as the number 12.
constexpr Table newsTable { "newsfavorite",
    "CREATE TABLE newsfavorite (newsId INTEGER PRIMARY KEY, title TEXT, newsTitle TEXT, keyword TEXT, lead TEXT, content TEXT, "
    "gameCode INTEGER, newsUrl TEXT, newsPicTitle TEXT, picUrl TEXT, addTime TEXT, author TEXT, property INTEGER, bigPicUrl TEXT, "
    "bigPicTitle TEXT, kindName TEXT, orderts TIMESTAMP, nts TIMESTAMP, contentPicList TEXT, contentVpicList TEXT, newsClass TEXT, "
    "newsChannel TEXT,iosUrl TEXT,topicId INTEGER,topicName TEXT ,uri TEXT, gameType INTEGER,isNewsSetTop INTEGER, sid TEXT, "
    "commentCount INTEGER, favoriteTime TIMESTAMP)" };
constexpr Table photoTable { "photofavorite",
    "CREATE TABLE photofavorite (picGroupId INTEGER PRIMARY KEY, title TEXT, picUrl TEXT, width INTEGER, height INTEGER, "
    "orderts TIMESTAMP, strategyId INTEGER, picNumber INTEGER, photos TEXT,favoriteTime TIMESTAMP)" };
constexpr Table liveTable { "livehistory",
    "CREATE TABLE livehistory (liveRoomId TEXT PRIMARY KEY, ID INTEGER, gameId INTEGER, gameName TEXT, url TEXT, liveId INTEGER, "
    "cId INTEGER, liveTitle TEXT, liveImg TEXT, normalImg TEXT, liveStartDate TIMESTAMP, liveRoomName TEXT, userName TEXT, "
    "liveType INTEGER, userImg TEXT, masterId TEXT, viewSum INTEGER, topTimeStamp TIMESTAMP, gameCode INTEGER,word TEXT, "
    "addTime TIMESTAMP)" };

// Seconds since 1970 as a plain number. The lists sort on it in descending order, so a row saved
// at 1060 comes before one saved at 1000.
Value now()
{
    return Value(Date::now().timeIntervalSince1970());
}

// The placeholders in insertNews are bound by position, so these 30 values must keep the order of
// its column list. A new column needs its name, question mark and value at the same place.
Array newsArguments(const NewsDetail& news)
{
    return {
        Value(news.newsId), Value(news.title), Value(news.newsTitle), Value(news.keyword), Value(news.lead),
        Value(news.content), Value(news.gameCode), Value(news.newsUrl), Value(news.newsPicTitle), Value(news.picUrl),
        Value(news.author), Value(news.property), Value(news.bigPicUrl), Value(news.bigPicTitle), Value(news.kindName),
        Value(news.orderts), Value(news.nts), Value(news.contentPicList), Value(news.contentVpicList), Value(news.newsClass),
        Value(news.newsChannel), Value(news.iosUrl), Value(news.topicId), Value(news.topicName), Value(news.uri),
        Value(news.gameType), Value(news.isNewsSetTop), Value(news.sid), Value(news.commentCount), now(),
    };
}

Array photoArguments(const StrategyImageGrp& group)
{
    return {
        Value(group.picGroupId), Value(group.title), Value(group.picUrl), Value(group.width), Value(group.height),
        Value(group.orderts), Value(group.strategyId), Value(group.picNumber), Value(group.photos), now(),
    };
}

// The room's values in the order of the columns ID to addTime, with the
// room id ahead of them or behind.
Array liveArguments(const LiveDetail& live, bool roomIdFirst)
{
    // The INSERT names liveRoomId first, while the UPDATE has it last, in its WHERE clause. The
    // other 19 values share one order in both statements, so a new column must go into both.
    Array arguments;
    if (roomIdFirst)
        arguments.emplace_back(live.liveRoomId);
    // A room without a start date is stored as 0, which getAllLiveHistory turns into a Date of 0
    // rather than an empty one.
    double startDate = live.liveStartDate ? live.liveStartDate->timeIntervalSince1970() : 0;
    // Elements of an initializer list are const, so each is copied into value before the move. The
    // closing now() becomes addTime.
    for (Value value : { Value(live.ID), Value(live.gameId), Value(live.gameName), Value(live.url), Value(live.liveId),
             Value(live.cId), Value(live.liveTitle), Value(live.liveImg), Value(live.normalImg), Value(startDate),
             Value(live.liveRoomName), Value(live.userName), Value(live.liveType), Value(live.userImg), Value(live.masterId),
             Value(live.viewSum), Value(live.topTimeStamp), Value(live.gameCode), now() })
        arguments.emplace_back(std::move(value));
    if (!roomIdFirst)
        arguments.emplace_back(live.liveRoomId);
    return arguments;
}

// Keeps the order of the rows, so the query's ORDER BY decides the order of the list. No rows give
// an empty vector.
template<typename T>
std::vector<std::shared_ptr<T>> modelsFromRows(const Array& rows)
{
    std::vector<std::shared_ptr<T>> models;
    for (const auto& row : rows)
        models.push_back(ModelBase::createWithDictionary<T>(row));
    return models;
}

} // namespace

// Both are defaulted here because unique_ptr needs the complete SqliteDatabase to delete it, and
// the header only forward-declares that class.
PersonalDatabaseManager::PersonalDatabaseManager() = default;
PersonalDatabaseManager::~PersonalDatabaseManager() = default;

// The constructor is public too; a manager made directly would open its own SqliteDatabase on the
// same file.
std::shared_ptr<PersonalDatabaseManager> PersonalDatabaseManager::sharePersonalDatabaseManager()
{
    static std::once_flag once;
    static std::shared_ptr<PersonalDatabaseManager> shared;
    std::call_once(once, [] { shared = std::make_shared<PersonalDatabaseManager>(); });
    return shared;
}

std::string PersonalDatabaseManager::databasePath()
{
    return Sandbox::cachesDirectory() + "/personalDB.sqlite";
}

// Makes the database object on first use and keeps it for the manager's life. The null test has no
// lock and relies on the main-thread rule.
SqliteDatabase& PersonalDatabaseManager::database()
{
    if (!m_personalDB)
        m_personalDB = std::make_unique<SqliteDatabase>(databasePath());
    return *m_personalDB;
}

// ---- News favourites -------------------------------------------------------

bool PersonalDatabaseManager::setFavorited_withNews(bool favorited, const std::shared_ptr<NewsDetail>& news)
{
    return favorited ? insertNews(news) : deleteNews(news);
}

// Answers true only for a new row. The lookup comes before the INSERT so that an existing
// favourite keeps its first favoriteTime, and the caller gets false for it just as for a failed
// write.
bool PersonalDatabaseManager::insertNews(const std::shared_ptr<NewsDetail>& news)
{
    if (!news)
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.hasTable(newsTable) || db.hasRow("select 1 from newsfavorite where newsId = ?", { Value(news->newsId) }))
        return false;
    return db.executeUpdate("INSERT INTO newsfavorite (newsId,title,newsTitle,keyword,lead,content,gameCode,newsUrl,newsPicTitle,"
                            "picUrl,author,property,bigPicUrl,bigPicTitle,kindName,orderts,nts,contentPicList,contentVpicList,"
                            "newsClass,newsChannel,iosUrl,topicId,topicName,uri,gameType,isNewsSetTop,sid,commentCount,favoriteTime) "
                            "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        newsArguments(*news));
}

// SQLite counts a DELETE that matches no row as done, so true does not tell that the article was a
// favourite.
bool PersonalDatabaseManager::deleteNews(const std::shared_ptr<NewsDetail>& news)
{
    if (!news)
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(newsTable) && db.executeUpdate("delete from newsfavorite where newsId = ?", { Value(news->newsId) });
}

// None means the table was not found, while a table without rows gives an empty list, so callers
// must test the optional before the size.
std::optional<PersonalDatabaseManager::Models<NewsDetail>> PersonalDatabaseManager::getAllFavoriteNews()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.findsTable(newsTable.name))
        return std::nullopt;
    return modelsFromRows<NewsDetail>(db.rowsForQuery("SELECT * from newsfavorite ORDER BY favoriteTime DESC"));
}

bool PersonalDatabaseManager::newsIsFavoriteWithID(int64_t newsId)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.findsTable(newsTable.name) && db.hasRow("select 1 from newsfavorite where newsId = ?", { Value(newsId) });
}

long PersonalDatabaseManager::getFavoriteNewsCount()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.findsTable(newsTable.name) ? db.longForQuery("SELECT count(*) as 'count' FROM newsfavorite") : 0;
}

bool PersonalDatabaseManager::clearFavoriteNews()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    // The DELETE has no WHERE and empties the table without dropping it, so getAllFavoriteNews
    // then gives an empty list, not none.
    return session.hasTable(newsTable) && db.executeUpdate("delete from newsfavorite");
}

// ---- Picture-group favourites ----------------------------------------------

bool PersonalDatabaseManager::setFavorited_withPhotoGroup(bool favorited, const std::shared_ptr<StrategyImageGrp>& group)
{
    return favorited ? insertPhotoGroup(group) : deletePhotoGroup(group);
}

// Works like insertNews with picGroupId as the key: a null group, an existing favourite and a
// failed INSERT all answer false.
bool PersonalDatabaseManager::insertPhotoGroup(const std::shared_ptr<StrategyImageGrp>& group)
{
    if (!group)
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.hasTable(photoTable) || db.hasRow("select 1 from photofavorite where picGroupId = ?", { Value(group->picGroupId) }))
        return false;
    return db.executeUpdate("INSERT INTO photofavorite (picGroupId, title, picUrl, width, height, orderts, strategyId, picNumber, "
                            "photos, favoriteTime) VALUES(?,?,?,?,?,?,?,?,?,?)",
        photoArguments(*group));
}

bool PersonalDatabaseManager::deletePhotoGroup(const std::shared_ptr<StrategyImageGrp>& group)
{
    if (!group)
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(photoTable)
        && db.executeUpdate("delete from photofavorite where picGroupId = ?", { Value(group->picGroupId) });
}

// Sorted by favoriteTime, so a group removed and added again moves to the front.
std::optional<PersonalDatabaseManager::Models<StrategyImageGrp>> PersonalDatabaseManager::getAllFavoritePhotoGroup()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.findsTable(photoTable.name))
        return std::nullopt;
    return modelsFromRows<StrategyImageGrp>(db.rowsForQuery("SELECT * from photofavorite ORDER BY favoriteTime DESC"));
}

bool PersonalDatabaseManager::photoGroupIsFavoriteWithID(int64_t groupId)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.findsTable(photoTable.name) && db.hasRow("select 1 from photofavorite where picGroupId = ?", { Value(groupId) });
}

long PersonalDatabaseManager::getFavoritePhotoGroupCount()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.findsTable(photoTable.name) ? db.longForQuery("SELECT count(*) as 'count' FROM photofavorite") : 0;
}

bool PersonalDatabaseManager::clearFavoritePhotos()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(photoTable) && db.executeUpdate("delete from photofavorite");
}

// ---- Live history ----------------------------------------------------------

bool PersonalDatabaseManager::addLiveHistory(const std::shared_ptr<LiveDetail>& live)
{
    if (!live)
        return false;
    // A missing table counts as not in the history, so the room goes to the insert, which passes
    // the CREATE statement.
    return liveIsHistoryWithID(live->liveRoomId) ? updateLiveHistory(live) : insertLiveHistory(live);
}

bool PersonalDatabaseManager::insertLiveHistory(const std::shared_ptr<LiveDetail>& live)
{
    if (!live)
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.hasTable(liveTable))
        return false;
    // Direct callers have not gone through the lookup in addLiveHistory, so the row is checked
    // again. The update opens another session while this one is still open, so sessions on one
    // database must be able to nest.
    if (db.hasRow("select 1 from livehistory where liveRoomId = ?", { Value(live->liveRoomId) })) {
        updateLiveHistory(live);
        return false;
    }
    return db.executeUpdate("INSERT INTO livehistory (liveRoomId, ID, gameId, gameName, url, liveId, cId, liveTitle, liveImg, "
                            "normalImg, liveStartDate, liveRoomName, userName, liveType, userImg, masterId, viewSum, topTimeStamp, "
                            "gameCode, addTime) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        liveArguments(*live, true));
}

bool PersonalDatabaseManager::updateLiveHistory(const std::shared_ptr<LiveDetail>& live)
{
    if (!live)
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    // An UPDATE that matches no row still succeeds in SQLite, so only this lookup makes an unknown
    // room answer false.
    if (!session.hasTable(liveTable) || !db.hasRow("select 1 from livehistory where liveRoomId = ?", { Value(live->liveRoomId) }))
        return false;
    // Each column in the SET list takes the model's value, so an empty field replaces a stored
    // one. addTime is renewed as well, which brings the room to the top of the list.
    return db.executeUpdate("update livehistory set ID = ?, gameId = ?, gameName = ?, url = ?, liveId = ?, cId = ?, liveTitle = ?, "
                            "liveImg = ?, normalImg = ?, liveStartDate = ?, liveRoomName = ?, userName = ?, liveType = ?, "
                            "userImg = ?, masterId = ?, viewSum = ?, topTimeStamp = ?, gameCode = ?, addTime = ? where liveRoomId = ?",
        liveArguments(*live, false));
}

std::optional<PersonalDatabaseManager::Models<LiveDetail>> PersonalDatabaseManager::getAllLiveHistory()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    if (!session.findsTable(liveTable.name))
        return std::nullopt;
    Models<LiveDetail> rooms;
    for (const auto& row : db.rowsForQuery("SELECT * from livehistory order by addTime DESC")) {
        auto room = ModelBase::createWithDictionary<LiveDetail>(row);
        // The column holds seconds as a number and the field is an optional Date, so it is set by
        // hand after the generic fill.
        room->liveStartDate = Date(row["liveStartDate"].doubleValue());
        rooms.push_back(std::move(room));
    }
    return rooms;
}

bool PersonalDatabaseManager::liveIsHistoryWithID(const std::string& liveRoomId)
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.findsTable(liveTable.name) && db.hasRow("select 1 from livehistory where liveRoomId = ?", { Value(liveRoomId) });
}

bool PersonalDatabaseManager::deleteLiveIsHistory(const std::shared_ptr<LiveDetail>& live)
{
    if (!live)
        return false;
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(liveTable) && db.executeUpdate("delete from livehistory where liveRoomId = ?", { Value(live->liveRoomId) });
}

long PersonalDatabaseManager::getLiveHistoryCount()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.findsTable(liveTable.name) ? db.longForQuery("SELECT count(*) as 'count' FROM livehistory") : 0;
}

bool PersonalDatabaseManager::clearLiveHistory()
{
    SqliteDatabase& db = database();
    SqliteSession session(db);
    return session.hasTable(liveTable) && db.executeUpdate("delete from livehistory");
}

void PersonalDatabaseManager::handleOldHistory()
{
    // The result is ignored here. Writers check their table again, so a failure shows up in their
    // own answers.
    SqliteSession session(database());
    session.hasTables({ newsTable, photoTable, liveTable });
}
