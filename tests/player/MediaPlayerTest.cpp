/*
 * Plays small media files and local streams through a MediaPlayer and checks the events,
 * positions, statistics and recorded sound that come out. The fixture installs a sound output that
 * records what it is given, and has the player report to an event recorder. A typical test calls
 * prepare(), then start(), waits for an event or polls a condition, and only then checks results,
 * because playback runs on while the test waits. Network cases use servers on this machine: an
 * HTTP media server, an ffmpeg child process that publishes RTMP, and a socket that accepts a
 * connection but never answers.
 */
#include "platform/media/NullAudioOutput.h"
#include "player/PlayerEvents.h"
#include "player/engine/AudioDriver.h"
#include "player/engine/MediaPlayer.h"
#include "player/engine/VideoDriver.h"
#include "player/gl/GLESVideoView.h"
#include "tests/player/EventRecorder.h"
#include "tests/player/MediaServer.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/TestPrograms.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

using Event = EventRecorder::Event;

// The fixture is built anew for each test, so events and recorded sound start out empty. The
// player is declared after the recorder it reports to and is therefore destroyed before it.
class MediaPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The factory holds its own shared pointer to the recording, so outputs made at any time
        // during the test write to the one the test reads. The real-time pace makes a two-second
        // clip take about two seconds to play.
        AudioOutput::setFactory([recording = m_recording] { return std::make_unique<NullAudioOutput>(NullAudioOutput::Pace::RealTime, recording); });
        m_player.listener().setOwner(&m_events);
    }

    void TearDown() override
    {
        // The player is released while its recorder and the sound factory are still in place; the
        // factory is global and is reset so that it does not leak into the next test.
        m_player.release();
        AudioOutput::setFactory(nullptr);
    }

    // Prepares `url`; true when the engine reported prepared.
    bool prepare(const std::string& url, bool live = false)
    {
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function that returns bool.
        EXPECT_EQ(m_player.setDataSource(url, live), 0);
        m_player.prepareAsync();
        // An error ends the wait as well, so a source that fails is reported at once rather than
        // after the full 60 seconds.
        bool ended = m_events.waitFor([](const std::vector<Event>& events) {
            for (const Event& event : events) {
                if (event.code == MEDIA_PREPARED || event.code == MEDIA_ERROR)
                    return true;
            }
            return false;
        }, std::chrono::seconds(60));
        // False both on a timeout and when the wait ended with an error alone.
        return ended && m_events.has(MEDIA_PREPARED);
    }

    // Gives the second argument of the first error event, or -1 when no error has been recorded.
    int errorCode() const
    {
        for (const Event& event : m_events.events()) {
            if (event.code == MEDIA_ERROR)
                return event.arg2;
        }
        return -1;
    }

    std::shared_ptr<NullAudioOutput::Recording> m_recording = std::make_shared<NullAudioOutput::Recording>();
    EventRecorder m_events;
    MediaPlayer m_player;
};

TEST_F(MediaPlayerTest, PlaysALocalFileToItsEndWithSoundAndPicture)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("clip.mp4")));
    EXPECT_EQ(m_player.mediaType(), MediaPlayer::MEDIA_TYPE_FILE);
    // The engine may report from 1900 to 2100 ms, as a container's duration need not be exactly
    // two seconds.
    EXPECT_NEAR(m_player.getDuration(), 2000, 100);
    EXPECT_EQ(m_player.getVideoWidth(), 320);
    EXPECT_EQ(m_player.getVideoHeight(), 240);
    // The picture size has to be reported before the prepared event, so that an owner knows it by
    // then.
    std::vector<Event> prepared = m_events.milestones();
    EXPECT_EQ(prepared, (std::vector<Event> { { MEDIA_SET_VIDEO_SIZE, 320, 240 }, { MEDIA_PREPARED, 0, 0 } }));

    m_player.start();
    ASSERT_TRUE(m_events.waitForCode(MEDIA_PLAYBACK_COMPLETE));
    std::vector<Event> played = m_events.milestones();
    // Drops the two events checked above, which leaves the ones that followed start().
    played.erase(played.begin(), played.begin() + 2);
    // With three events or more, the first, the last but one and the last are different events,
    // and the index size() - 2 is valid.
    ASSERT_GE(played.size(), 3u);
    EXPECT_EQ(played.front(), (Event { MEDIA_BUFFERING, 0, 0 }));
    EXPECT_EQ(played[played.size() - 2], (Event { MEDIA_BUFFERING, 100, 100 }));
    EXPECT_EQ(played.back(), (Event { MEDIA_PLAYBACK_COMPLETE, 0, 0 }));
    EXPECT_EQ(m_player.state(), MediaPlayer::ENGINE_COMPLETED);

    PlaybackStatistics statistics = m_player.statistics();
    // Two seconds at 25 pictures a second make 50; equal counts mean that no decoded picture was
    // dropped.
    EXPECT_EQ(statistics.framesDecoded, 50);
    EXPECT_EQ(statistics.framesShown, 50);
    std::map<std::string, std::string> metadata = m_player.getMetadata();
    // A missing key yields an empty string here, which fails the comparison just as a wrong value
    // does.
    EXPECT_EQ(metadata["v_format"], "h264");
    EXPECT_EQ(metadata["a_format"], "aac");
    EXPECT_EQ(metadata["v_width"], "320");
}

TEST_F(MediaPlayerTest, AACIsPlayedAsSixteenBitInterleavedAtItsOwnRate)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("clip.mp4")));
    m_player.start();
    ASSERT_TRUE(m_events.waitForCode(MEDIA_PLAYBACK_COMPLETE));
    // The output fills the recording under this mutex, so it is held for as long as the fields are
    // read.
    std::lock_guard lock(m_recording->mutex);
    EXPECT_EQ(m_recording->format.sampleRate, 44100);
    EXPECT_EQ(m_recording->format.channels, 2);
    // Two seconds of sound; the encoder pads the last frame.
    EXPECT_NEAR(static_cast<double>(m_recording->framesPlayed), 88200, 2048);
    // A frame holds one sample for each of the two channels, so 88200 frames make 176400 samples.
    EXPECT_EQ(m_recording->samples.size(), static_cast<size_t>(m_recording->framesPlayed) * 2);
}

TEST_F(MediaPlayerTest, SixteenBitPCMIsWrittenUnconverted)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("pcm.wav")));
    m_player.start();
    ASSERT_TRUE(m_events.waitForCode(MEDIA_PLAYBACK_COMPLETE));
    std::ifstream file(TestPrograms::playerMedia("pcm.wav"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The sound follows the "data" tag and a four-byte length, eight bytes in all. With the tag at
    // offset 36 in a file of 1044 bytes, the sound starts at 44 and holds (1044 - 36 - 8) / 2 =
    // 500 samples. The rest of the file is taken as sound, so the test file must have no chunk
    // after this one.
    size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    size_t count = (bytes.size() - data - 8) / 2;
    std::vector<int16_t> expected(count);
    // Copied rather than cast, since the sound may start at an address that is not aligned for
    // int16_t.
    std::memcpy(expected.data(), bytes.data() + data + 8, count * 2);
    std::lock_guard lock(m_recording->mutex);
    // The lengths are compared first, so that lost or extra sound shows up as a difference in
    // size.
    ASSERT_EQ(m_recording->samples.size(), expected.size());
    EXPECT_EQ(m_recording->samples, expected);
}

TEST_F(MediaPlayerTest, SeekBeforeTheStartGoesToZero)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("clip.mp4")));
    m_player.start();
    // Playback has to be beyond 500 ms first; otherwise a position below 400 would not prove that
    // the seek moved it.
    ASSERT_TRUE(EventRecorder::pollUntil([this] { return m_player.getCurrentPosition() > 500; }));
    m_player.seekTo(-500);
    ASSERT_TRUE(m_events.waitForCode(MEDIA_SEEK_COMPLETE));
    // The limit is above zero because playback goes on after the seek.
    EXPECT_LT(m_player.getCurrentPosition(), 400);
}

TEST_F(MediaPlayerTest, SeekPastTheEndCompletes)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("clip.mp4")));
    m_player.start();
    // Waits until full buffering is the latest event, so that the buffering events of start() are
    // not mistaken for those of the seek.
    ASSERT_TRUE(m_events.waitFor([](const std::vector<Event>& events) { return !events.empty() && events.back() == Event { MEDIA_BUFFERING, 100, 100 }; }));
    // The number of events so far is also the index of the first one that comes after the seek.
    size_t before = m_events.events().size();
    m_player.seekTo(60'000);
    ASSERT_TRUE(m_events.waitForCode(MEDIA_PLAYBACK_COMPLETE));
    std::vector<Event> all = m_events.events();
    std::vector<Event> after;
    for (size_t i = before; i < all.size(); ++i) {
        if (all[i].code != MEDIA_METADATA_CHANGED)
            after.push_back(all[i]);
    }
    // The exact list also shows that a seek past the end reports no MEDIA_SEEK_COMPLETE, only
    // buffering and the completion.
    EXPECT_EQ(after, (std::vector<Event> { { MEDIA_BUFFERING, 0, 0 }, { MEDIA_BUFFERING, 100, 100 }, { MEDIA_PLAYBACK_COMPLETE, 0, 0 } }));
}

TEST_F(MediaPlayerTest, StartAfterCompletionPlaysAgainWithoutSeekComplete)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("clip.mp4")));
    m_player.start();
    ASSERT_TRUE(m_events.waitForCode(MEDIA_PLAYBACK_COMPLETE));
    m_player.start();
    // The first completion is still in the recorder, so the second run is over when there are two.
    ASSERT_TRUE(m_events.waitFor([](const std::vector<Event>& events) {
        return std::count(events.begin(), events.end(), Event { MEDIA_PLAYBACK_COMPLETE, 0, 0 }) == 2;
    }));
    EXPECT_FALSE(m_events.has(MEDIA_SEEK_COMPLETE));
    // Two whole runs show 100 pictures. At least 90 leaves room for some drops, yet is more than
    // the 50 a single run can give.
    EXPECT_GE(m_player.statistics().framesShown, 90);
}

TEST_F(MediaPlayerTest, AnMP3WithACoverPlaysAsSoundOnly)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("audio.mp3")));
    // The cover is a still picture inside the file; it must neither create a video driver nor
    // report a video size.
    EXPECT_EQ(m_player.videoDriver(), nullptr);
    EXPECT_NE(m_player.audioDriver(), nullptr);
    EXPECT_FALSE(m_events.has(MEDIA_SET_VIDEO_SIZE));
    m_player.start();
    ASSERT_TRUE(m_events.waitForCode(MEDIA_PLAYBACK_COMPLETE));
}

TEST_F(MediaPlayerTest, AGifLoopsOnTheMasterClock)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("anim.gif")));
    // Without a sound track there is no audio driver to take the time from.
    EXPECT_EQ(m_player.audioDriver(), nullptr);
    m_player.start();
    // The clip lasts two seconds; the loop goes on past it.
    ASSERT_TRUE(EventRecorder::pollUntil([this] { return m_player.statistics().framesShown > 30; }));
    EXPECT_FALSE(m_events.has(MEDIA_PLAYBACK_COMPLETE));
    // Past the end of the clip the position stays at the duration instead of starting over with
    // each loop.
    EXPECT_EQ(m_player.getCurrentPosition(), m_player.getDuration());
}

// A loop starts once the whole GIF is read, however far that is ahead of
// the picture on screen.
TEST_F(MediaPlayerTest, AGifOfMorePicturesThanTheReadAheadPlays)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("unusual/long.gif")));
    m_player.start();
    ASSERT_TRUE(EventRecorder::pollUntil([this] { return m_player.statistics().framesShown > 10; }));
    EXPECT_FALSE(m_events.has(MEDIA_ERROR));
}

// A GIF too big to hold in memory for a loop plays once, as a stream.
TEST_F(MediaPlayerTest, AGifTooBigToLoopPlaysOnceToItsEnd)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("unusual/too-big-to-loop.gif")));
    m_player.start();
    ASSERT_TRUE(m_events.waitForCode(MEDIA_PLAYBACK_COMPLETE, std::chrono::seconds(60)));
    EXPECT_FALSE(m_events.has(MEDIA_ERROR));
    // The pictures of a single pass are enough to exceed 200, as the completion shows that the
    // file did not loop.
    EXPECT_GT(m_player.statistics().framesShown, 200);
}

TEST_F(MediaPlayerTest, AnOddSizedVideoIsDrawn)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia("odd.mp4")));
    EXPECT_EQ(m_player.getVideoWidth(), 321);
    EXPECT_EQ(m_player.getVideoHeight(), 241);
    m_player.start();
    ASSERT_TRUE(m_events.waitForCode(MEDIA_PLAYBACK_COMPLETE));
    const std::shared_ptr<GLESVideoView>& view = m_player.videoDriver()->view();
    // The view has to keep the odd size and not round it to an even one such as 320 by 240.
    EXPECT_EQ(view->backingWidth(), 321);
    EXPECT_EQ(view->backingHeight(), 241);
    EXPECT_EQ(view->presentedCount(), 25);
}

TEST_F(MediaPlayerTest, PauseBeforePreparedHoldsThePreparationUntilStart)
{
    m_player.setDataSource(TestPrograms::playerMedia("clip.mp4"), false);
    m_player.pause();
    m_player.prepareAsync();
    // Waits until the preparation is really held; checking for the missing event at once would
    // pass merely because the preparation had not got that far.
    ASSERT_TRUE(EventRecorder::pollUntil([this] { return m_player.holdsPreparation(); }));
    EXPECT_FALSE(m_events.has(MEDIA_PREPARED));
    // This start() lets the held preparation go on, so the prepared event can follow it.
    m_player.start();
    EXPECT_TRUE(m_events.waitForCode(MEDIA_PREPARED));
    EXPECT_FALSE(m_player.holdsPreparation());
}

TEST_F(MediaPlayerTest, SetDataSourceOutsideIdleIsRefused)
{
    ASSERT_EQ(m_player.setDataSource(TestPrograms::playerMedia("clip.mp4"), false), 0);
    // The first call has already taken the player out of idle, so a second source is refused even
    // though nothing was prepared.
    EXPECT_EQ(m_player.setDataSource(TestPrograms::playerMedia("clip.flv"), false), -78);
}

// Whether an HLS playlist has ended is the demuxer's reading of it: a
// video on demand must not turn into a live stream without a duration,
// which would end as soon as the parts it could not fetch run out, and the
// playlist is not asked for a second time to learn it.
TEST_F(MediaPlayerTest, AnEndedPlaylistThatCannotBeReadAgainStaysAVideoOnDemand)
{
    MediaServer server(TestPrograms::playerMediaDirectory());
    // The server gives the playlist to the first reader only, so a second read would get text that
    // is no playlist.
    ASSERT_TRUE(prepare(server.url("/hls/read-once.m3u8")));
    EXPECT_EQ(m_player.mediaType(), MediaPlayer::MEDIA_TYPE_VOD);
    EXPECT_NEAR(m_player.getDuration(), 4000, 200);
    EXPECT_EQ(server.requestsTo("/hls/read-once.m3u8"), 1);
}

// The demuxer name is both the expected "g_format" and the last part of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct ContainerCase {
    const char* file;
    const char* demuxer;
};

// Adds a parameter to the plain fixture, so that its prepare(), recorder and player serve the
// parameterised test too.
class MediaPlayerContainerTest : public MediaPlayerTest, public testing::WithParamInterface<ContainerCase> { };

TEST_P(MediaPlayerContainerTest, PlaysToTheEnd)
{
    ASSERT_TRUE(prepare(TestPrograms::playerMedia(GetParam().file)));
    EXPECT_EQ(m_player.getMetadata()["g_format"], GetParam().demuxer);
    m_player.start();
    EXPECT_TRUE(m_events.waitForCode(MEDIA_PLAYBACK_COMPLETE));
    EXPECT_GT(m_player.statistics().framesShown, 0);
}

INSTANTIATE_TEST_SUITE_P(Containers, MediaPlayerContainerTest,
    testing::Values(ContainerCase { "clip.flv", "flv" }, ContainerCase { "clip.ts", "mpegts" }),
    [](const testing::TestParamInfo<ContainerCase>& info) { return std::string(info.param.demuxer); });

}

namespace {

// An RTMP server: the ffmpeg tool publishing a file in real time on a
// loopback port of its own, as a live stream.
class RtmpServer {
public:
    // `loops`: publishes the file over and over, for ever.
    explicit RtmpServer(const std::string& file, bool loops = false)
    {
        // The port is chosen before the fork, so the child that listens and the test that connects
        // share one address.
        m_port = LoopbackPort::unused();
        m_url = "rtmp://127.0.0.1:" + std::to_string(m_port) + "/live/stream";
        m_pid = fork();
        if (m_pid == 0) {
            // The child's output is discarded to keep it out of the test's own.
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            // "-re" reads the file at its own pace and "-listen 1" makes ffmpeg wait for the
            // player to connect. "-c copy" sends the streams without encoding them again, and a
            // loop count of -1 repeats without end where 0 plays once.
            execlp("ffmpeg", "ffmpeg", "-hide_banner", "-loglevel", "error", "-re", "-stream_loop", loops ? "-1" : "0", "-i", file.c_str(), "-c", "copy", "-f",
                "flv", "-listen", "1", m_url.c_str(), nullptr);
            // Reached only when ffmpeg could not be started. _exit() ends the child without
            // running the exit handlers and flushing the buffers it copied from the test process.
            _exit(127);
        }
    }

    ~RtmpServer()
    {
        // After a failed fork the id is -1, and kill() with -1 would signal every process the user
        // may signal.
        if (m_pid <= 0)
            return;
        // A stopped process still dies of SIGKILL.
        kill(m_pid, SIGKILL);
        // Collects the ended child, which would otherwise stay behind as a zombie until the test
        // program exits.
        waitpid(m_pid, nullptr, 0);
    }

    const std::string& url() const { return m_url; }
    // The server stops sending, as a peer that died without closing.
    void freeze() { kill(m_pid, SIGSTOP); }

private:
    int m_port { 0 };
    pid_t m_pid { -1 };
    std::string m_url;
};

TEST_F(MediaPlayerTest, PlaysAnRtmpLiveStream)
{
    RtmpServer server(TestPrograms::playerMedia("clip.flv"));
    // A live source is opened again until its server listens.
    ASSERT_TRUE(prepare(server.url(), true));
    EXPECT_EQ(m_player.mediaType(), MediaPlayer::MEDIA_TYPE_RTMP);
    m_player.start();
    // Polls for pictures instead of the completion: what matters is that the live stream plays,
    // not how it ends.
    ASSERT_TRUE(EventRecorder::pollUntil([this] { return m_player.statistics().framesShown > 10; }));
    std::map<std::string, std::string> metadata = m_player.getMetadata();
    EXPECT_EQ(metadata["g_format"], "flv");
    EXPECT_EQ(metadata["v_format"], "h264");
}

}

namespace {

// A TCP server that accepts connections and never answers, as an RTMP peer
// stuck in its handshake.
class SilentServer {
public:
    SilentServer()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the system for a free one; getsockname() then reads back which it
        // was, so that the address can name it.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        listen(m_socket, 4);
        m_url = "rtmp://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/live/stream";
        // Accepts a single connection and keeps it open without reading or writing, so that the
        // peer waits for an answer. A failed accept() leaves m_accepted at -1.
        m_thread = std::thread([this] {
            int client = accept(m_socket, nullptr, nullptr);
            if (client >= 0)
                m_accepted = client;
        });
    }

    ~SilentServer()
    {
        // Wakes the thread if it is still blocked in accept() because nobody connected; without
        // that the join below would hang.
        shutdown(m_socket, SHUT_RDWR);
        close(m_socket);
        m_thread.join();
        // Read only after the join, so that a connection accepted at the last moment is closed
        // too.
        if (m_accepted >= 0)
            close(m_accepted);
    }

    const std::string& url() const { return m_url; }
    bool accepted() const { return m_accepted >= 0; }

private:
    int m_socket { -1 };
    // Written by the accepting thread and polled by the test's thread, hence atomic.
    std::atomic<int> m_accepted { -1 };
    std::string m_url;
    std::thread m_thread;
};

TEST_F(MediaPlayerTest, AReleaseDuringASilentRtmpHandshakeReturnsAtOnce)
{
    SilentServer server;
    ASSERT_EQ(m_player.setDataSource(server.url(), true), 0);
    m_player.prepareAsync();
    // The release must hit a player that is already connected, not one that has yet to open its
    // socket.
    ASSERT_TRUE(EventRecorder::pollUntil([&] { return server.accepted(); }));
    auto started = std::chrono::steady_clock::now();
    m_player.release();
    // The socket waits look at the abort request every 100 ms, where a
    // release that waited the handshake out would take its ten seconds of
    // silence; half of that tells the two apart on a loaded machine too.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // A preparation that was aborted by a release reports neither success nor failure.
    EXPECT_FALSE(m_events.has(MEDIA_PREPARED));
    EXPECT_FALSE(m_events.has(MEDIA_ERROR));
}

TEST_F(MediaPlayerTest, AnRtmpPeerThatFallsSilentIsGivenUpAfterTenSeconds)
{
    // The file loops so that the stream cannot end by itself; the silence can then only come from
    // the freeze.
    RtmpServer server(TestPrograms::playerMedia("clip.flv"), true);
    ASSERT_TRUE(prepare(server.url(), true));
    m_player.start();
    ASSERT_TRUE(EventRecorder::pollUntil([this] { return m_player.statistics().framesShown > 5; }));
    // A stopped process keeps its connection open, so the player sees no more data but no closed
    // stream either.
    server.freeze();
    auto frozen = std::chrono::steady_clock::now();
    // The bound is far above ten seconds, since it only has to catch a player that never gives up.
    ASSERT_TRUE(m_events.waitForCode(MEDIA_ERROR, std::chrono::seconds(90)));
    // Nine seconds and not ten, because the last data may have arrived shortly before this clock
    // was started.
    EXPECT_GE(std::chrono::steady_clock::now() - frozen, std::chrono::seconds(9));
    EXPECT_EQ(errorCode(), ERROR_READ);
    EXPECT_EQ(m_player.state(), MediaPlayer::ENGINE_ERROR);
}

}
