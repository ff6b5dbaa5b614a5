#pragma once

#include "foundation/Model/Sqlite/DBConnection.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

// One prepared statement on a connection, finalized when destroyed. Column
// numbers and bind indexes both count from 1. A statement that failed to
// prepare is still a statement: step() answers SQLITE_MISUSE (21), binds do
// nothing and getters read "", 0 or empty bytes.
//
// Usage: make it, bind each parameter, step() (101 done; 100 while rows
// come), reset(), drop it. Not for use from two threads at once.
class Statement {
public:
    Statement(DatabaseHandle db, std::string_view query);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    static Statement statementWithDB_query(DatabaseHandle db, std::string_view query);
    // On the shared database.
    static Statement statementWithsql(std::string_view query);
    // On a fresh connection to the named database; it closes with the
    // statement.
    static Statement statementWithsql_dbFileName(std::string_view query, const std::string& baseName);

    int step();
    int reset();
    sqlite3_stmt* stmt() const { return m_stmt; }

    // NULL reads as "" and as empty bytes.
    std::string getString(int column) const;
    int32_t getInt32(int column) const;
    int64_t getInt64(int column) const;
    double getDouble(int column) const;
    Bytes getData(int column) const;

    // Null binds "" (never SQL NULL); a string its text; anything else its
    // pretty-printed JSON text, or "" when JSON cannot hold it. Text and
    // bytes are copied by SQLite. Each answers SQLite's result code.
    int bindString_forIndex(const Value& value, int index);
    int bindInt32_forIndex(int32_t value, int index);
    int bindInt64_forIndex(int64_t value, int index);
    int bindDouble_forIndex(double value, int index);
    int bindData_forIndex(const Bytes& value, int index);

private:
    DatabaseHandle m_db;
    sqlite3_stmt* m_stmt = nullptr;
};
