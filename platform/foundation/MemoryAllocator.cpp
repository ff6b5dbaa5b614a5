#include "platform/foundation/MemoryAllocator.h"

#include "platform/foundation/DispatchQueue.h"

#include <malloc.h>

namespace {

// The main arena and one that the other threads share, so that they reuse
// each other's freed memory; the decoders take their frames from pools, so
// they seldom wait for the shared arena's lock.
constexpr int kMostArenas = 2;

}

void MemoryAllocator::boundArenas()
{
    mallopt(M_ARENA_MAX, kMostArenas);
}

void MemoryAllocator::returnFreedMemory()
{
    DispatchQueue::global(DispatchQueue::Priority::Background)->async([] { malloc_trim(0); });
}
