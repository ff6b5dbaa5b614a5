/*
 * Keeps one connection on a serial queue and runs callers' work there synchronously, with
 * transactions built on top of inDatabase.
 */
#include "foundation/Model/Sqlite/SqliteDatabaseQueue.h"

#include "platform/foundation/DispatchQueue.h"

SqliteDatabaseQueue::SqliteDatabaseQueue(std::string path)
    : m_queue(DispatchQueue::serial("database " + path))
    , m_database(std::move(path))
{
}

SqliteDatabaseQueue::~SqliteDatabaseQueue()
{
    m_queue->sync([this] { m_database.close(); });
}

void SqliteDatabaseQueue::inDatabase(const std::function<void(SqliteDatabase&)>& work)
{
    m_queue->sync([&] {
        // Returns at once when already open; after a failure, the next call tries again.
        m_database.open();
        work(m_database);
    });
}

bool SqliteDatabaseQueue::inTransaction(const std::function<bool(SqliteDatabase&)>& work)
{
    bool committed = false;
    inDatabase([&](SqliteDatabase& db) {
        if (!db.beginTransaction())
            return;
        if (work(db))
            committed = db.commit();
        // Also reached when the commit itself failed, which can leave the transaction open.
        if (!committed)
            db.rollback();
    });
    return committed;
}
