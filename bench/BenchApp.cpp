/*
 * Starts the app inside a benchmark process and times the frames it draws. The constructor
 * prepares the process, the sandbox and the in-process portal, and must finish before
 * launchUntil() composes the app, whose requests go to that portal. From then on drawUntil(),
 * settle() and drawFramesFor() each turn the main run loop and call drawIfAsked(), which draws
 * only when the window has asked for it. Setup failures leave through finish(), which does not
 * return.
 */
#include "BenchApp.h"

#include "Controller/Features.h"
#include "Controller/FrontPage/TodayNewsCell.h"
#include "devportal/PortalShowcase.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/foundation/MemoryAllocator.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/GLContext.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMostSeconds = 20;
constexpr double kQuietSeconds = 0.3;
// Caps one wait for a frame request, so the loops below look at their time limits again even when
// nothing asks to draw.
constexpr double kFrameWaitSeconds = 0.05;

// The app properties of the stand-in with both start-up advertisements (the
// server's and the bundled one shown from the second start on) switched
// off, so that no start shows one however many starts the sandbox has
// seen; empty when the fixture no longer reads as expected.
std::string propertiesWithoutStartAd()
{
    std::ifstream file(DevPortal::defaultFixturesDirectory() + "/bodies/content/sys-property.json");
    std::string body(std::istreambuf_iterator<char>(file), {});
    const std::string serverAdOn = R"("key" : "kaiji", "value" : "true")";
    const std::string listStart = R"("result" : [)";
    size_t serverAd = body.find(serverAdOn);
    if (serverAd == std::string::npos || body.find(listStart) == std::string::npos)
        return {};
    body.replace(serverAd, serverAdOn.size(), R"("key" : "kaiji", "value" : "false")");
    // The list start is looked up again because the replacement above is one character longer and
    // may have moved it. The trailing comma relies on the list already holding an entry.
    return body.insert(body.find(listStart) + listStart.size(),
        R"({ "id" : 1000, "key" : "guanggao_local", "value" : "false", "plat" : 2, "version" : "3.1", "type" : 1, "status" : 1 },)");
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool programIsAtRest()
{
    auto app = AppDelegate::getAppDelegate();
    bool splashClosed = app && app->isLaunched() && !app->welcomeViewController();
    return splashClosed && HttpRequest::sharedQueue().operationCount() == 0 && KVWebImageManager::sharedManager()->waitingRequestCount() == 0;
}

}

BenchApp::BenchApp(const std::string& home)
{
    // Each figure line reaches a reader (a pipe, a file) as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    MemoryAllocator::setUp();
    GLContext::limitSoftwareRasteriserThreads();
    Sandbox::setHomeDirectory(home);
    if (!m_portal.loadFixtures() || !PortalShowcase::install(m_portal).empty())
        finish("the portal stand-in's content does not load", 1);
    std::string properties = propertiesWithoutStartAd();
    if (properties.empty() || !m_portal.addVariant("content.sysProperty", properties))
        finish("the stand-in's app properties have no start-up advertisement switch", 1);
    // baseURL() is read only after start() has returned a non-zero value, and the changed
    // properties are in place before the first request can arrive.
    if (m_portal.start() == 0 || !ServiceSettings::shared().setPortal(m_portal.baseURL()))
        finish("the portal stand-in does not start", 1);
}

double BenchApp::launchUntil(const Shows& shows)
{
    auto start = Clock::now();
    registerFeatures();
    UIApplication& application = UIApplication::sharedApplication();
    application.setDelegate(std::make_shared<AppDelegate>());
    application.finishLaunchingWithOptions({});
    double untilShown = drawUntil(shows);
    // Only the sign of drawUntil()'s figure is used: with 300 ms of composing and launching and
    // 200 ms until the frame, the result is 500, not 200. The time limit covers the drawing part
    // alone.
    return untilShown < 0 ? -1 : secondsSince(start) * 1000;
}

double BenchApp::drawUntil(const Shows& shows)
{
    auto start = Clock::now();
    while (secondsSince(start) < kMostSeconds) {
        RunLoop::main().runUntil([] { return UIWindow::displayRequested(); }, kFrameWaitSeconds);
        // A frame must have been drawn in this pass before `shows` is asked, which also guarantees
        // that m_lastFrame is set.
        if (drawIfAsked() >= 0 && shows(m_driver, *m_lastFrame))
            return secondsSince(start) * 1000;
    }
    return -1;
}

bool BenchApp::frontPageShowsNews(const UITestDriver& driver, const CGImage&)
{
    for (const auto& cell : driver.findAll<TodayNewsCell>()) {
        if (cell->nameLabel() && !cell->nameLabel()->text().empty())
            return true;
    }
    return false;
}

void BenchApp::settle(double mostSeconds)
{
    auto start = Clock::now();
    auto lastChange = start;
    while (secondsSince(start) < mostSeconds) {
        RunLoop::main().runUntil([] { return UIWindow::displayRequested(); }, kFrameWaitSeconds);
        // drawIfAsked() stands first so that a requested frame is drawn even while requests are
        // pending. A last frame at 1.0 s with nothing pending since lets settle() return at about
        // 1.3 s; a screen that keeps asking for frames runs to `mostSeconds`.
        if (drawIfAsked() >= 0 || !programIsAtRest())
            lastChange = Clock::now();
        else if (secondsSince(lastChange) >= kQuietSeconds)
            return;
    }
}

std::vector<double> BenchApp::drawFramesFor(double seconds)
{
    std::vector<double> frames;
    auto start = Clock::now();
    while (secondsSince(start) < seconds) {
        RunLoop::main().runUntil([] { return UIWindow::displayRequested(); }, kFrameWaitSeconds);
        double milliseconds = drawIfAsked();
        if (milliseconds >= 0)
            frames.push_back(milliseconds);
    }
    return frames;
}

int BenchApp::finish(const std::string& failure, int code)
{
    if (!failure.empty())
        std::fprintf(stderr, "%s\n", failure.c_str());
    std::fflush(stdout);
    UIApplication::sharedApplication().terminate();
    RunLoop::main().runUntilIdle();
    m_portal.stop();
    Process::exitImmediately(code);
}

double BenchApp::drawIfAsked()
{
    if (!UIWindow::displayRequested())
        return -1;
    // Cleared before rendering, so a request made while the frame is laid out or drawn stays set
    // for the next pass.
    UIWindow::clearDisplayRequest();
    auto start = Clock::now();
    m_lastFrame = &m_driver.render();
    return secondsSince(start) * 1000;
}
