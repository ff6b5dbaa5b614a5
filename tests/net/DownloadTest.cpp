/*
 * Tests requests that write their body to a file: streaming, resuming, refused answers, timeouts,
 * failed writes and both ways of cancelling. The portal serves a generated file of 200,000 bytes,
 * and the fixture points downloads at one destination. Data first collects in a temporary file,
 * and the destination appears only when the download has succeeded. Most tests therefore check
 * both paths, since what stays behind depends on how the request ended.
 */
#include "tests/net/NetTestSupport.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

class DownloadTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // The bytes vary with the position (0, 221, 187 and so on), so lost, repeated or misplaced
        // chunks show up when contents are compared.
        for (size_t i = 0; i < 200'000; ++i)
            m_content.push_back(static_cast<uint8_t>((i * 7919) >> 3));
        auto folder = Sandbox::temporaryDirectory() + "/media";
        ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/video.ts", m_content));
        portal().addStaticDirectory("/media/", folder);
        m_destination = Sandbox::cachesDirectory() + "/Videos/1/video.ts";
        // Clears what an earlier test may have left, because several tests check that the
        // destination does not exist.
        std::filesystem::remove_all(Sandbox::cachesDirectory() + "/Videos");
    }

    // Returns the request unstarted, so a test can still add callbacks, a timeout or resuming.
    // Every download shares the one destination, so they must not overlap within a test.
    std::shared_ptr<HttpRequest> download(std::string_view path, RequestLog& log)
    {
        auto created = request(path, log);
        created->setDownloadDestination(m_destination);
        return created;
    }

    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    Bytes m_content;
    std::string m_destination;
};

TEST_F(DownloadTest, StreamsIntoTheDestinationWithChunksAndProgress)
{
    RequestLog log;
    auto video = download("/media/video.ts", log);
    Bytes received;
    int64_t lastReceived = 0;
    int64_t expected = 0;
    // The chunks passed here have to add up to the same bytes that land in the file.
    video->setOnData([&](HttpRequest&, const Bytes& chunk) { received.insert(received.end(), chunk.begin(), chunk.end()); });
    video->setOnProgress([&](HttpRequest&, int64_t bytes, int64_t total) {
        EXPECT_GE(bytes, lastReceived);
        lastReceived = bytes;
        expected = total;
    });
    run(video, log);

    EXPECT_EQ(log.events, (std::vector<std::string> { "started", "finished" }));
    EXPECT_EQ(FileSystem::readFile(m_destination), m_content);
    EXPECT_EQ(received, m_content);
    EXPECT_EQ(lastReceived, static_cast<int64_t>(m_content.size()));
    EXPECT_EQ(expected, static_cast<int64_t>(m_content.size()));
    EXPECT_FALSE(exists(video->temporaryDownloadPath()));
    // The bytes went to the file, so the response does not carry them a second time.
    EXPECT_TRUE(log.response.body.empty());
}

TEST_F(DownloadTest, ResumesWithARangeAndStartsAfreshWhenTheServerIgnoresIt)
{
    // Unlike the static directory, this route answers 200 with the whole body even when a Range
    // header asks for less.
    PortalRoute whole;
    whole.pathPattern = "/t/whole";
    whole.contentType = "application/octet-stream";
    whole.body.assign(m_content.begin(), m_content.end());
    portal().addRoute(whole);

    struct Case {
        std::string path;
        bool resumed;
    };
    for (const auto& [path, resumed] : std::vector<Case> { { "/media/video.ts", true }, { "/t/whole", false } }) {
        SCOPED_TRACE(path);
        // Both cases use the same destination and portal record. Without this clean-up the second
        // could pass on the first one's file or read its request.
        std::filesystem::remove(m_destination);
        portal().clearRequests();
        RequestLog log;
        auto video = download(path, log);
        video->setAllowResume(true);
        // Plants bytes 0 to 49,999 as if an earlier attempt had stopped there, so the request has
        // to ask for "bytes=50000-". When the server sends everything anyway, the part must be
        // replaced: appending would give 250,000 bytes instead of 200,000.
        ASSERT_TRUE(FileSystem::writeFileAtomically(video->temporaryDownloadPath(), Bytes(m_content.begin(), m_content.begin() + 50'000)));
        run(video, log);

        EXPECT_EQ(log.events.back(), "finished");
        EXPECT_EQ(portal().requests().front().header("Range"), "bytes=50000-");
        EXPECT_EQ(log.response.status, resumed ? 206 : 200);
        EXPECT_EQ(FileSystem::readFile(m_destination), m_content);
        EXPECT_FALSE(exists(video->temporaryDownloadPath()));
    }
}

TEST_F(DownloadTest, AnswersOutside2xxFailWithTheirStatusAndLeaveNoFile)
{
    for (int status : { 404, 500, 301 }) {
        SCOPED_TRACE(status);
        RequestLog log;
        auto missing = download("/media/nothing-" + std::to_string(status), log);
        // The 404 comes from the static folder, which has no such file. The other two need a
        // route, and redirects are switched off so that the 301 itself is the answer.
        if (status != 404) {
            addRoute(R"({"path": "/media/nothing-)" + std::to_string(status) + R"(", "status": )" + std::to_string(status) + R"(, "body": "error page"})");
            missing->setFollowRedirects(false);
        }
        run(missing, log);
        EXPECT_EQ(log.events.back(), "failed");
        EXPECT_EQ(log.response.status, status);
        // For a download a complete answer outside 2xx is a failure, so that an error page never
        // ends up in the destination.
        EXPECT_EQ(log.response.error, HttpError::HttpStatus);
        EXPECT_FALSE(exists(m_destination));
        EXPECT_FALSE(exists(missing->temporaryDownloadPath()));
    }
}

TEST_F(DownloadTest, NoProgressForTheTimeoutFailsAndDropsThePartialFile)
{
    // After two bytes the portal pauses for 30 seconds, far beyond the 0.3 second timeout. Some
    // data has arrived by then, yet without resuming the part is dropped.
    addRoute(R"({"path": "/t/stuck", "body": "0123456789", "contentType": "video/mp2t", "fault": {"kind": "trickle", "chunkSize": 2, "seconds": 30}})");
    RequestLog log;
    auto stuck = download("/t/stuck", log);
    stuck->setTimeout(0.3);
    run(stuck, log);
    EXPECT_EQ(log.response.error, HttpError::Timeout);
    EXPECT_FALSE(exists(m_destination));
    EXPECT_FALSE(exists(stuck->temporaryDownloadPath()));
}

TEST_F(DownloadTest, AFailedWriteIsAFailureNeverAFinishedDownload)
{
    // A file size limit makes writes fail as on a full disk.
    rlimit original {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // By default SIGXFSZ ends the process when a file grows past the limit. Ignored, it lets the
    // write return an error that the download can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    // Lowers the soft limit only, so that it can be raised again afterwards. 10,000 bytes stops
    // the 200,000-byte file early.
    small.rlim_cur = 10'000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    RequestLog log;
    run(download("/media/video.ts", log), log);

    // The limit and the signal handler apply to the whole process, so both are put back before
    // anything else is checked.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(log.events.back(), "failed");
    EXPECT_EQ(log.response.error, HttpError::WriteFailed);
    EXPECT_EQ(log.response.status, 0);
    EXPECT_FALSE(exists(m_destination));
}

TEST_F(DownloadTest, CancelWithReportKeepsTheResumablePart)
{
    // Four bytes arrive and then nothing for 30 seconds, which leaves time to cancel with exactly
    // "0123" received.
    addRoute(R"({"path": "/t/slow", "body": "0123456789", "contentType": "video/mp2t", "fault": {"kind": "trickle", "chunkSize": 4, "seconds": 30}})");
    RequestLog log;
    auto slow = download("/t/slow", log);
    slow->setAllowResume(true);
    bool gotData = false;
    slow->setOnData([&](HttpRequest&, const Bytes&) { gotData = true; });
    slow->start();
    ASSERT_TRUE(runUntil([&] { return gotData; }));
    slow->cancelWithReport();
    ASSERT_TRUE(runUntil([&] { return log.ended(); }));
    EXPECT_EQ(log.response.error, HttpError::Cancelled);
    // The report to the log and the end of the operation are separate events. The file is read
    // only after both.
    ASSERT_TRUE(runUntil([&] { return slow->isFinished(); }));
    EXPECT_EQ(FileSystem::readFile(slow->temporaryDownloadPath()), (Bytes { '0', '1', '2', '3' }));
    EXPECT_FALSE(exists(m_destination));
}

TEST_F(DownloadTest, ACancelledDownloadIsSilentAndLeavesNoFileBehind)
{
    addRoute(R"({"path": "/t/slow", "body": "0123456789", "contentType": "video/mp2t", "fault": {"kind": "trickle", "chunkSize": 4, "seconds": 30}})");
    RequestLog log;
    auto slow = download("/t/slow", log);
    bool gotData = false;
    slow->setOnData([&](HttpRequest&, const Bytes&) { gotData = true; });
    slow->start();
    ASSERT_TRUE(runUntil([&] { return gotData; }));
    // Confirms that there is a part to remove; otherwise its absence at the end would prove
    // nothing.
    ASSERT_TRUE(exists(slow->temporaryDownloadPath()));
    slow->cancel();
    ASSERT_TRUE(runUntil([&] { return slow->isFinished(); }));
    // Runs whatever is still queued in the main loop, so that a late callback would show up in the
    // events.
    RunLoop::main().runUntilIdle();

    EXPECT_EQ(log.events, (std::vector<std::string> { "started" }));
    EXPECT_FALSE(exists(slow->temporaryDownloadPath()));
    EXPECT_FALSE(exists(m_destination));
}

}
