/*
 * Exercises a queue that runs operations on worker threads: width, priority, cancellation,
 * completion and destruction. A test usually fills the queue's width with an operation that
 * blocks, so whatever is added next has to wait and can be inspected at leisure. Gate supplies
 * such operations and ends one for each permit released. waitFor turns the main loop while it
 * waits, which also lets completion blocks posted there run.
 */
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Operations that hold their worker until the test lets them go, and count
// how many run at once.
class Gate {
public:
    // The block keeps a plain pointer to this gate, so the gate must outlive the operations made
    // from it. Each one uses up a single permit.
    Operation::Block operation()
    {
        return [this](Operation&) {
            m_peak = std::max(m_peak.load(), ++m_running);
            // The time limit turns a missing permit into a test failure instead of a hang.
            bool released = m_permits.try_acquire_for(60s);
            EXPECT_TRUE(released);
            // Running falls before finished rises. Whoever reads finished as 4 therefore knows
            // that those four no longer count as running.
            --m_running;
            ++m_finished;
        };
    }

    void release(int count) { m_permits.release(count); }
    int running() const { return m_running.load(); }
    int finished() const { return m_finished.load(); }
    int peak() const { return m_peak.load(); }
    // Restarts from the current number and not from zero, so operations already inside the gate
    // still count towards the new peak.
    void resetPeak() { m_peak = m_running.load(); }

private:
    // Starting without permits makes operations block until release is called. A permit released
    // early is kept for a later one.
    std::counting_semaphore<> m_permits { 0 };
    std::atomic<int> m_running = 0;
    std::atomic<int> m_finished = 0;
    std::atomic<int> m_peak = 0;
};

// Returns false if the condition still fails when the limit runs out, so callers assert the result
// before relying on the state they waited for.
bool waitFor(const std::function<bool()>& condition)
{
    return RunLoop::main().runUntil(condition, 60);
}

// Asks the operations themselves, as a second witness beside the gate's own counter.
int executingCount(const std::vector<std::shared_ptr<Operation>>& operations)
{
    return static_cast<int>(std::count_if(operations.begin(), operations.end(), [](auto& operation) { return operation->isExecuting(); }));
}

}

TEST(OperationQueue, WidthChangesWhileOperationsRun)
{
    OperationQueue queue;
    Gate gate;
    queue.setMaxConcurrentOperationCount(1);
    std::vector<std::shared_ptr<Operation>> operations;
    for (int index = 0; index < 7; ++index)
        operations.push_back(queue.addOperationWithBlock(gate.operation()));

    ASSERT_TRUE(waitFor([&] { return gate.running() == 1; }));
    EXPECT_EQ(executingCount(operations), 1);
    // The count covers running and waiting operations alike, here 1 and 6.
    EXPECT_EQ(queue.operationCount(), 7u);

    // Raising the width starts waiting operations at once, up to the width.
    queue.setMaxConcurrentOperationCount(4);
    ASSERT_TRUE(waitFor([&] { return gate.running() == 4; }));
    EXPECT_EQ(executingCount(operations), 4);

    // Lowering it interrupts nothing; the rest then run one at a time.
    queue.setMaxConcurrentOperationCount(1);
    EXPECT_EQ(executingCount(operations), 4);
    gate.release(4);
    // The four released operations leave 7 - 4 = 3. With the width at 1 just one of them may enter
    // the gate, and it stays there for lack of a permit.
    ASSERT_TRUE(waitFor([&] { return gate.finished() == 4 && gate.running() == 1; }));
    // The peak is still 4 from the wider phase. Resetting it while one operation is inside makes
    // the final check cover only the last three.
    gate.resetPeak();
    gate.release(3);
    queue.waitUntilAllOperationsAreFinished();

    EXPECT_EQ(gate.peak(), 1);
    EXPECT_EQ(gate.finished(), 7);
    EXPECT_EQ(queue.operationCount(), 0u);
    for (auto& operation : operations)
        EXPECT_TRUE(operation->isFinished());
}

TEST(OperationQueue, HigherPriorityFirstThenInOrderAdded)
{
    using Priority = Operation::QueuePriority;
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    Gate gate;
    // This operation occupies the only place while the six others are added. Without it the first
    // one added could start before the queue had anything to choose from.
    queue.addOperationWithBlock(gate.operation());
    ASSERT_TRUE(waitFor([&] { return gate.running() == 1; }));

    std::mutex mutex;
    std::vector<std::string> order;
    const std::pair<std::string, Priority> operations[] = {
        { "normal 1", Priority::Normal }, { "low", Priority::Low }, { "very high", Priority::VeryHigh },
        { "normal 2", Priority::Normal }, { "high", Priority::High }, { "very low", Priority::VeryLow },
    };
    for (auto& [name, priority] : operations) {
        auto operation = Operation::create([&, name](Operation&) {
            std::lock_guard lock(mutex);
            order.push_back(name);
        });
        // The priority is set before the operation is added, so the queue knows it from the start.
        operation->setQueuePriority(priority);
        queue.addOperation(operation);
    }
    gate.release(1);
    queue.waitUntilAllOperationsAreFinished();

    // "low" was added second but runs fifth, behind both normal ones, and those two keep the order
    // in which they were added.
    EXPECT_EQ(order, (std::vector<std::string> { "very high", "high", "normal 1", "normal 2", "low", "very low" }));
}

TEST(OperationQueue, CancelledOperationsNeverRunAndRunningOnesSeeTheCancel)
{
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    std::atomic<bool> blockerStarted = false;
    std::atomic<bool> blockerSawCancel = false;
    auto blocker = queue.addOperationWithBlock([&](Operation& operation) {
        blockerStarted = true;
        auto giveUp = std::chrono::steady_clock::now() + 60s;
        // Cancelling does not interrupt a running block. It sets a flag that the block has to
        // poll, and the deadline ends the loop if the flag never comes.
        while (!operation.isCancelled() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        // The loop can also end by timeout, so the flag is read again to record which of the two
        // happened.
        blockerSawCancel = operation.isCancelled();
    });
    ASSERT_TRUE(waitFor([&] { return blockerStarted.load(); }));

    // Only the addresses matter: they act as two distinct owner tags, and the numbers are never
    // read.
    int ownerA = 0;
    int ownerB = 0;
    std::atomic<int> ran = 0;
    auto add = [&](const void* owner) {
        auto operation = Operation::create([&](Operation&) { ++ran; });
        operation->setOwner(owner);
        queue.addOperation(operation);
        return operation;
    };
    auto first = add(&ownerA);
    auto second = add(&ownerB);
    auto third = add(&ownerA);
    auto untagged = add(nullptr);
    // The blocker and the four just added make 5.
    EXPECT_EQ(queue.operationCount(), 5u);

    second->cancel();
    queue.cancelOperationsWithOwner(&ownerA);
    // Of the 5, one was cancelled directly and two through their owner, leaving the blocker and
    // the untagged one. Waiting operations leave the count at once, without needing a worker.
    EXPECT_EQ(queue.operationCount(), 2u);
    // An operation cancelled while waiting is also finished, so code that waits for it is not left
    // hanging.
    EXPECT_TRUE(first->isCancelled() && first->isFinished());
    EXPECT_FALSE(untagged->isCancelled());

    queue.cancelAllOperations();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(blockerSawCancel);
    EXPECT_EQ(ran.load(), 0);
    for (auto& operation : { blocker, first, second, third, untagged })
        EXPECT_TRUE(operation->isCancelled() && operation->isFinished());

    // Cancelled before it is added: finished at once, never run.
    auto early = Operation::create([&](Operation&) { ++ran; });
    early->cancel();
    EXPECT_TRUE(queue.addOperation(early));
    EXPECT_TRUE(early->isFinished());
    // An operation can be added once only; the second attempt is refused even though the first one
    // ran nothing.
    EXPECT_FALSE(queue.addOperation(early));
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran.load(), 0);
}

TEST(OperationQueue, CompletionRunsOnTheMainThreadUnlessCancelled)
{
    OperationQueue queue;
    // These are plain variables because the completion block runs on the main thread, the same one
    // that reads them.
    std::thread::id completedOn;
    bool completed = false;
    auto finishing = Operation::create([](Operation&) { });
    finishing->setCompletionBlock([&] {
        completedOn = std::this_thread::get_id();
        completed = true;
    });

    std::atomic<bool> started = false;
    bool cancelledCompleted = false;
    auto cancelledWhileRunning = Operation::create([&](Operation& operation) {
        started = true;
        while (!operation.isCancelled())
            std::this_thread::sleep_for(1ms);
    });
    cancelledWhileRunning->setCompletionBlock([&] { cancelledCompleted = true; });

    queue.addOperation(finishing);
    queue.addOperation(cancelledWhileRunning);
    // The cancel has to hit an operation that is already running. One cancelled while waiting
    // would never run, which is a different case.
    ASSERT_TRUE(waitFor([&] { return started.load(); }));
    cancelledWhileRunning->cancel();
    queue.waitUntilAllOperationsAreFinished();

    ASSERT_TRUE(waitFor([&] { return completed; }));
    // One more drain gives a completion wrongly posted for the cancelled operation the chance to
    // show before the check.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_FALSE(cancelledCompleted);
}

TEST(OperationQueue, DestroyingTheQueueCancelsItsOperations)
{
    // The gate, the counter and both pointers live outside the inner scope, because the running
    // block still uses the gate after the queue has been destroyed.
    Gate gate;
    std::atomic<int> ran = 0;
    std::shared_ptr<Operation> running;
    std::shared_ptr<Operation> waiting;
    {
        OperationQueue queue;
        queue.setMaxConcurrentOperationCount(1);
        running = queue.addOperationWithBlock(gate.operation());
        waiting = queue.addOperationWithBlock([&](Operation&) { ++ran; });
        // Without this wait the first operation might still be queued when the scope ends, and
        // would be cancelled without running.
        ASSERT_TRUE(waitFor([&] { return gate.running() == 1; }));
    }
    // The destructor has returned although this operation is still blocked in the gate: it cancels
    // running work but does not wait for it.
    EXPECT_TRUE(running->isCancelled());
    EXPECT_TRUE(waiting->isFinished());

    // The running one finishes on its own worker after its queue is gone.
    gate.release(1);
    ASSERT_TRUE(waitFor([&] { return running->isFinished(); }));
    EXPECT_EQ(ran.load(), 0);
}

TEST(OperationQueue, EveryQueuesUnfinishedOperationsAreCountedUntilTheirCompletionIsPosted)
{
    // The count spans all queues in the process, so leftovers from other tests have to drain
    // before exact numbers mean anything.
    ASSERT_TRUE(waitFor([] { return OperationQueue::unfinishedOperationCount() == 0; }));
    Gate gate;
    OperationQueue first;
    OperationQueue second;
    first.setMaxConcurrentOperationCount(1);
    first.addOperationWithBlock(gate.operation());
    auto waiting = first.addOperationWithBlock(gate.operation());
    second.addOperationWithBlock(gate.operation());
    // Two in the first queue, one of them waiting, and one in the second.
    EXPECT_EQ(OperationQueue::unfinishedOperationCount(), 3u);

    // A cancelled one that never ran leaves the count at once.
    waiting->cancel();
    EXPECT_EQ(OperationQueue::unfinishedOperationCount(), 2u);

    bool completed = false;
    auto last = Operation::create(gate.operation());
    last->setCompletionBlock([&] { completed = true; });
    second.addOperation(last);
    // Three permits cover the two operations already added and the last one. The cancelled one
    // never reaches the gate and takes none.
    gate.release(3);
    ASSERT_TRUE(waitFor([] { return OperationQueue::unfinishedOperationCount() == 0; }));
    // The completion was posted before the count fell.
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(completed);
}
