#include "foundation/Model/Sqlite/SqliteSession.h"

#include "foundation/Model/Sqlite/SqliteDatabase.h"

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
    if (!m_open)
        return false;
    return m_db.tableExists(table.name) || m_db.executeUpdate(table.create);
}

bool SqliteSession::findsTable(std::string_view table)
{
    return m_open && m_db.tableExists(table);
}
