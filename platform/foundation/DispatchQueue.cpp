/*
 * Runs tasks on the main run loop, on a shared thread pool, or one at a time in order. Each path
 * leads to the loop or the pool; the exception is sync(), which runs inline where waiting would be
 * pointless or would block on itself. A serial queue keeps its backlog in m_pending and has at
 * most one pool job outstanding, marked by m_isDraining, both guarded by m_mutex.
 * runNextSerialTask() takes one task per job and submits a new job while work remains.
 */
#include "platform/foundation/DispatchQueue.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/OneShotEvent.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimerThread.h"

#include <array>

namespace {

// The queue whose task this thread runs, so sync() on a serial queue from
// one of its own tasks can run inline.
thread_local const DispatchQueue* currentQueue = nullptr;

}

DispatchQueue::DispatchQueue(Kind kind, std::string name, Priority priority)
    : m_kind(kind)
    , m_name(std::move(name))
    , m_priority(priority)
{
}

std::shared_ptr<DispatchQueue> DispatchQueue::create(Kind kind, std::string name, Priority priority)
{
    // The constructor is private, so std::make_shared could not call it. Shared ownership from the
    // start is what lets shared_from_this() work later.
    return std::shared_ptr<DispatchQueue>(new DispatchQueue(kind, std::move(name), priority));
}

std::shared_ptr<DispatchQueue> DispatchQueue::main()
{
    // Shared queues are never destroyed: work may be added to them from any
    // thread until the process ends.
    static auto* queue = new std::shared_ptr<DispatchQueue>(create(Kind::Main, "main", Priority::High));
    return *queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::global(Priority priority)
{
    static auto* queues = new std::array<std::shared_ptr<DispatchQueue>, 4> {
        create(Kind::Concurrent, "global.high", Priority::High),
        create(Kind::Concurrent, "global.default", Priority::Default),
        create(Kind::Concurrent, "global.low", Priority::Low),
        create(Kind::Concurrent, "global.background", Priority::Background),
    };
    // The priority's numeric value is the index, so the entries above must stay in the order of
    // the enum.
    return (*queues)[static_cast<size_t>(priority)];
}

std::shared_ptr<DispatchQueue> DispatchQueue::serial(std::string name, Priority priority)
{
    return create(Kind::Serial, std::move(name), priority);
}

std::shared_ptr<DispatchQueue> DispatchQueue::concurrent(std::string name, Priority priority)
{
    return create(Kind::Concurrent, std::move(name), priority);
}

void DispatchQueue::async(std::function<void()> task)
{
    switch (m_kind) {
    case Kind::Main:
        RunLoop::main().post(std::move(task));
        return;
    case Kind::Concurrent:
        ThreadPool::shared().submit(m_priority, [self = shared_from_this(), task = std::move(task)] { self->runTask(task); });
        return;
    case Kind::Serial: {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(task));
        if (m_isDraining)
            return;
        // Set under the same lock as the push, so two callers cannot both submit a job and let two
        // tasks of this queue overlap.
        m_isDraining = true;
        ThreadPool::shared().submit(m_priority, [self = shared_from_this()] { self->runNextSerialTask(); });
        return;
    }
    }
}

void DispatchQueue::sync(const std::function<void()>& task)
{
    if (m_kind == Kind::Main) {
        RunLoop::main().runOnMainAndWait(task);
        return;
    }
    if (m_kind == Kind::Concurrent || currentQueue == this) {
        runTask(task);
        return;
    }
    OneShotEvent done;
    // Capturing locals by reference holds because this frame stays until the task has signalled.
    async([&] {
        task();
        done.signal();
    });
    done.wait();
}

void DispatchQueue::after(double seconds, std::function<void()> task)
{
    if (m_kind == Kind::Main) {
        RunLoop::main().performAfterDelay(nullptr, seconds, std::move(task));
        return;
    }
    // Negative and NaN delays both fail the comparison and count as 0.
    double deadline = Clock::current()->monotonicTime() + (seconds > 0 ? seconds : 0);
    TimerThread::shared().schedule(deadline, [self = shared_from_this(), task = std::move(task)]() mutable {
        // The timer callback only enqueues; the task then takes its turn behind work already
        // waiting.
        self->async(std::move(task));
    });
}

void DispatchQueue::runTask(const std::function<void()>& task)
{
    // Tasks can nest: a task of queue A that calls sync() on concurrent queue B sets B here, then
    // gets A back.
    const DispatchQueue* outer = currentQueue;
    currentQueue = this;
    task();
    currentQueue = outer;
}

void DispatchQueue::runNextSerialTask()
{
    std::function<void()> task;
    {
        std::lock_guard lock(m_mutex);
        // Never empty here: a job is submitted only while a task waits, and nothing else pops.
        task = std::move(m_pending.front());
        m_pending.pop_front();
    }
    runTask(task);
    // Destroys what the task captured before the next one can start, and outside the lock.
    task = nullptr;

    std::lock_guard lock(m_mutex);
    if (m_pending.empty()) {
        m_isDraining = false;
        return;
    }
    ThreadPool::shared().submit(m_priority, [self = shared_from_this()] { self->runNextSerialTask(); });
}
