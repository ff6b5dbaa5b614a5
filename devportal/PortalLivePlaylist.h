#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// A live HLS playlist written from the clock over a loop of segments made
// at build time: a window of `window` segments that moves on every
// `seconds`, the media sequence counting every step since 1970, a
// discontinuity where the loop starts over and never an end tag, so that a
// player follows it as a stream that goes on.
struct PortalLivePlaylist {
    int segments = 10;
    double seconds = 2;
    int window = 3;
    // The segment file of loop place n: "segment-%d.ts".
    std::string segmentName = "segment-%d.ts";

    // {"segments": 10, "seconds": 2, "window": 3, "segmentName": ...}
    static std::optional<PortalLivePlaylist> fromValue(const Value& value, std::string& error);
    // The folder the build writes the segments into.
    static std::string mediaDirectory();

    std::string playlistAt(double secondsSince1970) const;
};
