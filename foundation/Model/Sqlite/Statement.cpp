/*
 * Owns one prepared statement, from compiling the query through binding, stepping and reading
 * columns to finalizing it. A query that cannot be prepared is logged and leaves the statement
 * null; steps and binds then answer SQLITE_MISUSE and getters give empty or zero values. Bind
 * arguments before the first step, and call reset before binding again.
 */
#include "foundation/Model/Sqlite/Statement.h"

#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"

#include <sqlite3.h>
#include <utility>

namespace {

// Null becomes empty text, so bindString_forIndex stores '' and not SQL NULL. Values other than
// strings go in as their JSON text.
std::string textForBinding(const Value& value)
{
    if (value.isNull())
        return {};
    if (value.isString())
        return value.asString();
    return JSON::write(value, true).value_or(std::string());
}

} // namespace

Statement::Statement(DatabaseHandle db, std::string_view query)
    : m_db(std::move(db))
{
    std::string sql(query);
    if (!m_db) {
        Log::error("Failed to prepare statement '{}' ({})", sql, "no database");
        return;
    }
    if (sqlite3_prepare_v2(m_db.get(), sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK) {
        Log::error("Failed to prepare statement '{}' ({})", sql, sqlite3_errmsg(m_db.get()));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    // Runs before the members are destroyed, so the statement is finalized while m_db is still
    // held.
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(std::move(other.m_db))
    , m_stmt(std::exchange(other.m_stmt, nullptr))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this == &other)
        return *this;
    // The old statement goes first, while the connection it belongs to is still held; m_db is
    // replaced only afterwards.
    sqlite3_finalize(m_stmt);
    m_stmt = std::exchange(other.m_stmt, nullptr);
    m_db = std::move(other.m_db);
    return *this;
}

Statement Statement::statementWithDB_query(DatabaseHandle db, std::string_view query)
{
    return Statement(std::move(db), query);
}

Statement Statement::statementWithsql(std::string_view query)
{
    return Statement(DBConnection::getSharedDatabase(), query);
}

Statement Statement::statementWithsql_dbFileName(std::string_view query, const std::string& baseName)
{
    return Statement(DBConnection::getDatabaseNamed(baseName), query);
}

int Statement::step()
{
    if (!m_stmt)
        return SQLITE_MISUSE;
    return sqlite3_step(m_stmt);
}

int Statement::reset()
{
    // Without a statement there is nothing to rewind, so this counts as success, unlike step().
    if (!m_stmt)
        return SQLITE_OK;
    // Rewinds the statement for another run. SQLite keeps the bound values, so only those that
    // change need binding again.
    return sqlite3_reset(m_stmt);
}

std::string Statement::getString(int column) const
{
    if (!m_stmt)
        return {};
    // Columns count from 1 in the getters but from 0 in SQLite: getString(1) reads column 0. Bind
    // positions count from 1 in both and pass through unchanged.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column - 1));
    // SQL NULL comes back as a null pointer, from which a std::string must not be built.
    if (!text)
        return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column - 1)));
}

int32_t Statement::getInt32(int column) const
{
    return m_stmt ? sqlite3_column_int(m_stmt, column - 1) : 0;
}

int64_t Statement::getInt64(int column) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, column - 1) : 0;
}

double Statement::getDouble(int column) const
{
    return m_stmt ? sqlite3_column_double(m_stmt, column - 1) : 0;
}

Bytes Statement::getData(int column) const
{
    if (!m_stmt)
        return {};
    auto data = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, column - 1));
    // Asked after the blob call, because fetching the value may convert it and change its size.
    int size = sqlite3_column_bytes(m_stmt, column - 1);
    if (!data || size <= 0)
        return {};
    // Copied out, since SQLite's buffer lasts only until the next step, reset or finalize.
    return Bytes(data, data + size);
}

int Statement::bindString_forIndex(const Value& value, int index)
{
    if (!m_stmt)
        return SQLITE_MISUSE;
    std::string text = textForBinding(value);
    // SQLite copies the text, which is needed because the local string ends with this call.
    return sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int Statement::bindInt32_forIndex(int32_t value, int index)
{
    return m_stmt ? sqlite3_bind_int(m_stmt, index, value) : SQLITE_MISUSE;
}

int Statement::bindInt64_forIndex(int64_t value, int index)
{
    return m_stmt ? sqlite3_bind_int64(m_stmt, index, value) : SQLITE_MISUSE;
}

int Statement::bindDouble_forIndex(double value, int index)
{
    return m_stmt ? sqlite3_bind_double(m_stmt, index, value) : SQLITE_MISUSE;
}

int Statement::bindData_forIndex(const Bytes& value, int index)
{
    if (!m_stmt)
        return SQLITE_MISUSE;
    // An empty vector may have no storage, and a null pointer would bind NULL.
    if (value.empty())
        return sqlite3_bind_zeroblob(m_stmt, index, 0);
    // SQLite takes a copy, so the caller may change or free the bytes before stepping.
    return sqlite3_bind_blob64(m_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT);
}
