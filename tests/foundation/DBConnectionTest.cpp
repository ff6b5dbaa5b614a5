/*
 * Exercises DBConnection on real SQLite files, in a sandbox that is emptied before each test. A
 * base name and the current version make up the file name; opening a missing file first calls the
 * update block, then takes the bundle's copy or lets SQLite create an empty database. The shared
 * connection stays open until closeSharedDatabase, while a named one lives as long as its handle
 * or statement. The later tests damage, shorten or lock the files and expect empty handles or
 * SQLite codes.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/Sqlite/Statement.h"

#include <cstdio>
#include <sqlite3.h>

namespace {

class DBConnectionTest : public DatabaseTest { };

struct UpdateCall {
    std::string baseName;
    std::string oldVersion;
    bool versionedFileExisted;
};

} // namespace

TEST_F(DBConnectionTest, VersionedFileNamesLiveInCaches)
{
    EXPECT_EQ(DBConnection::versionedName("subscribedatabase"), "subscribedatabase-1.0.1");
    EXPECT_EQ(DBConnection::versionedName("hotWords"), "hotWords-1.0.1");
    EXPECT_EQ(DBConnection::getDBPath(), cachePath("subscribedatabase-1.0.1.sqlite"));
    // The version is global state; the next test's SetUp puts 1.0.1 back, so this change does not
    // leak.
    DBConnection::setDBVersion("2.3.4");
    EXPECT_EQ(DBConnection::getDBPath(), cachePath("subscribedatabase-2.3.4.sqlite"));
}

TEST_F(DBConnectionTest, MissingFileRunsTheUpdateBlockBeforeTheOpen)
{
    std::vector<UpdateCall> calls;
    DBConnection::setSharedDBUpdate([&](const std::string& baseName, const std::string& oldVersion) {
        // Existence has to be sampled inside the block: the open that follows creates the file, so
        // a check after getSharedDatabase would find it in any case.
        calls.push_back({ baseName, oldVersion, FileSystem::exists(DBConnection::getDBPath()) });
    });

    ASSERT_TRUE(DBConnection::getSharedDatabase());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].baseName, "subscribedatabase");
    // Caches starts empty, so there is no earlier file, and the block is told so by an empty
    // version string.
    EXPECT_EQ(calls[0].oldVersion, "");
    EXPECT_FALSE(calls[0].versionedFileExisted);

    // The file is there now (the open copied the bundle's), so nothing runs.
    DBConnection::closeSharedDatabase();
    ASSERT_TRUE(DBConnection::getSharedDatabase());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DBConnectionTest, MissingFileIsCopiedFromTheBundleOrCreatedEmpty)
{
    ASSERT_TRUE(DBConnection::getSharedDatabase());
    // Comparing whole files also shows that the open itself writes nothing into the fresh copy.
    EXPECT_EQ(FileSystem::readFile(DBConnection::getDBPath()), FileSystem::readFile(bundlePath("subscribedatabase-1.0.1.sqlite")));
    EXPECT_EQ(tableNames(DBConnection::getDBPath()),
        (std::vector<std::string> { "Columns", "Download", "Videos", "favorite", "playHistory", "subscribe" }));

    // No file and no resource: SQLite makes an empty database.
    ASSERT_TRUE(DBConnection::getDatabaseNamed("nothingBundled"));
    EXPECT_TRUE(FileSystem::exists(cachePath("nothingBundled-1.0.1.sqlite")));
    EXPECT_TRUE(tableNames(cachePath("nothingBundled-1.0.1.sqlite")).empty());
}

TEST_F(DBConnectionTest, SharedConnectionIsHeldAndNamedOnesCloseWithTheirStatement)
{
    DatabaseHandle shared = DBConnection::getSharedDatabase();
    ASSERT_TRUE(shared);
    EXPECT_EQ(DBConnection::getSharedDatabase(), shared);

    DatabaseHandle first = DBConnection::getDatabaseNamed("hotWords");
    DatabaseHandle second = DBConnection::getDatabaseNamed("hotWords");
    ASSERT_TRUE(first && second);
    // Named connections are not shared: each call opens another one, unlike the shared handle
    // above.
    EXPECT_NE(first.get(), second.get());

    // A weak pointer watches the connection without keeping it open.
    std::weak_ptr<sqlite3> watched = first;
    {
        // The move makes the statement the sole owner, so the end of this block must close the
        // connection. Passing a copy would leave `first` holding it, and the check after the block
        // would fail.
        Statement statement(std::move(first), "SELECT count(*) FROM words");
        EXPECT_FALSE(watched.expired());
        EXPECT_EQ(statement.step(), SQLITE_ROW);
        // Result columns count from 1 here, like bind indexes and unlike SQLite's own column
        // functions.
        EXPECT_EQ(statement.getInt32(1), 5);
    }
    EXPECT_TRUE(watched.expired());
}

TEST_F(DBConnectionTest, NamedDatabaseSeesAFileReplacedWhileTheAppRuns)
{
    // The statement and its connection end with each call, so the next call opens the path anew.
    // -1 keeps a failed query apart from a real count, which cannot be negative.
    auto count = [] {
        Statement statement = Statement::statementWithsql_dbFileName("SELECT count(*) FROM words", "hotWords");
        return statement.step() == SQLITE_ROW ? statement.getInt32(1) : -1;
    };
    EXPECT_EQ(count(), 5);

    // The new database is built under another name in the same folder, so that the rename puts it
    // in place in one step. A connection kept from the first count would go on reading the old
    // file and still answer 5 instead of 1.
    std::string replacement = cachePath("download.sqlite");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(replacement.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE words (wordId INTEGER PRIMARY KEY, wordText TEXT); INSERT INTO words VALUES (1, 'x')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(::rename(replacement.c_str(), cachePath("hotWords-1.0.1.sqlite").c_str()), 0);

    EXPECT_EQ(count(), 1);
}

TEST_F(DBConnectionTest, TransactionsRunOnTheSharedConnection)
{
    // No database has been opened yet, so this call also has to open the shared connection.
    EXPECT_EQ(DBConnection::beginTransaction(), SQLITE_OK);
    Statement insert = Statement::statementWithsql("INSERT INTO Videos (id, title) VALUES (?, ?)");
    insert.bindInt32_forIndex(7, 1);
    insert.bindString_forIndex("seven", 2);
    EXPECT_EQ(insert.step(), SQLITE_DONE);
    EXPECT_EQ(DBConnection::commitTransaction(), SQLITE_OK);
    // The first commit ended the transaction, and SQLite answers a commit without one with
    // SQLITE_ERROR.
    EXPECT_EQ(DBConnection::commitTransaction(), SQLITE_ERROR);
    // The query uses a connection of its own, which sees the row only because it was committed.
    EXPECT_EQ(query(DBConnection::getDBPath(), "SELECT title FROM Videos WHERE id = 7"), std::vector<std::string> { "seven" });
}

TEST_F(DBConnectionTest, DamagedFilesAreReportedAndLeftAlone)
{
    auto seed = FileSystem::readFile(bundlePath("subscribedatabase-1.0.1.sqlite"));
    ASSERT_TRUE(seed);
    struct Case {
        const char* name;
        Bytes content;
    };
    // One case has no SQLite header at all; the other begins correctly but stops after 60 of the
    // header's 100 bytes.
    const Case cases[] = {
        { "not SQLite", Bytes { 'n', 'o', 't', ' ', 'a', ' ', 'd', 'a', 't', 'a', 'b', 'a', 's', 'e' } },
        { "header cut short", Bytes(seed->begin(), seed->begin() + 60) },
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        DBConnection::closeSharedDatabase();
        // Since a file is present, neither the update block nor the copy from the bundle steps in,
        // and SQLite gets exactly these bytes.
        ASSERT_TRUE(FileSystem::writeFileAtomically(DBConnection::getDBPath(), damaged.content));

        EXPECT_FALSE(DBConnection::getSharedDatabase());
        Statement statement = Statement::statementWithsql("SELECT count(*) FROM Videos");
        // Without a connection there is no prepared statement to step, which shows as
        // SQLITE_MISUSE.
        EXPECT_EQ(statement.step(), SQLITE_MISUSE);
        EXPECT_EQ(FileSystem::readFile(DBConnection::getDBPath()), damaged.content);
    }

    // Nothing was held, so a repaired file opens on the next call.
    FileSystem::remove(DBConnection::getDBPath());
    EXPECT_TRUE(DBConnection::getSharedDatabase());
}

TEST_F(DBConnectionTest, MissingPagesFailStatementsWithACode)
{
    // One transaction around all 200 inserts spares a commit to disk for each row.
    ASSERT_EQ(DBConnection::beginTransaction(), SQLITE_OK);
    {
        Statement insert = Statement::statementWithsql("INSERT INTO Download (videoId, comment) VALUES (?, ?)");
        for (int id = 0; id < 200; ++id) {
            insert.bindInt32_forIndex(id, 1);
            // 200 rows of 500 characters take at least 100,000 bytes, far more than the 32,768
            // kept below, so the cut is sure to remove rows.
            insert.bindString_forIndex(std::string(500, 'x'), 2);
            ASSERT_EQ(insert.step(), SQLITE_DONE);
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            insert.reset();
        }
    }
    ASSERT_EQ(DBConnection::commitTransaction(), SQLITE_OK);
    DBConnection::closeSharedDatabase();
    auto whole = FileSystem::readFile(DBConnection::getDBPath());
    ASSERT_TRUE(whole && whole->size() > 32768);
    // The cut keeps the front of the file with its header, so the damage lies in the pages that
    // the query has to visit.
    ASSERT_TRUE(FileSystem::writeFileAtomically(DBConnection::getDBPath(), Bytes(whole->begin(), whole->begin() + 32768)));

    Statement select = Statement::statementWithsql("SELECT sum(length(comment)) FROM Download");
    int result = select.step();
    // Which error SQLite picks is left open; it only must not pass for a row or a normal end.
    EXPECT_NE(result, SQLITE_ROW);
    EXPECT_NE(result, SQLITE_DONE);
    // Reading a column after a failed step gives an empty string.
    EXPECT_EQ(select.getString(1), "");
}

TEST_F(DBConnectionTest, WritesInAReadOnlyFolderFailWithACode)
{
    // This open, made while the folder is still writable, puts the bundle's copy in place; the
    // close then forces a new open inside the read-only scope.
    ASSERT_TRUE(DBConnection::getSharedDatabase());
    DBConnection::closeSharedDatabase();
    {
        // The folder is writable again once this object goes out of scope, which the query after
        // the block relies on, as it opens the file for writing.
        ReadOnlyFolder readOnly(Sandbox::cachesDirectory());
        SKIP_UNLESS_READ_ONLY(readOnly);
        // The seed is there but no journal can be made beside it.
        Statement insert = Statement::statementWithsql("INSERT INTO Videos (id) VALUES (1)");
        int result = insert.step();
        EXPECT_NE(result, SQLITE_DONE);
        EXPECT_NE(result, SQLITE_ROW);

        // A database that does not exist cannot be made at all.
        EXPECT_FALSE(DBConnection::getDatabaseNamed("nothingBundled"));
        Statement other = Statement::statementWithsql_dbFileName("CREATE TABLE t (a)", "nothingBundled");
        EXPECT_EQ(other.step(), SQLITE_MISUSE);
    }
    EXPECT_TRUE(query(DBConnection::getDBPath(), "SELECT id FROM Videos").empty());
}
