/*
 * Checks that timers and delayed calls fire from the same main loop as GTK's own sources, first in
 * real time and then under a clock that the test moves by hand. The current clock is shared static
 * state, so the fixture clears it after each test.
 */
#include "WindowTestCase.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Timer.h"

#include <chrono>
#include <map>
#include <string>

// The main run loop with GTK on the same GLib context, a window open.
class MainLoopTest : public WindowTestCase {
protected:
    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        WindowTestCase::TearDown();
    }
};

TEST_F(MainLoopTest, GtkSourcesAndOurTimersRunInOneLoopAndFireOnTime)
{
    using Steady = std::chrono::steady_clock;
    auto start = Steady::now();
    // What fired, at how many seconds after the start.
    std::map<std::string, double> fired;
    auto note = [&](const char* what) { fired[what] = std::chrono::duration<double>(Steady::now() - start).count(); };

    auto timer = Timer::scheduledTimer(0.05, false, [&](Timer&) { note("timer"); });
    RunLoop::main().performAfterDelay(nullptr, 0.1, [&] { note("delayed call"); });
    g_timeout_add(75, [](gpointer data) -> gboolean {
        (*static_cast<decltype(note)*>(data))("gtk timeout");
        return G_SOURCE_REMOVE;
    }, &note);
    // Stops at 0.15 s, after the latest of the three at 0.1 s; run() blocks until then.
    RunLoop::main().performAfterDelay(nullptr, 0.15, [] { RunLoop::main().stop(); });
    RunLoop::main().run();

    ASSERT_EQ(fired.size(), 3u);
    // Only lower bounds are checked: a busy machine may fire late, but never early.
    EXPECT_GE(fired["timer"], 0.05);
    EXPECT_GE(fired["gtk timeout"], 0.075);
    EXPECT_GE(fired["delayed call"], 0.1);
    EXPECT_TRUE(host->isShown());
}

TEST_F(MainLoopTest, WithATestClockTimersAndDelayedCallsFireWhenTheClockMovesNotBefore)
{
    auto clock = std::make_shared<TestClock>();
    Clock::setCurrent(clock);
    int ticks = 0;
    bool called = false;
    auto timer = Timer::scheduledTimer(60, true, [&](Timer&) { ++ticks; });
    RunLoop::main().performAfterDelay(nullptr, 30, [&] { called = true; });

    idle(0.1);
    EXPECT_FALSE(called);
    // Half of the timer's 60 s: the delayed call is due, the timer is not. The next 30 s bring the
    // first tick, 60 more the second.
    clock->advance(30);
    EXPECT_TRUE(waitUntil([&] { return called; }));
    EXPECT_EQ(ticks, 0);
    clock->advance(30);
    EXPECT_TRUE(waitUntil([&] { return ticks == 1; }));
    clock->advance(60);
    EXPECT_TRUE(waitUntil([&] { return ticks == 2; }));
    timer->invalidate();
}
