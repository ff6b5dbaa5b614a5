/*
 * Runs another program through the shell and turns the first line it prints into numbers, and
 * reads this process's own resident memory. A child that prints nothing or does not exit with 0
 * yields no figures.
 */
#include "BenchChild.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Quotes an argument for the shell that popen starts.
std::string quoted(const std::string& argument)
{
    std::string result = "'";
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote added and the string reopened: it's becomes 'it'\''s'.
    for (char character : argument)
        result += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return result + "'";
}

}

std::vector<double> runChildForFigures(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string command = quoted(program);
    for (const auto& argument : arguments)
        command += " " + quoted(argument);
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return {};
    char line[256] = {};
    bool read = std::fgets(line, sizeof line, child) != nullptr;
    int status = pclose(child);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    std::vector<double> figures;
    char* next = line;
    for (char* end = nullptr;; next = end) {
        double figure = std::strtod(next, &end);
        // strtod leaves `end` at its start when no number follows, so "12.5 3" gives two figures
        // and then stops.
        if (end == next)
            return figures;
        figures.push_back(figure);
    }
}

double runChildForFigure(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<double> figures = runChildForFigures(program, arguments);
    return figures.empty() ? -1 : figures.front();
}

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
