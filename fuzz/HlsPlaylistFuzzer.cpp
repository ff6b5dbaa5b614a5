// HLS playlists as a server may send them, reloads included: the input is
// up to four playlists separated by a line "#RELOAD", read one after the
// other into the same variant as a live stream's reloads are.
#include "player/engine/HlsPlaylistReader.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void checkVariant(const HlsPlaylistReader::Variant& variant)
{
    if (variant.targetDuration < 0)
        std::abort();
    for (const HlsPlaylistReader::Segment& segment : variant.segments) {
        if (segment.duration < 0 || !std::isfinite(segment.discontinuityStart) || segment.discontinuityStart < 0)
            std::abort();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    HlsPlaylistReader reader;
    HlsPlaylistReader::Variant variant;
    std::vector<HlsPlaylistReader::Variant> listed;
    for (int reload = 0; reload < 4 && !input.empty(); ++reload) {
        size_t end = input.find("\n#RELOAD\n");
        std::string text(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 9);
        if (reader.parse(text, "http://127.0.0.1/live/index.m3u8?t=1", variant, &listed))
            checkVariant(variant);
        double start = 0;
        for (const HlsPlaylistReader::Segment& segment : variant.segments)
            (void)reader.discontinuityStartOfSegment(segment.url, start);
    }
    return 0;
}
