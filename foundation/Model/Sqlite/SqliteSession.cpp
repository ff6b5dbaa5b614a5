/*
 * Scopes a store's operation to an open connection and checks or creates the tables it needs. The
 * constructor notes whether it opened the database, and only then does the destructor close it, so
 * nested sessions leave the outer one's connection alone.
 */
#include "foundation/Model/Sqlite/SqliteSession.h"

#include "foundation/Model/Sqlite/SqliteDatabase.h"

#include <algorithm>
#include <vector>

SqliteSession::SqliteSession(SqliteDatabase& db)
    : m_db(db)
    , m_ownsOpening(!db.isOpen())
    , m_open(db.open())
{
}

SqliteSession::~SqliteSession()
{
    if (m_ownsOpening)
        m_db.close();
}

bool SqliteSession::hasTable(const Table& table)
{
    return hasTables({ table });
}

bool SqliteSession::hasTables(std::initializer_list<Table> tables)
{
    if (!m_open)
        return false;
    std::vector<const Table*> missing;
    for (const Table& table : tables) {
        if (!m_db.tableExists(table.name))
            missing.push_back(&table);
    }
    // An enclosing transaction already makes the creations one.
    bool ownTransaction = missing.size() > 1 && !m_db.inTransaction();
    if (ownTransaction && !m_db.beginTransaction())
        return false;
    // Stops at the first failure; with an own transaction, the rollback below then undoes the
    // tables already created.
    bool created = std::all_of(missing.begin(), missing.end(), [this](const Table* table) { return m_db.executeUpdate(table->create); });
    if (!ownTransaction)
        return created;
    if (created && m_db.commit())
        return true;
    m_db.rollback();
    return false;
}

bool SqliteSession::findsTable(std::string_view table)
{
    return m_open && m_db.tableExists(table);
}
