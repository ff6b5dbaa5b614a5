/*
 * Starts a private Xvfb server, connects to it with Xlib, drives its pointer and keyboard through
 * the XTest extension and reads windows back as pixels. The constructor settles everything: the
 * number the server prints becomes the display name, and m_display stays null if a step fails, so
 * started() must hold before any call that uses the connection. Input calls only flush their
 * requests; sync() waits until the server has handled them. capture() copies a window into a
 * WindowPicture, whose sampling then needs no display.
 */
#include "tests/journey/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr const char* kServer = "/usr/bin/Xvfb";
constexpr double kServerStartSeconds = 30;

// A window that went away between finding and asking is no reason to end
// the test program; the call that asked answers nothing.
int ignoreError(Display*, XErrorEvent*)
{
    // Xlib ignores this value. What counts is that the handler returns, since the default one
    // exits the process.
    return 0;
}

// All three channels must be below 24: 0x171717 (23 each) is near black, 0x180000 is not, because
// its red is 24.
bool isNearBlack(uint32_t pixel)
{
    int r = (pixel >> 16) & 0xff;
    int g = (pixel >> 8) & 0xff;
    int b = pixel & 0xff;
    return r < 24 && g < 24 && b < 24;
}

// Clips the rectangle to the picture, then visits every `step`-th pixel, row by row. The grid
// starts at the clipped corner: x = -3 with step 2 samples columns 0, 2, 4. A rectangle outside
// the picture visits nothing. `step` must be at least 1, since the loops advance by it.
template<typename Visit>
void forEachSample(const WindowPicture& picture, int x, int y, int w, int h, int step, Visit visit)
{
    int right = std::min(picture.width, x + w);
    int bottom = std::min(picture.height, y + h);
    for (int row = std::max(0, y); row < bottom; row += step) {
        for (int column = std::max(0, x); column < right; column += step)
            visit(picture.at(column, row));
    }
}

}

int WindowPicture::coloursIn(int x, int y, int w, int h, int step) const
{
    std::vector<uint32_t> seen;
    forEachSample(*this, x, y, w, h, step, [&](uint32_t pixel) {
        // Values are compared exactly, so two shades one level apart count as two colours.
        if (std::find(seen.begin(), seen.end(), pixel) == seen.end())
            seen.push_back(pixel);
    });
    return static_cast<int>(seen.size());
}

double WindowPicture::blackShareIn(int x, int y, int w, int h, int step) const
{
    int black = 0;
    int all = 0;
    forEachSample(*this, x, y, w, h, step, [&](uint32_t pixel) {
        ++all;
        black += isNearBlack(pixel) ? 1 : 0;
    });
    // A rectangle without samples has a share of 0 instead of a division by zero.
    return all ? static_cast<double>(black) / all : 0;
}

bool WindowPicture::writePPM(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (uint32_t pixel : pixels) {
        unsigned char rgb[3] = { static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel) };
        std::fwrite(rgb, 1, 3, file);
    }
    // fclose() writes what is still buffered, so its result belongs to the answer.
    return std::fclose(file) == 0;
}

bool VirtualDisplay::isAvailable()
{
    return access(kServer, X_OK) == 0;
}

VirtualDisplay::VirtualDisplay(const std::string& logPath, int width, int height)
{
    if (!isAvailable())
        return;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -displayfd 1: the server picks a free display and writes its number
    // on our pipe once it accepts connections.
    m_server = std::make_unique<ChildProcess>(std::vector<std::string> { kServer, "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset" }, logPath);
    std::string number;
    if (!m_server->started() || !m_server->readLine(number, kServerStartSeconds) || number.empty())
        return;
    m_name = ":" + number;
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(ignoreError);
    m_display = XOpenDisplay(m_name.c_str());
    int event = 0, error = 0, major = 0, minor = 0;
    // Without XTest no input could be sent, so the connection is given up and started() says
    // false.
    if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

VirtualDisplay::~VirtualDisplay()
{
    // The destructor's body runs before the members go, so the connection closes while m_server
    // still exists.
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long VirtualDisplay::findWindow() const
{
    Window root = DefaultRootWindow(m_display);
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, root, &rootReturn, &parent, &children, &count))
        return 0;
    Window found = 0;
    long largest = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // A window may close after XQueryTree() listed it; the failed request then just skips it.
        if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        long area = static_cast<long>(attributes.width) * attributes.height;
        // Only a strictly larger area wins, so of two equal windows the first listed stays.
        if (area > largest) {
            largest = area;
            found = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool VirtualDisplay::windowOrigin(unsigned long window, int& x, int& y) const
{
    Window child = 0;
    return XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
}

void VirtualDisplay::moveTo(int x, int y)
{
    // The last argument of the XTest calls is a delay; CurrentTime is 0, so the event goes out
    // without one.
    XTestFakeMotionEvent(m_display, 0, x, y, CurrentTime);
    XFlush(m_display);
}

void VirtualDisplay::press()
{
    // The button stays down until release(), so moveTo() calls in between make a drag.
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XFlush(m_display);
}

void VirtualDisplay::release()
{
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

void VirtualDisplay::wheel(bool up)
{
    // X has no wheel event of its own here: a click up is button 4, a click down button 5.
    unsigned button = up ? 4 : 5;
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XFlush(m_display);
}

bool VirtualDisplay::key(const std::string& keysymNames)
{
    // Each key of a chord pressed in order, then all released, last first.
    std::vector<KeyCode> codes;
    // "Control_L+a" gives "Control_L" (end 9), then "a" from 10, and start becomes 12, past the
    // size of 11. An empty string or a trailing '+' gives an empty name, which has no keysym, so
    // the call fails.
    for (size_t start = 0; start <= keysymNames.size();) {
        size_t end = keysymNames.find('+', start);
        std::string name = keysymNames.substr(start, end == std::string::npos ? std::string::npos : end - start);
        KeySym symbol = XStringToKeysym(name.c_str());
        KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
        // Every name is resolved before the first press, so an unknown one leaves no key held
        // down. Only keycodes are sent: a capital needs its shift key named in the chord.
        if (!code)
            return false;
        codes.push_back(code);
        start = end == std::string::npos ? keysymNames.size() + 1 : end + 1;
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
    XFlush(m_display);
    return true;
}

void VirtualDisplay::sync()
{
    XSync(m_display, False);
}

WindowPicture VirtualDisplay::capture(unsigned long window) const
{
    WindowPicture picture;
    XWindowAttributes attributes;
    if (!window || !XGetWindowAttributes(m_display, window, &attributes))
        return picture;
    // This fails for a window that is not shown or reaches beyond the screen; the caller then gets
    // the empty 0 by 0 picture.
    XImage* image = XGetImage(m_display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // The mask drops anything above the 24 colour bits, so equal colours compare equal in
        // coloursIn().
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[static_cast<size_t>(y) * picture.width + x] = XGetPixel(image, x, y) & 0xffffff;
    }
    XDestroyImage(image);
    return picture;
}
