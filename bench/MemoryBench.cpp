// Memory as a person's browsing leaves it: resident memory of the whole
// program (with the portal stand-in in the same process) once the front
// page shows its news, then the growth per visit while a screen of each
// kind is opened from the app's navigation, left to load its content and
// left again, fifty times, after a few visits have warmed the caches.
//
//   MemoryBench                     every kind
//   MemoryBench "video screen"      that kind only
//   MemoryBench "video screen" 20   with 20 counted visits (heaptrack
//                                   runs of two counts show what each
//                                   visit leaves behind)
//   MemoryBench all 20              every kind, 20 counted visits each

#include "BenchChild.h"

#include "foundation/Model/LiveDetail.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UINavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/RouteScreenRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWarmingVisits = 5;
constexpr int kVisits = 50;
constexpr double kMostSecondsOnScreen = 2;
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kStartTargetMegabytes = 150;

struct ScreenKind {
    const char* name;
    RouteScreenRequest request;
};

// Room 301 of the stand-in as the live lists give it, playing the
// stand-in's live stream.
std::shared_ptr<LiveDetail> liveRoom(const std::string& portal)
{
    return ModelBase::createWithJson<LiveDetail>(R"({"id": 301, "liveId": 301, "liveTitle": "直播间301", "nickname": "主播301",
        "gameId": 7, "liveRoomId": "room301", "masterId": "master301", "userImg": "x", "liveUrl": ")"
        + portal + R"(/media/live/live.m3u8?room=room301"})");
}

std::vector<ScreenKind> screens(const std::string& portal)
{
    return {
        { "article", { .screen = RouteScreen::NewsDetialViewController, .contentId = 5 } },
        { "game detail", { .screen = RouteScreen::QGGameDetailViewController, .contentId = 41 } },
        { "gift detail", { .screen = RouteScreen::GiftDetailViewController, .contentId = 31, .title = "礼包" } },
        { "picture group", { .screen = RouteScreen::PhotosDetailViewController, .contentId = 3000, .title = "当你的队友开始挂机", .navTitle = "内涵囧图" } },
        { "video screen", { .screen = RouteScreen::VideoPlayerViewController, .contentId = 1001, .sourceType = 9 } },
        { "live room", { .screen = RouteScreen::LivePlayingViewController, .contentId = 301, .sourceType = 1, .liveDetail = liveRoom(portal) } },
    };
}

// Opens the screen as the router does, lets it load, and leaves it.
bool visit(BenchApp& app, const RouteScreenRequest& request)
{
    UINavigationController* navigation = AppDelegate::getAppDelegate()->navigationControllerForRouting();
    auto screen = RouteScreenRegistry::shared().makeScreen(request);
    if (!navigation || !screen)
        return false;
    navigation->pushViewController_animated(screen, false);
    screen.reset();
    app.settle(kMostSecondsOnScreen);
    navigation->popViewControllerAnimated(false);
    app.settle(kMostSecondsOnScreen);
    // The stand-in's record of the requests it answered is kept for tests,
    // not the program's memory.
    app.portal().clearRequests();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string only = argc > 1 && std::string(argv[1]) != "all" ? argv[1] : "";
    int visits = argc > 2 ? std::atoi(argv[2]) : kVisits;
    if (visits <= 0)
        visits = kVisits;
    BenchSandbox sandbox;
    BenchApp app(sandbox.path());
    if (app.launchUntil(BenchApp::frontPageShowsNews) < 0)
        app.finish("no news row with text within the time limit", 1);
    app.settle();
    double started = static_cast<double>(residentBytes());
    std::printf("after start-up      %7.1f MB  (target < %.0f MB: %s)\n", started / kMegabyte, kStartTargetMegabytes,
        started / kMegabyte < kStartTargetMegabytes ? "met" : "missed");
    printFigure("memory.start_mb", started / kMegabyte);
    for (const ScreenKind& kind : screens(app.portal().baseURL())) {
        if (!only.empty() && only != kind.name)
            continue;
        for (int visitNumber = 0; visitNumber < kWarmingVisits; ++visitNumber) {
            if (!visit(app, kind.request))
                app.finish(std::string("cannot open the ") + kind.name, 1);
        }
        double before = static_cast<double>(residentBytes());
        for (int visitNumber = 0; visitNumber < visits; ++visitNumber)
            visit(app, kind.request);
        double after = static_cast<double>(residentBytes());
        std::printf("%-14s x%d  %7.1f MB -> %7.1f MB, %+9.0f bytes per open/close cycle\n", kind.name, visits, before / kMegabyte,
            after / kMegabyte, (after - before) / visits);
        printFigure(std::string("memory.") + kind.name + ".per_visit_kb", (after - before) / visits / 1024);
    }
    return app.finish({}, 0);
}
