#pragma once

#include "platform/foundation/RunLoop.h"

#include <cstdio>
#include <optional>
#include <string>
#include <thread>

// The duration FFmpeg reads from a stored video's playlist through the
// loopback server; none when it reads nothing. The main run loop keeps
// turning meanwhile, as the loopback server may need it.
inline std::optional<double> probedDuration(const std::string& playlistAddress)
{
    std::string command = "ffprobe -v error -show_entries format=duration -of csv=p=0 '" + playlistAddress + "'";
    std::string output;
    bool done = false;
    std::thread probe([&] {
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[128];
            while (std::fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            ::pclose(pipe);
        }
        done = true;
    });
    RunLoop::main().runUntil([&] { return done; }, 60);
    probe.join();
    if (output.empty())
        return std::nullopt;
    return std::stod(output);
}
