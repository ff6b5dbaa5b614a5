/*
 * Creates main-thread timers and passes what they are asked on to the main run loop. The run
 * loop's own mutex guards each timer's validity and fire date, so the getters here lock that mutex
 * while the changing calls go through RunLoop.
 */
#include "platform/foundation/Timer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace {

// A repeating timer needs a positive interval, or it would fire on every
// turn of the loop; a one-shot timer may be due at once.
double usableInterval(double interval, bool repeats)
{
    constexpr double shortestRepeatingInterval = 0.0001;
    // Written as a negated comparison so that NaN, like a negative interval, becomes 0.
    if (!(interval > 0))
        interval = 0;
    return repeats ? std::max(interval, shortestRepeatingInterval) : interval;
}

}

Timer::Timer(double interval, bool repeats, Callback callback, const void* target)
    : m_interval(usableInterval(interval, repeats))
    , m_repeats(repeats)
    , m_target(target)
    , m_callback(std::make_shared<const Callback>(std::move(callback)))
{
}

std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, Callback callback)
{
    // The constructor is private, so std::make_shared could not reach it.
    auto timer = std::shared_ptr<Timer>(new Timer(interval, repeats, std::move(callback), nullptr));
    RunLoop::main().scheduleTimer(timer);
    return timer;
}

void Timer::invalidate()
{
    RunLoop::main().invalidateTimer(*this);
}

bool Timer::isValid() const
{
    // invalidate() may run on another thread, hence the lock even for one bool.
    std::lock_guard lock(RunLoop::main().m_mutex);
    return m_valid;
}

void Timer::fire()
{
    RunLoop::main().fireTimer(shared_from_this(), false, Clock::current()->monotonicTime());
}

double Timer::fireDate() const
{
    std::lock_guard lock(RunLoop::main().m_mutex);
    return m_fireDate;
}

void Timer::setFireDate(double date)
{
    RunLoop::main().setTimerFireDate(*this, date);
}
