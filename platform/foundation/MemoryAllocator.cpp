#include "platform/foundation/MemoryAllocator.h"

#include "platform/foundation/DispatchQueue.h"

#include <malloc.h>

namespace {

// The main arena and one that the other threads share, so that they reuse
// each other's freed memory; the decoders take their frames from pools, so
// they seldom wait for the shared arena's lock.
constexpr int kMostArenas = 2;

// Setting the threshold keeps it where it is set. As low as glibc's first
// (128 KB), it cost a 1080p decode about 2 per cent in mapping and
// unmapping its packets and parser buffers; at a megabyte the decode runs as
// fast as with the threshold left to rise.
constexpr int kSmallestMappedBlock = 1024 * 1024;

}

void MemoryAllocator::setUp()
{
    mallopt(M_ARENA_MAX, kMostArenas);
    mallopt(M_MMAP_THRESHOLD, kSmallestMappedBlock);
}

// Under the address sanitizer the heap is the sanitizer's: glibc's arenas
// hold nothing to hand back, and trimming them (never set up) faulted on
// the worker thread.
void MemoryAllocator::returnFreedMemory()
{
#ifndef __SANITIZE_ADDRESS__
    DispatchQueue::global(DispatchQueue::Priority::Background)->async([] { malloc_trim(0); });
#endif
}
