#pragma once

// Ports on 127.0.0.1 for the servers a test starts.
class LoopbackPort {
public:
    // A port that nothing listens on now: the one the kernel picks for a
    // socket bound to port 0. 0 when none could be had.
    static int unused();
};
