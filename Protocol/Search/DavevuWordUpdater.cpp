#include "Protocol/Search/DavevuWordUpdater.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr const char* kFileName = "hotWords-1.0.1.sqlite";

// A download is only trusted when SQLite reads it as a database with the
// words table the lookup selects from; an error page served with status
// 200 or a cut-off transfer is not.
bool holdsWordTable(const std::string& path)
{
    sqlite3* db = nullptr;
    bool valid = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // Every row is read, so a file cut short fails on its missing pages.
        if (sqlite3_prepare_v2(db, "SELECT wordId, wordText FROM words", -1, &statement, nullptr) == SQLITE_OK) {
            int step = SQLITE_ROW;
            while (step == SQLITE_ROW)
                step = sqlite3_step(statement);
            valid = step == SQLITE_DONE;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return valid;
}

// Writes the body beside the database, checks it and renames it over the
// database in one step, so a lookup reads either the old or the new file.
bool installDownloadedDatabase(const Bytes& body)
{
    std::string destination = Sandbox::cachesDirectory() + "/" + kFileName;
    std::string temporary = destination + ".download";
    if (!FileSystem::writeFileAtomically(temporary, body)) {
        FileSystem::remove(temporary);
        return false;
    }
    if (!holdsWordTable(temporary)) {
        Log::warn("The downloaded suggestion database is not one; the old one stays");
        FileSystem::remove(temporary);
        return false;
    }
    if (std::rename(temporary.c_str(), destination.c_str()) != 0) {
        FileSystem::remove(temporary);
        return false;
    }
    return true;
}

} // namespace

void DavevuWordUpdater::update()
{
    static DavevuWordUpdater updater;
    updater.downloadSqlite();
}

void DavevuWordUpdater::downloadSqlite(std::function<void(bool replaced)> done)
{
    auto finish = [done](bool replaced) {
        if (done)
            done(replaced);
    };
    double last = NSUserDefaults::standardUserDefaults()->doubleForKey(kLastUpdateKey);
    if (Date::now().timeIntervalSince1970() - last <= kUpdateInterval) {
        finish(false);
        return;
    }
    std::string address = ServiceSettings::shared().serviceAddress("suggestionDatabase");
    DispatchQueue::global()->async([address, finish] {
        auto request = HttpRequest::create(address);
        HttpResponse response = request->runSynchronously();
        if (!response.succeeded() || response.status != 200 || response.body.empty()) {
            finish(false);
            return;
        }
        if (!installDownloadedDatabase(response.body)) {
            finish(false);
            return;
        }
        NSUserDefaults::standardUserDefaults()->setDouble_forKey(Date::now().timeIntervalSince1970(), kLastUpdateKey);
        finish(true);
    });
}
