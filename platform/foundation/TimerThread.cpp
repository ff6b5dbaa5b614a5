#include "platform/foundation/TimerThread.h"

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <chrono>

TimerThread& TimerThread::shared()
{
    // Never destroyed: its thread runs until the process ends.
    static auto* instance = new TimerThread;
    return *instance;
}

TimerThread::TimerThread()
{
    Clock::addTimeChangeObserver([this] {
        // Taking the lock orders the notice after a wait that began before
        // the clock moved, so it cannot be lost.
        std::lock_guard lock(m_mutex);
        m_changed.notify_all();
    });
    m_thread = std::thread([this] { run(); });
}

void TimerThread::schedule(double deadline, std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_deadlines.emplace(deadline, std::move(work));
    m_changed.notify_all();
}

void TimerThread::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_deadlines.empty()) {
            m_changed.wait(lock);
            continue;
        }
        auto wait = Clock::current()->secondsUntil(m_deadlines.begin()->first);
        if (!wait) {
            m_changed.wait(lock);
            continue;
        }
        if (*wait > 0) {
            // Capped so a far deadline cannot overflow the wait's time point.
            constexpr double longestWait = 3600;
            m_changed.wait_for(lock, std::chrono::duration<double>(std::min(*wait, longestWait)));
            continue;
        }
        auto work = std::move(m_deadlines.begin()->second);
        m_deadlines.erase(m_deadlines.begin());
        lock.unlock();
        work();
        work = nullptr;
        lock.lock();
    }
}
