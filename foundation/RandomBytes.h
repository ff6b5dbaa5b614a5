#pragma once

#include <cstddef>

// Bytes from the system's random source, for keys and identifiers.
class RandomBytes {
public:
    static void fill(void* buffer, size_t size);
};
