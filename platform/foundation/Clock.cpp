/*
 * Supplies wall and monotonic time and holds the process-wide choice of active clock. A mutex
 * guards the installed clock and the observer list; installing a clock replaces the choice under
 * the lock, then tells the observers.
 */
#include "platform/foundation/Clock.h"

#include <chrono>
#include <mutex>
#include <vector>

namespace {

// Process-wide state, never destroyed: threads may still read the clock
// while static objects are torn down at exit.
struct ClockRegistry {
    std::mutex mutex;
    std::shared_ptr<Clock> system = std::make_shared<Clock>();
    // Null while the system clock is the active one.
    std::shared_ptr<Clock> installed;
    std::vector<std::function<void()>> observers;
};

ClockRegistry& registry()
{
    static auto* instance = new ClockRegistry;
    return *instance;
}

double seconds(std::chrono::nanoseconds duration)
{
    return std::chrono::duration<double>(duration).count();
}

}

double Clock::wallTime() const
{
    return seconds(std::chrono::system_clock::now().time_since_epoch());
}

double Clock::monotonicTime() const
{
    return seconds(std::chrono::steady_clock::now().time_since_epoch());
}

std::optional<double> Clock::secondsUntil(double deadline) const
{
    // A deadline already reached gives 0 on every clock, so this test comes before asking whether
    // time moves by itself.
    double now = monotonicTime();
    if (deadline <= now)
        return 0.0;
    if (!advancesByItself())
        return std::nullopt;
    return deadline - now;
}

std::shared_ptr<Clock> Clock::current()
{
    auto& state = registry();
    std::lock_guard lock(state.mutex);
    return state.installed ? state.installed : state.system;
}

void Clock::setCurrent(std::shared_ptr<Clock> clock)
{
    {
        // The block releases the mutex before notifyTimeChanged locks it again; holding it would
        // deadlock.
        auto& state = registry();
        std::lock_guard lock(state.mutex);
        state.installed = std::move(clock);
    }
    notifyTimeChanged();
}

void Clock::addTimeChangeObserver(std::function<void()> observer)
{
    auto& state = registry();
    std::lock_guard lock(state.mutex);
    state.observers.push_back(std::move(observer));
}

void Clock::notifyTimeChanged()
{
    std::vector<std::function<void()>> observers;
    {
        auto& state = registry();
        std::lock_guard lock(state.mutex);
        // Observers run from a copy, outside the lock, so they can call current() or add observers
        // themselves. One added meanwhile is first called at the next change.
        observers = state.observers;
    }
    for (auto& observer : observers)
        observer();
}
