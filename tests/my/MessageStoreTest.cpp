/*
 * Checks the message store behind DBUtil: inserting, listing, marking as read or deleted, and the
 * running count kept in the user defaults. Tests build messages with one helper, write them
 * through a store, then read the outcome back through the listing, the count or a query on the
 * database file itself. The count lives outside the store objects, so stores opened in the same
 * test share it, and creating a DBUtil can set it back to 0.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "Model/Personal/DBUtil.h"
#include "Model/Personal/PushCenterModel.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class MessageStoreTest : public DatabaseTest {
protected:
    static std::shared_ptr<PushCenterModel> message(const std::string& id, const std::string& sendDate)
    {
        auto model = std::make_shared<PushCenterModel>();
        model->push_id = id;
        model->title = "标题" + id;
        model->content = "内容";
        model->sendDate = sendDate;
        model->url = "http://example.com/" + id;
        return model;
    }

    // Keeps the order the store returns, so ElementsAre on the result checks the sorting as well
    // as the contents.
    static std::vector<std::string> listedIds(DBUtil& store)
    {
        std::vector<std::string> ids;
        for (const auto& row : store.selectUserNoDeleteMessage())
            ids.push_back(row->push_id);
        return ids;
    }

    static long storedCount() { return NSUserDefaults::standardUserDefaults()->integerForKey(DBUtil::kNewsNumKey); }
};

} // namespace

TEST_F(MessageStoreTest, AMessageIsStoredAndCountedOnceAndListedNewestFirst)
{
    DBUtil store;
    EXPECT_TRUE(store.insertMessage_WithModel(DBUtil::kAllUsersType, *message("a", "2026-12-01 10:00:00")));
    // The repeated id is refused and must not raise the count: after a, a, b the count is 2, not
    // 3.
    EXPECT_FALSE(store.insertMessage_WithModel(DBUtil::kAllUsersType, *message("a", "2026-12-01 10:00:00")));
    EXPECT_TRUE(store.insertMessage_WithModel(DBUtil::kAllUsersType, *message("b", "2026-12-02 10:00:00")));
    EXPECT_THAT(listedIds(store), ElementsAre("b", "a"));
    EXPECT_EQ(storedCount(), 2);
    // Asks the file directly, so the check on duplicates does not depend on which rows the listing
    // selects.
    EXPECT_EQ(query(cachePath(DBUtil::kFileName), "SELECT count(*) FROM messageTable WHERE messageId = 'a'"), std::vector<std::string> { "1" });

    // The listing is newest first, so back() is the oldest message, "a".
    auto row = store.selectUserNoDeleteMessage().back();
    EXPECT_EQ(row->url, "http://example.com/a");
    EXPECT_EQ(row->messageType, DBUtil::kAllUsersType);
    EXPECT_EQ(row->isRead, 0);
}

TEST_F(MessageStoreTest, ADeletedMessageStaysDeletedAfterARestart)
{
    {
        DBUtil store;
        store.insertMessage_WithModel(DBUtil::kSubscriptionType, *message("gone", "2026-12-01 10:00:00"));
        store.insertMessage_WithModel(DBUtil::kSubscriptionType, *message("kept", "2026-12-01 09:00:00"));
        // The row is found by its id: the date passed here is empty and differs from the stored
        // one.
        EXPECT_TRUE(store.upDateMessageWithUserDelete(*message("gone", "")));
        EXPECT_THAT(listedIds(store), ElementsAre("kept"));
    }
    // The first store ended with the block above, so this one stands for the next launch. Had the
    // delete freed the id "gone", the insert below would succeed and the message would be listed
    // again.
    DBUtil reopened;
    EXPECT_FALSE(reopened.insertMessage_WithModel(DBUtil::kSubscriptionType, *message("gone", "2026-12-01 10:00:00")));
    EXPECT_FALSE(reopened.insertMessage_WithModel(DBUtil::kSubscriptionType, *message("kept", "2026-12-01 09:00:00")));
    EXPECT_THAT(listedIds(reopened), ElementsAre("kept"));
}

TEST_F(MessageStoreTest, OnlyMessagesToAllUsersCount)
{
    struct Case {
        int32_t type;
        long counted;
    };
    DBUtil store;
    long expected = 0;
    int id = 0;
    for (Case each : { Case { DBUtil::kActivityType, 0 }, Case { DBUtil::kSubscriptionType, 0 }, Case { DBUtil::kAllUsersType, 1 } }) {
        // Each round takes a fresh id, "1" to "3", so no insert is refused as a duplicate.
        store.insertMessage_WithModel(each.type, *message(std::to_string(++id), "2026-12-01 10:00:00"));
        expected += each.counted;
        EXPECT_EQ(storedCount(), expected) << "type " << each.type;
    }
    // The notice leaves the count at 1. Its 11:00 date is later than the 10:00 of the others,
    // which puts it at the front of the listing.
    store.insertMessageWithTitle_andContent_andTime("通知", "本地通知", "2026-12-01 11:00:00");
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(store.selectUserNoDeleteMessage().front()->messageType, DBUtil::kLocalNoticeType);
}

TEST_F(MessageStoreTest, TheFirstUseOfARunStartsTheCountAgain)
{
    // A count left over from an earlier run; creating the store is enough to clear it, before any
    // insert.
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(9, DBUtil::kNewsNumKey);
    DBUtil store;
    EXPECT_EQ(storedCount(), 0);
}

TEST_F(MessageStoreTest, ReadMarksCoverEveryRowOfTheIdAndUnknownIdsChangeNothing)
{
    DBUtil store;
    store.insertMessage_WithModel(DBUtil::kAllUsersType, *message("a", "2026-12-01 10:00:00"));
    EXPECT_TRUE(store.selectCanNotReadMessage());
    EXPECT_EQ(store.selectNoReadMessageNum(), 1);
    // True comes back even though no row has this id, so the result does not tell whether a
    // message was found.
    EXPECT_TRUE(store.upDateMessageWithUserRead(*message("nobody", "")));
    EXPECT_TRUE(store.upDateMessageWithUserRead(*message("a", "")));
    EXPECT_FALSE(store.selectCanNotReadMessage());
    EXPECT_EQ(store.selectUserNoDeleteMessage().front()->isRead, 1);
}

TEST_F(MessageStoreTest, AStoreWithoutItsFileMakesTheTable)
{
    FileSystem::remove(cachePath(DBUtil::kFileName));
    DBUtil store;
    EXPECT_TRUE(FileSystem::exists(cachePath(DBUtil::kFileName)));
    EXPECT_TRUE(store.insertMessage_WithModel(DBUtil::kAllUsersType, *message("a", "2026-12-01 10:00:00")));
}

TEST(MessageStoreTimesTest, TimeTextsAreRewrittenOnlyInTheirOwnLayout)
{
    // Only the digits stay, fourteen of them; another separator gives nullopt instead of a partly
    // converted text.
    EXPECT_EQ(DBUtil::biaozhunChangeChuan("2026-12-01 10:05:09"), "20261201100509");
    EXPECT_EQ(DBUtil::biaozhunChangeChuan("2026/12/01 10:05:09"), std::nullopt);
    EXPECT_EQ(DBUtil::timeChangeStr("10:05:09"), "100509");
    EXPECT_EQ(DBUtil::timeChangeStr("10.05"), std::nullopt);
}

TEST_F(MessageStoreTest, TheSecondSharedStoreKeepsItsOwnIdsOverTheSameFile)
{
    auto second = DBUtil::sharedInstance();
    ASSERT_TRUE(second);
    EXPECT_EQ(DBUtil::sharedInstance(), second);
    // The two accessors hand out different objects, each keeping its own instance between calls.
    EXPECT_NE(second, DBUtil::shareDBUtil());

    EXPECT_TRUE(second->insertMessage_WithModel(DBUtil::kActivityType, *message("second-1", "2026-12-03 10:00:00")));
    EXPECT_FALSE(second->insertMessage_WithModel(DBUtil::kActivityType, *message("second-1", "2026-12-03 10:00:00")));
    DBUtil reader;
    EXPECT_THAT(listedIds(reader), testing::Contains("second-1"));
    EXPECT_TRUE(second->upDateMessageWithUserRead(*message("second-1", "")));
    // The Contains check above has shown that the row is listed, so this loop does reach it. The
    // mark set through one store shows in the other, which was opened before it.
    for (const auto& row : reader.selectUserNoDeleteMessage()) {
        if (row->push_id == "second-1") {
            EXPECT_EQ(row->isRead, 1);
        }
    }
}
