/*
 * Reports a fatal signal or an uncaught exception on standard error, then hands the crash to
 * whatever handled it before. install() saves the earlier signal actions and terminate handler in
 * globals, and handleSignal and handleTermination both put the actions back before passing the
 * crash on. The two share one event counter, so signals and terminations draw on the same limit.
 */
#include "platform/foundation/UncaughtExceptionHandler.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct HandledSignal {
    int number;
    const char* name;
};

// The position in this table is also the index into previousActions, so install() and
// restorePreviousHandlers() must both walk it in the same order.
constexpr std::array<HandledSignal, 6> handledSignals { {
    { SIGABRT, "SIGABRT" },
    { SIGILL, "SIGILL" },
    { SIGSEGV, "SIGSEGV" },
    { SIGFPE, "SIGFPE" },
    { SIGBUS, "SIGBUS" },
    { SIGPIPE, "SIGPIPE" },
} };

constexpr int maximumFrames = 64;

std::array<struct sigaction, handledSignals.size()> previousActions;
std::terminate_handler previousTerminate = nullptr;
std::atomic<bool> installed { false };
std::atomic<int> events { 0 };

// Only write(2) from here on: these run inside signal handlers.
void writeText(const char* text)
{
    size_t length = std::strlen(text);
    // write may take only part of the text, so the loop resumes where it stopped; zero or an error
    // ends it quietly.
    while (length > 0) {
        ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void writeNumber(int number)
{
    char digits[16];
    int count = 0;
    unsigned value = number < 0 ? static_cast<unsigned>(-number) : static_cast<unsigned>(number);
    // Digits come out lowest first, so 13 is stored as '3', '1' and copied back reversed. The
    // do-while makes 0 print one digit.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 15);
    char text[18];
    int at = 0;
    if (number < 0)
        text[at++] = '-';
    while (count > 0)
        text[at++] = digits[--count];
    text[at] = '\0';
    writeText(text);
}

void writeBacktrace()
{
    void* frames[maximumFrames];
    int count = ::backtrace(frames, maximumFrames);
    writeText("Backtrace:\n");
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

void restorePreviousHandlers()
{
    for (size_t index = 0; index < handledSignals.size(); ++index)
        ::sigaction(handledSignals[index].number, &previousActions[index], nullptr);
}

const char* signalName(int number)
{
    for (const auto& handled : handledSignals) {
        if (handled.number == number)
            return handled.name;
    }
    return "signal";
}

void handleSignal(int number)
{
    if (events.fetch_add(1) >= UncaughtExceptionHandler::maximumEvents)
        return;
    writeText("orvik: ");
    writeText(signalName(number));
    writeText(" (");
    writeNumber(number);
    writeText(") was raised.\n");
    writeBacktrace();
    // Must come before kill: the signal stays pending while this handler runs, and would otherwise
    // be delivered to handleSignal again.
    restorePreviousHandlers();
    // Blocked until this handler returns, then the previous handler (or the
    // default action) takes it.
    ::kill(::getpid(), number);
}

std::string currentExceptionTypeName()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type)
        return "unknown exception";
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as deleter. If demangling
    // fails, the mangled name is reported.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type->name();
}

std::string currentExceptionReason()
{
    // Rethrowing is how the exception's type is found; it needs an active exception, which
    // handleTermination checks first.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "no reason given";
    }
}

[[noreturn]] void handleTermination()
{
    std::terminate_handler previous = previousTerminate;
    if (events.fetch_add(1) < UncaughtExceptionHandler::maximumEvents && std::current_exception()) {
        std::string report = "orvik: uncaught exception " + currentExceptionTypeName() + ": " + currentExceptionReason() + "\n";
        writeText(report.c_str());
        writeBacktrace();
    }
    // With the old actions back, the SIGABRT from std::abort is not reported a second time by
    // handleSignal.
    restorePreviousHandlers();
    std::set_terminate(previous);
    if (previous)
        previous();
    std::abort();
}

}

void UncaughtExceptionHandler::install()
{
    // Only the first call goes on. A second pass would save handleSignal itself as the previous
    // action, and restoring would then bring it back.
    if (installed.exchange(true))
        return;
    // The first backtrace loads the unwinder, which must not happen inside
    // a signal handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    struct sigaction action {};
    action.sa_handler = handleSignal;
    sigemptyset(&action.sa_mask);
    for (size_t index = 0; index < handledSignals.size(); ++index)
        ::sigaction(handledSignals[index].number, &action, &previousActions[index]);
    previousTerminate = std::set_terminate(handleTermination);
}

bool UncaughtExceptionHandler::isInstalled()
{
    return installed.load();
}
