#pragma once

#include <functional>
#include <memory>
#include <optional>

// The program's notion of time. Everything that waits for a moment (timers,
// delayed calls, DispatchQueue::after) asks Clock::current(), so a test can
// install a TestClock and move time forward without sleeping.
//
// The base class is the system clock; a subclass overrides the readings.
// Schedulers keep their deadlines on the monotonic time line, which never
// goes back; wall time is only for dates and may jump.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since 1970-01-01 00:00 UTC.
    virtual double wallTime() const;
    // Seconds from an arbitrary origin; never goes back.
    virtual double monotonicTime() const;
    // Whether time passes without anyone moving it. Schedulers sleep until
    // a deadline only on such a clock; on another one they wait until the
    // clock announces a change.
    virtual bool advancesByItself() const { return true; }

    // How long to sleep before monotonic time reaches `deadline`: 0 when it
    // has, nothing when it will only be reached by moving the clock.
    std::optional<double> secondsUntil(double deadline) const;

    // The active clock; the system clock unless another one is installed.
    // The shared pointer keeps it valid for the caller even if a test
    // uninstalls it meanwhile.
    static std::shared_ptr<Clock> current();
    // Installs `clock` as the active one; nullptr returns to the system
    // clock. Install a test clock before scheduling anything: deadlines
    // already set stay on the time line of the clock that set them.
    static void setCurrent(std::shared_ptr<Clock> clock);

    // Called (on any thread) whenever the active clock changes or jumps, so
    // that a scheduler waiting for it looks at its deadlines again. Meant for
    // the platform's schedulers, which live as long as the process.
    static void addTimeChangeObserver(std::function<void()> observer);

protected:
    static void notifyTimeChanged();
};
