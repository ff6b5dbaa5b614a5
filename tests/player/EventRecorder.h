#pragma once

#include "player/NotifyDelegate.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

// Keeps the events an engine or back end posts, from any thread, and lets a
// test wait until they satisfy a condition.
class EventRecorder : public NotifyDelegate {
public:
    struct Event {
        int code;
        int arg1;
        int arg2;
        bool operator==(const Event&) const = default;
    };

    void postEvent_arg1_arg2(int event, int arg1, int arg2) override;

    std::vector<Event> events() const;
    bool has(int code) const;
    int count(int code) const;
    // Events other than metadata and buffering progress, in order.
    std::vector<Event> milestones() const;
    bool waitFor(const std::function<bool(const std::vector<Event>&)>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    bool waitForCode(int code, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    // Polls a condition that no event announces (a position, a counter).
    static bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Event> m_events;
};
