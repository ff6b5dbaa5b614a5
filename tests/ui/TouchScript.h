#pragma once

#include "platform/render/UITestDriver.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

#include <memory>

// Fingers on one window: taps, drags and time from the test driver, plus
// what lists need beyond it: a finger pressed and moved without lifting,
// and a drag that stops before it lifts. Every touch goes through
// UIWindow::sendTouch, as from the window host.
class TouchScript {
public:
    explicit TouchScript(std::shared_ptr<UIWindow> window)
        : m_window(std::move(window))
    {
    }

    UITestDriver& driver() { return m_driver; }

    void down(CGPoint point, long finger = kFinger) { m_window->sendTouch(UITouchPhase::Began, finger, point); }
    void move(CGPoint point, long finger = kFinger) { m_window->sendTouch(UITouchPhase::Moved, finger, point); }
    void up(CGPoint point, long finger = kFinger)
    {
        m_window->sendTouch(UITouchPhase::Ended, finger, point);
        m_driver.runUntilIdle();
    }
    void wait(double seconds) { m_driver.advance(seconds); }
    void tap(CGPoint point) { m_driver.tapAt(point, m_window.get()); }

    // Down at `from`, then `steps` even moves to `to` over `duration`
    // seconds; the finger stays down.
    void press(CGPoint from, CGPoint to, int steps = 10, double duration = 0.2)
    {
        down(from);
        for (int step = 1; step <= steps; ++step) {
            wait(duration / steps);
            double fraction = static_cast<double>(step) / steps;
            move({ from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction });
        }
    }

    // A drag that lifts while still moving (a flick when it is fast).
    void drag(CGPoint from, CGPoint to, int steps = 10, double duration = 0.2) { m_driver.drag(from, to, steps, duration, m_window.get()); }

    // A drag that stops and holds before lifting: no velocity is left.
    void dragAndHold(CGPoint from, CGPoint to, int steps = 10, double duration = 0.2)
    {
        press(from, to, steps, duration);
        wait(0.2);
        up(to);
    }

private:
    // Far from the driver's own touch numbers.
    static constexpr long kFinger = 1000;

    std::shared_ptr<UIWindow> m_window;
    UITestDriver m_driver;
};
