/*
 * Checks three things DatabaseManager keeps: read marks for news, picture groups and live items,
 * values cached under a key, and flags for server and test notifications. A single fixture serves
 * the three suites, two of them through an alias. The tests write and read through the manager and
 * then look at the files below it, to see where data lands and that damaged files are left alone.
 * The database of read marks is not created by the tests: it comes from the bundle at the first
 * use.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/DatabaseManager.h"
#include "platform/foundation/KeyedArchive.h"

#include <functional>

namespace {

class ReadMarksTest : public DatabaseTest {
protected:
    // Pairs the call that sets a mark with the call that asks for it, so that one loop can put
    // every kind through the same checks.
    struct Kind {
        const char* name;
        std::function<void(DatabaseManager&, int64_t)> mark;
        std::function<bool(DatabaseManager&, int64_t)> isMarked;
    };

    static std::vector<Kind> kinds()
    {
        // A std::function takes a pointer to a member function and uses its first argument, here
        // the manager, as the object to call it on.
        return {
            { "news", &DatabaseManager::setNewsReadedWithNewsId, &DatabaseManager::newsHasReaded },
            { "picture group", &DatabaseManager::setJPicReadedWithPhotosId, &DatabaseManager::jPicHasReaded },
            { "live item", &DatabaseManager::setLiveReadedWithLiveId, &DatabaseManager::liveHasReaded },
        };
    }

    static std::string readRecordPath() { return documentPath("ReadRecord.sqlite"); }

    DatabaseManager manager;
};

using KeyedCacheTest = ReadMarksTest;
using ReminderFlagsTest = ReadMarksTest;

} // namespace

TEST_F(ReadMarksTest, MarksAreKeptPerKindWithWholeSixtyFourBitIds)
{
    // Shares its low 32 bits with 12345, as does the id asked for last in the loop, which is never
    // marked. If ids were cut to 32 bits, that last question would answer true.
    const int64_t beyond32Bits = (int64_t(1) << 32) + 12345;
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        kind.mark(manager, 12345);
        // Marking twice must not add a second row. The count at the end is 3 for news: 12345, the
        // large id and 777.
        kind.mark(manager, 12345);
        kind.mark(manager, beyond32Bits);
        EXPECT_TRUE(kind.isMarked(manager, 12345));
        EXPECT_FALSE(kind.isMarked(manager, 12346));
        EXPECT_TRUE(kind.isMarked(manager, beyond32Bits));
        EXPECT_FALSE(kind.isMarked(manager, (int64_t(2) << 32) + 12345));
    }
    EXPECT_FALSE(manager.liveHasReaded(777));
    manager.setNewsReadedWithNewsId(777);
    EXPECT_FALSE(manager.liveHasReaded(777)) << "each kind has its own marks";
    EXPECT_EQ(query(readRecordPath(), "SELECT count(*) FROM NewsRecord"), std::vector<std::string> { "3" });
}

TEST_F(ReadMarksTest, ClearingForgetsEveryMark)
{
    for (const auto& kind : kinds())
        kind.mark(manager, 9);
    manager.clearReadedRecord();
    for (const auto& kind : kinds())
        EXPECT_FALSE(kind.isMarked(manager, 9)) << kind.name;
}

TEST_F(ReadMarksTest, TheDatabaseComesFromTheBundle)
{
    EXPECT_FALSE(FileSystem::exists(readRecordPath()));
    // A mere question is enough to bring the file into place, and its bytes still equal the
    // bundled ones afterwards.
    EXPECT_FALSE(manager.newsHasReaded(1));
    EXPECT_EQ(FileSystem::readFile(readRecordPath()), FileSystem::readFile(bundlePath("ReadRecord.sqlite")));
}

TEST_F(ReadMarksTest, DamagedDatabaseAnswersNoAndIsKept)
{
    ASSERT_TRUE(FileSystem::writeFileAtomically(readRecordPath(), std::string_view("garbage, not a database")));
    for (const auto& kind : kinds()) {
        kind.mark(manager, 5);
        // Marking reports no result, so its failure shows only when the mark is asked for.
        EXPECT_FALSE(kind.isMarked(manager, 5)) << kind.name;
    }
    manager.clearReadedRecord();
    EXPECT_EQ(FileSystem::readTextFile(readRecordPath()), "garbage, not a database");
}

TEST_F(ReadMarksTest, MarksInAReadOnlyFolderAreDropped)
{
    // Made while the folder is writable, so the database is in place before it is locked.
    // Afterwards the old mark can still be read and the new one is lost without an error.
    manager.setNewsReadedWithNewsId(1);
    ReadOnlyFolder readOnly(Sandbox::documentsDirectory());
    SKIP_UNLESS_READ_ONLY(readOnly);
    manager.setNewsReadedWithNewsId(2);
    EXPECT_TRUE(manager.newsHasReaded(1));
    EXPECT_FALSE(manager.newsHasReaded(2));
}

TEST_F(KeyedCacheTest, ValuesRoundTripInAFileBesideTheCacheFolder)
{
    Value strategies = Value::array({ Value::dictionary({ { "id", 7 }, { "name", "zone" }, { "score", 1.5 } }) });
    ASSERT_TRUE(manager.cacheProtocol_withKey(strategies, "RecommendStrategy+dasdf"));
    EXPECT_EQ(manager.getProtocolCacheDataWithKey("RecommendStrategy+dasdf"), strategies);
    // The named getter reads the same entry as the plain key above, so the two ways in must agree.
    EXPECT_EQ(manager.getRecommendStrategy(), strategies);
    EXPECT_TRUE(FileSystem::exists(cachePath("persistence_protocol_cache-RecommendStrategy+dasdf")));
    // The key is joined to the prefix with a hyphen and not used as a name inside a folder.
    EXPECT_FALSE(FileSystem::exists(cachePath("persistence_protocol_cache/RecommendStrategy+dasdf")));

    // Replaces the whole entry, and the new value may be of another type: a string takes the place
    // of an array.
    manager.setRecommendStrategy("replaced");
    EXPECT_EQ(manager.getRecommendStrategy(), Value("replaced"));
    EXPECT_TRUE(manager.getProtocolCacheDataWithKey("never written").isNull());
}

TEST_F(KeyedCacheTest, KeysNeverLeaveTheCachesFolder)
{
    EXPECT_FALSE(manager.cacheProtocol_withKey("x", ""));
    EXPECT_TRUE(manager.getProtocolCacheDataWithKey("").isNull());

    // Such keys are not refused. They have to work like others while their slashes and dots are
    // kept from acting as a path.
    for (const char* key : { "../../escaped", "a/b", "/etc/passwd", ".." }) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(manager.cacheProtocol_withKey(key, key));
        EXPECT_EQ(manager.getProtocolCacheDataWithKey(key), Value(key));
        std::string path = DatabaseManager::cacheFilePathForKey(key);
        EXPECT_EQ(path.rfind(Sandbox::cachesDirectory() + "/persistence_protocol_cache-", 0), 0u);
        // The search starts just behind the slash that ends the caches folder, so finding no
        // further slash means that the file lies directly in it.
        EXPECT_EQ(path.find('/', Sandbox::cachesDirectory().size() + 1), std::string::npos);
    }
    // Climbing two folders could end in the home folder or in Library, depending on where the path
    // starts, so both places are checked.
    EXPECT_FALSE(FileSystem::exists(Sandbox::homeDirectory() + "/escaped"));
    EXPECT_FALSE(FileSystem::exists(Sandbox::homeDirectory() + "/Library/escaped"));
}

TEST_F(KeyedCacheTest, DamagedFilesReadAsNothing)
{
    ASSERT_TRUE(manager.cacheProtocol_withKey(Value::dictionary({ { "k", "v" } }), "key"));
    auto bytes = FileSystem::readFile(DatabaseManager::cacheFilePathForKey("key"));
    ASSERT_TRUE(bytes);
    // Cuts the end off a good archive. The result must be null and not the part that could still
    // be read.
    bytes->resize(bytes->size() - 3);
    ASSERT_TRUE(FileSystem::writeFileAtomically(DatabaseManager::cacheFilePathForKey("key"), *bytes));
    EXPECT_TRUE(manager.getProtocolCacheDataWithKey("key").isNull());
    EXPECT_TRUE(manager.getExistGameStrategyInfo().empty());
}

TEST_F(ReminderFlagsTest, ServerAndTestMarksKeepApartUnderEqualIds)
{
    EXPECT_FALSE(manager.isServerNotificationExist("7"));
    manager.addServerNotification("7");
    EXPECT_TRUE(manager.isServerNotificationExist("7"));
    EXPECT_FALSE(manager.isTestNotificationExist("7"));
    manager.addTestNotification("7");
    // Both flags are set for id 7 at this point. Removing the server flag must leave the test flag
    // standing.
    manager.delServerNotification("7");
    EXPECT_FALSE(manager.isServerNotificationExist("7"));
    EXPECT_TRUE(manager.isTestNotificationExist("7"));
    // The bare id is not used as a key in the user defaults, where it could clash with other
    // settings.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("7").isNull());

    // An empty id is ignored: adding it leaves no flag behind for either kind.
    manager.addTestNotification("");
    manager.addServerNotification("");
    EXPECT_FALSE(manager.isTestNotificationExist(""));
    EXPECT_FALSE(manager.isServerNotificationExist(""));
}
