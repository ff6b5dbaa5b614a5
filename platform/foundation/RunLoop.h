#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class Timer;

// The main run loop. It lives on GLib's default main context, so GTK, the
// web engine and everything else that attaches sources to that context run
// in the same loop: posted tasks, timers, delayed calls, input and drawing.
//
// The main thread is the thread that first asks for RunLoop::main(). The
// platform asks for it while the program loads, so it is the program's
// initial thread (main() of the program or of a test).
//
// post(), runOnMainAndWait(), performAfterDelay() and
// cancelPreviousPerformRequests() may be called from any thread; work always
// runs on the main thread. run(), runUntil() and runUntilIdle() are for the
// main thread only. Tasks and timer callbacks may post, schedule, cancel or
// invalidate anything, including themselves, and may run a nested loop.
//
// Deadlines come from Clock::current(): with the system clock the loop
// sleeps until the next one; with a TestClock it fires what is due whenever
// the test advances the clock.
class RunLoop {
public:
    static RunLoop& main();
    static bool isMainThread();

    // Runs `task` on the main thread on a later turn of the loop, never
    // inline. Tasks run in the order they were posted.
    void post(std::function<void()> task);

    // Runs `task` on the main thread and returns when it is done: inline
    // when called on the main thread, otherwise posted while the caller
    // blocks (so the main thread must be running the loop, and must not be
    // waiting for the caller).
    void runOnMainAndWait(const std::function<void()>& task);

    // Calls `call` on the main thread `delay` seconds from now (a delay of 0
    // or less still waits for a later turn of the loop). `target` only tags
    // the call for cancelPreviousPerformRequests() and may be null; an
    // object that schedules calls capturing itself must cancel them in its
    // destructor (run on the main thread, where the calls run), or use the
    // weak_ptr form.
    void performAfterDelay(const void* target, double delay, std::function<void()> call);
    // The same call, tagged with the owner's pointer, that simply does not
    // run when the owner is gone by then; the owner is kept alive while the
    // call runs. Nothing is scheduled when the owner is already gone.
    void performAfterDelay(std::weak_ptr<void> owner, double delay, std::function<void()> call);
    // Cancels every delayed call tagged with `target` that has not started.
    void cancelPreviousPerformRequests(const void* target);

    // Runs the loop until stop() is called. stop() may be called from any
    // thread; it ends the innermost run(), or the next one if none runs.
    void run();
    void stop();

    // Runs the loop until `condition` holds, checking it after every
    // iteration and at least every 10 ms; gives up after `timeoutSeconds` of
    // real time, whatever clock is installed. Answers whether it held.
    bool runUntil(const std::function<bool()>& condition, double timeoutSeconds);

    // Runs the loop until no posted task and no due timer is left (with the
    // system clock, a repeating timer of a tiny interval keeps it busy).
    void runUntilIdle();

private:
    friend class Timer;
    friend struct RunLoopSource;

    // A timer's place in the schedule: fire date, then scheduling order.
    using TimerKey = std::pair<double, uint64_t>;
    // Things released under the lock and destroyed after it, since
    // destroying a callback may run code that calls back into the loop.
    using Released = std::vector<std::shared_ptr<const void>>;

    RunLoop();

    void wakeUp();
    bool hasDueWork();
    // GSource hooks; answer whether work is ready.
    bool prepare(int* timeoutMilliseconds);
    void dispatch();
    void runPostedTasks();
    void fireDueTimers();

    void scheduleTimer(const std::shared_ptr<Timer>& timer);
    void invalidateTimer(Timer& timer);
    void setTimerFireDate(Timer& timer, double date);
    // `scheduled` fires only while still due at `now` and advances a
    // repeating timer's schedule; a manual fire leaves the schedule alone.
    void fireTimer(const std::shared_ptr<Timer>& timer, bool scheduled, double now);
    void scheduleLocked(const std::shared_ptr<Timer>& timer, double fireDate);
    void unscheduleLocked(Timer& timer, Released& released);
    void invalidateLocked(Timer& timer, Released& released);

    const std::thread::id m_mainThread;
    std::atomic<bool> m_stopRequested { false };

    // Guards the task queue, the schedule and every timer's schedule fields.
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;
    std::map<TimerKey, std::shared_ptr<Timer>> m_timers;
    uint64_t m_nextSequence = 0;
};
