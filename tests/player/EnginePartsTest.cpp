/*
 * Tests the parts of the player engine one at a time, without a whole playback. The clock, packet
 * queue and audio driver are checked for state and for waiting across threads, and the picture
 * delay as a pure function. Playlist tests mostly parse text directly, keeping one Variant across
 * reloads where its history matters. The loading and opening tests use a local HTTP server, whose
 * request count shows how often an address was tried.
 */
#include "platform/media/NullAudioOutput.h"
#include "player/engine/AudioDriver.h"
#include "player/engine/Clock.h"
#include "player/engine/HlsPlaylistReader.h"
#include "player/engine/MediaPlayer.h"
#include "player/engine/NetworkErrors.h"
#include "player/engine/PacketQueue.h"
#include "player/engine/StreamOpener.h"
#include "tests/player/EventRecorder.h"
#include "tests/player/MediaServer.h"
#include "tests/support/TestPrograms.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace {

TEST(Clock, RunsOnlyWhileStartedAndKeepsItsBaseWhilePaused)
{
    tavo::Clock clock;
    EXPECT_EQ(clock.read(), 0);
    clock.setBase(5);
    clock.start();
    EXPECT_GE(clock.read(), 5);
    clock.setBase(100);
    // A new base does not make a running clock jump: it still reads less than 100.
    EXPECT_LT(clock.read(), 100);
    clock.pause();
    double paused = clock.read();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Compared exactly, since a paused clock must not take in the 20 ms that passed.
    EXPECT_EQ(clock.read(), paused);
    clock.start();
    EXPECT_GE(clock.read(), paused);
    clock.reset();
    EXPECT_EQ(clock.read(), 0);
}

TEST(PacketQueue, KeepsOrderPassesTheFlushMarkerAndStopsWhenAborted)
{
    // The marker is recognised by its address. The queue hands back this same pointer, whereas an
    // ordinary packet comes out as another object that the taker must free.
    AVPacket* marker = av_packet_alloc();
    PacketQueue queue(marker);
    AVPacket* packet = av_packet_alloc();
    ASSERT_EQ(av_new_packet(packet, 4), 0);
    packet->pts = 7;
    EXPECT_EQ(queue.put(packet), 0);
    EXPECT_EQ(queue.put(marker), 0);
    EXPECT_EQ(queue.count(), 2);

    AVPacket* taken = nullptr;
    ASSERT_EQ(queue.get(&taken, false), 1);
    EXPECT_EQ(taken->pts, 7);
    EXPECT_NE(taken, packet);
    av_packet_free(&taken);
    ASSERT_EQ(queue.get(&taken, false), 1);
    EXPECT_EQ(taken, marker);
    // Without blocking, get returns 1 for a packet and 0 for an empty queue.
    EXPECT_EQ(queue.get(&taken, false), 0);

    // The test still owns the packet after the first put, so it can be queued again.
    queue.put(packet);
    queue.flush();
    EXPECT_EQ(queue.count(), 0);
    queue.abort();
    // Asked to block on an empty queue, get would wait for a packet; the abort makes it return -1
    // instead.
    EXPECT_EQ(queue.get(&taken, true), -1);
    av_packet_free(&packet);
    av_packet_free(&marker);
}

TEST(AudioDriver, CountsBuffersInFlightByRealCompletions)
{
    auto recording = std::make_shared<NullAudioOutput::Recording>();
    AudioDriver driver(1000, 1, std::make_unique<NullAudioOutput>(NullAudioOutput::Pace::RealTime, recording));
    ASSERT_EQ(driver.state(), 0);
    // At 1000 frames a second and one channel, 200 bytes are 100 frames of two bytes each, which
    // is 0.1 s.
    std::vector<uint8_t> tenthOfASecond(200, 1);
    driver.write(tenthOfASecond.data(), tenthOfASecond.size());
    driver.write(tenthOfASecond.data(), tenthOfASecond.size());
    EXPECT_EQ(driver.buffersInFlight(), 2);
    // Pausing flushes: the dropped buffers complete, and only they count.
    driver.pause();
    EXPECT_TRUE(EventRecorder::pollUntil([&] { return driver.buffersInFlight() == 0; }));
    driver.resume();
    std::atomic<bool> written { false };
    // Two buffers may be in flight, so the third and fourth writes wait for completions. They run
    // on their own thread to let this one watch the count meanwhile.
    std::thread writer([&] {
        for (int i = 0; i < 4; ++i)
            driver.write(tenthOfASecond.data(), tenthOfASecond.size());
        written = true;
    });
    int most = 0;
    EXPECT_TRUE(EventRecorder::pollUntil([&] {
        most = std::max(most, driver.buffersInFlight());
        // The count alone could be 0 before the first write, so the writer must have finished too.
        return written && driver.buffersInFlight() == 0;
    }));
    writer.join();
    EXPECT_LE(most, 2);
    std::lock_guard lock(recording->mutex);
    // Four writes of 100 frames after the resume; the two buffers flushed by the pause add
    // nothing.
    EXPECT_EQ(recording->framesPlayed, 400);
}

TEST(AudioDriver, AWaitingWriteGivesUpWhenTheEngineAborts)
{
    auto output = std::make_unique<NullAudioOutput>();
    // Taken before the move, because the driver owns the output from then on. The pointer is good
    // as long as the driver lives.
    NullAudioOutput* sink = output.get();
    AudioDriver driver(1000, 1, std::move(output));
    std::atomic<bool> aborting { false };
    std::atomic<int> asked { 0 };
    driver.setInterruptTest([&] {
        ++asked;
        return aborting.load();
    });
    // The output is paused behind the driver's back, so nothing is flushed or completed: two
    // writes fill the driver and the third has to wait.
    sink->pause();
    std::vector<uint8_t> samples(200, 1);
    driver.write(samples.data(), samples.size());
    driver.write(samples.data(), samples.size());
    std::thread writer([&] { driver.write(samples.data(), samples.size()); });
    // The write waits for a buffer: it asks the interrupt test now and then.
    EXPECT_TRUE(EventRecorder::pollUntil([&] { return asked > 0; }));
    // Must come before the join, which would otherwise wait for a write that cannot finish.
    aborting = true;
    writer.join();
    // The write that gave up has added no buffer.
    EXPECT_EQ(driver.buffersInFlight(), 2);
}

TEST(MediaPlayer, ThePictureWaitFollowsItsLeadOverTheClock)
{
    // With a frame delay of 0.005 the threshold is raised to 0.01: a lead of 0.008 stays below it
    // and waits one frame, 0.005, while a lead of 0.01 reaches it and waits two, 0.01. The last
    // row shows that the distance is judged first, as a picture 12 s late would otherwise be shown
    // at once.
    const struct {
        double frameDelay;
        double diff;
        bool lowLatency;
        double expected;
    } cases[] = {
        { 0.04, -0.5, false, 0 },      // late: at once
        { 0.04, 0, false, 0 },
        { 0.04, 0.04, false, 0.08 },   // a frame ahead: two frames
        { 0.04, 0.1, false, 0.08 },
        { 0.04, 0.02, false, 0.04 },   // a little ahead: one frame
        { 0.04, 0.02, true, 0.02 },    // low latency: no longer than the lead
        { 0.04, 0.03, true, 0.03 },
        { 0.005, 0.008, false, 0.005 }, // the threshold is at least 10 ms
        { 0.005, 0.01, false, 0.01 },
        { 0.04, 12, false, 0.04 },     // a clock far away is not followed
        { 0.04, -12, true, 0.04 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameDelay << " " << c.diff << " " << c.lowLatency);
        EXPECT_DOUBLE_EQ(MediaPlayer::refreshDelay(c.frameDelay, c.diff, c.lowLatency), c.expected);
    }
}

TEST(HlsPlaylistReader, GivesEachSegmentItsDiscontinuityStart)
{
    HlsPlaylistReader reader;
    HlsPlaylistReader::Variant variant;
    // The playlist covers relative, root and absolute addresses, a discontinuity after two
    // segments, and a key that comes into force only for the last one.
    const char* text = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:3\n"
                       "#EXTINF:10.0,\na.ts\n#EXTINF:10.0,\nb.ts\n#EXT-X-DISCONTINUITY\n#EXTINF:5.0,\nc.ts\n#EXTINF:5.0,\n/root/d.ts\n"
                       "#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\",IV=0x000102030405060708090a0b0c0d0e0f\n#EXTINF:4.0,\nhttp://cdn.example/e.ts\n#EXT-X-ENDLIST\n";
    ASSERT_TRUE(reader.parse(text, "http://host.example/live/index.m3u8?sign=1", variant));
    ASSERT_EQ(variant.segments.size(), 5u);
    EXPECT_TRUE(variant.ended);
    EXPECT_EQ(variant.targetDuration, 10'000'000);
    EXPECT_EQ(variant.startSequence, 3);
    EXPECT_EQ(variant.segments[0].discontinuityStart, 0);
    EXPECT_EQ(variant.segments[1].discontinuityStart, 0);
    // The start is the length of what came before the discontinuity, 10 + 10 = 20 seconds. The
    // next segment keeps 20 rather than moving on to 25. Starts are in seconds, but durations are
    // in microseconds.
    EXPECT_EQ(variant.segments[2].discontinuityStart, 20);
    EXPECT_EQ(variant.segments[3].discontinuityStart, 20);
    EXPECT_EQ(variant.segments[2].duration, 5'000'000);
    // The file name and the query of the playlist's address are both dropped before the segment's
    // name is joined on.
    EXPECT_EQ(variant.segments[0].url, "http://host.example/live/a.ts");
    EXPECT_EQ(variant.segments[3].url, "http://host.example/root/d.ts");
    EXPECT_EQ(variant.segments[4].url, "http://cdn.example/e.ts");
    // Without an IV the segment's sequence number is the IV's last four bytes.
    EXPECT_EQ(variant.segments[1].iv[15], 4);
    EXPECT_EQ(variant.segments[4].keyType, HlsPlaylistReader::KeyType::AES128);
    EXPECT_EQ(variant.segments[4].keyUrl, "http://host.example/live/key.bin");
    // The IV is written as the bytes 0 to 15, so each byte equals its index.
    EXPECT_EQ(variant.segments[4].iv[1], 1);
    EXPECT_EQ(variant.segments[4].iv[15], 15);

    HlsPlaylistReader::Variant notAPlaylist;
    EXPECT_FALSE(reader.parse("<html>", "http://host.example/", notAPlaylist));
}

TEST(HlsPlaylistReader, AMediaSequenceThatFallsBackMovesThePositionOnlyOnTheThirdTime)
{
    HlsPlaylistReader reader;
    HlsPlaylistReader::Variant variant;
    auto playlist = [](int sequence) {
        return "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:" + std::to_string(sequence) + "\n#EXTINF:2,\na.ts\n#EXTINF:2,\nb.ts\n";
    };
    ASSERT_TRUE(reader.parse(playlist(100), "http://h/x.m3u8", variant));
    // Sequence 101 is the second segment of the list that starts at 100.
    variant.currentSequence = 101;
    ASSERT_TRUE(reader.parse(playlist(10), "http://h/x.m3u8", variant));
    EXPECT_EQ(variant.sequenceErrorCount, 1);
    // The first two reloads at 10 are only counted, and the position and last seen sequence hold,
    // as a server may briefly hand out an old list.
    EXPECT_EQ(variant.currentSequence, 101);
    ASSERT_TRUE(reader.parse(playlist(10), "http://h/x.m3u8", variant));
    EXPECT_EQ(variant.currentSequence, 101);
    EXPECT_EQ(variant.lastSeenMediaSequence, 100);
    ASSERT_TRUE(reader.parse(playlist(10), "http://h/x.m3u8", variant));
    // The third reload is believed: the count starts again, and the position, being outside 10 to
    // 11, goes to the start of the new list.
    EXPECT_EQ(variant.sequenceErrorCount, 0);
    EXPECT_EQ(variant.lastSeenMediaSequence, 10);
    EXPECT_EQ(variant.currentSequence, 10);
    EXPECT_EQ(variant.startSequence, 10);
}

TEST(HlsPlaylistReader, DurationsThatAreNoDurationLeaveTheirSegmentOut)
{
    struct Case {
        const char* extinf;
        bool kept;
    };
    // Both ends of the range are kept, 0 and 86400 seconds, which is one day. Text that is no
    // number, infinity and NaN are turned away along with values outside it.
    const Case cases[] = {
        { "2.5", true }, { "0", true }, { "86400", true }, { "1e300", false }, { "inf", false },
        { "nan", false }, { "-1", false }, { "86401", false }, { "", false }, { "abc", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extinf);
        HlsPlaylistReader reader;
        HlsPlaylistReader::Variant variant;
        // The doubtful segment stands between two good ones, to show that parsing carries on after
        // it. The target duration of 1e300 is refused as well and stays 0.
        std::string text = std::string("#EXTM3U\n#EXT-X-TARGETDURATION:1e300\n#EXTINF:2,\na.ts\n#EXTINF:") + c.extinf + ",\nb.ts\n#EXTINF:2,\nc.ts\n";
        ASSERT_TRUE(reader.parse(text, "http://h/x.m3u8", variant));
        EXPECT_EQ(variant.targetDuration, 0);
        ASSERT_EQ(variant.segments.size(), c.kept ? 3u : 2u);
        EXPECT_EQ(variant.segments.back().url, "http://h/c.ts");
        EXPECT_EQ(variant.segments.back().discontinuityStart, 0);
        // Only when b.ts was kept is the segment at index 1 the one under test.
        if (c.kept) {
            EXPECT_GE(variant.segments[1].duration, 0);
        }
    }
}

TEST(HlsPlaylistReader, MediaSequencesAtTheLimitOfSixtyFourBitsDoNotOverflow)
{
    HlsPlaylistReader reader;
    HlsPlaylistReader::Variant variant;
    auto playlist = [](const std::string& sequence) {
        return "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:" + sequence + "\n#EXTINF:2,\na.ts\n#EXTINF:2,\nb.ts\n";
    };
    const int64_t largest = std::numeric_limits<int64_t>::max();
    // The list has two segments, so simply counting up from the largest value would overflow at
    // the second.
    ASSERT_TRUE(reader.parse(playlist(std::to_string(largest)), "http://h/x.m3u8", variant));
    EXPECT_EQ(variant.startSequence, largest);
    variant.currentSequence = largest;
    for (int reload = 0; reload < 3; ++reload)
        ASSERT_TRUE(reader.parse(playlist(std::to_string(largest - 1)), "http://h/x.m3u8", variant));
    // The third reload is accepted, yet the position stays: the new list covers largest - 1 and
    // largest, so it still contains it.
    EXPECT_EQ(variant.currentSequence, largest);
    EXPECT_EQ(variant.lastSeenMediaSequence, largest - 1);

    HlsPlaylistReader loaded;
    HlsPlaylistReader::Variant beyond;
    ASSERT_TRUE(loaded.parse(playlist("99999999999999999999"), "http://h/x.m3u8", beyond));
    // A sequence too long for 64 bits is dropped, not cut down to the largest value.
    EXPECT_EQ(beyond.startSequence, 0);
}

TEST(HlsPlaylistReader, LoadsAPlaylistOverHttpAndTellsWhetherItHasEnded)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    HlsPlaylistReader reader;
    ASSERT_EQ(reader.load(server.url("/disc/index.m3u8"), nullptr), 0);
    EXPECT_TRUE(reader.firstVariantEnded());
    // A negative start cannot be mistaken for a result, should the call leave it unset.
    double start = -1;
    ASSERT_TRUE(reader.discontinuityStartOfSegment(server.url("/disc/b0.ts"), start));
    EXPECT_NEAR(start, 12.2, 0.01);
    HlsPlaylistReader live;
    ASSERT_EQ(live.load(server.url("/hls/live.m3u8"), nullptr), 0);
    EXPECT_FALSE(live.firstVariantEnded());
    // A failed load returns the code of the particular HTTP status, where success returns 0.
    EXPECT_EQ(live.load(server.url("/status/404"), nullptr), AVERROR_HTTP_404_ERROR);
}

// One address to open, with the result and the number of requests the server should see. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct OpenCase {
    const char* name;
    const char* path;
    bool loadPlaylist;
    int expected;
    int requests;
};

class StreamOpenerTest : public testing::TestWithParam<OpenCase> { };

TEST_P(StreamOpenerTest, TriesFiveTimesAndNamesTheAnswer)
{
    StreamOpener::install();
    MediaServer server(TestPrograms::playerMediaDirectory());
    AVDictionary* options = nullptr;
    if (GetParam().loadPlaylist)
        av_dict_set(&options, "load_playlist", "yes", 0);
    AVIOContext* connection = nullptr;
    int result = StreamOpener::open(&connection, server.url(GetParam().path), AVIO_FLAG_READ, nullptr, &options);
    // Opening may replace the dictionary with the options left unused, so it is freed afterwards
    // through the same pointer.
    av_dict_free(&options);
    // Does nothing for the failing cases, where the connection is still null.
    avio_closep(&connection);
    EXPECT_EQ(result, GetParam().expected);
    EXPECT_EQ(server.requestCount(), GetParam().requests);
}

// A failing address is tried five times with one request each. The redirect costs two requests a
// try, 5 x 2 = 10, and a success stops after the first. Without load_playlist a 503 gives the
// general server error instead of its own code.
INSTANTIATE_TEST_SUITE_P(Http, StreamOpenerTest,
    testing::Values(OpenCase { "Unavailable503", "/status/503", true, AVERROR_HTTP_503_ERROR, 5 }, OpenCase { "GatewayTimeout", "/status/504", true, AVERROR_HTTP_504_ERROR, 5 },
        OpenCase { "ServerError", "/status/500", true, AVERROR_HTTP_500_ERROR, 5 }, OpenCase { "WithoutTheOption", "/status/503", false, AVERROR_HTTP_SERVER_ERROR, 5 },
        OpenCase { "RedirectThenNotFound", "/redirect/404", true, AVERROR_HTTP_NOT_FOUND, 10 }, OpenCase { "Found", "/clip.mp4", true, 0, 1 }),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST(StreamOpener, AnUnresolvableHostIsServiceUnavailable)
{
    StreamOpener::install();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "load_playlist", "yes", 0);
    AVIOContext* connection = nullptr;
    // The .invalid domain is reserved and never resolves, so the failure comes from the name
    // lookup and not from a server's answer.
    EXPECT_EQ(StreamOpener::open(&connection, "http://nonexistent.invalid/a.m3u8", AVIO_FLAG_READ, nullptr, &options), AVERROR_SERVICE_UNAVAILABLE);
    av_dict_free(&options);
}

}
