#pragma once

#include "platform/foundation/Value.h"
#include "tests/journey/ChildProcess.h"
#include "tests/journey/ViewTree.h"
#include "tests/journey/VirtualDisplay.h"
#include "tests/journey/X11Clipboard.h"

#include <functional>
#include <memory>
#include <string>

// The real program as a person uses it: `orvik` in its window on a display
// of its own, against the full-content stand-in (as scripts/run starts
// them), with a fresh sandbox. Input goes only through the display's event
// path (XTest); the program is read back through its view listing
// (`--inspect`) and pictures of its window.
//
// Coordinates are window points; the window has one pixel per point.
// Every wait polls for its condition until a deadline.
class JourneyApp {
public:
    // Deadlines, generous for a machine loaded by other builds.
    static constexpr double kScreenSeconds = 45;

    // The sandbox goes in `home`; logs, and the evidence of a failure, in
    // `directory` (emptied first).
    JourneyApp(const std::string& home, const std::string& directory);
    ~JourneyApp();

    // Display, stand-in and program; false (with `problem()`) when one of
    // them cannot start here.
    bool start();
    const std::string& problem() const { return m_problem; }

    ViewTree views();
    WindowPicture picture();
    // Polls the listing until `condition` holds; the last listing read
    // stays in `lastViews()` for failure messages.
    bool waitFor(const std::function<bool(const ViewTree&)>& condition, double seconds = kScreenSeconds);
    bool waitForText(const std::string& text, double seconds = kScreenSeconds);
    // Waits for a text that stands still where a tap would find it: not on
    // a scroll view that moves (a touch there stops the view, and the text
    // has moved on from where the listing saw it).
    bool waitForTextAtRest(const std::string& text, double seconds = kScreenSeconds);
    // Polls pictures of the window until `condition` holds.
    bool waitForPicture(const std::function<bool(const WindowPicture&)>& condition, double seconds = kScreenSeconds);
    const ViewTree& lastViews() const { return m_lastViews; }
    // The last listing, for a failure message.
    std::string shown() const { return "on screen:\n" + m_lastViews.listing(); }

    // A finger: press and release at a point.
    void tapAt(double x, double y);
    // Waits for a view showing `text`, at rest, and taps its middle.
    bool tapText(const std::string& text, double seconds = kScreenSeconds);
    // Press at `from`, move to `to` over `seconds` in small steps, release.
    void drag(double fromX, double fromY, double toX, double toY, double seconds = 0.3);
    // Wheel clicks over a point; down shows more of the content below.
    void wheel(double x, double y, int clicks, bool down = true);
    // Keys typed one by one (ASCII letters and digits), and named keys.
    void type(const std::string& text);
    void key(const std::string& keysymName);

    // The stand-in.
    std::string portalURL() const;
    Value portalRequests();
    void clearPortalRequests();
    void stopPortal();
    bool restartPortal();
    // Sets a fault (a JSON fault object) on a route of the stand-in, and lets
    // a reply that a "hold" fault keeps back go.
    bool setPortalFault(const std::string& route, const std::string& fault);
    void clearPortalFaults();
    void releaseHeldReply();

    // The desktop's clipboard, as another program sees it.
    X11Clipboard& clipboard() { return *m_clipboard; }

    bool isRunning() { return m_orvik && m_orvik->isRunning(); }
    std::string log() const { return m_orvik ? m_orvik->log() : ""; }
    // Ends the program as the window's close does.
    void quit();
    // Ends it as `kill -9` does, with no chance to save anything.
    void killProgram();
    // Starts the program again on the same sandbox, as a person does after
    // it ended; its log goes beside the first one's.
    bool relaunch();
    // Writes the window's picture and listing beside the sandbox, for a
    // person looking into a failure.
    void keepEvidence(const std::string& name);

private:
    bool startPortal(int port);
    bool launchProgram();
    void pause(double seconds);
    bool toScreen(double x, double y, int& screenX, int& screenY);

    std::string m_home;
    std::string m_directory;
    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<X11Clipboard> m_clipboard;
    std::unique_ptr<ChildProcess> m_portal;
    std::unique_ptr<ChildProcess> m_orvik;
    unsigned long m_window { 0 };
    int m_launches { 0 };
    int m_port { 0 };
    std::string m_problem;
    ViewTree m_lastViews;
};
