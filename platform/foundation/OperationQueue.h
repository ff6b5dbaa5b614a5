#pragma once

#include "platform/foundation/Operation.h"

#include <cstddef>
#include <memory>

// Runs Operations in the background, at most maxConcurrentOperationCount at
// a time, higher priority first, then in the order added.
//
// Operations may block for long (a network exchange), so a queue brings its
// own worker threads instead of taking the shared ThreadPool's: a worker
// starts when an operation may start and ends when none may, so an idle
// queue holds no thread and a queue of width n holds at most n.
//
// The width may change at any time: raising it starts waiting operations at
// once; lowering it never interrupts running ones, it only holds back the
// next ones. Destroying the queue cancels its operations; running ones
// finish on their workers. All methods are thread-safe.
class OperationQueue {
public:
    // The platform's default width: as many as the machine has cores, at
    // least 4.
    static constexpr int defaultMaxConcurrentOperationCount = -1;

    OperationQueue();
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    // False (and nothing happens) when the operation already joined a
    // queue, started or finished. An operation cancelled before it is added
    // finishes at once without running.
    bool addOperation(const std::shared_ptr<Operation>& operation);
    std::shared_ptr<Operation> addOperationWithBlock(Operation::Block block);

    // 0 holds every operation back; a negative count means the default.
    void setMaxConcurrentOperationCount(int count);
    // The width in force, with the default resolved to its number.
    int maxConcurrentOperationCount() const;

    void cancelAllOperations();
    void cancelOperationsWithOwner(const void* owner);

    // Operations waiting or running.
    size_t operationCount() const;
    // Operations waiting or running on every queue of the process; one that
    // ran counts until its completion block is posted to the main loop.
    static size_t unfinishedOperationCount();

    // Blocks until no operation is waiting or running (completion blocks
    // are on the main run loop and not waited for). Must not be called from
    // one of the queue's operations, nor on the main thread while an
    // operation waits for the main thread.
    void waitUntilAllOperationsAreFinished();

private:
    struct State;
    std::shared_ptr<State> m_state;
};
