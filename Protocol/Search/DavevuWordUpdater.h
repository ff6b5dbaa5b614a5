#pragma once

#include <functional>
#include <memory>

// Replaces the suggestion database with a fresh copy from the portal's
// download server ("suggestionDatabase", a setting) at most once a day;
// the date of the last successful download is kept in user defaults under
// the class name.
class DavevuWordUpdater {
public:
    static constexpr const char* kLastUpdateKey = "DavevuWordUpdater";
    static constexpr double kUpdateInterval = 86400;

    // Downloads through the one updater of the run.
    static void update();
    // Returns at once; the download and the file write run on a
    // background queue. `done` (tests) hears on that queue whether a new
    // file was written.
    void downloadSqlite(std::function<void(bool replaced)> done = {});
};
