/*
 * Stores push messages and local notices in one SQLite table in the caches directory. Statements
 * run through the database queue; beside it, m_megArr holds known message ids, so a push that
 * arrives twice is stored once, and m_newsNum mirrors a counter in the user defaults. Marking a
 * message read or deleted only sets a flag, while deleting by type removes rows. The constructor
 * has to seed the file before it opens the queue, and create the table before it reads the ids.
 */
#include "Model/Personal/DBUtil.h"

#include "Model/Personal/PushCenterModel.h"
#include "foundation/Model/Sqlite/SqliteDatabaseQueue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"

#include <cstdio>
#include <utility>

namespace {

// All columns are TEXT, so flags and message types are written and compared as strings such as
// '0'.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS messageTable (messageId TEXT, title TEXT, content TEXT, sendDate TEXT, "
                                     "t TEXT, s TEXT, p TEXT, u TEXT, i TEXT, url TEXT, isRead TEXT, isDelete TEXT, messageType TEXT)";
// Local notices do not match, because they are inserted with isRead '1'.
constexpr const char* kUnreadQuery = "select * from messageTable where isDelete = '0' and isRead = '0'";
// Seconds between 1970 and 1 January 2001, the epoch of local notice ids.
constexpr double kReferenceDateOffset = 978307200;

std::mutex g_sharedLock;

std::shared_ptr<DBUtil>& sharedStore()
{
    static std::shared_ptr<DBUtil> shared;
    return shared;
}

std::string decimal(long value)
{
    return std::to_string(value);
}

// Rewrites a date text from one layout to another, or gives nothing when the text does not fit the
// first layout exactly.
std::optional<std::string> relayout(const std::string& text, const char* from, const char* to)
{
    DateFormatter reader(from);
    auto date = reader.dateFromString(text);
    // The round trip catches text that a lenient reader would accept: 9:05:00 comes back as
    // 09:05:00 at best, so it gives nothing.
    if (!date || reader.stringFromDate(*date) != text)
        return std::nullopt;
    DateFormatter writer(to);
    return writer.stringFromDate(*date);
}

} // namespace

DBUtil::DBUtil()
{
    std::string path = databasePath();
    std::string seed = Sandbox::resourcesDirectory() + "/PushCenter.sqlite";
    // The seed is copied only while no database exists; otherwise it would overwrite the messages
    // already stored.
    if (!FileSystem::exists(path) && FileSystem::exists(seed))
        FileSystem::copy(seed, path);
    m_queue = std::make_unique<SqliteDatabaseQueue>(path);
    m_queue->inDatabase([](SqliteDatabase& db) {
        if (db.isOpen())
            db.executeUpdate(kCreateTable);
    });
    // Includes the ids of messages flagged as deleted, so a push the user has deleted is not
    // stored again when it is received once more.
    for (auto& id : selectAllMessageId())
        m_megArr.insert(std::move(id));
    // The stored counter starts again at 0 whenever a store object is constructed.
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(0, kNewsNumKey);
}

DBUtil::~DBUtil() = default;

std::shared_ptr<DBUtil> DBUtil::shareDBUtil()
{
    // Covers both the check and the construction, so two threads cannot each make a store. The
    // constructor runs under this lock and therefore must not call shareDBUtil().
    std::lock_guard lock(g_sharedLock);
    auto& shared = sharedStore();
    if (!shared)
        shared = std::make_shared<DBUtil>();
    return shared;
}

void DBUtil::dispose()
{
    // Declared before the lock so that it is destroyed after it: if this was the last reference,
    // the store is torn down with the mutex already released. Callers that still hold the store
    // keep it alive.
    std::shared_ptr<DBUtil> released;
    std::lock_guard lock(g_sharedLock);
    released = std::exchange(sharedStore(), nullptr);
}

// Separate from the object of shareDBUtil(): made once on the first call and untouched by
// dispose().
std::shared_ptr<DBUtil> DBUtil::sharedInstance()
{
    static const auto second = std::make_shared<DBUtil>();
    return second;
}

std::string DBUtil::databasePath()
{
    return Sandbox::cachesDirectory() + "/" + kFileName;
}

long DBUtil::newsNum() const
{
    // insertMessage_WithModel() changes the count under the same lock.
    std::lock_guard guard(m_lock);
    return m_newsNum;
}

// Gives false for an id that is already known as well as for a failed insert. Only kAllUsersType
// raises the counter: with 4 in the user defaults, a new message of that type leaves 5 in both
// places.
bool DBUtil::insertMessage_WithModel(int32_t messageType, const PushCenterModel& model)
{
    long stored = NSUserDefaults::standardUserDefaults()->integerForKey(kNewsNumKey);
    bool inserted = false;
    m_queue->inDatabase([&](SqliteDatabase& db) {
        // Taken inside the queue's block, so the order is queue first, then m_lock. Code that
        // holds m_lock must not enter the queue, or the two could wait for each other.
        std::lock_guard guard(m_lock);
        // The user defaults are the source of the count, so a value changed there since the last
        // insert is picked up here.
        m_newsNum = stored;
        if (m_megArr.contains(model.push_id))
            return;
        inserted = db.executeUpdate("INSERT INTO messageTable(messageId,title,content,sendDate,t,s,p,u,i,url,isRead,isDelete,messageType) "
                                    "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
            { Value(model.push_id), Value(model.title), Value(model.content), Value(model.sendDate), Value(model.t), Value(model.s),
                Value(model.p), Value(model.u), Value(model.i), Value(model.url), Value("0"), Value("0"), Value(decimal(messageType)) });
        if (!inserted)
            return;
        // Recorded only after the row is stored, so a failed insert can be tried again with the
        // same id.
        m_megArr.insert(model.push_id);
        if (messageType != kAllUsersType)
            return;
        ++m_newsNum;
        NSUserDefaults::standardUserDefaults()->setInteger_forKey(m_newsNum, kNewsNumKey);
    });
    return inserted;
}

std::vector<std::shared_ptr<PushCenterModel>> DBUtil::selectUserNoDeleteMessage()
{
    std::vector<std::shared_ptr<PushCenterModel>> messages;
    m_queue->inDatabase([&](SqliteDatabase& db) {
        // sendDate is text and is sorted as text, so newest comes first only when the dates share
        // a layout with the year leading, as in 20240102030405.
        for (const Value& row : db.rowsForQuery("SELECT * FROM messageTable WHERE isDelete == '0' ORDER BY sendDate DESC ")) {
            auto message = std::make_shared<PushCenterModel>();
            message->push_id = row["messageId"].stringValue();
            message->title = row["title"].stringValue();
            message->content = row["content"].stringValue();
            message->sendDate = row["sendDate"].stringValue();
            message->t = row["t"].stringValue();
            message->s = row["s"].stringValue();
            message->p = row["p"].stringValue();
            message->u = row["u"].stringValue();
            message->i = row["i"].stringValue();
            message->url = row["url"].stringValue();
            // The flags and the type are text in the table and become integers here.
            message->isDelete = static_cast<int32_t>(row["isDelete"].longValue());
            message->isRead = static_cast<int32_t>(row["isRead"].longValue());
            message->messageType = static_cast<int32_t>(row["messageType"].longValue());
            messages.push_back(std::move(message));
        }
    });
    return messages;
}

std::vector<std::string> DBUtil::selectAllMessageId()
{
    std::vector<std::string> ids;
    m_queue->inDatabase([&](SqliteDatabase& db) {
        for (const Value& row : db.rowsForQuery("SELECT messageId FROM messageTable"))
            ids.push_back(row["messageId"].stringValue());
    });
    return ids;
}

// Sets one flag column to '1' for the message's id.
bool DBUtil::markMessage(const char* column, const PushCenterModel& model)
{
    bool done = false;
    m_queue->inDatabase([&](SqliteDatabase& db) {
        // A column name cannot be a bound parameter, so it is joined into the statement; pass only
        // fixed names here. The id is bound.
        done = db.executeUpdate(std::string("UPDATE messageTable SET ") + column + " = '1' WHERE messageId = ?", { Value(model.push_id) });
    });
    return done;
}

bool DBUtil::upDateMessageWithUserRead(const PushCenterModel& model)
{
    return markMessage("isRead", model);
}

// The row stays, which keeps its id known to the next store object; selectUserNoDeleteMessage()
// leaves it out.
bool DBUtil::upDateMessageWithUserDelete(const PushCenterModel& model)
{
    return markMessage("isDelete", model);
}

// True when at least one message is neither read nor deleted.
bool DBUtil::selectCanNotReadMessage()
{
    bool any = false;
    m_queue->inDatabase([&](SqliteDatabase& db) { any = db.hasRow(kUnreadQuery); });
    return any;
}

// Fetches the matching rows and counts them, so its cost grows with the number of unread messages.
long DBUtil::selectNoReadMessageNum()
{
    long count = 0;
    m_queue->inDatabase([&](SqliteDatabase& db) { count = static_cast<long>(db.rowsForQuery(kUnreadQuery).size()); });
    return count;
}

bool DBUtil::insertMessageWithTitle_andContent_andTime(const std::string& title, const std::string& content, const std::string& time)
{
    char id[32];
    // The id is the number of whole seconds since 1 January 2001: 978307260 seconds since 1970
    // give 60.
    std::snprintf(id, sizeof id, "%.0f", Date::now().timeIntervalSince1970() - kReferenceDateOffset);
    bool inserted = false;
    m_queue->inDatabase([&](SqliteDatabase& db) {
        // Stored as already read, so a notice does not raise the unread number. The columns not
        // named here stay NULL.
        inserted = db.executeUpdate("INSERT INTO messageTable(messageId,title,content,sendDate,isRead,isDelete,messageType) VALUES(?,?,?,?,?,?,?)",
            { Value(std::string(id)), Value(title), Value(content), Value(time), Value("1"), Value("0"), Value(decimal(kLocalNoticeType)) });
    });
    return inserted;
}

// Removes the rows for good instead of flagging them. m_megArr is not changed, so this object
// still treats their ids as known.
bool DBUtil::deleteMessagesOfType(int32_t messageType)
{
    bool done = false;
    m_queue->inDatabase([&](SqliteDatabase& db) {
        done = db.executeUpdate("delete from messageTable WHERE messageType = ?", { Value(decimal(messageType)) });
    });
    return done;
}

bool DBUtil::deleteUserBuyMessage()
{
    return deleteMessagesOfType(kLocalNoticeType);
}

bool DBUtil::deleteUserOtherMessage()
{
    return deleteMessagesOfType(kOtherType);
}

// 2024-01-02 03:04:05 becomes 20240102030405; text in another layout gives nothing.
std::optional<std::string> DBUtil::biaozhunChangeChuan(const std::string& text)
{
    return relayout(text, "yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss");
}

// 03:04:05 becomes 030405, while 24:00:00 gives nothing because it is not a time that HH can write
// back.
std::optional<std::string> DBUtil::timeChangeStr(const std::string& text)
{
    return relayout(text, "HH:mm:ss", "HHmmss");
}
