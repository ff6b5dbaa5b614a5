/*
 * Runs submitted work on a fixed set of threads. submit() queues a task by priority and wakes one
 * worker; workers take tasks under m_mutex but run them after releasing it, so tasks can submit
 * more work.
 */
#include "platform/foundation/ThreadPool.h"

#include <algorithm>

ThreadPool& ThreadPool::shared()
{
    // Never destroyed: its threads run until the process ends.
    static auto* pool = new ThreadPool(defaultThreadCount());
    return *pool;
}

unsigned ThreadPool::defaultThreadCount()
{
    // hardware_concurrency() may answer 0 when the count is unknown.
    return std::max(4u, std::thread::hardware_concurrency());
}

ThreadPool::ThreadPool(unsigned threadCount)
{
    for (unsigned i = 0; i < threadCount; ++i)
        m_threads.emplace_back([this] { work(); });
}

void ThreadPool::submit(Priority priority, std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        // The enumerator is the queue's index, so the order of Priority is the serving order, and
        // m_queues needs one entry for each enumerator.
        m_queues[static_cast<size_t>(priority)].push_back(std::move(work));
    }
    m_available.notify_one();
}

void ThreadPool::work()
{
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock lock(m_mutex);
            m_available.wait(lock, [this] {
                return std::any_of(m_queues.begin(), m_queues.end(), [](auto& queue) { return !queue.empty(); });
            });
            next = takeLocked();
        }
        next();
    }
}

std::function<void()> ThreadPool::takeLocked()
{
    for (auto& queue : m_queues) {
        if (queue.empty())
            continue;
        auto next = std::move(queue.front());
        queue.pop_front();
        return next;
    }
    return {};
}
