#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The process's one pool of worker threads, under every background
// DispatchQueue. Its size is fixed (the machine's cores, at least 4), so work
// that blocks for long (network I/O, waiting for another task) belongs on an
// OperationQueue, which brings threads of its own, not here.
//
// Higher priorities are served first; within one priority, first in, first
// out. The pool lives as long as the process.
class ThreadPool {
public:
    enum class Priority { High, Default, Low, Background };

    static ThreadPool& shared();
    static unsigned defaultThreadCount();

    void submit(Priority priority, std::function<void()> work);
    unsigned threadCount() const { return static_cast<unsigned>(m_threads.size()); }

private:
    explicit ThreadPool(unsigned threadCount);
    void work();
    std::function<void()> takeLocked();

    std::mutex m_mutex;
    std::condition_variable m_available;
    std::array<std::deque<std::function<void()>>, 4> m_queues;
    std::vector<std::thread> m_threads;
};
