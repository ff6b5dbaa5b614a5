/*
 * Runs operations on detached worker threads that share one State with the queue and keep it alive
 * after the queue is gone. Adding puts an operation in the waiting list of its priority and starts
 * workers as the width allows; each worker takes operations until none may start, then ends.
 * Cancelling a waiting operation comes back through the handler passed to enqueue(), which removes
 * it from its list. One mutex guards the lists, the worker count and the width, and is released
 * before main(), cancel() and the completion calls.
 */
#include "platform/foundation/OperationQueue.h"

#include "platform/foundation/ThreadPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr size_t priorityCount = 5;

// Operations that joined a queue and have not ended, over every queue.
std::atomic<size_t> g_unfinishedOperations { 0 };

// Index of a priority's waiting list, highest priority first.
size_t priorityIndex(Operation::QueuePriority priority)
{
    // The highest priority gives 0. The other values must lie at most priorityCount - 1 below it,
    // or the index would leave the array of lists.
    return static_cast<size_t>(Operation::QueuePriority::VeryHigh) - static_cast<size_t>(priority);
}

int resolvedWidth(int count)
{
    return count < 0 ? static_cast<int>(ThreadPool::defaultThreadCount()) : count;
}

}

// What the workers share with the queue; it outlives the queue while a
// worker still runs.
struct OperationQueue::State : std::enable_shared_from_this<OperationQueue::State> {
    mutable std::mutex mutex;
    std::condition_variable becameIdle;
    int width = resolvedWidth(defaultMaxConcurrentOperationCount);
    std::array<std::deque<std::shared_ptr<Operation>>, priorityCount> waiting;
    std::vector<std::shared_ptr<Operation>> executing;
    // Workers alive: those executing plus those started and not yet picking.
    int workerCount = 0;

    size_t waitingCountLocked() const
    {
        size_t count = 0;
        for (auto& list : waiting)
            count += list.size();
        return count;
    }

    bool isIdleLocked() const { return executing.empty() && waitingCountLocked() == 0; }

    // Workers counted in workerCount but not in executing are about to pick; more start only while
    // these are fewer than the waiting operations. With width 4, two workers, one executing and
    // three waiting, 1 < 3 and 2 < 3 start two more, then the width ends the loop. The unsigned
    // difference cannot wrap, since a worker leaves executing before it lowers workerCount.
    void startWorkersLocked()
    {
        while (workerCount < width && static_cast<size_t>(workerCount) - executing.size() < waitingCountLocked()) {
            ++workerCount;
            std::thread([self = shared_from_this()] { self->work(); }).detach();
        }
    }

    std::shared_ptr<Operation> takeNextLocked()
    {
        // Checked at every pick because the width may have dropped: with two running and a new
        // width of 1, the first to finish gets nothing and the second may take the next one.
        if (static_cast<int>(executing.size()) >= width)
            return nullptr;
        for (auto& list : waiting) {
            if (list.empty())
                continue;
            auto operation = std::move(list.front());
            list.pop_front();
            return operation;
        }
        return nullptr;
    }

    void work()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            auto operation = takeNextLocked();
            if (!operation) {
                // Lowered under the same lock as the failed pick, so whoever adds an operation
                // afterwards sees the smaller count and starts a new worker.
                --workerCount;
                return;
            }
            executing.push_back(operation);
            operation->m_state = Operation::State::Executing;
            lock.unlock();

            // One cancelled just as it was taken must still not run.
            if (!operation->isCancelled())
                operation->main();

            lock.lock();
            std::erase(executing, operation);
            operation->m_state = Operation::State::Finished;
            if (isIdleLocked())
                becameIdle.notify_all();
            lock.unlock();

            operation->deliverCompletion();
            operation->releaseBlocks();
            // Dropped while unlocked: this may be the last reference, and the operation must not
            // be destroyed under the queue's mutex.
            operation = nullptr;
            --g_unfinishedOperations;
            lock.lock();
        }
    }

    // A cancelled operation that has not started leaves the queue at once.
    void dropWaiting(Operation* operation)
    {
        std::shared_ptr<Operation> dropped;
        {
            std::lock_guard lock(mutex);
            // Every list: the priority may have changed since it was added.
            for (auto& list : waiting) {
                auto found = std::find_if(list.begin(), list.end(), [&](auto& entry) { return entry.get() == operation; });
                if (found == list.end())
                    continue;
                dropped = std::move(*found);
                list.erase(found);
                break;
            }
            // Not in a list, for instance because a worker took it first. Whoever takes an
            // operation out of its list also lowers the unfinished count, so that happens once.
            if (!dropped)
                return;
            dropped->m_state = Operation::State::Finished;
            if (isIdleLocked())
                becameIdle.notify_all();
        }
        dropped->releaseBlocks();
        --g_unfinishedOperations;
    }

    // Collects under the lock but cancels after it, because cancel() can lead to dropWaiting(),
    // which takes the same mutex and changes these lists. The predicate runs with the mutex held
    // and must not call the queue.
    template<typename Predicate>
    void cancelMatching(Predicate matches)
    {
        std::vector<std::shared_ptr<Operation>> matching;
        {
            std::lock_guard lock(mutex);
            for (auto& list : waiting)
                std::copy_if(list.begin(), list.end(), std::back_inserter(matching), matches);
            std::copy_if(executing.begin(), executing.end(), std::back_inserter(matching), matches);
        }
        for (auto& operation : matching)
            operation->cancel();
    }
};

OperationQueue::OperationQueue()
    : m_state(std::make_shared<State>())
{
}

OperationQueue::~OperationQueue()
{
    cancelAllOperations();
}

bool OperationQueue::addOperation(const std::shared_ptr<Operation>& operation)
{
    if (!operation)
        return false;
    // The waiting lists own the operation, so a handler with strong references would close a
    // cycle. The raw pointer is only compared, not followed.
    std::weak_ptr<State> state = m_state;
    Operation* raw = operation.get();
    if (!operation->enqueue([state, raw] {
            if (auto alive = state.lock())
                alive->dropWaiting(raw);
        }))
        return false;

    {
        std::lock_guard lock(m_state->mutex);
        // Checked under the lock: a cancel() from here on finds the
        // operation in its list.
        if (!operation->isCancelled()) {
            ++g_unfinishedOperations;
            m_state->waiting[priorityIndex(operation->queuePriority())].push_back(operation);
            m_state->startWorkersLocked();
            return true;
        }
        operation->m_state = Operation::State::Finished;
    }
    operation->releaseBlocks();
    return true;
}

std::shared_ptr<Operation> OperationQueue::addOperationWithBlock(Operation::Block block)
{
    auto operation = Operation::create(std::move(block));
    addOperation(operation);
    return operation;
}

void OperationQueue::setMaxConcurrentOperationCount(int count)
{
    std::lock_guard lock(m_state->mutex);
    m_state->width = resolvedWidth(count);
    m_state->startWorkersLocked();
}

int OperationQueue::maxConcurrentOperationCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->width;
}

void OperationQueue::cancelAllOperations()
{
    m_state->cancelMatching([](auto&) { return true; });
}

void OperationQueue::cancelOperationsWithOwner(const void* owner)
{
    m_state->cancelMatching([owner](auto& operation) { return operation->owner() == owner; });
}

size_t OperationQueue::operationCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->waitingCountLocked() + m_state->executing.size();
}

size_t OperationQueue::unfinishedOperationCount()
{
    return g_unfinishedOperations.load();
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    std::unique_lock lock(m_state->mutex);
    // Tested again after each wake-up, as another operation may have been added meanwhile. With
    // width 0 and operations waiting, this blocks until the width is raised or they are cancelled.
    m_state->becameIdle.wait(lock, [this] { return m_state->isIdleLocked(); });
}
