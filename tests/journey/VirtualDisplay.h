#pragma once

#include "tests/journey/ChildProcess.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

// A picture of a window as the display shows it, 0xRRGGBB per pixel.
struct WindowPicture {
    int width { 0 };
    int height { 0 };
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many different colours a rectangle shows (every `step` pixels),
    // clipped to the picture.
    int coloursIn(int x, int y, int w, int h, int step = 2) const;
    // The share of the rectangle's sampled pixels that are (near) black.
    double blackShareIn(int x, int y, int w, int h, int step = 2) const;
    bool writePPM(const std::string& path) const;
};

// A display server of a journey's own (Xvfb), so that no other window of a
// test running beside it takes its pointer, with the desktop's input as
// the X test extension sends it: pointer presses, moves and releases, wheel
// clicks and keys arrive at the window exactly as a person's would.
class VirtualDisplay {
public:
    // Starts Xvfb on a free display number; `started()` says whether it did.
    VirtualDisplay(const std::string& logPath, int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    static bool isAvailable();
    bool started() const { return m_display != nullptr; }
    // ":N", for the DISPLAY of the programs shown on it.
    const std::string& name() const { return m_name; }

    // The largest shown top-level window: its id, or 0 when none is shown
    // yet.
    unsigned long findWindow() const;
    // Where a window's top-left corner is on the screen.
    bool windowOrigin(unsigned long window, int& x, int& y) const;

    // Screen coordinates.
    void moveTo(int x, int y);
    void press();
    void release();
    // One wheel click; up scrolls the content down (towards its start).
    void wheel(bool up);
    // A key by its X keysym name ("Return", "BackSpace", "a"), pressed and
    // released; a chord joins names by '+' ("Control_L+a"): pressed in
    // order, released the other way round.
    bool key(const std::string& keysymNames);
    // Waits until the display server has handled every request sent.
    void sync();

    WindowPicture capture(unsigned long window) const;

private:
    std::unique_ptr<ChildProcess> m_server;
    _XDisplay* m_display { nullptr };
    std::string m_name;
};
