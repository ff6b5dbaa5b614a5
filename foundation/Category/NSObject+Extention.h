#pragma once

#include "platform/foundation/ObjectSideTable.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <memory>

// Blocks run for an object now or later on the main run loop. The object is
// only a tag: an owner that schedules blocks capturing itself cancels them
// when it goes away (cancelBlockRequested in its destructor).

// A delay of 0 or less runs the block before returning.
void performBlock_AfterDelay(const void* target, std::function<void()> block, double delay);
// Runs the block with its parameter before returning.
void performBlock_Param(const void* target, const std::function<void(const Value&)>& block, const Value& param);
// Drops every block scheduled for `target` that has not run yet.
void cancelBlockRequested(const void* target);

// Two slots of associated objects on any shared object. The owning slot
// keeps its object alive until it is replaced or the owner goes away; the
// non-owning slot only refers to its object, which may go meanwhile. A
// slot never set, or set with nothing, reads as nothing. Main thread.
struct AssociatedSlots {
    std::shared_ptr<void> retained;
    std::weak_ptr<void> plain;
};
ObjectSideTable<AssociatedSlots>& associatedSlots();

template<typename Owner>
void setAssociatedObjectRetain(const std::shared_ptr<Owner>& owner, std::shared_ptr<void> object)
{
    if (!owner)
        return;
    // The earlier object goes after the slot holds the new one.
    std::swap(associatedSlots().at(owner).retained, object);
}

template<typename Owner>
std::shared_ptr<void> associatedObjectRetain(const Owner& owner)
{
    auto* slots = associatedSlots().find(owner);
    return slots ? slots->retained : nullptr;
}

template<typename Owner>
void setAssociatedObject(const std::shared_ptr<Owner>& owner, const std::shared_ptr<void>& object)
{
    if (owner)
        associatedSlots().at(owner).plain = object;
}

template<typename Owner>
std::shared_ptr<void> associatedObject(const Owner& owner)
{
    auto* slots = associatedSlots().find(owner);
    return slots ? slots->plain.lock() : nullptr;
}
