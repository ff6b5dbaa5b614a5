#pragma once

#include "foundation/Model/Sqlite/SqliteDatabase.h"

#include <functional>
#include <memory>
#include <string>

class DispatchQueue;

// One SqliteDatabase reached from any thread: the work runs one piece at a
// time on a serial queue, and the caller waits for it. The connection opens
// on first use and stays open. Work may nest (it then runs inline).
class SqliteDatabaseQueue {
public:
    explicit SqliteDatabaseQueue(std::string path);
    ~SqliteDatabaseQueue();

    const std::string& databasePath() const { return m_database.databasePath(); }

    // The work gets the database, opened when it can be; it checks isOpen().
    void inDatabase(const std::function<void(SqliteDatabase&)>& work);
    // Commits when the work answers true, rolls back otherwise; false when
    // nothing was committed.
    bool inTransaction(const std::function<bool(SqliteDatabase&)>& work);

private:
    std::shared_ptr<DispatchQueue> m_queue;
    SqliteDatabase m_database;
};
