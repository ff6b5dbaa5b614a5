/*
 * Turns a route's description into a playlist rule and, at request time, writes the HLS text for a
 * given moment. Nothing is kept between requests: the position in the stream follows from the
 * clock alone, so two requests in the same step get the same text.
 */
#include "devportal/PortalLivePlaylist.h"
#include "platform/foundation/BuildLocations.h"

#include <cmath>
#include <cstdio>

std::optional<PortalLivePlaylist> PortalLivePlaylist::fromValue(const Value& value, std::string& error)
{
    // Absent keys keep the defaults of the struct, so an empty object is a valid description.
    PortalLivePlaylist playlist;
    if (!value.isDictionary()) {
        error = "a live playlist is an object";
        return std::nullopt;
    }
    if (value.contains("segments"))
        playlist.segments = value["segments"].intValue();
    if (value.contains("seconds"))
        playlist.seconds = value["seconds"].doubleValue();
    if (value.contains("window"))
        playlist.window = value["window"].intValue();
    if (value.contains("segmentName"))
        playlist.segmentName = value["segmentName"].stringValue();
    // The negated comparison also refuses a NaN, which "seconds <= 0" would let through.
    if (playlist.segments < 1 || playlist.window < 1 || playlist.window > playlist.segments || !(playlist.seconds > 0)) {
        error = "a live playlist needs segments >= window >= 1 and seconds > 0";
        return std::nullopt;
    }
    return playlist;
}

std::string PortalLivePlaylist::mediaDirectory()
{
    // Made there by devportal/CMakeLists.txt.
    return BuildLocations::buildDirectory() + "/media/live";
}

std::string PortalLivePlaylist::playlistAt(double secondsSince1970) const
{
    // With 10 segments of 2 seconds, time 41 gives first = 20 and passedWraps = 19 / 10 = 1: the
    // mark before 10 has left, the one before 20 is still listed. At time 42 first is 21 and
    // passedWraps 2.
    auto first = static_cast<long long>(std::floor(secondsSince1970 / seconds));
    // Discontinuities stand before every segment that starts the loop again;
    // those that left the window are counted in the discontinuity sequence.
    long long passedWraps = first > 0 ? (first - 1) / segments : 0;
    char line[160];
    std::string text = "#EXTM3U\n#EXT-X-VERSION:3\n";
    // The target duration is a whole number that no segment may exceed, so 2.5 seconds is
    // announced as 3.
    std::snprintf(line, sizeof line, "#EXT-X-TARGETDURATION:%d\n#EXT-X-MEDIA-SEQUENCE:%lld\n#EXT-X-DISCONTINUITY-SEQUENCE:%lld\n",
        static_cast<int>(std::ceil(seconds)), first, passedWraps);
    text += line;
    for (long long sequence = first; sequence < first + window; ++sequence) {
        auto place = static_cast<int>(sequence % segments);
        if (place == 0 && sequence > 0)
            text += "#EXT-X-DISCONTINUITY\n";
        std::snprintf(line, sizeof line, "#EXTINF:%.3f,\n", seconds);
        text += line;
        std::snprintf(line, sizeof line, segmentName.c_str(), place);
        text += line;
        text += "\n";
    }
    return text;
}
