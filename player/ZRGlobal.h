#pragma once

#include <string>

// Shared facts of the player library.
class ZRGlobal {
public:
    // The user agent of the player-log requests and of every play log:
    // "orvikplayer_<version>_<device id>(<model>; <system> <version>; <locale>)",
    // the device id in upper case. Main thread.
    static std::string connectionUserAgent();
};
