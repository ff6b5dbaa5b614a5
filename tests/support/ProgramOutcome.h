#pragma once

#include <string>
#include <vector>

// A built program run to its end by a test: its exit code (-1 when it could
// not run or died of a signal) and what it wrote to its two outputs.
struct ProgramOutcome {
    int exitCode { -1 };
    std::string output;
    std::string errors;

    // Runs argv[0] with this process's environment less the variables named
    // in `unset`.
    static ProgramOutcome run(const std::vector<std::string>& argv, const std::vector<std::string>& unset = {});
};
