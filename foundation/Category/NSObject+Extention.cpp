/*
 * Runs blocks at once or through the main run loop, and holds the table behind the associated
 * objects.
 */
#include "foundation/Category/NSObject+Extention.h"

#include "platform/foundation/RunLoop.h"

void performBlock_AfterDelay(const void* target, std::function<void()> block, double delay)
{
    if (!block)
        return;
    if (delay <= 0) {
        // Runs on the caller's thread without the run loop, so it cannot be cancelled.
        block();
        return;
    }
    RunLoop::main().performAfterDelay(target, delay, std::move(block));
}

void performBlock_Param(const void* target, const std::function<void(const Value&)>& block, const Value& param)
{
    // Capturing by reference works only because delay 0 runs the block before this returns.
    if (block)
        performBlock_AfterDelay(target, [&] { block(param); }, 0);
}

void cancelBlockRequested(const void* target)
{
    RunLoop::main().cancelPreviousPerformRequests(target);
}

ObjectSideTable<AssociatedSlots>& associatedSlots()
{
    // Never freed, so it can still be used during exit.
    static auto* table = new ObjectSideTable<AssociatedSlots>;
    return *table;
}
