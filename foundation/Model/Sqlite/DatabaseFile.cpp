#include "foundation/Model/Sqlite/DatabaseFile.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"

#include <sqlite3.h>

namespace {

constexpr std::string_view companionSuffixes[] = { "-journal", "-wal", "-shm" };

// Writers on other connections hold the file briefly; wait for them rather
// than fail at once.
constexpr int busyTimeoutMilliseconds = 5000;

// sqlite3_open succeeds on any file; reading the schema is what tells a
// database from a damaged or foreign file.
bool isReadableDatabase(sqlite3* db)
{
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A journal left beside a path whose database is gone would be rolled into
// whatever database is put there next.
void removeCompanions(const std::string& path)
{
    for (auto suffix : companionSuffixes)
        FileSystem::remove(path + std::string(suffix));
}

} // namespace

sqlite3* DatabaseFile::open(const std::string& path)
{
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK)
        sqlite3_busy_timeout(db, busyTimeoutMilliseconds);
    if (result == SQLITE_OK && isReadableDatabase(db))
        return db;
    Log::error("Failed to open database. ({}) {}", db ? sqlite3_errmsg(db) : sqlite3_errstr(result), path);
    sqlite3_close(db);
    return nullptr;
}

bool DatabaseFile::installFromBundle(std::string_view resourceName, const std::string& destination)
{
    auto source = NSBundle::mainBundle()->pathForResource_ofType(resourceName, "sqlite");
    if (!source) {
        Log::error("no bundle database {}.sqlite to copy to {}", resourceName, destination);
        return false;
    }
    auto bytes = FileSystem::readFile(*source);
    removeCompanions(destination);
    if (!bytes || !FileSystem::writeFileAtomically(destination, *bytes)) {
        Log::error("could not copy the bundle database {} to {}", *source, destination);
        return false;
    }
    return true;
}

bool DatabaseFile::move(const std::string& from, const std::string& to)
{
    if (from == to || FileSystem::exists(to))
        return false;
    removeCompanions(to);
    if (!FileSystem::move(from, to))
        return false;
    for (auto suffix : companionSuffixes) {
        std::string companion = from + std::string(suffix);
        if (FileSystem::exists(companion))
            FileSystem::move(companion, to + std::string(suffix));
    }
    return true;
}

void DatabaseFile::remove(const std::string& path)
{
    FileSystem::remove(path);
    removeCompanions(path);
}

std::string_view DatabaseFile::extension(std::string_view fileName)
{
    size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    return fileName.substr(dot + 1);
}
