#pragma once

#include <string>

// The programs and media of this build folder that tests run and play. Only
// the source CMake generates from TestPrograms.cpp.in holds their paths, so
// the tests compile the same in every clone of the tree (ccache hits).
class TestPrograms {
public:
    static std::string orvik();
    static std::string orvikPlay();
    static std::string orvikDownload();
    static std::string devportal();
    // The folder of the player's test media (tests/player/make-test-media.sh)
    // and a file in it.
    static std::string playerMediaDirectory();
    static std::string playerMedia(const std::string& name);
};
