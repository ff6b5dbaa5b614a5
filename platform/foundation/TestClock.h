#pragma once

#include "platform/foundation/Clock.h"

#include <mutex>

// A clock for tests whose time moves only when the test moves it. Install it
// with Clock::setCurrent(); from then on timers, delayed calls and
// DispatchQueue::after fire when advance() passes their deadline, and the
// main run loop wakes up to fire them on its next iteration. Thread-safe.
class TestClock : public Clock {
public:
    // Starts at the system clock's readings, so deadlines set before the
    // clock was installed keep their meaning.
    TestClock();
    TestClock(double wallTime, double monotonicTime);

    double wallTime() const override;
    double monotonicTime() const override;
    bool advancesByItself() const override { return false; }

    // Moves wall and monotonic time forward; negative steps are ignored.
    void advance(double seconds);
    // Sets the date alone, as a user changing the system time would; the
    // monotonic time line, and with it every deadline, is not affected.
    void setWallTime(double wallTime);

private:
    mutable std::mutex m_mutex;
    double m_wallTime;
    double m_monotonicTime;
};
