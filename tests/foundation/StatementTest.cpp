/*
 * Checks the thin wrapper around one prepared SQLite statement: binding, stepping, reading
 * columns, and what a statement that failed to prepare answers. Statements are made from SQL text
 * alone, without naming a connection. Some tests read values back through a second statement,
 * others query the file at DBConnection::getDBPath() to see what was really stored.
 */
#include "tests/foundation/DatabaseTestSupport.h"

#include "foundation/Model/Sqlite/Statement.h"

#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace {

class StatementTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The columns have no declared type, so SQLite converts nothing and typeof() shows the
        // kind that was bound.
        Statement create = Statement::statementWithsql("CREATE TABLE sample (a, b, c)");
        ASSERT_EQ(create.step(), SQLITE_DONE);
    }

    // The row's three columns as SQLite stores them: typeof() and text.
    static std::vector<std::string> storedRow()
    {
        // Joining with NULL would make the whole text NULL, hence ifnull; the type in front still
        // tells empty text ("text:") from NULL ("null:"). Column c gives its type only.
        return query(DBConnection::getDBPath(),
            "SELECT typeof(a) || ':' || ifnull(a, '') || '|' || typeof(b) || ':' || ifnull(b, '') || '|' || typeof(c) FROM sample");
    }
};

} // namespace

TEST_F(StatementTest, BindsAndColumnsCountFromOne)
{
    Statement insert = Statement::statementWithsql("INSERT INTO sample (a, b, c) VALUES (?, ?, ?)");
    EXPECT_EQ(insert.bindInt32_forIndex(11, 1), SQLITE_OK);
    EXPECT_EQ(insert.bindString_forIndex("two", 2), SQLITE_OK);
    EXPECT_EQ(insert.bindDouble_forIndex(0.25, 3), SQLITE_OK);
    EXPECT_EQ(insert.step(), SQLITE_DONE);
    EXPECT_EQ(insert.reset(), SQLITE_OK);

    Statement select = Statement::statementWithsql("SELECT a, b, c FROM sample");
    ASSERT_EQ(select.step(), SQLITE_ROW);
    // SQLite's own column functions count from zero, so the wrapper has to shift the index; binds
    // count from one in both.
    EXPECT_EQ(select.getInt32(1), 11);
    EXPECT_EQ(select.getString(2), "two");
    EXPECT_EQ(select.getDouble(3), 0.25);
    EXPECT_EQ(select.step(), SQLITE_DONE);
}

TEST_F(StatementTest, NullReadsAsEmptyAndBindingNothingStoresEmptyText)
{
    Statement insert = Statement::statementWithsql("INSERT INTO sample (a, b, c) VALUES (?, NULL, NULL)");
    // A null Value is stored as empty text, unlike the NULL literals beside it, so a query with IS
    // NULL does not find it.
    insert.bindString_forIndex(Value(), 1);
    ASSERT_EQ(insert.step(), SQLITE_DONE);
    EXPECT_EQ(storedRow(), std::vector<std::string> { "text:|null:|null" });

    Statement select = Statement::statementWithsql("SELECT b, c FROM sample");
    ASSERT_EQ(select.step(), SQLITE_ROW);
    EXPECT_EQ(select.getString(1), "");
    EXPECT_TRUE(select.getData(2).empty());
    EXPECT_EQ(select.getInt64(1), 0);
}

TEST_F(StatementTest, ValuesKeepTheirWidthAndKind)
{
    const int64_t big = std::numeric_limits<int64_t>::max() - 5;
    const Bytes blob { 0, 1, 2, 0xff, 0 };
    Statement insert = Statement::statementWithsql("INSERT INTO sample (a, b, c) VALUES (?, ?, ?)");
    insert.bindInt64_forIndex(big, 1);
    insert.bindData_forIndex(blob, 2);
    // Empty bytes must stay a blob of length zero; sqlite3_bind_blob stores NULL when given a null
    // pointer, which typeof(c) would reveal.
    insert.bindData_forIndex(Bytes(), 3);
    ASSERT_EQ(insert.step(), SQLITE_DONE);

    Statement select = Statement::statementWithsql("SELECT a, b, c, typeof(c) FROM sample");
    ASSERT_EQ(select.step(), SQLITE_ROW);
    EXPECT_EQ(select.getInt64(1), big);
    // Reading 32 bits keeps the low half without an error: the value ends in 0xFFFFFFFA, which
    // reads as -6.
    EXPECT_EQ(select.getInt32(1), static_cast<int32_t>(big));
    EXPECT_EQ(select.getData(2), blob);
    EXPECT_TRUE(select.getData(3).empty());
    EXPECT_EQ(select.getString(4), "blob");
}

TEST_F(StatementTest, BindingObjectsStoresTheirPrettyJson)
{
    struct Case {
        const char* name;
        Value value;
        std::string stored;
    };
    const Case cases[] = {
        { "dictionary", Value::dictionary({ { "k", 1 } }), "{\n  \"k\" : 1\n}" },
        { "array", Value::array({ "x", 2 }), "[\n  \"x\",\n  2\n]" },
        { "number", Value(42), "42" },
        { "bytes, which JSON cannot hold", Value(Bytes { 1, 2 }), "" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        Statement insert = Statement::statementWithsql("INSERT INTO sample (a) VALUES (?)");
        insert.bindString_forIndex(item.value, 1);
        ASSERT_EQ(insert.step(), SQLITE_DONE);
        // last_insert_rowid() belongs to a connection, so this works only because both statements
        // share one. It picks this case's row, as rows of earlier cases stay in the table.
        Statement select = Statement::statementWithsql("SELECT a FROM sample WHERE rowid = last_insert_rowid()");
        ASSERT_EQ(select.step(), SQLITE_ROW);
        EXPECT_EQ(select.getString(1), item.stored);
    }
}

TEST_F(StatementTest, FailedPrepareGivesAStatementThatDoesNothing)
{
    Statement broken = Statement::statementWithsql("SELEKT nothing FROM nowhere");
    // A failed prepare shows as a null handle. Binding and stepping then return SQLITE_MISUSE,
    // reset() returns SQLITE_OK as sqlite3_reset does for null, and the getters return empty or
    // zero values.
    EXPECT_EQ(broken.stmt(), nullptr);
    EXPECT_EQ(broken.bindString_forIndex("x", 1), SQLITE_MISUSE);
    EXPECT_EQ(broken.bindInt64_forIndex(1, 1), SQLITE_MISUSE);
    EXPECT_EQ(broken.step(), SQLITE_MISUSE);
    EXPECT_EQ(broken.reset(), SQLITE_OK);
    EXPECT_EQ(broken.getString(1), "");
    EXPECT_EQ(broken.getInt32(1), 0);
    EXPECT_EQ(broken.getDouble(1), 0);
    EXPECT_TRUE(broken.getData(1).empty());

    // The syntax is right this time, but SQLite looks tables up while preparing, so the failure
    // comes just as early.
    Statement missingTable = Statement::statementWithsql("SELECT * FROM nowhere");
    EXPECT_EQ(missingTable.step(), SQLITE_MISUSE);
}

TEST_F(StatementTest, OnlyTheFirstStatementOfTheTextIsPrepared)
{
    // SQLite compiles the text up to the first semicolon, so the DROP never runs and the table
    // keeps its one row.
    Statement insert = Statement::statementWithsql("INSERT INTO sample (a) VALUES (1); DROP TABLE sample");
    ASSERT_EQ(insert.step(), SQLITE_DONE);
    auto tables = tableNames(DBConnection::getDBPath());
    EXPECT_NE(std::find(tables.begin(), tables.end(), "sample"), tables.end());
    EXPECT_EQ(query(DBConnection::getDBPath(), "SELECT count(*) FROM sample"), std::vector<std::string> { "1" });
}
