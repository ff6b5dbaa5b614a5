#pragma once

#include <string>

// Where the tree this program was built from and its build folder are. Only
// the source CMake generates from BuildLocations.cpp.in in each build folder
// holds these paths, so every other compile reads the same wherever the tree
// is checked out, and ccache hits across clones.
class BuildLocations {
public:
    static std::string sourceDirectory();
    static std::string buildDirectory();
};
