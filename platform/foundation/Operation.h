#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// A unit of work for an OperationQueue: a block (or a subclass's main()), a
// priority, an owner tag and a cancelled flag.
//
// Cancelling an operation that has not started removes it from its queue:
// it never runs. A running operation keeps running; its work should look at
// isCancelled() at convenient points and return early. The completion block
// runs on the main run loop after the work, unless the operation has been
// cancelled by then (checked on the main thread right before the call), so
// an owner that cancels its operations when it goes away is never called
// back afterwards.
//
// Configure an operation before adding it to a queue (its queue reads the
// priority once, when it is added); cancel() and the state readers may be
// called from any thread. Operations are always owned by a std::shared_ptr.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    // Queues start higher priorities first, then in the order added.
    enum class QueuePriority { VeryLow, Low, Normal, High, VeryHigh };
    using Block = std::function<void(Operation&)>;

    static std::shared_ptr<Operation> create(Block block);

    explicit Operation(Block block = {});
    virtual ~Operation() = default;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // The work, on a worker thread of the queue. Runs the block; a subclass
    // may override it instead.
    virtual void main();

    void cancel();
    bool isCancelled() const { return m_isCancelled.load(); }
    bool isExecuting() const { return m_state.load() == State::Executing; }
    bool isFinished() const { return m_state.load() == State::Finished; }

    QueuePriority queuePriority() const { return m_queuePriority.load(); }
    void setQueuePriority(QueuePriority priority) { m_queuePriority = priority; }
    // A tag for OperationQueue::cancelOperationsWithOwner; may be null.
    const void* owner() const { return m_owner.load(); }
    void setOwner(const void* owner) { m_owner = owner; }
    void setCompletionBlock(std::function<void()> completion);

private:
    friend class OperationQueue;
    enum class State { Waiting, Executing, Finished };

    // Called by the queue, outside its lock.
    void deliverCompletion();
    // Lets go of the block and the completion, and with them whatever they
    // captured (often the operation itself).
    void releaseBlocks();
    // Whether the operation may join a queue: only once, and never after
    // it started or finished. `onCancel` tells the queue about a cancel().
    bool enqueue(std::function<void()> onCancel);

    std::atomic<State> m_state { State::Waiting };
    std::atomic<bool> m_isCancelled { false };
    std::atomic<QueuePriority> m_queuePriority { QueuePriority::Normal };
    std::atomic<const void*> m_owner { nullptr };

    std::mutex m_mutex;
    Block m_block;
    std::function<void()> m_completion;
    std::function<void()> m_onCancel;
    bool m_isEnqueued = false;
};
