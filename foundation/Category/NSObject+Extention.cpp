#include "foundation/Category/NSObject+Extention.h"

#include "platform/foundation/RunLoop.h"

void performBlock_AfterDelay(const void* target, std::function<void()> block, double delay)
{
    if (!block)
        return;
    if (delay <= 0) {
        block();
        return;
    }
    RunLoop::main().performAfterDelay(target, delay, std::move(block));
}

void cancelBlockRequested(const void* target)
{
    RunLoop::main().cancelPreviousPerformRequests(target);
}
