/*
 * Plays both sides of the X CLIPBOARD selection. text() opens a connection for each call, asks the
 * owner for UTF-8 and waits for the answer until a deadline. offer() takes ownership on m_owner
 * and starts a thread running serve(), which answers requests with m_offered. That text and the
 * connection are set before the thread starts, and the destructor ends the thread before closing
 * what it uses.
 */
#include "tests/journey/X11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Atoms are looked up by name on each connection. False makes the server create a name it does not
// know yet, so a fresh display works too.
struct Atoms {
    Atom clipboard;
    Atom utf8;
    Atom targets;
    Atom text;
    Atom property;

    explicit Atoms(Display* display)
        : clipboard(XInternAtom(display, "CLIPBOARD", False))
        , utf8(XInternAtom(display, "UTF8_STRING", False))
        , targets(XInternAtom(display, "TARGETS", False))
        , text(XInternAtom(display, "TEXT", False))
        , property(XInternAtom(display, "JOURNEY_CLIPBOARD", False))
    {
    }
};

// This window is never mapped: it only serves as the owner of the selection or as the place where
// an answer's property is stored.
Window smallWindow(Display* display)
{
    return XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
}

// Waits for the next event of `display` until `deadline`.
bool nextEvent(Display* display, Clock::time_point deadline, XEvent& event)
{
    // XPending() comes before poll() because an event already read into Xlib's queue no longer
    // shows on the socket.
    while (!XPending(display)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready { ConnectionNumber(display), POLLIN, 0 };
        // The result can be ignored: after a timeout or an interruption the loop checks both the
        // queue and the deadline again.
        poll(&ready, 1, static_cast<int>(left));
    }
    XNextEvent(display, &event);
    return true;
}

// Answers one program asking for the clipboard: the kinds it offers, or
// its text as UTF-8.
void answer(Display* display, const XSelectionRequestEvent& request, const std::string& text)
{
    Atoms atoms(display);
    // The zeroed reply has property None, which means refused. Only the branches that store data
    // fill it in, so an unknown target is still answered and the requestor need not wait.
    XSelectionEvent reply {};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // An old program names no property: the target is the property then.
    Atom property = request.property == None ? request.target : request.property;
    if (request.target == atoms.targets) {
        // Format 32 data goes to Xlib as an array of longs, which is what Atom is on this side.
        Atom offered[] = { atoms.targets, atoms.utf8, XA_STRING, atoms.text };
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(offered), 4);
        reply.property = property;
    } else if (request.target == atoms.utf8 || request.target == XA_STRING || request.target == atoms.text) {
        XChangeProperty(display, request.requestor, property, atoms.utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
            static_cast<int>(text.size()));
        reply.property = property;
    }
    // The property must be stored before this event goes out, since the requestor reads it on
    // receiving the event.
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

}

X11Clipboard::X11Clipboard(const std::string& displayName)
    : m_displayName(displayName)
{
}

X11Clipboard::~X11Clipboard()
{
    // The thread exists only after a successful offer(). m_stopping is set before the byte is
    // written, so serve() sees it once woken, and the join comes before its connection and pipe
    // are closed.
    if (m_server.joinable()) {
        m_stopping = true;
        char wake = 1;
        [[maybe_unused]] ssize_t written = write(m_wake[1], &wake, 1);
        m_server.join();
    }
    if (m_owner)
        XCloseDisplay(m_owner);
    for (int end : m_wake) {
        if (end >= 0)
            close(end);
    }
}

std::optional<std::string> X11Clipboard::text(double seconds)
{
    Display* display = XOpenDisplay(m_displayName.c_str());
    if (!display)
        return std::nullopt;
    Atoms atoms(display);
    Window window = smallWindow(display);
    XConvertSelection(display, atoms.clipboard, atoms.utf8, atoms.property, window, CurrentTime);
    XFlush(display);
    // The deadline is fixed once, so unrelated events do not lengthen the wait.
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::optional<std::string> found;
    XEvent event;
    while (nextEvent(display, deadline, event)) {
        if (event.type != SelectionNotify)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Property None means nobody owns the clipboard or the owner refused. The length is in
        // 32-bit units, so 1 << 20 reads up to 4 MiB, and True deletes the property once it is
        // read completely.
        if (event.xselection.property != None
            && XGetWindowProperty(display, window, atoms.property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after, &data) == Success && data)
            found = std::string(reinterpret_cast<char*>(data), count);
        if (data)
            XFree(data);
        break;
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return found;
}

bool X11Clipboard::offer(const std::string& text)
{
    if (m_server.joinable())
        return false;
    m_owner = XOpenDisplay(m_displayName.c_str());
    // O_CLOEXEC keeps the pipe out of programs this process starts.
    if (!m_owner || pipe2(m_wake, O_CLOEXEC) != 0)
        return false;
    m_offered = text;
    m_ownerWindow = smallWindow(m_owner);
    Atoms atoms(m_owner);
    XSetSelectionOwner(m_owner, atoms.clipboard, m_ownerWindow, CurrentTime);
    XSync(m_owner, False);
    // XSetSelectionOwner() reports no result, so the server is asked who owns the clipboard now.
    if (XGetSelectionOwner(m_owner, atoms.clipboard) != m_ownerWindow)
        return false;
    m_server = std::thread([this] { serve(); });
    return true;
}

void X11Clipboard::serve()
{
    while (!m_stopping) {
        // The queue is emptied before poll(), which would not wake for events Xlib has already
        // read.
        while (XPending(m_owner)) {
            XEvent event;
            XNextEvent(m_owner, &event);
            if (event.type == SelectionRequest)
                answer(m_owner, event.xselectionrequest, m_offered);
        }
        pollfd ready[] = { { ConnectionNumber(m_owner), POLLIN, 0 }, { m_wake[0], POLLIN, 0 } };
        // There is no timeout: either a display event or the destructor's byte ends the wait.
        poll(ready, 2, -1);
    }
}

