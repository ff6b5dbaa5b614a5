/*
 * Finds, makes and opens the versioned SQLite files in Caches. Getting a database runs the update
 * block if its versioned file is missing; openDatabase then copies a bundled file if there is
 * still none, and opens the result. The version and update block must therefore be set before the
 * first use. State holds both, along with the shared connection that later calls reuse.
 */
#include "foundation/Model/Sqlite/DBConnection.h"

#include "foundation/Model/Sqlite/DatabaseFile.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"

#include <mutex>
#include <sqlite3.h>

namespace {

struct State {
    std::mutex lock;
    std::string version;
    DBConnection::UpdateBlock updateBlock;
    DatabaseHandle shared;
    // Held while the shared connection is being made, so two first uses
    // cannot both run the update block.
    std::mutex openLock;
};

State& state()
{
    static State instance;
    return instance;
}

DBConnection::UpdateBlock currentUpdateBlock()
{
    // Returns a copy, so the block runs after the lock is released and may itself call dbVersion.
    std::lock_guard lock(state().lock);
    return state().updateBlock;
}

int execOnShared(const char* sql)
{
    DatabaseHandle db = DBConnection::getSharedDatabase();
    if (!db)
        return SQLITE_CANTOPEN;
    return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
}

} // namespace

void DBConnection::setDBVersion(const std::string& version)
{
    std::lock_guard lock(state().lock);
    state().version = version;
}

std::string DBConnection::dbVersion()
{
    std::lock_guard lock(state().lock);
    return state().version;
}

void DBConnection::setSharedDBUpdate(UpdateBlock block)
{
    std::lock_guard lock(state().lock);
    state().updateBlock = std::move(block);
}

std::string DBConnection::versionedName(const std::string& baseName)
{
    std::string version = dbVersion();
    if (version.empty())
        return baseName;
    // Base "subscribedatabase" with version "2.1.0" gives "subscribedatabase-2.1.0".
    return baseName + "-" + version;
}

std::string DBConnection::pathForName(const std::string& name)
{
    return Sandbox::cachesDirectory() + "/" + name + ".sqlite";
}

void DBConnection::createEditableCopyOfDatabaseIfNeededWithdbFileNmae(const std::string& baseName)
{
    if (FileSystem::exists(pathForName(versionedName(baseName))))
        return;
    if (auto update = currentUpdateBlock())
        update(baseName, "");
}

void DBConnection::createEditableCopyOfDatabaseIfNeeded()
{
    createEditableCopyOfDatabaseIfNeededWithdbFileNmae(sharedDatabaseName);
}

DatabaseHandle DBConnection::openDatabase(const std::string& name)
{
    std::string path = pathForName(name);
    if (!FileSystem::exists(path))
        DatabaseFile::installFromBundle(name, path);

    sqlite3* db = DatabaseFile::open(path);
    if (!db)
        return nullptr;
    // sqlite3_close refuses to close while statements are unfinalized, so whoever holds a
    // statement must keep the handle until it is finalized.
    return DatabaseHandle(db, sqlite3_close);
}

DatabaseHandle DBConnection::getSharedDatabase()
{
    {
        std::lock_guard lock(state().lock);
        if (state().shared)
            return state().shared;
    }
    std::lock_guard opening(state().openLock);
    {
        // Another thread may have opened it while this one waited for openLock.
        std::lock_guard lock(state().lock);
        if (state().shared)
            return state().shared;
    }
    // Runs with openLock held, so the update block must not call getSharedDatabase or the
    // transaction methods: the mutex is not recursive.
    createEditableCopyOfDatabaseIfNeeded();
    DatabaseHandle db = openDatabase(versionedName(sharedDatabaseName));
    std::lock_guard lock(state().lock);
    state().shared = db;
    return db;
}

DatabaseHandle DBConnection::getDatabaseNamed(const std::string& baseName)
{
    createEditableCopyOfDatabaseIfNeededWithdbFileNmae(baseName);
    return openDatabase(versionedName(baseName));
}

std::string DBConnection::getDBPath()
{
    return pathForName(versionedName(sharedDatabaseName));
}

int DBConnection::beginTransaction()
{
    // Covers the shared connection alone; statements on a getDatabaseNamed connection stay outside
    // the transaction.
    return execOnShared("BEGIN");
}

int DBConnection::commitTransaction()
{
    return execOnShared("COMMIT");
}

void DBConnection::closeSharedDatabase()
{
    std::lock_guard lock(state().lock);
    state().shared.reset();
}
