/*
 * Fills a buffer from the kernel and tops up the rest from the library.
 */
#include "foundation/RandomBytes.h"

#include <cstdint>
#include <random>
#include <sys/random.h>

void RandomBytes::fill(void* buffer, size_t size)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t filled = 0;
    while (filled < size) {
        // One call may return fewer bytes than asked, so each round continues after those already
        // written.
        ssize_t got = getrandom(bytes + filled, size - filled, 0);
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    // Without getrandom (an old kernel), the library's device.
    std::random_device device;
    for (; filled < size; ++filled)
        bytes[filled] = static_cast<uint8_t>(device());
}
