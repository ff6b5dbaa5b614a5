/*
 * Death tests that set off a fatal signal or an unhandled exception in a child process, then match
 * both the way the child ended and the text it wrote to standard error. The handler is installed
 * inside the death statement, so the signal handlers of the test process itself stay as they were.
 */
#include "platform/foundation/UncaughtExceptionHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <stdexcept>
#include <sys/wait.h>

namespace {

// The process ended, one way or another: by the signal raised again, or by
// a sanitizer's own handler that took the signal over.
bool endedAbnormally(int status)
{
    // An exit with code 0 does not count: it would mean that the failure was swallowed.
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
}

} // namespace

class UncaughtExceptionHandlerTest : public testing::Test {
protected:
    // In this style the child starts the test program afresh and runs up to the death statement,
    // instead of going on from a bare fork.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(UncaughtExceptionHandlerTest, AFatalSignalIsRecordedThenEndsTheProcess)
{
    struct Case {
        int signal;
        const char* record;
    };
    // The records are regular expressions searched for within the output, hence the escaped
    // brackets and full stops.
    for (const Case& c : { Case { SIGABRT, "orvik: SIGABRT \\(6\\) was raised\\.\nBacktrace:" }, Case { SIGSEGV, "orvik: SIGSEGV \\(11\\) was raised" },
             Case { SIGPIPE, "orvik: SIGPIPE \\(13\\) was raised" } }) {
        EXPECT_EXIT(
            {
                UncaughtExceptionHandler::install();
                std::raise(c.signal);
            },
            endedAbnormally, c.record);
    }
}

TEST_F(UncaughtExceptionHandlerTest, AnUncaughtExceptionIsRecordedWithItsTypeAndReason)
{
    EXPECT_EXIT(
        {
            UncaughtExceptionHandler::install();
            try {
                throw std::runtime_error("the state is broken");
            } catch (...) {
                // Terminating inside the catch block keeps the exception current, so its type and
                // reason can still be read. Left to escape, it would be caught by the test
                // framework.
                std::terminate();
            }
        },
        endedAbnormally, "orvik: uncaught exception std::runtime_error: the state is broken\nBacktrace:");
}

TEST_F(UncaughtExceptionHandlerTest, TheDefaultActionOfASignalIsKept)
{
    // Stricter than endedAbnormally: a nonzero exit code would not pass here.
    EXPECT_EXIT(
        {
            UncaughtExceptionHandler::install();
            std::raise(SIGABRT);
        },
        testing::KilledBySignal(SIGABRT), "SIGABRT");
}
