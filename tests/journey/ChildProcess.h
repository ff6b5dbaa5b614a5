#pragma once

#include <string>
#include <vector>

// A program a journey runs beside the test: started with its standard input
// and output on pipes to the test and its standard error in a log file,
// ended by the test (politely first) when the object goes.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& logPath, const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    int pid() const { return m_pid; }
    // Not yet ended (reaps it when it has).
    bool isRunning();
    // SIGTERM, then SIGKILL when it has not ended within `seconds`.
    void stop(double seconds = 10);
    // SIGKILL at once, as a crash or `kill -9` ends it: no chance to save.
    void kill();

    bool writeLine(const std::string& line);
    // The next line of its output, without the line break; false when none
    // came within `seconds` or the output ended.
    bool readLine(std::string& line, double seconds);

    std::string log() const;

private:
    int m_pid { -1 };
    int m_input { -1 };
    int m_output { -1 };
    bool m_ended { false };
    std::string m_logPath;
    std::string m_buffered;
};
