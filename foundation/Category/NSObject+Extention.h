#pragma once

#include "platform/foundation/Value.h"

#include <functional>

// Blocks run for an object now or later on the main run loop. The object is
// only a tag: an owner that schedules blocks capturing itself cancels them
// when it goes away (cancelBlockRequested in its destructor).

// A delay of 0 or less runs the block before returning.
void performBlock_AfterDelay(const void* target, std::function<void()> block, double delay);
// Runs the block with its parameter before returning.
void performBlock_Param(const void* target, const std::function<void(const Value&)>& block, const Value& param);
// Drops every block scheduled for `target` that has not run yet.
void cancelBlockRequested(const void* target);
