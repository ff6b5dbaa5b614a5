#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class PushCenterModel;
class SqliteDatabaseQueue;

// The message centre's own store: "PushCenter.sqlite" in Caches, table
// "messageTable". Every message the list requests fetch is kept here once;
// the screens mark rows read or deleted, never remove them. The store also
// keeps the count of new messages to all users (user default
// "pushcenternewsnum") that the my page shows as a badge; the count starts
// again at 0 with the first use of the store in a run.
//
// Statements run one at a time on the database queue; the caller waits.
class DBUtil {
public:
    static constexpr const char* kNewsNumKey = "pushcenternewsnum";
    static constexpr const char* kFileName = "PushCenter.sqlite";
    // Message types of the messageType column.
    static constexpr int32_t kActivityType = 0;
    static constexpr int32_t kOtherType = 1;
    static constexpr int32_t kLocalNoticeType = 2;
    static constexpr int32_t kAllUsersType = 3;
    static constexpr int32_t kSubscriptionType = 4;

    // Opens the store: the seed file copied into Caches when none is there
    // (the table made when there is no seed), then the ids it holds read.
    DBUtil();
    ~DBUtil();

    static std::shared_ptr<DBUtil> shareDBUtil();
    // Lets go of the shared store: the next shareDBUtil() opens the file
    // again. Whoever empties the Caches folder under a running program (the
    // tests, between cases) calls it, since the open store would go on
    // with the removed file.
    static void dispose();
    // A second shared store over the same file, made on its first use; its
    // known ids and count are its own.
    static std::shared_ptr<DBUtil> sharedInstance();
    static std::string databasePath();

    // Stores the message under `messageType` unless its id is known; false
    // for a known id or a failed insert.
    bool insertMessage_WithModel(int32_t messageType, const PushCenterModel& model);
    // The rows not deleted, newest sendDate first.
    std::vector<std::shared_ptr<PushCenterModel>> selectUserNoDeleteMessage();
    // The id of every stored row, deleted ones included, so that a message
    // the user deleted stays deleted when the server lists it again.
    std::vector<std::string> selectAllMessageId();
    bool upDateMessageWithUserRead(const PushCenterModel& model);
    bool upDateMessageWithUserDelete(const PushCenterModel& model);
    bool selectCanNotReadMessage();
    long selectNoReadMessageNum();
    // A local notice (type 2), shown read, never counted.
    bool insertMessageWithTitle_andContent_andTime(const std::string& title, const std::string& content, const std::string& time);
    bool deleteUserBuyMessage();
    bool deleteUserOtherMessage();

    // "yyyy-MM-dd HH:mm:ss" to "yyyyMMddHHmmss"; nothing for another layout.
    static std::optional<std::string> biaozhunChangeChuan(const std::string& text);
    // "HH:mm:ss" to "HHmmss"; nothing for another layout.
    static std::optional<std::string> timeChangeStr(const std::string& text);

    long newsNum() const;

private:
    bool deleteMessagesOfType(int32_t messageType);
    bool markMessage(const char* column, const PushCenterModel& model);

    std::unique_ptr<SqliteDatabaseQueue> m_queue;
    mutable std::mutex m_lock;
    std::set<std::string> m_megArr;
    long m_newsNum = 0;
};
