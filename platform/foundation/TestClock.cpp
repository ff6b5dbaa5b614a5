/*
 * Keeps two hand-moved times under one mutex and announces each change after releasing it, so that
 * reading the clock in response cannot deadlock.
 */
#include "platform/foundation/TestClock.h"

TestClock::TestClock()
    : TestClock(Clock().wallTime(), Clock().monotonicTime())
{
}

TestClock::TestClock(double wallTime, double monotonicTime)
    : m_wallTime(wallTime)
    , m_monotonicTime(monotonicTime)
{
}

double TestClock::wallTime() const
{
    std::lock_guard lock(m_mutex);
    return m_wallTime;
}

double TestClock::monotonicTime() const
{
    std::lock_guard lock(m_mutex);
    return m_monotonicTime;
}

void TestClock::advance(double seconds)
{
    // The negated test also turns away NaN; such steps return without a notification.
    if (!(seconds > 0))
        return;
    {
        std::lock_guard lock(m_mutex);
        m_wallTime += seconds;
        m_monotonicTime += seconds;
    }
    notifyTimeChanged();
}

void TestClock::setWallTime(double wallTime)
{
    {
        std::lock_guard lock(m_mutex);
        m_wallTime = wallTime;
    }
    notifyTimeChanged();
}
