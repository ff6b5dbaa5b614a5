/*
 * Steps a prepared statement and turns its current row into Values. The constructor maps
 * lowercased column names to positions once, and lookups by name go through that map to
 * objectForColumnIndex. The cursor is shared with the database, so each access checks that its
 * statement has not been finalized meanwhile. Call next() before reading the first row.
 */
#include "foundation/Model/Sqlite/SqliteResultSet.h"

#include <algorithm>
#include <cctype>
#include <sqlite3.h>

namespace {

std::string lowercased(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

} // namespace

void SqliteResultSet::Cursor::finalize()
{
    // Finalizing null does nothing, so the database, the result set and the destructor may each
    // call this on the same cursor.
    sqlite3_finalize(stmt);
    stmt = nullptr;
}

SqliteResultSet::SqliteResultSet(std::shared_ptr<Cursor> cursor)
    : m_cursor(std::move(cursor))
{
    int count = columnCount();
    // Going backwards lets the leftmost of equally named columns win: with "id" at 0 and 2, index
    // 2 is stored first and then overwritten by 0.
    for (int index = count - 1; index >= 0; --index)
        m_columns[lowercased(sqlite3_column_name(m_cursor->stmt, index))] = index;
}

bool SqliteResultSet::next()
{
    if (!m_cursor || !m_cursor->stmt)
        return false;
    int result = sqlite3_step(m_cursor->stmt);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        m_errorCode = result;
    // Stepping a finished statement again would restart the query, so it is finalized here and
    // later calls return false.
    close();
    return false;
}

void SqliteResultSet::close()
{
    if (m_cursor)
        m_cursor->finalize();
}

int SqliteResultSet::columnCount() const
{
    if (!m_cursor || !m_cursor->stmt)
        return 0;
    return sqlite3_column_count(m_cursor->stmt);
}

int SqliteResultSet::columnIndex(std::string_view name) const
{
    auto found = m_columns.find(lowercased(name));
    return found == m_columns.end() ? -1 : found->second;
}

Value SqliteResultSet::objectForColumn(std::string_view name) const
{
    int index = columnIndex(name);
    if (index < 0)
        return {};
    return objectForColumnIndex(index);
}

Dictionary SqliteResultSet::resultDictionary() const
{
    Dictionary row;
    int count = columnCount();
    for (int index = 0; index < count; ++index)
        row.set(sqlite3_column_name(m_cursor->stmt, index), objectForColumnIndex(index));
    return row;
}

Value SqliteResultSet::objectForColumnIndex(int index) const
{
    // A closed set has a column count of 0, so this check also guards the cursor access below.
    if (index < 0 || index >= columnCount())
        return {};
    sqlite3_stmt* stmt = m_cursor->stmt;
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        return Value(static_cast<int64_t>(sqlite3_column_int64(stmt, index)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, index));
    case SQLITE_TEXT: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        // The byte count keeps text that contains null characters whole.
        return Value(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, index))));
    }
    case SQLITE_BLOB: {
        auto data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, index));
        int size = sqlite3_column_bytes(stmt, index);
        return Value(data && size > 0 ? Bytes(data, data + size) : Bytes());
    }
    default:
        return {};
    }
}
