#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

// One thread that waits for deadlines on the monotonic time line of
// Clock::current() and then runs a short piece of work, for delays that
// must not depend on the main run loop (DispatchQueue::after on background
// queues). With a TestClock it wakes whenever the clock moves. The work runs
// on this thread, so it only hands the real work to a queue.
class TimerThread {
public:
    static TimerThread& shared();

    void schedule(double deadline, std::function<void()> work);

private:
    TimerThread();
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::multimap<double, std::function<void()>> m_deadlines;
    std::thread m_thread;
};
