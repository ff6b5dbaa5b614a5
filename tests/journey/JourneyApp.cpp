#include "tests/journey/JourneyApp.h"

#include "platform/foundation/JSON.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/TestPrograms.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The screen of the display: room for the phone-sized window.
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 800;
// How often a wait looks again; the program answers a listing in well
// under this.
constexpr double kPollSeconds = 0.1;
constexpr double kAnswerSeconds = 20;
constexpr double kDragStepSeconds = 0.016;

Clock::time_point deadlineIn(double seconds)
{
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}

// Both directories are deleted with all they hold, so they must belong to this walk alone. Only
// `directory` is made again here; start() makes `home`.
JourneyApp::JourneyApp(const std::string& home, const std::string& directory)
    : m_home(home)
    , m_directory(directory)
{
    // A walk starts as a fresh install, also when it runs again in the
    // same process.
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    std::filesystem::remove_all(directory, ignored);
    std::filesystem::create_directories(directory);
}

JourneyApp::~JourneyApp()
{
    quit();
    stopPortal();
}

void JourneyApp::pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool JourneyApp::start()
{
    if (!VirtualDisplay::isAvailable()) {
        m_problem = "no Xvfb to show the window on";
        return false;
    }
    m_display = std::make_unique<VirtualDisplay>(m_directory + "/display.log", kScreenWidth, kScreenHeight);
    if (!m_display->started()) {
        m_problem = "the virtual display did not start";
        return false;
    }
    m_clipboard = std::make_unique<X11Clipboard>(m_display->name());
    if (!startPortal(0)) {
        m_problem = "the stand-in did not start";
        return false;
    }
    // The program serves its downloaded videos on a port of its own, not
    // on the one that every other copy of it on this machine is set to.
    std::filesystem::create_directories(m_home);
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the program starts.
    std::ofstream(m_home + "/settings.json") << R"({"loopbackPort": )" << LoopbackPort::unused() << "}";
    return launchProgram();
}

bool JourneyApp::launchProgram()
{
    ++m_launches;
    // The first launch logs to orvik.log, the second to orvik-2.log, so a relaunch keeps the
    // earlier log.
    std::string logPath = m_directory + (m_launches == 1 ? "/orvik.log" : "/orvik-" + std::to_string(m_launches) + ".log");
    std::vector<std::string> argv { TestPrograms::orvik(), "--inspect", "--zoom", "1", "--home", m_home, "--portal", portalURL() };
    m_orvik = std::make_unique<ChildProcess>(argv, logPath, std::vector<std::string> { "DISPLAY=" + m_display->name() });
    // The last launch's window is gone. The loop below ends when a window is found, the program
    // ends or the deadline passes; only the first leaves m_window other than 0.
    m_window = 0;
    auto deadline = deadlineIn(kScreenSeconds);
    while (Clock::now() < deadline && m_orvik->isRunning() && !(m_window = m_display->findWindow()))
        pause(kPollSeconds);
    if (!m_window) {
        m_problem = "the program showed no window:\n" + log();
        return false;
    }
    return true;
}

bool JourneyApp::startPortal(int port)
{
    // The new process starts before the assignment destroys the old one, so a restart on the same
    // port needs stopPortal() first.
    m_portal = std::make_unique<ChildProcess>(std::vector<std::string> { TestPrograms::devportal(), "--port", std::to_string(port) }, m_directory + "/portal.log");
    std::string line;
    if (!m_portal->started() || !m_portal->readLine(line, kAnswerSeconds))
        return false;
    m_port = std::atoi(line.c_str());
    return m_port > 0;
}

void JourneyApp::stopPortal()
{
    if (m_portal)
        m_portal->stop();
}

bool JourneyApp::restartPortal()
{
    // The same port again, because the running program was given its URL at launch.
    return startPortal(m_port);
}

std::string JourneyApp::portalURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

Value JourneyApp::portalRequests()
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(static_cast<time_t>(kAnswerSeconds));
    auto answer = client.Get("/_portal/requests");
    return answer && answer->status == 200 ? JSON::parseOrNull(answer->body) : Value();
}

bool JourneyApp::setPortalFault(const std::string& route, const std::string& fault)
{
    httplib::Client client("127.0.0.1", m_port);
    // Encoded, a route name with a space or slashes, such as "static /media/", stays one segment
    // of the path.
    auto answer = client.Put("/_portal/faults/" + httplib::detail::encode_query_param(route), fault, "application/json");
    return answer && answer->status == 200;
}

void JourneyApp::clearPortalFaults()
{
    httplib::Client client("127.0.0.1", m_port);
    client.Delete("/_portal/faults");
}

void JourneyApp::releaseHeldReply()
{
    httplib::Client client("127.0.0.1", m_port);
    client.Post("/_portal/release");
}

void JourneyApp::clearPortalRequests()
{
    httplib::Client client("127.0.0.1", m_port);
    client.Delete("/_portal/requests");
}

ViewTree JourneyApp::views()
{
    std::string listing;
    if (m_orvik && m_orvik->writeLine("views")) {
        std::string line;
        // "end" closes a listing. If the program ends or falls silent first, what came so far is
        // parsed.
        while (m_orvik->readLine(line, kAnswerSeconds) && line != "end")
            listing += line + "\n";
    }
    m_lastViews = ViewTree::parse(listing);
    return m_lastViews;
}

WindowPicture JourneyApp::picture()
{
    return m_display->capture(m_window);
}

bool JourneyApp::waitFor(const std::function<bool(const ViewTree&)>& condition, double seconds)
{
    auto deadline = deadlineIn(seconds);
    while (true) {
        // The condition is tried before the deadline is checked, so it runs at least once even
        // with `seconds` at 0. A program that has ended stops the wait early.
        if (condition(views()))
            return true;
        if (Clock::now() >= deadline || !isRunning())
            return false;
        pause(kPollSeconds);
    }
}

bool JourneyApp::waitForText(const std::string& text, double seconds)
{
    return waitFor([&](const ViewTree& tree) { return tree.hasText(text); }, seconds);
}

bool JourneyApp::waitForPicture(const std::function<bool(const WindowPicture&)>& condition, double seconds)
{
    auto deadline = deadlineIn(seconds);
    while (true) {
        if (condition(picture()))
            return true;
        if (Clock::now() >= deadline || !isRunning())
            return false;
        pause(kPollSeconds);
    }
}

bool JourneyApp::toScreen(double x, double y, int& screenX, int& screenY)
{
    int originX = 0, originY = 0;
    if (!m_display->windowOrigin(m_window, originX, originY))
        return false;
    // Fractions are cut off: with the window at 10, a point at 187.5 lands on pixel 197.
    screenX = originX + static_cast<int>(x);
    screenY = originY + static_cast<int>(y);
    return true;
}

void JourneyApp::tapAt(double x, double y)
{
    int screenX = 0, screenY = 0;
    if (!toScreen(x, y, screenX, screenY))
        return;
    m_display->moveTo(screenX, screenY);
    m_display->press();
    // A finger rests a moment on the glass.
    m_display->sync();
    pause(0.05);
    m_display->release();
    m_display->sync();
}

bool JourneyApp::waitForTextAtRest(const std::string& text, double seconds)
{
    return waitFor([&](const ViewTree& tree) {
        auto view = tree.findText(text);
        return view && tree.isAtRest(*view);
    }, seconds);
}

bool JourneyApp::tapText(const std::string& text, double seconds)
{
    if (!waitForTextAtRest(text, seconds))
        return false;
    // The wait ended on this very listing, so the text is found again, at the place where it was
    // seen at rest.
    auto view = m_lastViews.findText(text);
    tapAt(view->midX(), view->midY());
    return true;
}

void JourneyApp::drag(double fromX, double fromY, double toX, double toY, double seconds)
{
    int startX = 0, startY = 0, endX = 0, endY = 0;
    if (!toScreen(fromX, fromY, startX, startY) || !toScreen(toX, toY, endX, endY))
        return;
    // The default 0.3 s gives 0.3 / 0.016 = 18 steps; a very short drag still gets two.
    int steps = std::max(2, static_cast<int>(seconds / kDragStepSeconds));
    m_display->moveTo(startX, startY);
    m_display->press();
    for (int step = 1; step <= steps; ++step) {
        pause(seconds / steps);
        // Multiplying before dividing makes the last step land exactly on the end: from 300 to 100
        // in 18 steps, the first goes to 289 and the last to 100.
        m_display->moveTo(startX + (endX - startX) * step / steps, startY + (endY - startY) * step / steps);
    }
    m_display->sync();
    // The finger stops before it lifts, so the content does not fling on.
    pause(0.05);
    m_display->release();
    m_display->sync();
}

void JourneyApp::wheel(double x, double y, int clicks, bool down)
{
    int screenX = 0, screenY = 0;
    if (!toScreen(x, y, screenX, screenY))
        return;
    m_display->moveTo(screenX, screenY);
    for (int click = 0; click < clicks; ++click)
        m_display->wheel(!down);
    m_display->sync();
}

void JourneyApp::type(const std::string& text)
{
    // Each byte is sent as a key name of its own, which fits ASCII letters and digits, whose X11
    // names are the characters themselves.
    for (char c : text)
        m_display->key(std::string(1, c));
    m_display->sync();
}

void JourneyApp::key(const std::string& keysymName)
{
    m_display->key(keysymName);
    m_display->sync();
}

void JourneyApp::quit()
{
    if (m_orvik)
        m_orvik->stop();
}

void JourneyApp::killProgram()
{
    if (m_orvik)
        m_orvik->kill();
}

bool JourneyApp::relaunch()
{
    // Without this the old program would run on the same sandbox until the new one had started.
    // After killProgram() it returns at once.
    quit();
    return launchProgram();
}

void JourneyApp::keepEvidence(const std::string& name)
{
    // A program that has ended has no window or listing left to save.
    if (!m_display || !m_orvik || !isRunning())
        return;
    picture().writePPM(m_directory + "/" + name + ".ppm");
    std::ofstream(m_directory + "/" + name + ".txt") << views().listing();
}
