/*
 * Stores posted events in order under one mutex and wakes waiting tests as each arrives. Readers
 * either take a copy or count under the lock, while waitFor tests its condition on the stored list
 * itself. For state that no event announces, pollUntil asks again at short intervals without
 * touching the recorder.
 */
#include "tests/player/EventRecorder.h"

#include "player/PlayerEvents.h"

#include <algorithm>
#include <thread>

void EventRecorder::postEvent_arg1_arg2(int event, int arg1, int arg2)
{
    std::lock_guard lock(m_mutex);
    m_events.push_back({ event, arg1, arg2 });
    m_changed.notify_all();
}

std::vector<EventRecorder::Event> EventRecorder::events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

bool EventRecorder::has(int code) const
{
    // Takes no lock of its own: count locks the mutex, which cannot be locked twice by one thread.
    return count(code) > 0;
}

int EventRecorder::count(int code) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_events.begin(), m_events.end(), [code](const Event& event) { return event.code == code; }));
}

std::vector<EventRecorder::Event> EventRecorder::milestones() const
{
    std::vector<Event> kept;
    // Works on a copy, so posting is not held up by the filtering.
    for (const Event& event : events()) {
        bool progress = event.code == MEDIA_BUFFERING && event.arg1 != BUFFERING_START && event.arg1 != BUFFERING_END;
        if (event.code != MEDIA_METADATA_CHANGED && !progress)
            kept.push_back(event);
    }
    return kept;
}

bool EventRecorder::waitFor(const std::function<bool(const std::vector<Event>&)>& condition, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // The condition runs with the mutex held, so it must use the list it is given: calling has,
    // count or events from it would deadlock. On a timeout the result is that of a last check.
    return m_changed.wait_for(lock, timeout, [&] { return condition(m_events); });
}

bool EventRecorder::waitForCode(int code, std::chrono::milliseconds timeout) const
{
    return waitFor([code](const std::vector<Event>& events) {
        return std::any_of(events.begin(), events.end(), [code](const Event& event) { return event.code == code; });
    }, timeout);
}

bool EventRecorder::pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Checked before the deadline, so a condition that already holds succeeds even with a timeout
    // of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
