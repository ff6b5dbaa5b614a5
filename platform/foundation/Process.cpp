#include "platform/foundation/Process.h"

#include "platform/foundation/TurnWriter.h"

#include <cstdio>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

void Process::exitImmediately(int status)
{
    TurnWriter::flushAll();
    std::fflush(stdout);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are still reported: the check that normally runs at exit runs
    // here, and a leak turns the status into a failure.
    if (__lsan_do_recoverable_leak_check() != 0 && status == 0)
        status = 23;
#endif
    _exit(status);
}
