/*
 * Wraps one SQLite connection so that updates and queries share a single path: prepare checks the
 * connection, compiles the text and binds the arguments, then the caller steps the statement.
 * Queries hand their cursor to a result set and keep a weak reference to it, which lets close
 * finalize statements that are still being read. Failures leave a code and message in the
 * last-error fields, which the next successful open or prepare clears. The database must be open
 * before anything is prepared.
 */
#include "foundation/Model/Sqlite/SqliteDatabase.h"

#include "foundation/Model/Sqlite/DatabaseFile.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"

#include <sqlite3.h>

namespace {

// Binds one value at a position counted from 1 and returns SQLite's result code.
int bindValue(sqlite3_stmt* stmt, int index, const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return sqlite3_bind_null(stmt, index);
    // SQLite has no boolean storage, so both kinds go in as integers.
    case Value::Kind::Bool:
    case Value::Kind::Integer:
        return sqlite3_bind_int64(stmt, index, value.longLongValue());
    case Value::Kind::Double:
        return sqlite3_bind_double(stmt, index, value.doubleValue());
    case Value::Kind::String: {
        const std::string& text = value.asString();
        // SQLITE_TRANSIENT makes SQLite take its own copy. A query is stepped after the call
        // returns, when the caller's arguments may be gone.
        return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case Value::Kind::Bytes: {
        const Bytes& bytes = value.asBytes();
        // An empty vector may give a null pointer, which would bind NULL instead of an empty blob.
        if (bytes.empty())
            return sqlite3_bind_zeroblob(stmt, index, 0);
        return sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
    case Value::Kind::Array:
    case Value::Kind::Dictionary: {
        // The text is local to this case, so it too must be copied by SQLite. A value that cannot
        // be written as JSON binds as empty text.
        std::string text = JSON::write(value).value_or(std::string());
        return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
    return SQLITE_MISMATCH;
}

} // namespace

SqliteDatabase::SqliteDatabase(std::string path)
    : m_path(std::move(path))
{
}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

bool SqliteDatabase::open()
{
    if (m_db)
        return true;
    m_db = DatabaseFile::open(m_path);
    if (!m_db) {
        // DatabaseFile::open has already closed its handle, so the precise cause is only in the
        // log. This one code also covers a file that is not a database.
        m_lastErrorCode = SQLITE_CANTOPEN;
        m_lastErrorMessage = "cannot open " + m_path;
        return false;
    }
    clearError();
    return true;
}

void SqliteDatabase::close()
{
    // sqlite3_close refuses to close while statements remain, so they are finalized first. A
    // result set still held by a caller shares the cursor, sees its null statement and reports no
    // more rows.
    for (auto& watched : m_openCursors) {
        if (auto cursor = watched.lock())
            cursor->finalize();
    }
    m_openCursors.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool SqliteDatabase::tableExists(std::string_view table)
{
    // Lowering both sides matches SQLite's own case-insensitive table names: asking for "Feeds"
    // finds "feeds".
    return hasRow("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)", { Value(table) });
}

bool SqliteDatabase::executeUpdate(std::string_view sql, const Array& arguments)
{
    auto cursor = prepare(sql, arguments);
    if (!cursor)
        return false;
    // A single step runs an update to its end. Only SQLITE_DONE passes, so a statement that yields
    // a row reports false.
    int result = sqlite3_step(cursor->stmt);
    if (result != SQLITE_DONE) {
        recordError(result);
        return false;
    }
    return true;
}

std::optional<SqliteResultSet> SqliteDatabase::executeQuery(std::string_view sql, const Array& arguments)
{
    auto cursor = prepare(sql, arguments);
    if (!cursor)
        return std::nullopt;
    // Cursors of finished result sets are dropped here, or the list would grow with each query
    // while the connection stays open.
    std::erase_if(m_openCursors, [](const auto& watched) { return watched.expired(); });
    m_openCursors.push_back(cursor);
    return SqliteResultSet(std::move(cursor));
}

bool SqliteDatabase::hasRow(std::string_view sql, const Array& arguments)
{
    auto rows = executeQuery(sql, arguments);
    // The result set dies on return and finalizes its statement, so no read stays open behind the
    // answer.
    return rows && rows->next();
}

long SqliteDatabase::longForQuery(std::string_view sql, const Array& arguments)
{
    auto rows = executeQuery(sql, arguments);
    if (!rows || !rows->next())
        return 0;
    return rows->objectForColumnIndex(0).longValue();
}

Array SqliteDatabase::rowsForQuery(std::string_view sql, const Array& arguments)
{
    Array rows;
    auto result = executeQuery(sql, arguments);
    while (result && result->next())
        rows.push_back(Value(result->resultDictionary()));
    return rows;
}

int SqliteDatabase::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

bool SqliteDatabase::beginTransaction()
{
    return executeUpdate("BEGIN IMMEDIATE");
}

bool SqliteDatabase::commit()
{
    return executeUpdate("COMMIT");
}

bool SqliteDatabase::rollback()
{
    return executeUpdate("ROLLBACK");
}

bool SqliteDatabase::inTransaction() const
{
    // SQLite turns autocommit off from BEGIN until COMMIT or ROLLBACK. It also turns it back on
    // when an error makes it roll back by itself.
    return m_db && !sqlite3_get_autocommit(m_db);
}

std::shared_ptr<SqliteResultSet::Cursor> SqliteDatabase::prepare(std::string_view sql, const Array& arguments)
{
    if (!m_db) {
        m_lastErrorCode = SQLITE_MISUSE;
        m_lastErrorMessage = "the database is not open";
        return nullptr;
    }
    // The cursor owns the statement from the start, so an early return after a failed bind still
    // finalizes it.
    auto cursor = std::make_shared<SqliteResultSet::Cursor>();
    // The length is passed because a string_view need not end in a null character.
    int result = sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &cursor->stmt, nullptr);
    if (result != SQLITE_OK) {
        recordError(result);
        Log::error("Failed to prepare statement '{}' ({})", sql, m_lastErrorMessage);
        return nullptr;
    }
    if (!bind(cursor->stmt, arguments))
        return nullptr;
    clearError();
    return cursor;
}

bool SqliteDatabase::bind(sqlite3_stmt* stmt, const Array& arguments)
{
    // SQLite would treat an unbound parameter as NULL without complaint. Two placeholders with one
    // argument therefore fail here with SQLITE_RANGE instead of running.
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(arguments.size())) {
        m_lastErrorCode = SQLITE_RANGE;
        m_lastErrorMessage = "the number of arguments differs from the statement's parameters";
        Log::error("{}: '{}'", m_lastErrorMessage, sqlite3_sql(stmt));
        return false;
    }
    for (size_t index = 0; index < arguments.size(); ++index) {
        int result = bindValue(stmt, static_cast<int>(index) + 1, arguments[index]);
        if (result != SQLITE_OK) {
            recordError(result);
            return false;
        }
    }
    return true;
}

void SqliteDatabase::recordError(int code)
{
    m_lastErrorCode = code;
    // The message describes the connection's latest call, so it must be read before another SQLite
    // call replaces it.
    m_lastErrorMessage = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
}

void SqliteDatabase::clearError()
{
    m_lastErrorCode = 0;
    m_lastErrorMessage.clear();
}
