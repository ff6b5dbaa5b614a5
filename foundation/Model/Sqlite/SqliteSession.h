#pragma once

#include <initializer_list>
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
    // Open, with every table there: the missing ones are created together
    // in one transaction (one sync to disk instead of one per table), all
    // or none.
    bool hasTables(std::initializer_list<Table> tables);
    // Open, and the table there already: reads never create tables.
    bool findsTable(std::string_view table);

private:
    SqliteDatabase& m_db;
    bool m_ownsOpening;
    bool m_open;
};
