#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

#include <memory>

// Fingers on a window, as the window host sends them: every touch goes
// through UIWindow::sendTouch (hit testing, recognizers, views), and time
// moves on the test's clock between moves.
class TouchScript {
public:
    TouchScript(std::shared_ptr<UIWindow> window, std::shared_ptr<TestClock> clock)
        : m_window(std::move(window))
        , m_clock(std::move(clock))
    {
    }

    void down(CGPoint point, long finger = 1) { m_window->sendTouch(UITouchPhase::Began, finger, point); }
    void move(CGPoint point, long finger = 1) { m_window->sendTouch(UITouchPhase::Moved, finger, point); }
    void up(CGPoint point, long finger = 1)
    {
        m_window->sendTouch(UITouchPhase::Ended, finger, point);
        RunLoop::main().runUntilIdle();
    }

    void wait(double seconds)
    {
        m_clock->advance(seconds);
        RunLoop::main().runUntilIdle();
    }

    // Down at `from`, `steps` even moves to `to` over `duration` seconds;
    // the finger stays down.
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
    void drag(CGPoint from, CGPoint to, int steps = 10, double duration = 0.2)
    {
        press(from, to, steps, duration);
        up(to);
    }

    // A drag that stops and holds before lifting: no velocity is left.
    void dragAndHold(CGPoint from, CGPoint to, int steps = 10, double duration = 0.2)
    {
        press(from, to, steps, duration);
        wait(0.2);
        up(to);
    }

    void tap(CGPoint point)
    {
        down(point);
        wait(0.05);
        up(point);
    }

private:
    std::shared_ptr<UIWindow> m_window;
    std::shared_ptr<TestClock> m_clock;
};
