#pragma once

#include <string_view>

class SqliteDatabase;

// One operation of a store on its database: opens the database and closes
// it again at the end, unless an enclosing operation has it open (then the
// inner one joins it, transaction included).
class SqliteSession {
public:
    // A table of a store: its name and the statement that creates it.
    struct Table {
        const char* name;
        const char* create;
    };

    explicit SqliteSession(SqliteDatabase& db);
    ~SqliteSession();
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;

    bool isOpen() const { return m_open; }
    // Open, with the table there, creating it when missing: for writes.
    bool hasTable(const Table& table);
    // Open, and the table there already: reads never create tables.
    bool findsTable(std::string_view table);

private:
    SqliteDatabase& m_db;
    bool m_ownsOpening;
    bool m_open;
};
