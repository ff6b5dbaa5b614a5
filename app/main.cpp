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

namespace {

// Start-up has settled when the app is at rest (below) and nothing has asked
// for a new frame for this long; a screen that never rests (a spinner) is
// taken as it is at the cap, which leaves room for the longest splash
// countdown (nine seconds) and a slow start-up request.
constexpr double kQuietSeconds = 0.5;
constexpr double kMostSettleSeconds = 20;
// Frames drawn at most before the snapshot, each after the screen settled.
constexpr int kMostSnapshotFrames = 5;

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

// So that a snapshot is the same every time: the splash has closed, the
// start-up requests have answered, the pictures asked for have arrived (or
// failed) and no toast (a failed request's, say) is on screen.
bool appIsAtRest()
{
    auto app = AppDelegate::getAppDelegate();
    bool splashClosed = !app || (app->isLaunched() && !app->welcomeViewController());
    return splashClosed && HttpRequest::sharedQueue().operationCount() == 0 && KVWebImageManager::sharedManager()->waitingRequestCount() == 0
        && !ToastView::sharedInstance().hud()->isShown();
}

void settle()
{
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration duration) { return std::chrono::duration<double>(duration).count(); };
    auto start = Clock::now();
    auto lastChange = start;
    RunLoop& loop = RunLoop::main();
    while (seconds(Clock::now() - start) < kMostSettleSeconds) {
        loop.runUntil([] { return UIWindow::displayRequested(); }, kQuietSeconds);
        if (UIWindow::displayRequested() || !appIsAtRest()) {
            UIWindow::clearDisplayRequest();
            lastChange = Clock::now();
        } else if (seconds(Clock::now() - lastChange) >= kQuietSeconds) {
            return;
        }
    }
}

int writeSnapshot(const std::string& path, const URL& openURL)
{
    launch(openURL);
    settle();
    Renderer renderer;
    // Drawing lays the screen out, and a table fills its cells then, which
    // asks for their pictures: draw until a frame asks for nothing more.
    for (int frame = 0; frame < kMostSnapshotFrames; ++frame) {
        renderer.renderFrame();
        if (appIsAtRest() && !UIWindow::displayRequested())
            break;
        settle();
    }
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
    MemoryAllocator::boundArenas();
    Process::exitImmediately(run(argc, argv));
}
