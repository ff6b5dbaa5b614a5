/*
 * Supplies the version steps for the two databases in Caches and hooks them into DBConnection. The
 * constructor registers each step by name, and installSharedUpdate installs a block that asks the
 * shared runner to bring a database up to the given version. The runner then calls back into the
 * steps here, which copy bundle files, except that subscribedatabase_1_0_1 first tries to keep an
 * existing file.
 */
#include "foundation/Model/Sqlite/DataBaseUpdate.h"

#include "foundation/Model/Sqlite/DBConnection.h"
#include "foundation/Model/Sqlite/DatabaseFile.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"

#include <vector>

namespace {

// Database files in Caches whose name contains `part`, in listing order.
std::vector<std::string> cachedDatabasesNamedLike(std::string_view part)
{
    std::vector<std::string> names;
    // A folder that cannot be listed counts as empty, so the steps fall through to the bundle
    // copy.
    for (const auto& name : FileSystem::contentsOfDirectory(Sandbox::cachesDirectory()).value_or(std::vector<std::string>())) {
        if (name.find(part) != std::string::npos && DatabaseFile::extension(name) == "sqlite")
            names.push_back(name);
    }
    return names;
}

std::string cachePath(const std::string& fileName)
{
    return Sandbox::cachesDirectory() + "/" + fileName;
}

void installInCaches(const std::string& name)
{
    DatabaseFile::installFromBundle(name, cachePath(name + ".sqlite"));
}

} // namespace

DataBaseUpdate::DataBaseUpdate()
{
    // Each name must equal what stepName builds, since a version whose name is not found is
    // skipped silently: "hotWords" with 1000001 needs "hotWords_1_0_1".
    addStep("subscribedatabase_1_0_0", [this] { subscribedatabase_1_0_0(); });
    addStep("hotWords_1_0_0", [this] { hotWords_1_0_0(); });
    addStep("subscribedatabase_1_0_1", [this] { subscribedatabase_1_0_1(); });
    addStep("hotWords_1_0_1", [this] { hotWords_1_0_1(); });
}

std::shared_ptr<DBUpdateHelper> DataBaseUpdate::sharedDBUpdateHelper()
{
    return sharedInstance([] { return std::make_shared<DataBaseUpdate>(); });
}

void DataBaseUpdate::installSharedUpdate(const std::string& currentVersion)
{
    // The version is captured by value because the block outlives this call.
    DBConnection::setSharedDBUpdate([currentVersion](const std::string& baseName, const std::string& oldVersion) {
        sharedDBUpdateHelper()->updateFile_FromVersion_ToVersion(baseName, oldVersion, currentVersion);
    });
}

void DataBaseUpdate::subscribedatabase_1_0_0()
{
    installInCaches("subscribedatabase-1.0.0");
}

void DataBaseUpdate::hotWords_1_0_0()
{
    installInCaches("hotWords-1.0.0");
}

void DataBaseUpdate::subscribedatabase_1_0_1()
{
    const std::string current = "subscribedatabase-1.0.1";
    std::string target = cachePath(current + ".sqlite");
    // The list can include the target itself. The move refuses an existing target, so a repeated
    // run keeps the file as it is.
    auto older = cachedDatabasesNamedLike("subscribedatabase");
    // Moved rather than copied: a crash half-way through a copy would leave
    // a truncated file that passes for the current database from then on.
    if (!older.empty())
        DatabaseFile::move(cachePath(older.front()), target);
    if (!FileSystem::exists(target))
        installInCaches(current);
}

void DataBaseUpdate::hotWords_1_0_1()
{
    // The names are collected before the first removal, so deleting does not disturb the listing.
    for (const auto& name : cachedDatabasesNamedLike("hotWords"))
        DatabaseFile::remove(cachePath(name));
    installInCaches("hotWords-1.0.1");
}
