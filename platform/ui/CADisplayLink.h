#pragma once

#include <functional>
#include <memory>

class Timer;

// Calls back on every display frame, or every frameInterval-th, for code
// that moves things frame by frame (auto-scrolling while an item is dragged).
//
// Frames come from a 60 Hz timer on the main run loop, which follows
// Clock::current() (a test steps it with a TestClock, one frame per
// 1/60 s; a longer jump is one late frame, as a busy display gives), or,
// while a window shows, from the window's frame clock: the window host
// installs a frame source and calls displayFrame() on every frame.
//
// The run loop keeps a link that was added until it is invalidated, as on
// the platform; the callback should hold its target weakly. Main thread.
class CADisplayLink : public std::enable_shared_from_this<CADisplayLink> {
public:
    using Callback = std::function<void(CADisplayLink&)>;

    static constexpr double kFrameDuration = 1.0 / 60;

    static std::shared_ptr<CADisplayLink> displayLinkWithTarget(Callback callback);
    ~CADisplayLink();

    // The main run loop in any mode: modes are not told apart.
    void addToRunLoop();
    void removeFromRunLoop();
    // Removes the link and releases its callback for good.
    void invalidate();

    bool isPaused() const { return m_paused; }
    void setPaused(bool paused);
    // Frames between calls, at least 1.
    long frameInterval() const { return m_frameInterval; }
    void setFrameInterval(long interval);
    // The monotonic time of the frame of the latest call.
    double timestamp() const { return m_timestamp; }
    double duration() const { return kFrameDuration; }

    // The window's frames. `source` is told whether frames are wanted (some
    // link runs) whenever that changes, and once when installed; nullptr
    // goes back to the timer.
    static void setFrameSource(std::function<void(bool wanted)> source);
    static void displayFrame();
    static bool framesWanted();

private:
    explicit CADisplayLink(Callback callback);
    void frame(double timestamp);
    static void runningLinksChanged();

    Callback m_callback;
    bool m_added { false };
    bool m_paused { false };
    bool m_valid { true };
    long m_frameInterval { 1 };
    long m_framesSinceCall { 0 };
    double m_timestamp { 0 };
};
