#include "app/CommandLine.h"
#include "app/ViewTreeRequests.h"
#include "Controller/Features.h"
#include "UIHelper/ToastView.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/MemoryAllocator.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/GLContext.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"

#include <glib-unix.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The screen rests when the app is at rest (below) and nothing but a
// playing video has asked for a new frame for this long. A screen that never
// rests (a spinner that keeps turning) is taken as it is at the bound, with a
// warning; the bound leaves room for the longest splash countdown (nine
// seconds) and slow start-up requests.
constexpr double kQuietSeconds = 0.5;
constexpr double kMostSettleSeconds = 30;
// Frames drawn at most before the snapshot, each after the screen settled.
constexpr int kMostSnapshotFrames = 5;

using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

int fail(const std::string& message, int code)
{
    std::fprintf(stderr, "orvik: %s\n", message.c_str());
    return code;
}

// The system's part in a start: launch with the address the app was opened
// with (if any), then hand that address over.
void launch(const URL& openURL)
{
    registerFeatures();
    UIApplication& application = UIApplication::sharedApplication();
    application.setDelegate(std::make_shared<AppDelegate>());
    Value options;
    if (openURL.isValid())
        options = Value::dictionary({ { UIApplicationLaunchOptionsURLKey, openURL.absoluteString() } });
    bool launched = application.finishLaunchingWithOptions(options);
    if (launched && openURL.isValid())
        application.openURL(openURL);
}

// What keeps the app busy, so that a snapshot is the same every time: the
// splash has closed, the start-up requests have answered, the pictures
// asked for have arrived (or failed) and no toast (a failed request's, say)
// is on screen.
std::vector<std::string> whatKeepsTheAppBusy()
{
    std::vector<std::string> reasons;
    auto app = AppDelegate::getAppDelegate();
    if (app && (!app->isLaunched() || app->welcomeViewController()))
        reasons.push_back("the splash is showing");
    if (long requests = HttpRequest::sharedQueue().operationCount())
        reasons.push_back(std::to_string(requests) + " requests are on their way");
    if (long pictures = KVWebImageManager::sharedManager()->waitingRequestCount())
        reasons.push_back(std::to_string(pictures) + " pictures are loading");
    if (ToastView::sharedInstance().hud()->isShown())
        reasons.push_back("a toast is showing");
    return reasons;
}

std::string joined(const std::vector<std::string>& texts)
{
    std::string text;
    for (const auto& each : texts)
        text += (text.empty() ? "" : ", ") + each;
    return text;
}

// Runs the app until its screen rests: the app is not busy and no view but a
// playing video has asked for a new frame for a while. When the bound since
// `start` passes first, what kept it busy last.
std::optional<std::string> settle(SteadyClock::time_point start)
{
    RunLoop& loop = RunLoop::main();
    auto lastChange = SteadyClock::now();
    std::string busy;
    while (secondsSince(start) < kMostSettleSeconds) {
        loop.runUntil([] { return UIWindow::changeRequested(); }, kQuietSeconds);
        auto reasons = whatKeepsTheAppBusy();
        if (UIWindow::changeRequested())
            reasons.push_back("a view keeps changing");
        if (!reasons.empty()) {
            busy = joined(reasons);
            UIWindow::clearDisplayRequest();
            lastChange = SteadyClock::now();
        } else if (secondsSince(lastChange) >= kQuietSeconds) {
            return std::nullopt;
        }
    }
    return busy;
}

int writeSnapshot(const std::string& path, const URL& openURL)
{
    auto start = SteadyClock::now();
    launch(openURL);
    auto busy = settle(start);
    Renderer renderer;
    renderer.renderFrame();
    // Drawing lays the screen out, and a table fills its cells then, which
    // asks for their pictures: draw again until a frame asks for nothing more.
    for (int frame = 1; !busy && frame < kMostSnapshotFrames && !whatKeepsTheAppBusy().empty(); ++frame) {
        busy = settle(start);
        renderer.renderFrame();
    }
    if (busy)
        std::fprintf(stderr, "orvik: the screen did not come to rest within %.0f s (%s); the picture shows it as it was\n", kMostSettleSeconds,
            busy->c_str());
    bool written = renderer.writePNG(path);
    UIApplication::sharedApplication().terminate();
    RunLoop::main().runUntilIdle();
    return written ? 0 : fail("cannot write the snapshot to " + path, 1);
}

int runWindow(int zoom, const URL& openURL, bool inspect)
{
    WindowHost host(zoom);
    host.setCloseHandler([] { RunLoop::main().stop(); });
    // Ctrl-C and a polite kill close the window as the person would.
    auto closeOnSignal = [](gpointer data) -> gboolean {
        static_cast<WindowHost*>(data)->requestClose();
        return G_SOURCE_CONTINUE;
    };
    guint interrupt = g_unix_signal_add(SIGINT, closeOnSignal, &host);
    guint terminate = g_unix_signal_add(SIGTERM, closeOnSignal, &host);
    host.show();
    launch(openURL);
    std::unique_ptr<ViewTreeRequests> requests;
    if (inspect)
        requests = std::make_unique<ViewTreeRequests>();
    RunLoop::main().run();
    g_source_remove(interrupt);
    g_source_remove(terminate);
    return 0;
}

int run(int argc, char** argv)
{
    CommandLine options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "orvik: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("orvik %s\n", NSBundle::mainBundle()->shortVersionString().c_str());
        return 0;
    }

    // The sandbox first: settings read on first use come from it.
    if (!options.homeDirectory.empty())
        Sandbox::setHomeDirectory(std::filesystem::absolute(options.homeDirectory).string());
    if (!options.portalURL.empty() && !ServiceSettings::shared().setPortal(options.portalURL))
        return fail("--portal takes an http or https base address, not " + options.portalURL, 2);
    URL openURL;
    if (!options.openURL.empty()) {
        openURL = URL(options.openURL);
        if (!openURL.isValid() || openURL.scheme() != UIApplication::kAppURLScheme)
            return fail(std::string("--open takes an address of the app's scheme, ") + UIApplication::kAppURLScheme + "://...", 2);
    }

    if (!options.snapshotPath.empty())
        return writeSnapshot(options.snapshotPath, openURL);
    if (!WindowHost::initializeDisplay())
        return fail("no display to open the window on; run orvik on a desktop (or under xvfb-run), "
                    "or write a picture of the screen with --snapshot FILE",
            1);
    return runWindow(options.zoom, openURL, options.inspect);
}

} // namespace

int main(int argc, char** argv)
{
    MemoryAllocator::setUp();
    GLContext::limitSoftwareRasteriserThreads();
    Process::exitImmediately(run(argc, argv));
}
