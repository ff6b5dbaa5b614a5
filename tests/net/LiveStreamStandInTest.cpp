/*
 * Tests the live playlist first as a plain function of seconds and then over HTTP from a running
 * portal, where real time has to pass between two reads. Both tests take playlists apart with the
 * same helpers, one for the sequence number and one for the segment lines. In the HTTP test the
 * portal starts before the client is made, because the client needs its port, and the fault comes
 * last because the earlier reads of the playlist must succeed.
 */
#include "devportal/DevPortal.h"
#include "devportal/PortalLivePlaylist.h"
#include "platform/foundation/FileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace {

using testing::HasSubstr;
using testing::Not;

// Reads the digits right after the tag, as stoll stops at the end of the line. A missing tag gives
// -1, so it can't pass for sequence 0.
long long mediaSequenceOf(const std::string& playlist)
{
    constexpr std::string_view tag = "#EXT-X-MEDIA-SEQUENCE:";
    size_t at = playlist.find(tag);
    return at == std::string::npos ? -1 : std::stoll(playlist.substr(at + tag.size()));
}

// The segment lines of a playlist, joined by spaces.
std::string segmentsOf(const std::string& playlist)
{
    std::string listed;
    size_t start = 0;
    while (start < playlist.size()) {
        size_t end = playlist.find('\n', start);
        std::string line = playlist.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.starts_with("segment-"))
            listed += (listed.empty() ? "" : " ") + line;
        // Without this exit, npos + 1 would wrap to 0 and the loop would start over forever.
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return listed;
}

TEST(LiveStreamStandIn, TheWindowMovesWithTheClockAndMarksTheLoopsStart)
{
    PortalLivePlaylist playlist;
    struct Moment {
        double seconds;
        const char* segments;
        bool discontinuity;
    };
    // At 17.9 seconds the sequence is 17.9 / 2 cut to 8, so the window holds segments 8, 9 and,
    // after the wrap, 0. The mark stays at 20 seconds, when segment 0 leads the window, and is
    // gone at 22, when segment 0 has left. At 0 seconds segment 0 also leads, but nothing came
    // before it.
    for (const auto& [seconds, segments, discontinuity] : { Moment { 0, "segment-0.ts segment-1.ts segment-2.ts", false },
             Moment { 17.9, "segment-8.ts segment-9.ts segment-0.ts", true }, Moment { 20, "segment-0.ts segment-1.ts segment-2.ts", true },
             Moment { 22, "segment-1.ts segment-2.ts segment-3.ts", false } }) {
        std::string text = playlist.playlistAt(seconds);
        EXPECT_EQ(segmentsOf(text), segments) << seconds;
        EXPECT_EQ(text.find("#EXT-X-DISCONTINUITY\n") != std::string::npos, discontinuity) << seconds;
        EXPECT_EQ(mediaSequenceOf(text), static_cast<long long>(seconds / 2)) << seconds;
        EXPECT_THAT(text, Not(HasSubstr("#EXT-X-ENDLIST")));
    }
}

TEST(LiveStreamStandIn, TwoReadsTwoSecondsApartMoveOnAndTheSegmentsAreServed)
{
    DevPortal portal;
    ASSERT_TRUE(portal.loadFixtures());
    ASSERT_GT(portal.start(), 0);
    httplib::Client client("127.0.0.1", portal.port());
    auto first = client.Get("/media/live/live.m3u8?room=room301");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->get_header_value("Content-Type"), "application/vnd.apple.mpegurl");
    // The sequence goes up every two seconds, so 2.1 seconds cross at least one step wherever the
    // first read fell.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    auto second = client.Get("/media/live/live.m3u8?room=room301");
    ASSERT_TRUE(second);
    EXPECT_GT(mediaSequenceOf(second->body), mediaSequenceOf(first->body));
    EXPECT_THAT(second->body, Not(HasSubstr("#EXT-X-ENDLIST")));
    auto segment = client.Get("/media/live/segment-4.ts");
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->status, 200);
    EXPECT_GT(segment->body.size(), 1000u);
    auto site = client.Get("/live/live/index/getCidByLiveRoomId.action?liveRoomId=room301");
    ASSERT_TRUE(site);
    EXPECT_THAT(site->body, HasSubstr("/media/live/segment-"));

    ASSERT_TRUE(portal.setFault("media.livePlaylist", PortalFault { .kind = PortalFault::Kind::Status, .status = 404 }));
    auto ended = client.Get("/media/live/live.m3u8?room=room301");
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->status, 404);
    portal.stop();
}

} // namespace
