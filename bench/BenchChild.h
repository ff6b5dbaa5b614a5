#pragma once

#include "BenchApp.h"
#include "BenchFigures.h"
#include "BenchSandbox.h"

#include <string>
#include <vector>

// Runs `program` with `arguments` as a process of its own and reads the
// one figure it prints on its first line; -1 when it fails (its error
// output goes to ours).
double runChildForFigure(const std::string& program, const std::vector<std::string>& arguments);
// The same for a child that prints several figures on its first line: all
// of them, or none when it fails.
std::vector<double> runChildForFigures(const std::string& program, const std::vector<std::string>& arguments);
// Resident memory of this process, in bytes.
long residentBytes();
