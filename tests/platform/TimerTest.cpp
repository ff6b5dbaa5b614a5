#include "WithTestClock.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

using TimerTest = WithTestClock;

void advanceTimersAndRun(TestClock& clock, double seconds)
{
    clock.advance(seconds);
    RunLoop::main().runUntilIdle();
}

}

TEST_F(TimerTest, OneShotFiresOnceAtItsFireDate)
{
    int fired = 0;
    auto timer = Timer::scheduledTimer(1.0, false, [&](Timer&) { ++fired; });
    EXPECT_EQ(timer->fireDate(), startTime + 1.0);

    advanceTimersAndRun(*clock, 0.75);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer->isValid());

    advanceTimersAndRun(*clock, 0.25);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());

    advanceTimersAndRun(*clock, 10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, RepeatingTimerKeepsItsScheduleAndCoalescesMissedFires)
{
    std::vector<double> fireTimes;
    auto timer = Timer::scheduledTimer(1.0, true, [&](Timer&) {
        fireTimes.push_back(clock->monotonicTime());
        // A slow callback must not push the next fire back.
        clock->advance(0.125);
    });

    advanceTimersAndRun(*clock, 1.0);
    EXPECT_EQ(fireTimes, (std::vector<double> { startTime + 1 }));
    EXPECT_EQ(timer->fireDate(), startTime + 2);

    advanceTimersAndRun(*clock, 0.875);
    EXPECT_EQ(fireTimes.size(), 2u);
    EXPECT_EQ(timer->fireDate(), startTime + 3);

    // Three and a half intervals pass at once: one fire, then back on the grid.
    advanceTimersAndRun(*clock, 3.5);
    EXPECT_EQ(fireTimes, (std::vector<double> { startTime + 1, startTime + 2, startTime + 5.625 }));
    EXPECT_EQ(timer->fireDate(), startTime + 6);

    timer->invalidate();
    advanceTimersAndRun(*clock, 5);
    EXPECT_EQ(fireTimes.size(), 3u);
}

TEST_F(TimerTest, CallbacksMayInvalidateTimersIncludingThemselves)
{
    int selfStopping = 0;
    int victimFired = 0;
    std::shared_ptr<Timer> victim;
    // Due together with the victim and scheduled first, so it fires first.
    Timer::scheduledTimer(1.0, false, [&](Timer&) { victim->invalidate(); });
    victim = Timer::scheduledTimer(1.0, false, [&](Timer&) { ++victimFired; });
    // Not kept by the test: the run loop holds it until it stops itself.
    Timer::scheduledTimer(1.0, true, [&](Timer& timer) {
        if (++selfStopping == 2)
            timer.invalidate();
    });

    for (int step = 0; step < 5; ++step)
        advanceTimersAndRun(*clock, 1.0);

    EXPECT_EQ(victimFired, 0);
    EXPECT_EQ(selfStopping, 2);
}

TEST_F(TimerTest, FireAndSetFireDate)
{
    int repeatingFired = 0;
    auto repeating = Timer::scheduledTimer(2.0, true, [&](Timer&) { ++repeatingFired; });
    repeating->fire();
    EXPECT_EQ(repeatingFired, 1);
    EXPECT_TRUE(repeating->isValid());
    EXPECT_EQ(repeating->fireDate(), startTime + 2);

    repeating->setFireDate(startTime + 0.5);
    advanceTimersAndRun(*clock, 0.5);
    EXPECT_EQ(repeatingFired, 2);
    EXPECT_EQ(repeating->fireDate(), startTime + 2.5);
    repeating->invalidate();
    repeating->fire();
    EXPECT_EQ(repeatingFired, 2);

    int oneShotFired = 0;
    auto oneShot = Timer::scheduledTimer(2.0, false, [&](Timer&) { ++oneShotFired; });
    oneShot->fire();
    EXPECT_FALSE(oneShot->isValid());
    advanceTimersAndRun(*clock, 5);
    EXPECT_EQ(oneShotFired, 1);
}

TEST_F(TimerTest, AdvancingTheClockFromAnotherThreadWakesTheLoop)
{
    // run() has no polling tick: without the wake-up it would sleep forever.
    Timer::scheduledTimer(1.0, false, [](Timer&) { RunLoop::main().stop(); });
    std::thread advancer([&] { clock->advance(1.0); });
    RunLoop::main().run();
    advancer.join();
}

// The one test on the real clock: a timer neither fires early nor gets lost.
TEST(TimerRealClock, FiftyMillisecondTimerFiresAfterItsInterval)
{
    using namespace std::chrono;
    auto start = steady_clock::now();
    double elapsed = -1;
    Timer::scheduledTimer(0.05, false, [&](Timer&) { elapsed = duration<double>(steady_clock::now() - start).count(); });

    ASSERT_TRUE(RunLoop::main().runUntil([&] { return elapsed >= 0; }, 10.0));
    EXPECT_GE(elapsed, 0.05);
}
