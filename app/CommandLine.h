#pragma once

#include <string>

// The options of `orvik`, as given on its command line.
class CommandLine {
public:
    // Reads argv; on a mistake answers false with `error` saying which.
    bool parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();

    bool help { false };
    bool version { false };
    // Answer requests for the screen as text on standard input.
    bool inspect { false };
    // Headless: write the screen after start-up to this PNG file.
    std::string snapshotPath;
    std::string homeDirectory;
    // Window pixels per point: 1 or 2.
    int zoom { 1 };
    // An address of the app's scheme, handed to the app as the system would.
    std::string openURL;
    // One base address for every service (the local stand-in, usually).
    std::string portalURL;
};
