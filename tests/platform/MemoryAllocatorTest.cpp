#include "platform/foundation/MemoryAllocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

constexpr size_t kMegabyte = 1024 * 1024;

// Where the blocks go, so that the compiler keeps each allocation.
void* volatile kept;

void* allocateAndTouch(size_t size)
{
    void* block = std::malloc(size);
    std::memset(block, 1, size);
    kept = block;
    return block;
}

size_t mappedBytes()
{
    return mallinfo2().hblkhd;
}

} // namespace

// A picture's buffer freed used to raise glibc's threshold to its size, so
// the next ones came from the arenas and their leftovers stayed taken.
// Smaller blocks (a packet) stay in the arenas, reused without a mapping
// each time.
TEST(MemoryAllocator, BlocksOfAMegabyteAndMoreKeepTheirOwnMappings)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's allocator takes the place of glibc's";
#endif
    MemoryAllocator::setUp();
    std::free(allocateAndTouch(8 * kMegabyte));

    size_t mappedBefore = mappedBytes();
    void* picture = allocateAndTouch(2 * kMegabyte);
    EXPECT_GE(mappedBytes(), mappedBefore + 2 * kMegabyte) << "a 2 MB block came from an arena";
    std::free(picture);
    EXPECT_EQ(mappedBytes(), mappedBefore) << "a freed 2 MB block was not handed back";

    void* packet = allocateAndTouch(kMegabyte / 2);
    EXPECT_EQ(mappedBytes(), mappedBefore) << "a half-megabyte block got a mapping of its own";
    std::free(packet);
}
