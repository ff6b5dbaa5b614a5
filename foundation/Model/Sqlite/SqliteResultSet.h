#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3_stmt;

// The rows of one query of a SqliteDatabase, read one at a time with next().
// Columns are found by name, ignoring case. Closing the database closes its
// open result sets: they then have no more rows.
class SqliteResultSet {
public:
    // The prepared statement, shared with the database that may close it.
    struct Cursor {
        sqlite3_stmt* stmt = nullptr;
        void finalize();
        ~Cursor() { finalize(); }
    };

    explicit SqliteResultSet(std::shared_ptr<Cursor> cursor);
    SqliteResultSet(SqliteResultSet&&) noexcept = default;
    SqliteResultSet& operator=(SqliteResultSet&&) noexcept = default;

    // Moves to the next row; false at the end, on an error (see errorCode())
    // and once closed.
    bool next();
    void close();
    // SQLite's code when a step failed, else 0.
    int errorCode() const { return m_errorCode; }

    int columnCount() const;
    // The column's value in its stored kind: integer, double, text, bytes,
    // or null for NULL and for an unknown column.
    Value objectForColumn(std::string_view name) const;
    // By position, counting from 0; null when out of range.
    Value objectForColumnIndex(int index) const;
    long intForColumn(std::string_view name) const { return objectForColumn(name).longValue(); }
    std::string stringForColumn(std::string_view name) const { return objectForColumn(name).stringValue(); }
    // Column name to value for the current row, in column order.
    Dictionary resultDictionary() const;

private:
    int columnIndex(std::string_view name) const;

    std::shared_ptr<Cursor> m_cursor;
    std::unordered_map<std::string, int> m_columns;
    int m_errorCode = 0;
};
