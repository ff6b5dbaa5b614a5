#include "WithTestClock.h"

#include "platform/foundation/RunLoop.h"

#include <glib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using RunLoopTest = WithTestClock;

void advanceAndRun(TestClock& clock, double seconds)
{
    clock.advance(seconds);
    RunLoop::main().runUntilIdle();
}

}

TEST(RunLoop, PostedTasksRunLaterInOrderFromEveryThread)
{
    auto& loop = RunLoop::main();
    bool ranInline = false;
    loop.post([&] { ranInline = true; });
    EXPECT_FALSE(ranInline);

    constexpr int threadCount = 8;
    constexpr int tasksPerThread = 1000;
    std::vector<std::pair<int, int>> ran; // touched on the main thread only
    std::vector<std::thread> posters;
    for (int thread = 0; thread < threadCount; ++thread) {
        posters.emplace_back([&, thread] {
            for (int index = 0; index < tasksPerThread; ++index)
                loop.post([&ran, thread, index] { ran.emplace_back(thread, index); });
        });
    }
    ASSERT_TRUE(loop.runUntil([&] { return ran.size() == threadCount * tasksPerThread; }, 60));
    for (auto& poster : posters)
        poster.join();

    EXPECT_TRUE(ranInline);
    std::vector<int> next(threadCount, 0);
    for (auto [thread, index] : ran)
        ASSERT_EQ(index, next[thread]++) << "thread " << thread;
}

TEST(RunLoop, RunOnMainAndWaitRunsInlineOnMainAndBlocksOtherThreads)
{
    auto& loop = RunLoop::main();
    bool ranInline = false;
    loop.runOnMainAndWait([&] { ranInline = true; });
    EXPECT_TRUE(ranInline);

    std::thread::id ranOn;
    int seenByWorker = 0;
    std::atomic<bool> workerDone = false;
    std::thread worker([&] {
        int value = 0;
        loop.runOnMainAndWait([&] {
            ranOn = std::this_thread::get_id();
            value = 42;
        });
        seenByWorker = value;
        workerDone = true;
    });
    ASSERT_TRUE(loop.runUntil([&] { return workerDone.load(); }, 30));
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(seenByWorker, 42);
    EXPECT_TRUE(RunLoop::isMainThread());
}

TEST(RunLoop, StopEndsRunFromAnyThread)
{
    auto& loop = RunLoop::main();
    loop.post([&] { loop.stop(); });
    loop.run();

    std::thread stopper([&] { loop.stop(); });
    loop.run();
    stopper.join();
}

TEST(RunLoop, NestedLoopInsideATaskKeepsTheOrder)
{
    auto& loop = RunLoop::main();
    std::vector<std::string> order;
    loop.post([&] {
        order.push_back("a");
        loop.post([&] { order.push_back("d"); });
        loop.runUntil([&] { return order.back() == "d"; }, 30);
        order.push_back("a done");
    });
    loop.post([&] { order.push_back("b"); });
    loop.post([&] { order.push_back("c"); });

    loop.runUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string> { "a", "b", "c", "d", "a done" }));
}

TEST(RunLoop, RunUntilWithASlowConditionStillRunsIdleSources)
{
    bool idleRan = false;
    guint idle = g_idle_add([](gpointer ran) -> gboolean {
        *static_cast<bool*>(ran) = true;
        return G_SOURCE_REMOVE;
    }, &idleRan);
    // Each look at the condition outlasts the loop's own poll interval, as a
    // full render does in a sanitizer build.
    bool held = RunLoop::main().runUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return idleRan;
    }, 20);
    if (!idleRan)
        g_source_remove(idle);
    EXPECT_TRUE(held);
}

TEST_F(RunLoopTest, RunUntilGivesUpInRealTimeWhileTheTestClockStands)
{
    using namespace std::chrono;
    bool fired = false;
    RunLoop::main().performAfterDelay(this, 1.0, [&] { fired = true; });

    auto start = steady_clock::now();
    EXPECT_FALSE(RunLoop::main().runUntil([&] { return fired; }, 0.2));
    EXPECT_GE(duration<double>(steady_clock::now() - start).count(), 0.2);

    RunLoop::main().cancelPreviousPerformRequests(this);
}

TEST_F(RunLoopTest, DelayedCallsRunWhenDueAndCancelByTarget)
{
    auto& loop = RunLoop::main();
    int first = 0;
    int second = 0;
    std::vector<std::string> ran;
    loop.performAfterDelay(&first, 1.0, [&] { ran.push_back("first 1s"); });
    loop.performAfterDelay(&second, 1.0, [&] { ran.push_back("second 1s"); });
    loop.performAfterDelay(&first, 2.0, [&] { ran.push_back("first 2s"); });
    loop.performAfterDelay(&second, 2.0, [&] { ran.push_back("second 2s"); });
    loop.performAfterDelay(nullptr, 0.5, [&] { ran.push_back("untagged"); });

    loop.cancelPreviousPerformRequests(&first);
    loop.cancelPreviousPerformRequests(nullptr);
    advanceAndRun(*clock, 1.0);
    EXPECT_EQ(ran, (std::vector<std::string> { "untagged", "second 1s" }));
    advanceAndRun(*clock, 1.0);
    EXPECT_EQ(ran, (std::vector<std::string> { "untagged", "second 1s", "second 2s" }));
}

TEST_F(RunLoopTest, ZeroDelayRunsOnALaterTurnNeverInline)
{
    auto& loop = RunLoop::main();
    int turns = 0;
    std::function<void()> again = [&] {
        if (++turns < 3)
            loop.performAfterDelay(this, 0, again);
    };
    loop.performAfterDelay(this, 0, again);
    EXPECT_EQ(turns, 0);

    // Each turn fires only what was due when it began, so the chain takes
    // one turn per link instead of running inside one dispatch.
    loop.runUntil([&] { return turns == 1; }, 30);
    EXPECT_EQ(turns, 1);
    loop.runUntilIdle();
    EXPECT_EQ(turns, 3);
}

TEST_F(RunLoopTest, CallbacksMayCancelTheirOwnTargetsOtherCalls)
{
    auto& loop = RunLoop::main();
    std::vector<std::string> ran;
    loop.performAfterDelay(this, 1.0, [&] {
        ran.push_back("canceller");
        loop.cancelPreviousPerformRequests(this);
        loop.performAfterDelay(this, 1.0, [&] { ran.push_back("rescheduled"); });
    });
    loop.performAfterDelay(this, 1.0, [&] { ran.push_back("cancelled while due"); });
    loop.performAfterDelay(this, 1.5, [&] { ran.push_back("cancelled later"); });

    advanceAndRun(*clock, 1.0);
    advanceAndRun(*clock, 1.0);
    EXPECT_EQ(ran, (std::vector<std::string> { "canceller", "rescheduled" }));
}

TEST_F(RunLoopTest, WeakOwnerCallsSkipOwnersThatAreGone)
{
    auto& loop = RunLoop::main();
    auto kept = std::make_shared<int>(1);
    auto dropped = std::make_shared<int>(2);
    std::vector<int> ran;
    loop.performAfterDelay(std::weak_ptr<void>(kept), 1.0, [&, raw = kept.get()] { ran.push_back(*raw); });
    loop.performAfterDelay(std::weak_ptr<void>(dropped), 1.0, [&, raw = dropped.get()] { ran.push_back(*raw); });
    dropped.reset();

    advanceAndRun(*clock, 1.0);
    EXPECT_EQ(ran, (std::vector<int> { 1 }));

    // Tagged with the owner's address, so the owner can cancel them too.
    loop.performAfterDelay(std::weak_ptr<void>(kept), 1.0, [&] { ran.push_back(3); });
    loop.cancelPreviousPerformRequests(kept.get());
    advanceAndRun(*clock, 1.0);
    EXPECT_EQ(ran, (std::vector<int> { 1 }));
}
