#include "Protocol/Search/DavevuWordUpdater.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"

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
        // One rename replaces the file, so a lookup reads a whole file.
        if (!FileSystem::writeFileAtomically(Sandbox::cachesDirectory() + "/hotWords-1.0.1.sqlite", response.body)) {
            finish(false);
            return;
        }
        NSUserDefaults::standardUserDefaults()->setDouble_forKey(Date::now().timeIntervalSince1970(), kLastUpdateKey);
        finish(true);
    });
}
