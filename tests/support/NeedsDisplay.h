#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// A test that opens the program's window or a web page (the web engine
// draws through GTK) needs a display. Without one it is skipped, saying how
// to give it one, rather than failing.
namespace NeedsDisplay {

inline bool present()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

inline constexpr const char* kSkipMessage = "needs a display: run it under xvfb-run -a (scripts/test does)";

// The first page a test program loads starts the web engine's process,
// which takes long on a busy machine: waits for a page are bounded by this.
inline constexpr double kWebPageTimeout = 60;

} // namespace NeedsDisplay

// Ends the running test as skipped when there is no display; from SetUp()
// it skips the test's body too.
#define SKIP_WITHOUT_DISPLAY()                               \
    do {                                                     \
        if (!NeedsDisplay::present())                        \
            GTEST_SKIP() << NeedsDisplay::kSkipMessage;      \
    } while (false)
