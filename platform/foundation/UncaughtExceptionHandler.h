#pragma once

// The last word of a crashing process: an uncaught exception or one of the
// fatal signals SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS and SIGPIPE is
// recorded on standard error (its name, the reason and a backtrace), then
// the handlers that were in place before are put back and the crash takes
// its course: the signal is sent to the process again, the exception goes
// to the previous terminate handler. So the process always ends; a broken
// one is never kept running. At most ten events are recorded (threads that
// crash together).
class UncaughtExceptionHandler {
public:
    static constexpr int maximumEvents = 10;

    // Idempotent.
    static void install();
    static bool isInstalled();
};
