#pragma once

#include "foundation/Model/Sqlite/SqliteResultSet.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// A connection to one SQLite file, for the stores that open and close it
// around each operation. Every value goes in as a bound argument: null, bool
// and integers, doubles, text, bytes (arrays and dictionaries as their JSON
// text). Statement texts come from the code, never from data.
//
// Not thread-safe: use it from one thread at a time, or through a
// SqliteDatabaseQueue.
class SqliteDatabase {
public:
    explicit SqliteDatabase(std::string path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::string& databasePath() const { return m_path; }

    // Creates the file when missing; true when already open. False when the
    // file cannot be opened or is not a database (it is left as it is).
    bool open();
    // Closes the open result sets first. Harmless when closed.
    void close();
    bool isOpen() const { return m_db != nullptr; }

    bool tableExists(std::string_view table);
    // True when the statement ran to its end.
    bool executeUpdate(std::string_view sql, const Array& arguments = {});
    // Nothing when the statement cannot be prepared or bound.
    std::optional<SqliteResultSet> executeQuery(std::string_view sql, const Array& arguments = {});

    // Whether the query gives a row.
    bool hasRow(std::string_view sql, const Array& arguments = {});
    // The first column of the first row as a number; 0 when there is none.
    long longForQuery(std::string_view sql, const Array& arguments = {});
    // Every row, as dictionaries from column name to value.
    Array rowsForQuery(std::string_view sql, const Array& arguments = {});

    // Rows changed by the last update.
    int changes() const;
    int lastErrorCode() const { return m_lastErrorCode; }
    const std::string& lastErrorMessage() const { return m_lastErrorMessage; }

    // BEGIN IMMEDIATE: the write lock is taken at once, so a transaction
    // cannot fail half-way for want of it.
    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;

private:
    std::shared_ptr<SqliteResultSet::Cursor> prepare(std::string_view sql, const Array& arguments);
    bool bind(sqlite3_stmt* stmt, const Array& arguments);
    void recordError(int code);
    void clearError();

    const std::string m_path;
    sqlite3* m_db = nullptr;
    std::vector<std::weak_ptr<SqliteResultSet::Cursor>> m_openCursors;
    int m_lastErrorCode = 0;
    std::string m_lastErrorMessage;
};
