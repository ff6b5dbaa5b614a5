/*
 * Runs the download tool as a child process against the test's portal, kills it at chosen points,
 * starts it again over the same home directory and checks what it stored. DownloadProcess owns the
 * child and the pipe from its output; the fixture serves a playlist of four segments, slows them
 * on request and reads the tool's folder from outside. Progress is seen either as a printed line
 * such as "start 4242" or as a partial file with bytes in it. After each kill the stored segments
 * are compared with their sources, and a last run at full speed has to complete the copy.
 */
#include "tests/shell/ShellRequestTest.h"

#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloadItem.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HTTPServer.h"
#include "platform/net/ServiceSettings.h"
#include "tests/support/TestPrograms.h"
#include "tests/video/StoredVideoProbe.h"

#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kVideoId = 4242;
// The fixture's playlist names seg0.ts to seg3.ts at one second each, so the expected length of
// four seconds follows from this number.
constexpr int kSegments = 4;

std::string sourceSegment(int index)
{
    return TestPrograms::playerMedia("hls") + "/seg" + std::to_string(index) + ".ts";
}

// The download tool as a child process, its events read line by line.
class DownloadProcess {
public:
    explicit DownloadProcess(const std::vector<std::string>& arguments)
    {
        // The array points into the caller's strings, which only have to last until the spawn call
        // returns. It must end with a null pointer.
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        GError* error = nullptr;
        // GLib leaves the child unreaped on this flag, so that wait can collect its exit status.
        // After a failed spawn the pid stays 0 and the pipe -1, and the destructor then has
        // nothing to end or close.
        if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &m_pid, nullptr, &m_output,
                nullptr, &error)) {
            m_error = error ? error->message : "spawn failed";
            g_clear_error(&error);
        }
    }

    ~DownloadProcess()
    {
        // A child that was never waited for is ended here, so a test that stops early leaves no
        // process running.
        if (m_pid > 0 && !m_status)
            kill();
        if (m_output >= 0)
            ::close(m_output);
    }

    const std::string& error() const { return m_error; }

    // Reads the child's lines until `stop` holds (checked after each line
    // and between reads) or the child ends; false on the latter or after
    // `timeoutSeconds`.
    bool runUntil(const std::function<bool(const std::vector<std::string>& lines)>& stop, double timeoutSeconds = 120)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (stop(m_lines))
                return true;
            pollfd reader { m_output, POLLIN, 0 };
            // The wait is only 2 milliseconds, because a condition may depend on files and has to
            // be checked often even while the child prints nothing.
            if (::poll(&reader, 1, 2) <= 0)
                continue;
            char c = 0;
            // At the end of the output the condition gets one last check, as a file may have
            // changed just before the child ended. A last line without its newline stays in
            // m_partial and is not seen.
            if (::read(m_output, &c, 1) != 1)
                return stop(m_lines);
            if (c != '\n') {
                m_partial += c;
                continue;
            }
            m_lines.push_back(m_partial);
            m_partial.clear();
        }
        return false;
    }

    // SIGKILL cannot be caught, so the tool gets no chance to tidy up. Waiting right after it
    // makes sure the child is gone before anyone looks at its files.
    void kill()
    {
        ::kill(m_pid, SIGKILL);
        wait();
    }

    int wait()
    {
        // The child is reaped once and its status kept: after that the pid may belong to another
        // process, and a second waitpid would have nothing to collect.
        if (!m_status) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            g_spawn_close_pid(m_pid);
            m_status = status;
        }
        return *m_status;
    }

    const std::vector<std::string>& lines() const { return m_lines; }
    long count(const std::string& line) const { return static_cast<long>(std::count(m_lines.begin(), m_lines.end(), line)); }

private:
    GPid m_pid { 0 };
    int m_output { -1 };
    std::string m_error;
    std::string m_partial;
    std::vector<std::string> m_lines;
    std::optional<int> m_status;
};

} // namespace

// A download killed (SIGKILL) at any moment, then started again, goes on
// from what it stored and ends with the source's bytes; a segment it was
// receiving is never taken for a whole one.
class DownloadCrashTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        // Port 0 lets the system choose a free port. The server has to start before the real
        // number can be written to the settings below, in the home directory that the tool is
        // given too.
        loopback.setPort(0);
        loopback.setDocumentRoot(VideoDownloadItem::videoCacheDirectory());
        std::string error;
        ASSERT_TRUE(loopback.start(error)) << error;
        FileSystem::writeFileAtomically(Sandbox::homeDirectory() + "/settings.json",
            R"({"loopbackPort": )" + std::to_string(loopback.listeningPort()) + "}");
        ASSERT_TRUE(ServiceSettings::shared().loadStandardFiles(error)) << error;
        ASSERT_TRUE(ServiceSettings::shared().setPortal(portal().baseURL()));
        // The backslashes are doubled because this text goes inside a JSON string: the route's
        // parser turns each \n into a line break, while a real one here would make the JSON
        // invalid.
        std::string text = "#EXTM3U\\n#EXT-X-TARGETDURATION:1\\n";
        for (int index = 0; index < kSegments; ++index)
            text += "#EXTINF:1.000000,\\n{{portal}}/media/hls/seg" + std::to_string(index) + ".ts\\n";
        text += "#EXT-X-ENDLIST\\n";
        addRoute(R"({"name": "clip", "path": "/media/clip.m3u8", "contentType": "application/vnd.apple.mpegurl", "body": ")" + text + R"("})");
    }

    void TearDown() override
    {
        loopback.stop();
        ShellRequestTest::TearDown();
    }

    // The segments arrive slowly, so that a kill lands inside one.
    void slowSegments(bool slow)
    {
        // Left without its closing brace: the next line adds either the slow delivery and the
        // brace or the brace alone.
        std::string segments = R"({"name": "segments", "path": "/media/hls/{path*}", "directory": ")" + TestPrograms::playerMediaDirectory() + R"(/hls")";
        addRoute(segments + (slow ? R"(, "fault": {"kind": "trickle", "chunkSize": 2048, "seconds": 0.004}})" : "}"));
    }

    // Each run gets the same home, video and playlist, which is why a later run finds what an
    // earlier one stored.
    std::unique_ptr<DownloadProcess> startDownload()
    {
        auto process = std::make_unique<DownloadProcess>(std::vector<std::string> { TestPrograms::orvikDownload(), "--home", Sandbox::homeDirectory(),
            "--portal", portal().baseURL(), "--video", std::to_string(kVideoId), "--playlist", url("/media/clip.m3u8") });
        EXPECT_EQ(process->error(), "");
        return process;
    }

    static std::string folder() { return VideoDownloadItem::videoDirectoryForVideoID(kVideoId); }

    static std::string segmentPath(int index) { return folder() + "/" + VideoDownloadItem::segmentFileName(index); }

    // True once the segment's partial file holds at least one byte; a file that was merely created
    // does not count.
    static bool receiving(int index)
    {
        auto attributes = FileSystem::attributes(VideoDownloadItem::partialPathFor(segmentPath(index)));
        return attributes && attributes->size > 0;
    }

    static std::vector<std::string> playlistLines()
    {
        std::vector<std::string> lines;
        auto text = FileSystem::readTextFile(folder() + "/" + std::to_string(kVideoId) + ".m3u8");
        // Before the tool has stored a playlist there are no lines, and checkStoredSegments then
        // counts 0.
        if (!text)
            return lines;
        size_t start = 0;
        while (start < text->size()) {
            // A last line without a newline runs to the end of the text and is kept.
            size_t end = text->find('\n', start);
            if (end == std::string::npos)
                end = text->size();
            lines.push_back(text->substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    // Every segment the stored playlist names as stored is the source's,
    // byte for byte; returns how many it names so.
    int checkStoredSegments()
    {
        // place moves on at each segment line, stored only at those already pointing to the local
        // copy. With two of four lines rewritten, stored ends at 2 and place at 4.
        int stored = 0;
        int place = 0;
        for (const auto& line : playlistLines()) {
            if (line.empty() || line.starts_with("#"))
                continue;
            // A line that still has the portal's path is not stored yet. A rewritten one has to
            // name the loopback server's port, and its file has to equal the source with the same
            // index.
            if (line.find("/media/hls/") == std::string::npos) {
                EXPECT_NE(line.find(":" + std::to_string(loopback.listeningPort()) + "/"), std::string::npos) << line;
                EXPECT_EQ(FileSystem::readFile(segmentPath(place)), FileSystem::readFile(sourceSegment(place))) << "segment " << place;
                ++stored;
            }
            ++place;
        }
        return stored;
    }

    HTTPServer loopback;
};

TEST_F(DownloadCrashTest, AKilledDownloadResumesFromWhatItStoredToAByteForByteCopy)
{
    slowSegments(true);
    struct KillPoint {
        const char* when;
        std::function<bool(const DownloadProcess&)> reached;
    };
    // In the order a download passes them. Two are known from printed lines, which count within
    // the current run, and two from partial files on disk.
    const std::vector<KillPoint> points {
        { "while the playlist is asked for", [](const DownloadProcess& process) { return process.count("start " + std::to_string(kVideoId)) >= 1; } },
        { "inside the first segment", [](const DownloadProcess&) { return receiving(0); } },
        { "right after a segment", [](const DownloadProcess& process) { return process.count("segment " + std::to_string(kVideoId)) >= 1; } },
        { "inside the third segment", [](const DownloadProcess&) { return receiving(2); } },
    };
    int storedBefore = 0;
    for (const auto& point : points) {
        auto process = startDownload();
        bool reached = process->runUntil([&](const std::vector<std::string>&) { return point.reached(*process); }, 30);
        // Killed whether or not the point was reached, so that two runs never write to the same
        // folder.
        process->kill();
        // A point the download had passed already in an earlier run is
        // not reached again; the next one is.
        if (!reached)
            continue;
        int stored = checkStoredSegments();
        // Equal is allowed, since a kill inside a segment may add no whole one; what must not
        // happen is that a later run loses a stored segment.
        EXPECT_GE(stored, storedBefore) << point.when;
        storedBefore = stored;
    }

    slowSegments(false);
    auto last = startDownload();
    ASSERT_TRUE(last->runUntil([&](const std::vector<std::string>&) { return last->count("finished " + std::to_string(kVideoId)) > 0; }, 60))
        << testing::PrintToString(last->lines());
    // This run is left to end by itself, and the status then tells a normal exit with code 0 from
    // an end by a signal.
    int status = last->wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(checkStoredSegments(), kSegments);
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(kVideoId), Video::DownloadComplete);
    // The copy as the player gets it: FFmpeg reads all of it through the
    // loopback server.
    auto duration = probedDuration(VideoDownloadItem::playURLWithVideoID(kVideoId));
    ASSERT_TRUE(duration);
    // Four segments of one second make 4.0, with half a second allowed for the media's own timing.
    EXPECT_NEAR(*duration, 4.0, 0.5);
    for (const auto& entry : FileSystem::contentsOfDirectory(folder()).value_or(std::vector<std::string> {}))
        EXPECT_FALSE(entry.ends_with(".part")) << entry;
}
