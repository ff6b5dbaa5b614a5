#pragma once

// The C library's allocator as this program uses it. glibc gives a thread
// that finds the arenas in use an arena of its own, up to eight per core,
// and keeps what is freed inside each arena for reuse (free() gives back
// only the free top of an arena). The decoders' threads, the worker pools and
// the web and GL drivers' threads each start arenas that keep megabytes
// after a video or a page is gone, and later threads, landing on other
// arenas, reuse them only in part.
//
// Blocks above a threshold get mappings of their own, handed back to the
// system when freed; but each such block freed raises glibc's threshold to
// its size (up to 32 MB), and from then on blocks of that size (a player's
// pictures and read-back buffers, a page's decoded images) come from the
// arenas, where what is left between them after a screen is gone stays
// taken: the video screen's memory grew by up to 230 KB a visit.
class MemoryAllocator {
public:
    // Bounds the number of arenas, so that the threads share a few and
    // reuse each other's freed memory, and keeps blocks of a megabyte and
    // more in their own mappings. Call it first in main(), before any
    // thread starts.
    static void setUp();

    // Hands the free pages of every arena (not only the calling thread's)
    // back to the system, on a background thread: after something large
    // (a player) is released.
    static void returnFreedMemory();
};
