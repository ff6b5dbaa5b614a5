/*
 * Checks how databases get from one version to the next. DBUpdateHelper turns versions into
 * numbers and numbers into step names, and runs the registered steps that lie between two
 * versions; a recording subclass shows which ones ran. The second fixture installs the real update
 * block, so that merely opening a database carries an older shared file over, or replaces older
 * suggestion files with the bundle's.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/Sqlite/DataBaseUpdate.h"
#include "foundation/Model/Sqlite/Statement.h"

#include <sqlite3.h>

namespace {

// A runner whose steps only record that they ran.
class RecordingUpdate : public DBUpdateHelper {
public:
    RecordingUpdate()
    {
        // Steps are found by name, so the one with another prefix must not run for "db", and
        // versions without a step, such as 1.0.2, are passed over. Each step captures `this`: a
        // copied runner would still record into the original.
        for (const char* name : { "db_1_0_0", "db_1_0_1", "db_1_0_5", "db_2_0_0", "other_1_0_1" })
            addStep(name, [this, name] { ran.push_back(name); });
    }

    std::vector<std::string> ran;
};

class DataBaseUpdateTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base SetUp clears the update block, so the real one has to be installed after it.
        DatabaseTest::SetUp();
        DataBaseUpdate::installSharedUpdate("1.0.1");
    }

    // A failed ASSERT leaves only this helper; the calling test carries on without the file.
    static void writeDatabase(const std::string& path, const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    static std::vector<std::string> cachedFiles()
    {
        return FileSystem::contentsOfDirectory(Sandbox::cachesDirectory()).value_or(std::vector<std::string>());
    }
};

} // namespace

TEST(DBUpdateHelper, VersionNumbersAndStepNames)
{
    struct Case {
        const char* version;
        long number;
        const char* suffix;
    };
    // Each part takes three decimal digits: 1.2.3 becomes 1 * 1000000 + 2 * 1000 + 3 = 1002003. A
    // part that is not a number counts as 0, so "x.0.1" gives 1 and comes back as "0_0_1".
    const Case cases[] = {
        { "1.2.3", 1002003, "1_2_3" },
        { "1.0.10", 1000010, "1_0_10" },
        { "1.0.0", 1000000, "1_0_0" },
        { "1.0.1", 1000001, "1_0_1" },
        { "x.0.1", 1, "0_0_1" },
        { "12.345.678", 12345678, "12_345_678" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.version);
        EXPECT_EQ(DBUpdateHelper::convertVersionString(item.version), item.number);
        EXPECT_EQ(DBUpdateHelper::methodNameForVersion(item.number), item.suffix);
    }
    EXPECT_EQ(DBUpdateHelper::stepName("subscribedatabase", 1000001), "subscribedatabase_1_0_1");

    // -1 marks text that does not split into exactly three parts at the dots; "1..2.3" gives four,
    // one of them empty.
    for (const char* bad : { "", "1.2", "1.2.3.4", "1..2.3" })
        EXPECT_EQ(DBUpdateHelper::convertVersionString(bad), -1) << bad;
}

TEST(DBUpdateHelper, RunsTheStepsAboveTheOldVersionInOrder)
{
    struct Case {
        const char* oldVersion;
        const char* newVersion;
        std::vector<std::string> ran;
    };
    // The old version is excluded and the new one included: 1.0.0 -> 1.0.5 runs 1_0_1 and 1_0_5.
    // An empty or equal old version runs just the new version's own step, if there is one. A step
    // back to a lower version, or an old version that cannot be read such as "1.0", runs nothing.
    const Case cases[] = {
        { "", "1.0.1", { "db_1_0_1" } },
        { "1.0.0", "1.0.5", { "db_1_0_1", "db_1_0_5" } },
        { "1.0.1", "1.0.1", { "db_1_0_1" } },
        { "1.0.2", "1.0.2", {} },
        { "1.0.1", "1.0.0", {} },
        { "0.9.9", "1.0.1", { "db_1_0_0", "db_1_0_1" } },
        { "1.0.1", "2.0.0", { "db_1_0_5", "db_2_0_0" } },
        { "1.0", "1.0.1", {} },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.oldVersion) + " -> " + item.newVersion);
        // Each case needs a new runner, because the record only grows.
        RecordingUpdate runner;
        runner.updateFile_FromVersion_ToVersion("db", item.oldVersion, item.newVersion);
        EXPECT_EQ(runner.ran, item.ran);
    }
}

TEST(DBUpdateHelper, DataBaseUpdateIsTheOneSharedRunner)
{
    auto shared = DataBaseUpdate::sharedDBUpdateHelper();
    EXPECT_TRUE(std::dynamic_pointer_cast<DataBaseUpdate>(shared));
    EXPECT_EQ(DataBaseUpdate::sharedDBUpdateHelper(), shared);
    // The base class's accessor has to hand out the same object, so that steps registered through
    // one are found through the other.
    EXPECT_EQ(DBUpdateHelper::sharedDBUpdateHelper(), shared);
    for (const char* step : { "subscribedatabase_1_0_0", "hotWords_1_0_0", "subscribedatabase_1_0_1", "hotWords_1_0_1" })
        EXPECT_TRUE(shared->hasStep(step)) << step;
}

TEST_F(DataBaseUpdateTest, OlderSharedDatabaseIsCarriedOverAndRemoved)
{
    // The bundle's Videos table is empty, so row 3 can only come from this older file.
    writeDatabase(cachePath("subscribedatabase-1.0.0.sqlite"), "CREATE TABLE Videos (id, title); INSERT INTO Videos VALUES (3, 'kept')");

    Statement select = Statement::statementWithsql("SELECT title FROM Videos WHERE id = 3");
    ASSERT_EQ(select.step(), SQLITE_ROW);
    EXPECT_EQ(select.getString(1), "kept");
    // The list names every file in Caches: the old database is gone and no journal is left beside
    // the new one.
    EXPECT_EQ(cachedFiles(), std::vector<std::string> { "subscribedatabase-1.0.1.sqlite" });
}

TEST_F(DataBaseUpdateTest, OlderDatabaseTakesItsJournalAlong)
{
    std::string old = cachePath("subscribedatabase-1.0.0.sqlite");
    writeDatabase(old, "CREATE TABLE Videos (id, title)");
    // SQLite finds a rollback journal by the database's file name plus "-journal". If the database
    // moved without it, an interrupted write could no longer be undone. The content here is no
    // real journal; only the file names matter.
    ASSERT_TRUE(FileSystem::writeFileAtomically(old + "-journal", std::string_view("journal")));

    ASSERT_TRUE(DBConnection::getSharedDatabase());
    EXPECT_FALSE(FileSystem::exists(old + "-journal"));
    EXPECT_FALSE(FileSystem::exists(old));
}

TEST_F(DataBaseUpdateTest, EmptyCachesGetTheBundlesFiles)
{
    ASSERT_TRUE(DBConnection::getSharedDatabase());
    ASSERT_TRUE(DBConnection::getDatabaseNamed("hotWords"));
    // The update block is installed here, unlike in the plain connection tests, yet both files
    // still equal the bundle's byte for byte.
    EXPECT_EQ(FileSystem::readFile(DBConnection::getDBPath()), FileSystem::readFile(bundlePath("subscribedatabase-1.0.1.sqlite")));
    EXPECT_EQ(FileSystem::readFile(cachePath("hotWords-1.0.1.sqlite")), FileSystem::readFile(bundlePath("hotWords-1.0.1.sqlite")));
}

TEST_F(DataBaseUpdateTest, OlderSuggestionDatabasesAreReplacedByTheBundles)
{
    writeDatabase(cachePath("hotWords-1.0.0.sqlite"), "CREATE TABLE words (wordId, wordText)");
    // Older files occur with a version in the name and without one, and both have to go. Their
    // tables are empty, so the count of 5 below can only come from the bundle.
    writeDatabase(cachePath("hotWords.sqlite"), "CREATE TABLE words (wordId, wordText)");
    // Shares the prefix but is no database, so clearing out by prefix alone would wrongly delete
    // it.
    ASSERT_TRUE(FileSystem::writeFileAtomically(cachePath("hotWords-notes.txt"), std::string_view("kept")));

    Statement select = Statement::statementWithsql_dbFileName("SELECT count(*) FROM words", "hotWords");
    ASSERT_EQ(select.step(), SQLITE_ROW);
    EXPECT_EQ(select.getInt32(1), 5);
    EXPECT_EQ(cachedFiles(), (std::vector<std::string> { "hotWords-1.0.1.sqlite", "hotWords-notes.txt" }));
}
