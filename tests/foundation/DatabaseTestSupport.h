#pragma once

#include "foundation/Model/Sqlite/DBConnection.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TurnWriter.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// Empty Documents, Caches and user defaults, the database version the app
// sets, and no update block: where every database test starts.
inline void resetDatabaseSandbox()
{
    DBConnection::closeSharedDatabase();
    // Pending writes (settings, the analytics log) land in the folder about
    // to be emptied, not in the empty one; the defaults are dropped only
    // once it is empty, so that nothing (a reply on another thread) reads
    // the old file again.
    TurnWriter::flushAll();
    for (const auto& folder : { Sandbox::documentsDirectory(), Sandbox::cachesDirectory(), Sandbox::preferencesDirectory() }) {
        FileSystem::remove(folder);
        FileSystem::createDirectory(folder);
    }
    NSUserDefaults::resetStandardUserDefaults();
    DBConnection::setDBVersion("1.0.1");
    DBConnection::setSharedDBUpdate({});
}

class DatabaseTest : public testing::Test {
protected:
    void SetUp() override { resetDatabaseSandbox(); }

    void TearDown() override
    {
        DBConnection::closeSharedDatabase();
        DBConnection::setSharedDBUpdate({});
    }

    static std::string cachePath(const std::string& fileName) { return Sandbox::cachesDirectory() + "/" + fileName; }
    static std::string documentPath(const std::string& fileName) { return Sandbox::documentsDirectory() + "/" + fileName; }
    static std::string bundlePath(const std::string& fileName) { return Sandbox::resourcesDirectory() + "/" + fileName; }

    // Runs SQL on its own connection; the first column of every row as text.
    static std::vector<std::string> query(const std::string& path, const std::string& sql)
    {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_exec(db, sql.c_str(), [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
                return 0;
            }, &rows, nullptr);
        }
        sqlite3_close(db);
        return rows;
    }

    static std::vector<std::string> tableNames(const std::string& path)
    {
        return query(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    }

    static bool passesIntegrityCheck(const std::string& path)
    {
        return query(path, "PRAGMA integrity_check") == std::vector<std::string> { "ok" };
    }
};

// Makes a folder read-only for the calling thread. The sandbox sets its
// folders' modes back whenever it hands them out, so the folder is given to
// another owner and the thread gives up the capabilities that override
// permission bits or ownership; both come back at the end of the scope. Only
// root can do this: `active()` is false otherwise.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path)
        : m_path(std::move(path))
    {
        if (::geteuid() != 0 || !readCapabilities(m_saved))
            return;
        if (::chown(m_path.c_str(), nobody, nobody) != 0 || ::chmod(m_path.c_str(), 0555) != 0)
            return;
        __user_cap_data_struct reduced[2] = { m_saved[0], m_saved[1] };
        for (int capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        m_active = writeCapabilities(reduced);
    }

    ~ReadOnlyFolder()
    {
        if (m_active)
            writeCapabilities(m_saved);
        if (::geteuid() == 0) {
            [[maybe_unused]] int ignored = ::chown(m_path.c_str(), 0, 0);
            ::chmod(m_path.c_str(), 0755);
        }
    }

    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool active() const { return m_active; }

private:
    static constexpr uid_t nobody = 65534;

    static bool readCapabilities(__user_cap_data_struct* data)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return syscall(SYS_capget, &header, data) == 0;
    }

    static bool writeCapabilities(const __user_cap_data_struct* data)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return syscall(SYS_capset, &header, data) == 0;
    }

    std::string m_path;
    __user_cap_data_struct m_saved[2] {};
    bool m_active = false;
};

#define SKIP_UNLESS_READ_ONLY(folder) \
    if (!(folder).active())           \
    GTEST_SKIP() << "making a folder read-only for this process needs root"
