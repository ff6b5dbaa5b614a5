/*
 * Carries an operation through its queue: enqueue() admits it once and keeps the cancel callback,
 * main() runs the block, and deliverCompletion() passes the completion to the main run loop. State
 * and flags are atomics, while m_mutex guards handing over the callbacks, which are called after
 * it is released.
 */
#include "platform/foundation/Operation.h"

#include "platform/foundation/RunLoop.h"

std::shared_ptr<Operation> Operation::create(Block block)
{
    return std::make_shared<Operation>(std::move(block));
}

Operation::Operation(Block block)
    : m_block(std::move(block))
{
}

void Operation::main()
{
    if (m_block)
        m_block(*this);
}

void Operation::cancel()
{
    // The exchange lets just one caller through, so repeated or simultaneous cancels call onCancel
    // once at most.
    if (m_isCancelled.exchange(true))
        return;
    std::function<void()> onCancel;
    {
        std::lock_guard lock(m_mutex);
        onCancel = m_onCancel;
    }
    if (onCancel)
        onCancel();
}

void Operation::setCompletionBlock(std::function<void()> completion)
{
    std::lock_guard lock(m_mutex);
    m_completion = std::move(completion);
}

bool Operation::enqueue(std::function<void()> onCancel)
{
    std::lock_guard lock(m_mutex);
    if (m_isEnqueued || m_state.load() != State::Waiting)
        return false;
    m_isEnqueued = true;
    m_onCancel = std::move(onCancel);
    return true;
}

void Operation::deliverCompletion()
{
    std::function<void()> completion;
    {
        std::lock_guard lock(m_mutex);
        completion = std::move(m_completion);
        m_completion = nullptr;
    }
    if (!completion || isCancelled())
        return;
    // Capturing self keeps the operation alive until the main thread has read its flag.
    RunLoop::main().post([self = shared_from_this(), completion = std::move(completion)] {
        if (!self->isCancelled())
            completion();
    });
}

void Operation::releaseBlocks()
{
    // These locals outlive the lock, so whatever the blocks captured is destroyed after the
    // unlock.
    Block block;
    std::function<void()> completion;
    std::lock_guard lock(m_mutex);
    block = std::move(m_block);
    m_block = nullptr;
    completion = std::move(m_completion);
    m_completion = nullptr;
}
