/*
 * Checks the order, overlap, reentrancy and delays of dispatch queues using real threads. Tasks
 * report through atomics or locals captured by reference, so each test waits for its tasks before
 * those locals go away. The test thread is the main thread, and work for the main queue gets done
 * when that thread runs its loop. Delays follow the fixture's test clock, which moves only when
 * advanced.
 */
#include "WithTestClock.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using DispatchQueueTest = WithTestClock;

}

TEST(DispatchQueue, SerialQueueRunsOneTaskAtATimeInOrder)
{
    auto queue = DispatchQueue::serial("test.serial");
    constexpr int taskCount = 2000;
    std::vector<int> order; // touched by the queue's tasks only
    std::atomic<int> inside = 0;
    std::atomic<bool> overlapped = false;
    for (int index = 0; index < taskCount; ++index) {
        queue->async([&, index] {
            // fetch_add returns the count before the addition, so anything but zero means that
            // another task has not left yet.
            if (inside.fetch_add(1) != 0)
                overlapped = true;
            order.push_back(index);
            inside.fetch_sub(1);
        });
    }
    // An empty task waits behind all the others. Once it returns, order is complete and can be
    // read from this thread.
    queue->sync([] { });

    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), static_cast<size_t>(taskCount));
    for (int index = 0; index < taskCount; ++index)
        ASSERT_EQ(order[index], index);
}

TEST(DispatchQueue, SyncRunsInlineWhereWaitingWouldDeadlock)
{
    auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    DispatchQueue::main()->sync([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, mainThread);

    auto queue = DispatchQueue::serial("test.reentrant");
    bool innerRan = false;
    // The outer task occupies the queue, so an inner one that waited its turn would wait forever.
    queue->sync([&] { queue->sync([&] { innerRan = true; }); });
    EXPECT_TRUE(innerRan);

    std::atomic<bool> workerDone = false;
    std::thread worker([&] {
        DispatchQueue::main()->sync([&] { ranOn = std::this_thread::get_id(); });
        workerDone = true;
    });
    // The worker's task needs this thread to run the loop. Joining the worker first would block
    // both.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return workerDone.load(); }, 30));
    worker.join();
    EXPECT_EQ(ranOn, mainThread);
}

TEST(DispatchQueue, ConcurrentQueuesRunTasksSideBySide)
{
    const std::shared_ptr<DispatchQueue> queues[] = {
        DispatchQueue::concurrent("test.concurrent"),
        DispatchQueue::global(),
        DispatchQueue::global(DispatchQueue::Priority::Background),
    };
    for (auto& queue : queues) {
        // Each task waits until all four have started, which they only can
        // when the queue runs them at the same time.
        constexpr int width = 4;
        std::atomic<int> started = 0;
        std::atomic<int> metAll = 0;
        std::atomic<int> finished = 0;
        for (int index = 0; index < width; ++index) {
            queue->async([&] {
                started.fetch_add(1);
                // Ends the wait on a queue that runs one task at a time, so the test fails instead
                // of hanging.
                auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (started.load() < width && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (started.load() == width)
                    metAll.fetch_add(1);
                // Must come last: the main thread may leave this round, and with it the counters,
                // as soon as the count is full.
                finished.fetch_add(1);
            });
        }
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return finished.load() == width; }, 60)) << queue->name();
        EXPECT_EQ(metAll.load(), width) << queue->name();
    }
}

TEST_F(DispatchQueueTest, AfterWaitsForTheClockOnMainAndBackgroundQueues)
{
    bool mainRan = false;
    DispatchQueue::main()->after(1.0, [&] { mainRan = true; });

    auto queue = DispatchQueue::serial("test.after");
    std::atomic<double> lateRanAt = 0;
    std::atomic<bool> earlyRan = false;
    queue->after(1.0, [&] { lateRanAt = clock->monotonicTime(); });
    queue->after(0.25, [&] { earlyRan = true; });

    clock->advance(0.5);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return earlyRan.load(); }, 30));
    // Gives the main queue a chance to run its task too early. Without this the check below would
    // prove little.
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(mainRan);
    EXPECT_EQ(lateRanAt.load(), 0);

    clock->advance(0.5);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return mainRan && lateRanAt.load() != 0; }, 30));
    // The task reads the time when it runs, so this shows that it waited for the second advance.
    EXPECT_EQ(lateRanAt.load(), startTime + 1.0);
}
