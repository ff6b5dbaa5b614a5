#pragma once

// The C library's allocator as this program uses it. glibc gives a thread
// that finds the arenas in use an arena of its own, up to eight per core,
// and keeps what is freed inside each arena for reuse (free() gives back
// only the free top of an arena). The decoders' threads, the worker pools and
// the web and GL drivers' threads each start arenas that keep megabytes
// after a video or a page is gone, and later threads, landing on other
// arenas, reuse them only in part.
class MemoryAllocator {
public:
    // Bounds the number of arenas, so that the threads share a few and
    // reuse each other's freed memory. Call it first in main(), before any
    // thread starts.
    static void boundArenas();

    // Hands the free pages of every arena (not only the calling thread's)
    // back to the system, on a background thread: after something large
    // (a player) is released.
    static void returnFreedMemory();
};
