#pragma once

#include <functional>
#include <memory>
#include <string>

struct sqlite3;

// An open SQLite connection; the last holder closes it.
using DatabaseHandle = std::shared_ptr<sqlite3>;

// The app's own database access: versioned database files ("<base>-<version>
// .sqlite") in the Caches folder, made by the update block or copied from the
// bundle when missing. Class methods only.
//
// The shared database "subscribedatabase" keeps one connection for the life
// of the process. A named database gets a fresh connection per call, which
// closes with the last statement built on it: files such as the suggestion
// database are replaced whole while the app runs, and a held connection
// would keep reading the replaced file.
class DBConnection {
public:
    // Receives the database base name and the old version ("" when unknown);
    // runs synchronously and normally leaves the versioned file in place.
    using UpdateBlock = std::function<void(const std::string& baseName, const std::string& oldVersion)>;

    static constexpr const char* sharedDatabaseName = "subscribedatabase";

    static void setDBVersion(const std::string& version);
    static std::string dbVersion();
    static void setSharedDBUpdate(UpdateBlock block);

    // "<base>-<version>", or the base alone while no version is set.
    static std::string versionedName(const std::string& baseName);
    // The full path of "<name>.sqlite" in Caches.
    static std::string pathForName(const std::string& name);

    // When the versioned file of `baseName` is missing, runs the update block
    // with the base name and "".
    static void createEditableCopyOfDatabaseIfNeededWithdbFileNmae(const std::string& baseName);
    static void createEditableCopyOfDatabaseIfNeeded();

    // Opens "<name>.sqlite" in Caches, first copying the bundle resource of
    // that name when the file is missing. Null (and logged) when the file
    // cannot be opened or is not a database; a damaged file is left as it is.
    static DatabaseHandle openDatabase(const std::string& name);

    // The held connection to the shared database, opened on first use; a
    // failed open holds nothing, so the next call tries again.
    static DatabaseHandle getSharedDatabase();
    // A new connection to the versioned database of `baseName`.
    static DatabaseHandle getDatabaseNamed(const std::string& baseName);
    static std::string getDBPath();

    // "BEGIN" / "COMMIT" on the shared connection; SQLite's result code.
    static int beginTransaction();
    static int commitTransaction();

    // Lets go of the held shared connection (it closes once no statement
    // uses it), for when its file is removed or replaced.
    static void closeSharedDatabase();
};
