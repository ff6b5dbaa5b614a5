#pragma once

#include "platform/foundation/ThreadPool.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Queues of work in the manner of the platform's dispatch queues:
// - main(): tasks run on the main run loop (RunLoop::main().post);
// - serial(name): one task at a time, in the order they were added;
// - concurrent(name) and global(priority): tasks start in order and run side
//   by side.
// Background queues run on the shared ThreadPool; a serial queue takes one
// pool thread at a time and gives it back after each task, so queues share
// the pool fairly. Tasks must not block for long (see ThreadPool).
//
// A queue stays alive while it has work, even when the caller drops it. All
// methods are thread-safe.
class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
public:
    using Priority = ThreadPool::Priority;

    static std::shared_ptr<DispatchQueue> main();
    static std::shared_ptr<DispatchQueue> global(Priority priority = Priority::Default);
    static std::shared_ptr<DispatchQueue> serial(std::string name, Priority priority = Priority::Default);
    static std::shared_ptr<DispatchQueue> concurrent(std::string name, Priority priority = Priority::Default);

    void async(std::function<void()> task);

    // Runs `task` and returns when it is done. On the main queue from the
    // main thread, and on a serial queue from one of its own tasks, it runs
    // inline instead of waiting for itself. On a concurrent queue it runs on
    // the calling thread, as nothing orders it against the queue's other
    // tasks. Waiting for a serial queue that waits for the caller still
    // deadlocks.
    void sync(const std::function<void()>& task);

    // Adds `task` to the queue `seconds` from now on Clock::current(): a
    // RunLoop delayed call for the main queue, the shared TimerThread for
    // the others (so they do not depend on the main loop).
    void after(double seconds, std::function<void()> task);

    const std::string& name() const { return m_name; }

private:
    enum class Kind { Main, Serial, Concurrent };

    DispatchQueue(Kind kind, std::string name, Priority priority);
    static std::shared_ptr<DispatchQueue> create(Kind kind, std::string name, Priority priority);

    void runTask(const std::function<void()>& task);
    void runNextSerialTask();

    const Kind m_kind;
    const std::string m_name;
    const Priority m_priority;

    // Serial queues: the tasks waiting, and whether one is on the pool.
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_pending;
    bool m_isDraining = false;
};
