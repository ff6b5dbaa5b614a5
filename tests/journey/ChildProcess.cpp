/*
 * Starts a program with its input and output on pipes, exchanges lines with it, and ends and reaps
 * it when the object goes. When nothing could be started m_pid stays at -1, which started()
 * reports. stop() and kill() both ask isRunning() first, so a pid already reaped there is not
 * signalled again. readLine() keeps what it received beyond one line in m_buffered for the next
 * call.
 */
#include "tests/journey/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // poll() takes a negative timeout as no limit, so a passed deadline gives 0.
    return left > 0 ? static_cast<int>(left) : 0;
}

}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& logPath, const std::vector<std::string>& environment)
    : m_logPath(logPath)
{
    // A child that ended makes writing to it fail, not end the test.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0)
        return;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    // Everything is allocated before fork(): in the child of a threaded process only
    // async-signal-safe calls are allowed until execve().
    std::vector<char*> arguments;
    for (const auto& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    // The caller's variables come before the inherited ones, so a lookup taking the first match,
    // as glibc's getenv() does, finds the caller's.
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> environmentPointers;
    for (auto& variable : variables)
        environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);

    m_pid = fork();
    if (m_pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        if (log >= 0)
            dup2(log, STDERR_FILENO);
        // Its own process group, so that stopping it stops what it started;
        // and it ends with the test, should the test be killed.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execve(arguments[0], arguments.data(), environmentPointers.data());
        // started() stays true after a failed execve(); the failure shows as output that ends and
        // isRunning() turning false.
        _exit(127);
    }
    // While the test held this write end open, read() would never see the output end.
    close(toChild[0]);
    close(fromChild[1]);
    if (log >= 0)
        close(log);
    m_input = toChild[1];
    m_output = fromChild[0];
}

ChildProcess::~ChildProcess()
{
    stop();
    if (m_input >= 0)
        close(m_input);
    if (m_output >= 0)
        close(m_output);
}

bool ChildProcess::isRunning()
{
    if (m_pid <= 0 || m_ended)
        return false;
    int status = 0;
    // The pid comes back once, when the child is reaped; m_ended remembers it, as the number may
    // then go to another process.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_ended = true;
    return !m_ended;
}

void ChildProcess::stop(double seconds)
{
    if (!isRunning())
        return;
    ::kill(m_pid, SIGTERM);
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (isRunning() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (isRunning())
        kill();
}

// Signals the group, then the process itself, which may not have reached its setpgid() yet, and
// blocks until it is reaped.
void ChildProcess::kill()
{
    if (!isRunning())
        return;
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_ended = true;
}

bool ChildProcess::writeLine(const std::string& line)
{
    std::string text = line + "\n";
    return m_input >= 0 && write(m_input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool ChildProcess::readLine(std::string& line, double seconds)
{
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (true) {
        // After a read of "a\nb\nc" this call gives "a", the next gives "b" without polling, and
        // "c" waits for its line break.
        auto end = m_buffered.find('\n');
        if (end != std::string::npos) {
            line = m_buffered.substr(0, end);
            m_buffered.erase(0, end + 1);
            return true;
        }
        pollfd ready { m_output, POLLIN, 0 };
        int waited = poll(&ready, 1, millisecondsLeft(deadline));
        if (waited == 0)
            return false;
        if (waited < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        char buffer[65536];
        ssize_t count = read(m_output, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        m_buffered.append(buffer, static_cast<size_t>(count));
    }
}

std::string ChildProcess::log() const
{
    std::ifstream file(m_logPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
