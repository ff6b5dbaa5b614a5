#include "platform/foundation/MemoryAllocator.h"

#include "platform/foundation/DispatchQueue.h"

#include <malloc.h>

namespace {

// The main arena and one shared by the other threads: measured on the
// video screen, more arenas only hold more freed memory, and the decoders
// take their frames from pools, so they seldom wait for an arena's lock.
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
