#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// A timer on the main run loop, with the platform's timer semantics:
// - the run loop holds a scheduled timer until it is invalidated, so the
//   caller may drop its pointer to a repeating timer and keep it running;
// - a repeating timer's next fire date is its last fire date plus the
//   interval, not the end of its callback; fires missed while the loop was
//   busy (or while a test clock jumped) are coalesced into one;
// - a one-shot timer is invalidated just before its callback runs.
// Fire dates are on the monotonic time line of Clock::current().
//
// Callbacks run on the main thread. Every method may be called from any
// thread and from inside any timer's callback, including its own: once
// invalidate() returns, the callback is not started again (a call already
// running on the main thread finishes).
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // Schedules a timer that first fires `interval` seconds from now. A
    // repeating interval below 0.1 ms is raised to 0.1 ms.
    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, Callback callback);

    // Removes the timer from the run loop and releases its callback (and
    // whatever the callback holds).
    void invalidate();
    bool isValid() const;

    // Runs the callback now, on the calling thread. A repeating timer keeps
    // its schedule; a one-shot timer is invalidated. Does nothing on an
    // invalid timer.
    void fire();

    double fireDate() const;
    // Moves the next fire to `date` (monotonic seconds); ignored once invalid.
    void setFireDate(double date);
    double timeInterval() const { return m_interval; }
    bool repeats() const { return m_repeats; }

private:
    friend class RunLoop;

    Timer(double interval, bool repeats, Callback callback, const void* target);

    // For cancelPreviousPerformRequests(); fixed at creation.
    const void* target() const { return m_target; }

    const double m_interval;
    const bool m_repeats;
    const void* const m_target;

    // Guarded by the main run loop's timer lock. The callback is shared so
    // that a call in progress survives invalidation from inside itself.
    std::shared_ptr<const Callback> m_callback;
    double m_fireDate = 0;
    uint64_t m_sequence = 0;
    bool m_valid = true;
};
