/*
 * Exercises the SQLite wrapper on real files in the caches folder: opening, bound values, error
 * codes, transactions, table creation and a queue shared by threads. Most tests start from the
 * fixture's open connection and its empty items table. Where the lasting result matters, the file
 * is read back by its path instead of through the connection under test.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/Sqlite/SqliteDatabase.h"
#include "foundation/Model/Sqlite/SqliteDatabaseQueue.h"
#include "foundation/Model/Sqlite/SqliteSession.h"

#include <sqlite3.h>
#include <thread>

namespace {

class SqliteDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, score REAL, data BLOB)"));
    }

    // Built with the fixture object, before SetUp runs, so the path is fixed here and SetUp opens
    // the connection explicitly.
    SqliteDatabase db { cachePath("wrapper.sqlite") };
};

} // namespace

TEST_F(SqliteDatabaseTest, OpenAndCloseAreHarmlessWhenRepeated)
{
    // SetUp has already opened this connection, so opening it again must report success.
    EXPECT_TRUE(db.open());
    EXPECT_TRUE(db.isOpen());
    db.close();
    db.close();
    EXPECT_FALSE(db.isOpen());
    // A closed connection refuses work with SQLITE_MISUSE; it is not reopened behind the caller's
    // back.
    EXPECT_FALSE(db.executeUpdate("DELETE FROM items"));
    EXPECT_EQ(db.lastErrorCode(), SQLITE_MISUSE);
    EXPECT_TRUE(db.open());
    EXPECT_TRUE(db.tableExists("items"));
    // SQLite table names ignore case, so the lookup has to as well.
    EXPECT_TRUE(db.tableExists("ITEMS"));
    EXPECT_FALSE(db.tableExists("other"));
}

TEST_F(SqliteDatabaseTest, ValuesAreBoundAndReadBackByColumnName)
{
    const std::string hostile = "x'); DROP TABLE items; --";
    // Each value would show a different binding mistake: 1 << 40 does not fit in 32 bits, the
    // quote in the text would end a literal if it were pasted into the SQL, and the blob has a
    // zero byte in the middle, so its length cannot come from a terminator.
    ASSERT_TRUE(db.executeUpdate("INSERT INTO items (id, name, score, data) VALUES (?, ?, ?, ?)",
        { Value(int64_t(1) << 40), Value(hostile), Value(2.5), Value(Bytes { 1, 0, 2 }) }));
    EXPECT_EQ(db.changes(), 1);
    // Value() binds NULL, and the two columns left out become NULL too; all three must read back
    // as null entries, not go missing from the dictionary.
    ASSERT_TRUE(db.executeUpdate("INSERT INTO items (id, name) VALUES (?, ?)", { Value(2), Value() }));

    auto rows = db.executeQuery("SELECT * FROM items ORDER BY id DESC");
    ASSERT_TRUE(rows);
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->resultDictionary(),
        Dictionary({ { "id", 1099511627776 }, { "name", hostile }, { "score", 2.5 }, { "data", Bytes { 1, 0, 2 } } }));
    // Column names match without regard to case, and despite its name the getter returns the full
    // 64-bit value.
    EXPECT_EQ(rows->intForColumn("ID"), 1099511627776);
    EXPECT_EQ(rows->stringForColumn("name"), hostile);
    EXPECT_TRUE(rows->objectForColumn("unknown").isNull());
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->resultDictionary(), Dictionary({ { "id", 2 }, { "name", nullptr }, { "score", nullptr }, { "data", nullptr } }));
    EXPECT_FALSE(rows->next());
    // Running out of rows is no error; code 0 is what tells a normal end from a failed step.
    EXPECT_EQ(rows->errorCode(), 0);
    EXPECT_TRUE(db.tableExists("items"));
}

TEST_F(SqliteDatabaseTest, BadStatementsAndArgumentCountsFail)
{
    EXPECT_FALSE(db.executeQuery("SELECT * FROM nowhere"));
    EXPECT_EQ(db.lastErrorCode(), SQLITE_ERROR);
    // Two placeholders with one argument must fail instead of storing NULL for the second; the
    // opposite mismatch, one argument and no placeholder, fails below.
    EXPECT_FALSE(db.executeUpdate("INSERT INTO items (id, name) VALUES (?, ?)", { Value(1) }));
    EXPECT_EQ(db.lastErrorCode(), SQLITE_RANGE);
    EXPECT_FALSE(db.executeUpdate("INSERT INTO items (id) VALUES (1)", { Value(1) }));
    ASSERT_TRUE(db.executeUpdate("INSERT INTO items (id) VALUES (?)", { Value(1) }));
    // The same primary key a second time breaks the constraint, and the code must reach the
    // caller.
    EXPECT_FALSE(db.executeUpdate("INSERT INTO items (id) VALUES (?)", { Value(1) }));
    EXPECT_EQ(db.lastErrorCode(), SQLITE_CONSTRAINT);
}

TEST_F(SqliteDatabaseTest, ClosingTheDatabaseClosesItsResultSets)
{
    for (int id = 1; id <= 3; ++id)
        ASSERT_TRUE(db.executeUpdate("INSERT INTO items (id) VALUES (?)", { Value(id) }));
    auto rows = db.executeQuery("SELECT id FROM items");
    // Stopping on the first of three rows leaves the statement unfinished, so close() has to deal
    // with a result set still in use.
    ASSERT_TRUE(rows && rows->next());
    db.close();
    EXPECT_FALSE(rows->next());
    // The row that was current before close() is gone as well, not just the rows after it.
    EXPECT_TRUE(rows->resultDictionary().empty());
}

TEST_F(SqliteDatabaseTest, TransactionsCommitOrRollBack)
{
    ASSERT_TRUE(db.beginTransaction());
    EXPECT_TRUE(db.inTransaction());
    ASSERT_TRUE(db.executeUpdate("INSERT INTO items (id) VALUES (1)"));
    ASSERT_TRUE(db.rollback());
    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(db.executeUpdate("INSERT INTO items (id) VALUES (2)"));
    ASSERT_TRUE(db.commit());
    EXPECT_FALSE(db.inTransaction());
    // Row 1 was rolled back and row 2 committed, so 2 is all the file holds.
    EXPECT_EQ(query(db.databasePath(), "SELECT id FROM items"), std::vector<std::string> { "2" });
}

// A store's missing tables are made in one transaction: all of them, or
// none when one cannot be made; tables already there are left as they are.
TEST_F(SqliteDatabaseTest, MissingTablesAreCreatedTogetherAllOrNone)
{
    // Its columns differ from those of the real items table, so running this SQL would show; the
    // existing table and its one row must survive.
    const SqliteSession::Table items { "items", "CREATE TABLE items (other TEXT)" };
    const SqliteSession::Table first { "first", "CREATE TABLE first (id INTEGER)" };
    const SqliteSession::Table second { "second", "CREATE TABLE second (id INTEGER)" };
    const SqliteSession::Table broken { "broken", "CREATE TABLE broken (" };
    ASSERT_TRUE(db.executeUpdate("INSERT INTO items (id) VALUES (1)"));
    SqliteSession session(db);

    // The broken table stands in the middle: first has to be undone after it was made, and second
    // must not appear either.
    EXPECT_FALSE(session.hasTables({ first, broken, second }));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(tableNames(cachePath("wrapper.sqlite")), std::vector<std::string> { "items" });

    EXPECT_TRUE(session.hasTables({ items, first, second }));
    EXPECT_EQ(tableNames(cachePath("wrapper.sqlite")), (std::vector<std::string> { "first", "items", "second" }));
    EXPECT_EQ(db.longForQuery("SELECT count(*) FROM items"), 1);
    EXPECT_TRUE(session.hasTables({ first, second }));

    // Inside a transaction of the caller's, the creations are part of it.
    ASSERT_TRUE(db.beginTransaction());
    // On failure inside the caller's transaction hasTables returns false but leaves that
    // transaction open; the caller's rollback then takes the third table away.
    EXPECT_FALSE(session.hasTables({ SqliteSession::Table { "third", "CREATE TABLE third (id INTEGER)" }, broken }));
    EXPECT_TRUE(db.inTransaction());
    ASSERT_TRUE(db.rollback());
    EXPECT_FALSE(db.tableExists("third"));
}

TEST_F(SqliteDatabaseTest, DamagedFileDoesNotOpenAndIsKept)
{
    std::string path = cachePath("damaged.sqlite");
    // The text begins like a SQLite header, but its 16th byte is a space where the format has a
    // NUL.
    ASSERT_TRUE(FileSystem::writeFileAtomically(path, std::string_view("SQLite format 3 but not really")));
    SqliteDatabase damaged(path);
    EXPECT_FALSE(damaged.open());
    EXPECT_EQ(damaged.lastErrorCode(), SQLITE_CANTOPEN);
    EXPECT_FALSE(damaged.tableExists("items"));
    EXPECT_EQ(FileSystem::readTextFile(path), "SQLite format 3 but not really");
}

TEST_F(SqliteDatabaseTest, WritesInAReadOnlyFolderFailWithACode)
{
    // Closed while the folder is still writable, so that the open below happens under the
    // restriction.
    db.close();
    ReadOnlyFolder readOnly(Sandbox::cachesDirectory());
    SKIP_UNLESS_READ_ONLY(readOnly);
    // An existing database still opens here; the write is what fails. A new file cannot even be
    // opened, as the last check shows.
    ASSERT_TRUE(db.open());
    EXPECT_FALSE(db.executeUpdate("INSERT INTO items (id) VALUES (1)"));
    EXPECT_NE(db.lastErrorCode(), 0);
    EXPECT_FALSE(SqliteDatabase(cachePath("new.sqlite")).open());
}

TEST_F(SqliteDatabaseTest, QueueRunsWorkFromManyThreadsOneAtATime)
{
    db.close();
    SqliteDatabaseQueue queue(cachePath("wrapper.sqlite"));
    queue.inDatabase([](SqliteDatabase& database) {
        ASSERT_TRUE(database.isOpen());
        ASSERT_TRUE(database.executeUpdate("CREATE TABLE counter (value INTEGER)"));
        ASSERT_TRUE(database.executeUpdate("INSERT INTO counter VALUES (0)"));
    });

    // Read-then-write increments lose counts unless nothing interleaves.
    std::vector<std::thread> threads;
    // Four threads with 20 increments each take the counter from 0 to 80; one lost update would
    // leave it lower.
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&queue] {
            for (int step = 0; step < 20; ++step) {
                queue.inTransaction([](SqliteDatabase& database) {
                    auto rows = database.executeQuery("SELECT value FROM counter");
                    long value = rows && rows->next() ? rows->intForColumn("value") : -1;
                    rows->close();
                    return database.executeUpdate("UPDATE counter SET value = ?", { Value(value + 1) });
                });
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    // The callback's result decides the outcome: false rolls the update back and is passed on to
    // the caller, so the counter stays at 80 and not -1.
    EXPECT_FALSE(queue.inTransaction([](SqliteDatabase& database) {
        database.executeUpdate("UPDATE counter SET value = -1");
        return false;
    }));
    EXPECT_EQ(query(queue.databasePath(), "SELECT value FROM counter"), std::vector<std::string> { "80" });
}
