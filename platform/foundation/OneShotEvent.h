#pragma once

#include <condition_variable>
#include <mutex>

// A flag that is set once and waited for by any number of threads. The
// setter notifies while holding the lock, so a waiter may destroy the event
// as soon as wait() returns (the event can live on the waiter's stack).
class OneShotEvent {
public:
    void signal();
    void wait();
    bool isSignaled() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_signaled;
    bool m_isSignaled = false;
};
