#pragma once

#include <functional>
#include <memory>

class Timer;
class UIView;

// A repeating run-loop timer that calls back a view while the view lives,
// for views that animate by themselves (spinners, frame animations). The
// view must be owned by a shared pointer when the ticker starts; start()
// answers false otherwise, and the view tries again later (when it draws).
class ViewTicker {
public:
    ViewTicker() = default;
    ~ViewTicker();
    ViewTicker(const ViewTicker&) = delete;
    ViewTicker& operator=(const ViewTicker&) = delete;

    // Restarts the timer unless it already runs at this interval.
    bool start(UIView& view, double interval, std::function<void(UIView&)> tick);
    void stop();
    bool isRunning() const;

private:
    std::shared_ptr<Timer> m_timer;
    double m_interval { 0 };
};
