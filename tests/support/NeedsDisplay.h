#pragma once

#include <gtest/gtest.h>

// A test that opens the program's window or a web page (the web engine
// draws through GTK) needs a display. Without one it is skipped, saying how
// to give it one, rather than failing.
namespace NeedsDisplay {

// Whether GTK opens a display in this process: a DISPLAY naming a display
// that is not running (a virtual display already stopped) is none.
bool present();

inline constexpr const char* kSkipMessage = "needs a display: run it under xvfb-run -a (scripts/test does)";

// The first page a test program loads starts the web engine's processes,
// which on a machine loaded several times over its cores takes long: every
// wait on the web engine (a page loaded, drawn, answering) is bounded by
// this, which only a broken test ever reaches.
inline constexpr double kWebPageTimeout = 120;

} // namespace NeedsDisplay

// Ends the running test as skipped when there is no display; from SetUp()
// it skips the test's body too.
#define SKIP_WITHOUT_DISPLAY()                               \
    do {                                                     \
        if (!NeedsDisplay::present())                        \
            GTEST_SKIP() << NeedsDisplay::kSkipMessage;      \
    } while (false)
