/*
 * Keeps a playing time as a base plus the stretch run since the last start or resume. A mutex
 * guards each call, so several threads may share one clock.
 */
#include "player/engine/Clock.h"

#include <chrono>

namespace tavo {

double Clock::now()
{
    // Monotonic, so that a change of the wall clock never moves a playing video.
    auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count()) / 1'000'000.0;
}

void Clock::reset()
{
    std::lock_guard lock(m_mutex);
    m_baseTime = 0;
    m_startTime = 0;
    m_started = false;
    m_paused = false;
}

void Clock::setBase(double seconds)
{
    std::lock_guard lock(m_mutex);
    // After the first start the base can be set again only once reset() has run.
    if (!m_started)
        m_baseTime = seconds;
}

void Clock::start()
{
    std::lock_guard lock(m_mutex);
    if (!m_started) {
        m_startTime = now();
        m_started = true;
    }
    if (m_paused) {
        m_paused = false;
        m_startTime = now();
    }
}

void Clock::pause()
{
    std::lock_guard lock(m_mutex);
    if (!m_started || m_paused)
        return;
    // Folds the finished stretch into the base: base 10 and 3 seconds of running give 13, where
    // start() goes on.
    m_baseTime += now() - m_startTime;
    m_paused = true;
}

double Clock::read() const
{
    std::lock_guard lock(m_mutex);
    // Before the first start this is 0, even if a base is set.
    if (!m_started)
        return 0;
    if (m_paused)
        return m_baseTime;
    return m_baseTime + (now() - m_startTime);
}

}
