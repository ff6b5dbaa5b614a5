#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/OneShotEvent.h"
#include "platform/foundation/Timer.h"

#include <glib.h>

#include <cassert>
#include <chrono>
#include <climits>
#include <cmath>

// The loop's one GSource: it reports posted tasks and due timers to GLib
// and computes the poll timeout from the active clock.
struct RunLoopSource {
    GSource base;
    RunLoop* runLoop;

    static gboolean prepare(GSource* source, gint* timeout)
    {
        return from(source).prepare(timeout);
    }

    static gboolean check(GSource* source)
    {
        return from(source).hasDueWork();
    }

    static gboolean dispatch(GSource* source, GSourceFunc, gpointer)
    {
        from(source).dispatch();
        return G_SOURCE_CONTINUE;
    }

    static RunLoop& from(GSource* source)
    {
        return *reinterpret_cast<RunLoopSource*>(source)->runLoop;
    }
};

namespace {

GSourceFuncs runLoopSourceFuncs = {
    RunLoopSource::prepare, RunLoopSource::check, RunLoopSource::dispatch, nullptr, nullptr, nullptr
};

// Claims the program's initial thread as the main thread while it loads,
// before any other thread can ask for the main run loop first.
[[maybe_unused]] RunLoop& mainRunLoopAtLoad = RunLoop::main();

constexpr guint runUntilPollMilliseconds = 10;

// Milliseconds to hand to poll(): rounded up, so the loop never wakes just
// before a deadline and spins.
int pollTimeout(double seconds)
{
    return static_cast<int>(std::min(std::ceil(seconds * 1000.0), static_cast<double>(INT_MAX)));
}

// The first fire date after `now` on the grid of a repeating timer that
// started at `fireDate`: late fires are coalesced, not replayed.
double nextFireDate(double fireDate, double interval, double now)
{
    double next = fireDate + interval;
    if (next > now)
        return next;
    next = fireDate + (std::floor((now - fireDate) / interval) + 1.0) * interval;
    while (next <= now)
        next += interval;
    return next;
}

}

RunLoop& RunLoop::main()
{
    // Never destroyed: other threads may post while static objects go away.
    static auto* loop = new RunLoop;
    return *loop;
}

bool RunLoop::isMainThread()
{
    return main().m_mainThread == std::this_thread::get_id();
}

RunLoop::RunLoop()
    : m_mainThread(std::this_thread::get_id())
{
    GSource* source = g_source_new(&runLoopSourceFuncs, sizeof(RunLoopSource));
    reinterpret_cast<RunLoopSource*>(source)->runLoop = this;
    g_source_set_name(source, "orvik RunLoop");
    // Nested loops (runUntil from a task, modal dialogs) must keep running
    // tasks and timers.
    g_source_set_can_recurse(source, TRUE);
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);

    Clock::addTimeChangeObserver([this] { wakeUp(); });
}

void RunLoop::wakeUp()
{
    g_main_context_wakeup(g_main_context_default());
}

void RunLoop::post(std::function<void()> task)
{
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    wakeUp();
}

void RunLoop::runOnMainAndWait(const std::function<void()>& task)
{
    if (isMainThread()) {
        task();
        return;
    }
    OneShotEvent done;
    post([&] {
        task();
        done.signal();
    });
    done.wait();
}

void RunLoop::performAfterDelay(const void* target, double delay, std::function<void()> call)
{
    auto timer = std::shared_ptr<Timer>(new Timer(delay, false, [call = std::move(call)](Timer&) { call(); }, target));
    scheduleTimer(timer);
}

void RunLoop::performAfterDelay(std::weak_ptr<void> owner, double delay, std::function<void()> call)
{
    auto target = owner.lock();
    if (!target)
        return;
    performAfterDelay(target.get(), delay, [owner = std::move(owner), call = std::move(call)] {
        if (auto alive = owner.lock())
            call();
    });
}

void RunLoop::cancelPreviousPerformRequests(const void* target)
{
    if (!target)
        return;
    Released released;
    std::vector<std::shared_ptr<Timer>> cancelled;
    std::lock_guard lock(m_mutex);
    for (auto& [key, timer] : m_timers) {
        if (timer->target() == target)
            cancelled.push_back(timer);
    }
    for (auto& timer : cancelled)
        invalidateLocked(*timer, released);
}

void RunLoop::run()
{
    assert(isMainThread());
    while (!m_stopRequested.load())
        g_main_context_iteration(g_main_context_default(), TRUE);
    m_stopRequested = false;
}

void RunLoop::stop()
{
    m_stopRequested = true;
    wakeUp();
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double timeoutSeconds)
{
    assert(isMainThread());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // A real-time tick, so the condition and the time-out are looked at even
    // when nothing else wakes the loop (or a test clock stands still). It has
    // the lowest priority: GLib dispatches only the most urgent ready sources
    // in an iteration, and a condition slower than the tick (a full render
    // in a sanitizer build) would otherwise keep it always ready and starve
    // the idle-priority sources, among them the web engine's replies.
    GSource* tick = g_timeout_source_new(runUntilPollMilliseconds);
    g_source_set_callback(tick, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_set_priority(tick, G_PRIORITY_LOW);
    g_source_attach(tick, g_main_context_default());

    bool held = condition();
    while (!held && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(g_main_context_default(), TRUE);
        held = condition();
    }

    g_source_destroy(tick);
    g_source_unref(tick);
    return held;
}

void RunLoop::runUntilIdle()
{
    assert(isMainThread());
    while (hasDueWork())
        g_main_context_iteration(g_main_context_default(), FALSE);
}

bool RunLoop::hasDueWork()
{
    auto clock = Clock::current();
    std::lock_guard lock(m_mutex);
    if (!m_tasks.empty())
        return true;
    return !m_timers.empty() && m_timers.begin()->first.first <= clock->monotonicTime();
}

bool RunLoop::prepare(int* timeoutMilliseconds)
{
    *timeoutMilliseconds = -1;
    std::optional<double> firstFireDate;
    {
        std::lock_guard lock(m_mutex);
        if (!m_tasks.empty()) {
            *timeoutMilliseconds = 0;
            return true;
        }
        if (!m_timers.empty())
            firstFireDate = m_timers.begin()->first.first;
    }
    if (!firstFireDate)
        return false;
    auto wait = Clock::current()->secondsUntil(*firstFireDate);
    if (!wait)
        return false;
    *timeoutMilliseconds = pollTimeout(*wait);
    return *wait <= 0;
}

void RunLoop::dispatch()
{
    runPostedTasks();
    fireDueTimers();
}

void RunLoop::runPostedTasks()
{
    // Only the tasks already waiting: tasks they post run on the next turn,
    // so a task that reposts itself cannot starve the rest of the loop. One
    // at a time from the shared queue keeps the order if a task runs a
    // nested loop.
    size_t count;
    {
        std::lock_guard lock(m_mutex);
        count = m_tasks.size();
    }
    for (; count > 0; --count) {
        std::function<void()> task;
        {
            std::lock_guard lock(m_mutex);
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

void RunLoop::fireDueTimers()
{
    // Timers scheduled by these callbacks wait for a later turn, even when
    // they are due at once.
    double now = Clock::current()->monotonicTime();
    std::vector<std::shared_ptr<Timer>> due;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [key, timer] : m_timers) {
            if (key.first > now)
                break;
            due.push_back(timer);
        }
    }
    for (auto& timer : due)
        fireTimer(timer, true, now);
}

void RunLoop::fireTimer(const std::shared_ptr<Timer>& timer, bool scheduled, double now)
{
    Released released;
    std::shared_ptr<const Timer::Callback> callback;
    {
        std::lock_guard lock(m_mutex);
        if (!timer->m_valid)
            return;
        if (scheduled && timer->m_fireDate > now)
            return;
        callback = timer->m_callback;
        if (!timer->m_repeats)
            invalidateLocked(*timer, released);
        else if (scheduled)
            scheduleLocked(timer, nextFireDate(timer->m_fireDate, timer->m_interval, now));
    }
    if (*callback)
        (*callback)(*timer);
}

void RunLoop::scheduleTimer(const std::shared_ptr<Timer>& timer)
{
    double fireDate = Clock::current()->monotonicTime() + timer->m_interval;
    {
        std::lock_guard lock(m_mutex);
        scheduleLocked(timer, fireDate);
    }
    wakeUp();
}

void RunLoop::invalidateTimer(Timer& timer)
{
    Released released;
    std::lock_guard lock(m_mutex);
    invalidateLocked(timer, released);
}

void RunLoop::setTimerFireDate(Timer& timer, double date)
{
    {
        std::lock_guard lock(m_mutex);
        if (!timer.m_valid)
            return;
        scheduleLocked(timer.shared_from_this(), date);
    }
    wakeUp();
}

void RunLoop::scheduleLocked(const std::shared_ptr<Timer>& timer, double fireDate)
{
    // The schedule's own reference can go under the lock: `timer` holds one.
    Released previous;
    unscheduleLocked(*timer, previous);
    timer->m_fireDate = fireDate;
    timer->m_sequence = m_nextSequence++;
    m_timers.emplace(TimerKey { fireDate, timer->m_sequence }, timer);
}

void RunLoop::unscheduleLocked(Timer& timer, Released& released)
{
    auto entry = m_timers.find(TimerKey { timer.m_fireDate, timer.m_sequence });
    if (entry == m_timers.end() || entry->second.get() != &timer)
        return;
    released.push_back(std::move(entry->second));
    m_timers.erase(entry);
}

void RunLoop::invalidateLocked(Timer& timer, Released& released)
{
    if (!timer.m_valid)
        return;
    unscheduleLocked(timer, released);
    timer.m_valid = false;
    released.push_back(std::move(timer.m_callback));
}
