/*
 * Drives the video downloader from its first request to a playable stored copy, by queueing videos
 * against routes of a test portal and checking what is left on disk, in the database and on
 * screen. The portal answers for the playlist and segments, the downloader stores them and reports
 * to a recording listener, and the loopback server hands the stored files to the player. Tests
 * start a download, pump the run loop until an event is heard, then compare files, playlist lines
 * and states. The base setup must come first, and routes must exist before the download that asks
 * for them. The screen tests add a window and navigation stack on top of the same servers.
 */
#include "tests/shell/ShellRequestTest.h"

#include "Controller/Video/DownLoadCell.h"
#include "Controller/Video/DownLoadViewController.h"
#include "Controller/Video/DownloadViewHeader.h"
#include "Controller/Video/VideoPlayerController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloadDelegate.h"
#include "Model/Video/VideoDownloadItem.h"
#include "Model/Video/VideoDownloader.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HTTPServer.h"
#include "platform/net/ServiceSettings.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/Config.h"
#include "tests/support/TestPrograms.h"
#include "tests/video/StoredVideoProbe.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// What the downloader told its listener, as "event id".
class RecordingListener : public VideoDownloadDelegate {
public:
    // Heard once for each request, not once for each video: a playlist with four segments gives
    // five of them.
    void downloadStartWithVideoID(int64_t id) override { add("start", id); }
    void downloadWithProgress_videoID(double progress, int64_t id) override
    {
        add("progress", id);
        progresses.push_back(progress);
        // Taken at the moment of the report, since the slices heard later would be counted too. It
        // grows in step with progresses, so the same index in both belongs to one report.
        slicesBeforeProgress.push_back(count("slice " + std::to_string(id)));
    }
    void downloadVideoSliceFinishedWithVideoID(int64_t id) override { add("slice", id); }
    void downloadFinishedWithVideoID(int64_t id) override { add("finished", id); }
    void downloadPausedWithVideoID(int64_t id) override { add("paused", id); }
    void downloadFailedWithVideoID(int64_t id) override { add("failed", id); }

    // Compares whole strings, so "slice 7" does not count an event of video 72.
    long count(const std::string& event) const { return static_cast<long>(std::count(events.begin(), events.end(), event)); }
    bool has(const std::string& event) const { return count(event) > 0; }

    // In the order heard, for all videos together. Nothing empties it during a test, so positions
    // in it can be compared to tell which event came first.
    std::vector<std::string> events;
    std::vector<double> progresses;
    // How many requests had left more to fetch when each progress was heard.
    std::vector<long> slicesBeforeProgress;

private:
    void add(const char* name, int64_t id) { events.push_back(std::string(name) + " " + std::to_string(id)); }
};

// Serves two purposes: the routes hand these files out, and the tests read them again as the bytes
// a stored segment must equal.
std::string segmentsFolder()
{
    return TestPrograms::playerMedia("hls");
}

} // namespace

// Downloads of HLS videos made with ffmpeg (four one-second segments),
// served by the stand-in, stored under Caches/Videos and served back by a
// real loopback server.
class VideoDownloadTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        // Port 0 lets the system pick a free port. The real number is known only once the server
        // has started, which is why the settings are written after start().
        loopback.setPort(0);
        loopback.setDocumentRoot(VideoDownloadItem::videoCacheDirectory());
        std::string error;
        ASSERT_TRUE(loopback.start(error)) << error;
        // The addresses written into stored playlists carry the loopback port, so the settings
        // must name the port this server really got. They have to be loaded before a download
        // rewrites its first line.
        FileSystem::writeFileAtomically(Sandbox::homeDirectory() + "/settings.json",
            R"({"loopbackPort": )" + std::to_string(loopback.listeningPort()) + "}");
        ASSERT_TRUE(ServiceSettings::shared().loadStandardFiles(error)) << error;
        ASSERT_TRUE(ServiceSettings::shared().setPortal(portal().baseURL()));
        addRoute(R"({"name": "segments", "path": "/media/hls/{path*}", "directory": ")" + segmentsFolder() + R"("})");
        servePlaylist("clip", { "seg0.ts", "seg1.ts", "seg2.ts", "seg3.ts" });
        // Each test begins without a shared downloader. A test that wants stored rows picked up
        // writes them first and asks for the downloader afterwards.
        VideoDownloader::dispose();
    }

    void TearDown() override
    {
        // The downloader goes before the loopback server and the base fixture, so no download is
        // still running when the things it uses are taken down.
        VideoDownloader::dispose();
        loopback.stop();
        ShellRequestTest::TearDown();
    }

    // A playlist at /media/<name>.m3u8 whose segment lines are absolute
    // addresses of the stand-in.
    void servePlaylist(const std::string& name, const std::vector<std::string>& segments, const std::string& folder = "hls")
    {
        // The doubled backslash puts the two characters \n into the route's JSON, where they are
        // the escape for a line break. A real line break inside a JSON string would not parse. The
        // portal fills in {{portal}} when it serves the body.
        std::string text = "#EXTM3U\\n#EXT-X-TARGETDURATION:1\\n";
        for (const auto& segment : segments)
            text += "#EXTINF:1.000000,\\n{{portal}}/media/" + folder + "/" + segment + "\\n";
        text += "#EXT-X-ENDLIST\\n";
        addRoute(R"({"name": ")" + name + R"(", "path": "/media/)" + name + R"(.m3u8", "contentType": "application/vnd.apple.mpegurl", "body": ")"
            + text + R"("})");
    }

    // Each call builds a fresh object, so two calls with one id share nothing but the stored row.
    // That lets a test ask video(72) again later and see what the database holds and not what an
    // old object remembers.
    std::shared_ptr<Video> video(int32_t id, const std::string& playlist = "clip")
    {
        std::string address = url("/media/" + playlist + ".m3u8");
        return ModelBase::createWithJson<Video>(R"({"id": )" + std::to_string(id) + R"(, "title": "下载)" + std::to_string(id)
            + R"(", "m3u8Info": [{"url": ")" + address + R"(", "quality": "1"}]})");
    }

    std::shared_ptr<VideoDownloader> downloaderWithListener()
    {
        auto downloader = VideoDownloader::downloader();
        // Set before anything is queued, so the first "start" is not missed. The fixture holds the
        // listener too and can read it whatever becomes of the downloader.
        downloader->delegate = listener;
        return downloader;
    }

    // Pumps the run loop until the event is in the list and returns false when the limit passes.
    // An event heard earlier satisfies it at once, so waiting twice for the same "finished" proves
    // nothing about a second run.
    bool waitFor(const std::string& event) { return runUntil([&] { return listener->has(event); }, 60); }

    // Lets every held segment of a four-segment video go, those on their
    // way and those still to be asked, each asked at most twice (again
    // after a pause).
    void releaseEverySegment()
    {
        for (int segment = 0; segment < 8; ++segment)
            portal().releaseHeldReply();
    }

    static std::string playlistOf(int32_t id)
    {
        // A missing file reads as an empty string, in which no address can be found. Checks that
        // an address is gone are therefore made after "finished" was heard.
        return FileSystem::readTextFile(VideoDownloadItem::videoDirectoryForVideoID(id) + "/" + std::to_string(id) + ".m3u8").value_or("");
    }

    HTTPServer loopback;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

// The progress is the share of the video fetched: after the playlist and
// each of the four segments it grows by about a quarter, from 0 to the whole,
// never past it on the way.
TEST_F(VideoDownloadTest, TheProgressIsTheShareFetched)
{
    auto downloader = downloaderWithListener();
    downloader->downloadVideo_videoDefinition_isPause(video(72), 0, false);
    ASSERT_TRUE(waitFor("finished 72")) << testing::PrintToString(listener->events);
    ASSERT_FALSE(listener->progresses.empty());
    // While the playlist and k segments are stored, segment k + 1 comes:
    // at most (k + 1) quarters are fetched.
    for (size_t index = 0; index < listener->progresses.size(); ++index) {
        double heard = listener->progresses[index];
        // The playlist's own slice is counted as well, hence the minus one, and the maximum covers
        // reports heard before it. With 3 slices heard, 2 segments are stored and the third is
        // coming, so at most 3/4 + 0.05 = 0.80 may be reported. The 0.05 leaves room for an
        // estimate that is not exact.
        long segmentsStored = std::max(0L, listener->slicesBeforeProgress[index] - 1);
        EXPECT_LE(heard, (segmentsStored + 1) / 4.0 + 0.05) << "with " << segmentsStored << " segments stored";
        // During the last segment the bound above is 4/4 + 0.05 = 1.05, which would let a full 1
        // through. This check keeps the whole for the finish.
        EXPECT_LT(heard, 1);
    }
    // Guards the other side: a progress stuck near 0 would pass every upper bound in the loop.
    EXPECT_GE(listener->progresses.back(), 0.75);
}

TEST_F(VideoDownloadTest, AWholeVideoPlaysFromTheLoopbackServer)
{
    auto downloader = downloaderWithListener();
    auto clip = video(71);
    // Puts the video on the list kept for Wi-Fi, so that the check further down can show that
    // finishing takes it off and leaves no empty list behind.
    VideoDownloader::keepForWifi(71);
    downloader->downloadVideo_videoDefinition_isPause(clip, 0, false);
    ASSERT_TRUE(waitFor("finished 71")) << testing::PrintToString(listener->events) << playlistOf(71)
                                        << testing::PrintToString(FileSystem::contentsOfDirectory(VideoDownloadItem::videoDirectoryForVideoID(71)).value_or(std::vector<std::string> {}));
    EXPECT_EQ(listener->events.front(), "start 71");
    // The playlist, then four segments: four slices before the end.
    EXPECT_EQ(listener->count("start 71"), 5);
    // The last request ends with "finished" in place of a slice, so five starts stand against four
    // slices.
    EXPECT_EQ(listener->count("slice 71"), 4);
    EXPECT_EQ(downloader->totalCount(), 0);
    // Exactly one toast: queueing through this call shows none at the start, unlike the download
    // button, which shows startToast.
    EXPECT_EQ(toasts, std::vector<std::string> { VideoDownloader::finishedToast });
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(71), Video::DownloadComplete);
    EXPECT_EQ(Config::getVideoFromWifiDownLoadForKey(VideoDownloader::wifiVideosKey), std::nullopt);
    // The rewritten playlist is a little shorter than the measured bytes.
    EXPECT_GE(Video::videoDownloadProgressWithVideoID(71), 0.99);
    // Equal neighbours are allowed, a step back is not.
    for (size_t index = 1; index < listener->progresses.size(); ++index)
        EXPECT_GE(listener->progresses[index], listener->progresses[index - 1]);

    std::string play = VideoDownloadItem::playURLWithVideoID(71);
    EXPECT_EQ(clip->videoLocalURLString(), play);
    std::string playlist = playlistOf(71);
    // Any portal address left here would be a segment that still needs the network, so none may
    // remain once the video is finished.
    EXPECT_EQ(playlist.find(portal().baseURL()), std::string::npos) << playlist;
    EXPECT_NE(playlist.find("http://127.0.0.1:" + std::to_string(loopback.listeningPort()) + "/71/00003.ts"), std::string::npos);
    // Files are numbered from 0 by place, so the third segment, seg2.ts, is 00002.ts. Comparing
    // bytes also catches a segment that was cut short or stored under its neighbour's number.
    EXPECT_EQ(FileSystem::readFile(VideoDownloadItem::videoDirectoryForVideoID(71) + "/00002.ts"),
        FileSystem::readFile(segmentsFolder() + "/seg2.ts"));
    EXPECT_FALSE(FileSystem::exists(VideoDownloadItem::videoCacheDirectory() + "/Temp/71"));

    // FFmpeg reads the stored video through the loopback server.
    auto duration = probedDuration(play);
    ASSERT_TRUE(duration);
    // Four segments of one second each make 4.0. The half second allows for the container's
    // timestamps, while a single missing segment would fall outside it.
    EXPECT_NEAR(*duration, 4.0, 0.5);
}

TEST_F(VideoDownloadTest, ARefusedSegmentFailsTheVideoAndAResumeFetchesItAgain)
{
    addRoute(R"({"name": "refused", "path": "/media/once/seg1.ts", "status": 404, "body": "gone"})");
    // The playlist lines start with /media/hls/, so "../once/seg1.ts" leads to
    // /media/once/seg1.ts. That puts one segment on a route of its own, which can refuse it while
    // its neighbours are served.
    servePlaylist("holes", { "seg0.ts", "../once/seg1.ts", "seg2.ts" });
    auto downloader = downloaderWithListener();
    downloader->downloadVideo_videoDefinition_isPause(video(72, "holes"), 0, false);
    ASSERT_TRUE(waitFor("failed 72")) << testing::PrintToString(listener->events);
    EXPECT_FALSE(listener->has("finished 72"));
    // The playlist and seg0.ts. The refused request gives no slice, and seg2.ts is never asked for
    // in this run.
    EXPECT_EQ(listener->count("slice 72"), 2);
    // The two records differ on purpose of this check: the queue's item says Failed, while the
    // database keeps the video as paused, the state from which it can be resumed.
    EXPECT_EQ(downloader->downloadQueue()->childItemWithItemID(72)->downloadStatus(), VideoDownloadItem::Failed);
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(72), Video::DownloadPaused);
    EXPECT_FALSE(video(72, "holes")->videoLocalURLString());
    // The refused segment keeps its line; the one after it was not fetched.
    std::string playlist = playlistOf(72);
    EXPECT_NE(playlist.find(url("/media/once/seg1.ts")), std::string::npos) << playlist;
    EXPECT_NE(playlist.find(url("/media/hls/seg2.ts")), std::string::npos) << playlist;

    // The server has the segment again.
    addRoute(R"({"name": "once", "path": "/media/once/{path*}", "directory": ")" + segmentsFolder() + R"("})");
    // The new route covers the path that was refused, and the resume depends on it being matched
    // ahead of the old one. The line of seg0.ts is already rewritten, so fetching goes on from the
    // second segment.
    downloader->resumeDownloadVideo(72);
    ASSERT_TRUE(waitFor("finished 72")) << testing::PrintToString(listener->events);
    playlist = playlistOf(72);
    EXPECT_EQ(playlist.find(portal().baseURL()), std::string::npos) << playlist;
    // It is the first segment the resume fetches, yet it is stored as 00001.ts: the number is its
    // place in the playlist, not its turn in this run.
    EXPECT_EQ(FileSystem::readFile(VideoDownloadItem::videoDirectoryForVideoID(72) + "/00001.ts"), FileSystem::readFile(segmentsFolder() + "/seg1.ts"));
    EXPECT_EQ(video(72, "holes")->videoLocalURLString(), VideoDownloadItem::playURLWithVideoID(72));
}

TEST_F(VideoDownloadTest, AChunkThatCannotBeWrittenFailsTheVideo)
{
    // A folder where the second segment's bytes are written while they
    // arrive: no write there can succeed, whoever runs the test.
    std::string stored = VideoDownloadItem::videoCacheDirectory() + "/80/00001.ts";
    std::string blocked = VideoDownloadItem::partialPathFor(stored);
    // Creating the nested folder makes both levels, so the partial path is a folder with something
    // in it. A file cannot be opened for writing there.
    ASSERT_TRUE(FileSystem::createDirectory(blocked + "/inside"));
    auto downloader = downloaderWithListener();
    downloader->downloadVideo_videoDefinition_isPause(video(80), 0, false);
    ASSERT_TRUE(waitFor("failed 80")) << testing::PrintToString(listener->events);
    // The playlist and the first segment were stored; the second segment is the one that has
    // nowhere to go.
    EXPECT_EQ(listener->count("slice 80"), 2);
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(80), Video::DownloadPaused);
    EXPECT_FALSE(video(80)->videoLocalURLString());

    ASSERT_TRUE(FileSystem::remove(blocked));
    downloader->resumeDownloadVideo(80);
    ASSERT_TRUE(waitFor("finished 80")) << testing::PrintToString(listener->events);
    EXPECT_EQ(FileSystem::readFile(stored), FileSystem::readFile(segmentsFolder() + "/seg1.ts"));
}

// What a run stopped at any moment (the program killed) leaves in the
// video's folder: a partial file, or a whole one moved into place that was
// not yet recorded. The resume covers or replaces it, never appends to it
// or fails on it, and ends with the source's bytes and no partial file.
TEST_F(VideoDownloadTest, AResumeTakesOverWhatAStoppedRunLeftInTheFolder)
{
    // Real line breaks here, because this text is written straight to disk and not through a
    // route's JSON. It has the same lines as the "clip" playlist the portal serves, so its first
    // half is what a broken-off fetch would leave.
    std::string playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
    for (int place = 0; place < 4; ++place)
        playlist += "#EXTINF:1.000000,\n" + url("/media/hls/seg" + std::to_string(place) + ".ts") + "\n";
    playlist += "#EXT-X-ENDLIST\n";
    // One state of the folder to resume from. playlistRecorded says whether the database knows of
    // a stored playlist, which decides if the resume begins with the playlist or with the
    // segments; name is relative to the video's folder.
    struct Leftover {
        const char* what;
        bool playlistRecorded;
        std::string name;
        std::string content;
    };
    // The ids are handed out from 60 in the order of this table, and the first two names contain
    // them: 60.m3u8.part and 61.m3u8. A row put in front of them would give those files to the
    // wrong video, which would then find no leftover of its own.
    const std::vector<Leftover> leftovers {
        { "a partial playlist", false, "60.m3u8.part", playlist.substr(0, playlist.size() / 2) },
        { "a whole playlist not yet recorded", false, "61.m3u8", playlist },
        { "a partial segment", true, "00001.ts.part", "stale bytes" },
        { "a whole segment whose line was not yet rewritten", true, "00000.ts", "stale bytes" },
    };
    auto downloader = downloaderWithListener();
    int32_t id = 60;
    for (const auto& leftover : leftovers) {
        std::string finished = "finished " + std::to_string(id);
        std::string failed = "failed " + std::to_string(id);
        // Queued as paused, so nothing is requested until the leftover is in place.
        downloader->downloadVideo_videoDefinition_isPause(video(id), 0, true);
        std::string folder = VideoDownloadItem::videoDirectoryForVideoID(id);
        if (leftover.playlistRecorded) {
            std::string path = folder + "/" + std::to_string(id) + ".m3u8";
            ASSERT_TRUE(FileSystem::writeFileAtomically(path, playlist));
            // Without this record the file would be there but not read, and the resume would fetch
            // the playlist again. The two segment cases need it to start at the segments.
            Video::updateDownloadM3U8Path_videoID(path, id);
        }
        ASSERT_TRUE(FileSystem::writeFileAtomically(folder + "/" + leftover.name, leftover.content));

        downloader->resumeDownloadVideo(id);
        // Waiting for either end lets a failing case stop at once with its name, where waiting for
        // "finished" alone would use up the whole limit.
        ASSERT_TRUE(runUntil([&] { return listener->has(finished) || listener->has(failed); }, 60)) << leftover.what;
        EXPECT_TRUE(listener->has(finished)) << leftover.what << testing::PrintToString(listener->events);
        for (int place = 0; place < 4; ++place) {
            // All four are compared, not just the one with the leftover. Bytes added behind "stale
            // bytes", or a leftover taken as the finished segment, would both show here.
            EXPECT_EQ(FileSystem::readFile(folder + "/" + VideoDownloadItem::segmentFileName(place)),
                FileSystem::readFile(segmentsFolder() + "/seg" + std::to_string(place) + ".ts"))
                << leftover.what << ", segment " << place;
        }
        EXPECT_EQ(playlistOf(id).find(portal().baseURL()), std::string::npos) << leftover.what;
        for (const auto& entry : FileSystem::contentsOfDirectory(folder).value_or(std::vector<std::string> {}))
            EXPECT_FALSE(entry.ends_with(".part")) << leftover.what << ": " << entry;
        ++id;
    }
}

TEST_F(VideoDownloadTest, SegmentsAreStoredByTheirPlaceFromRelativeAndEqualNames)
{
    // Two segments named alike in different folders, one with a query.
    std::string folder = Sandbox::temporaryDirectory() + "/alike";
    // Both files are called x.ts but hold different bytes, so a mix-up between them can be seen.
    for (const auto& [sub, source] : { std::pair { "a", "seg0.ts" }, std::pair { "b", "seg1.ts" } }) {
        ASSERT_TRUE(FileSystem::createDirectory(folder + "/" + sub));
        ASSERT_TRUE(FileSystem::copy(segmentsFolder() + "/" + source, folder + "/" + sub + "/x.ts"));
    }
    addRoute(R"({"name": "alike", "path": "/media/alike/{path*}", "directory": ")" + folder + R"("})");
    // Three ways to name a segment, all resolved against /media/mixed.m3u8: "alike/a/x.ts?v=1" is
    // relative with a query, "/media/alike/b/x.ts" starts from the root, and "hls/seg2.ts" becomes
    // /media/hls/seg2.ts. Stored by file name, the second x.ts would overwrite the first.
    std::string text = "#EXTM3U\r\n#EXT-X-KEY:METHOD=NONE\r\n#EXTINF:1,\r\nalike/a/x.ts?v=1\r\n#EXTINF:1,\r\n/media/alike/b/x.ts\r\n"
                       "#EXTINF:1,\r\nhls/seg2.ts\r\n#EXT-X-ENDLIST\r\n";
    // The text is turned into a JSON string with its own quotes and escapes, so the body has no
    // quotes around it here.
    addRoute(R"({"name": "mixed", "path": "/media/mixed.m3u8", "body": )" + JSON::write(Value(text)).value_or("") + "}");
    auto downloader = downloaderWithListener();
    downloader->downloadVideo_videoDefinition_isPause(video(81, "mixed"), 0, false);
    ASSERT_TRUE(waitFor("finished 81")) << testing::PrintToString(listener->events);

    std::string stored = VideoDownloadItem::videoDirectoryForVideoID(81);
    EXPECT_EQ(FileSystem::readFile(stored + "/00000.ts"), FileSystem::readFile(segmentsFolder() + "/seg0.ts"));
    EXPECT_EQ(FileSystem::readFile(stored + "/00001.ts"), FileSystem::readFile(segmentsFolder() + "/seg1.ts"));
    EXPECT_EQ(FileSystem::readFile(stored + "/00002.ts"), FileSystem::readFile(segmentsFolder() + "/seg2.ts"));
    std::string prefix = VideoDownloadItem::loopbackPrefix() + "81/";
    // The whole file is compared: line ends become plain \n, the METHOD=NONE key line is dropped,
    // and each segment line is replaced in its place while the #EXTINF lines stay. The query does
    // not reach the stored name.
    EXPECT_EQ(playlistOf(81), "#EXTM3U\n#EXTINF:1,\n" + prefix + "00000.ts\n#EXTINF:1,\n" + prefix + "00001.ts\n#EXTINF:1,\n" + prefix
            + "00002.ts\n#EXT-X-ENDLIST\n");
}

TEST_F(VideoDownloadTest, PlaylistsNamingFilesThatAreNotStoredAreRefused)
{
    // Each one points to something other than a segment fetched over HTTP: a key, an
    // initialisation part, another playlist, a local file. A stored copy would still depend on
    // them, so the video fails as a whole.
    const std::vector<std::string> playlists {
        "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\"\n#EXTINF:1,\nhls/seg0.ts\n",
        "#EXTM3U\n#EXT-X-MAP:URI=\"init.mp4\"\n#EXTINF:1,\nhls/seg0.ts\n",
        "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1000\nclip.m3u8\n",
        "#EXTM3U\n#EXTINF:1,\nfile:///etc/passwd\n",
    };
    auto downloader = downloaderWithListener();
    int32_t id = 82;
    for (const auto& text : playlists) {
        std::string name = "refused" + std::to_string(id);
        addRoute(R"({"name": ")" + name + R"(", "path": "/media/)" + name + R"(.m3u8", "body": )" + JSON::write(Value(text)).value_or("") + "}");
        downloader->downloadVideo_videoDefinition_isPause(video(id, name), 0, false);
        ASSERT_TRUE(waitFor("failed " + std::to_string(id))) << text << testing::PrintToString(listener->events);
        // The refusal comes before anything is kept: no folder and no recorded path, so no
        // half-stored video is left for a later run to pick up.
        EXPECT_FALSE(FileSystem::exists(VideoDownloadItem::videoDirectoryForVideoID(id))) << text;
        EXPECT_EQ(Video::m3u8PathWithVideoID(id), "") << text;
        ++id;
    }
    // The portal saw neither path, which shows that the playlist was turned down before its
    // entries were followed. The relative key.bin would have been asked for as /media/key.bin.
    EXPECT_TRUE(requestsTo("/etc/passwd").empty());
    EXPECT_TRUE(requestsTo("/media/key.bin").empty());
}

TEST_F(VideoDownloadTest, APlaylistWithoutSegmentsFailsTheVideoAndTheNextOneStarts)
{
    // An entirely empty body, and a well-formed playlist that has no segment line.
    const std::vector<std::string> playlists { "", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-ENDLIST\n" };
    auto downloader = downloaderWithListener();
    int32_t id = 90;
    for (const auto& text : playlists) {
        std::string name = "hollow" + std::to_string(id);
        addRoute(R"({"name": ")" + name + R"(", "path": "/media/)" + name + R"(.m3u8", "body": )" + JSON::write(Value(text)).value_or("") + "}");
        downloader->downloadVideo_videoDefinition_isPause(video(id, name), 0, false);
        // Queued right behind the hollow one, so it can only run if the failure hands the queue
        // on.
        downloader->downloadVideo_videoDefinition_isPause(video(id + 1), 0, false);
        ASSERT_TRUE(waitFor("failed " + std::to_string(id))) << text << testing::PrintToString(listener->events);
        EXPECT_FALSE(listener->has("finished " + std::to_string(id))) << text;
        EXPECT_EQ(downloader->downloadQueue()->childItemWithItemID(id)->downloadStatus(), VideoDownloadItem::Failed) << text;
        EXPECT_EQ(Video::videoDownloadStateWithVideoID(id), Video::DownloadPaused) << text;
        EXPECT_EQ(Video::m3u8PathWithVideoID(id), "") << text;
        ASSERT_TRUE(waitFor("finished " + std::to_string(id + 1))) << text << testing::PrintToString(listener->events);
        // Each round uses two ids: 90 and 91, then 92 and 93. A step of one would queue a video
        // again that already finished.
        id += 2;
    }
}

TEST_F(VideoDownloadTest, PauseResumeAndTheOrderOfTwoVideos)
{
    // Segments of a few bytes, each held until let go: the pause comes
    // while the second of the first video is on its way.
    addRoute(R"({"name": "slow", "path": "/media/slowhls/{name}", "body": "segment", "fault": {"kind": "hold"}})");
    servePlaylist("slowclip", { "seg0.ts", "seg1.ts", "seg2.ts", "seg3.ts" }, "slowhls");
    auto downloader = downloaderWithListener();
    auto first = video(74, "slowclip");
    auto second = video(75);
    downloader->downloadVideo_videoDefinition_isPause(first, 0, false);
    downloader->downloadVideo_videoDefinition_isPause(second, 0, false);
    // The same video twice changes nothing.
    downloader->downloadVideo_videoDefinition_isPause(first, 0, true);
    // The third call changes neither the count nor the running download, although it asks for a
    // pause: a video already in the queue is left as it is.
    EXPECT_EQ(downloader->totalCount(), 2);

    portal().releaseHeldReply();
    ASSERT_TRUE(runUntil([&] { return listener->count("slice 74") >= 1; }, 60));
    // Pausing the waiting one sets it at once.
    downloader->pauseDownloadWithVideo(second);
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(75), Video::DownloadPaused);
    downloader->pauseDownloadWithVideo(first);
    // The running video has a request open, so its pause is confirmed by an event and has to be
    // waited for, unlike that of the waiting one.
    ASSERT_TRUE(waitFor("paused 74")) << testing::PrintToString(listener->events);
    EXPECT_EQ(downloader->downloadQueue()->childItemWithItemID(74)->downloadStatus(), VideoDownloadItem::Paused);
    // Paused videos do not count here, though their items can still be looked up in the queue.
    EXPECT_EQ(downloader->inQueueCount(), 0);

    // The order of these two calls is what the last check is about: the video resumed first must
    // run first, even though it was queued second.
    downloader->resumeDownloadWithVideo(second);
    downloader->resumeDownloadWithVideo(first);
    releaseEverySegment();
    ASSERT_TRUE(runUntil([&] { return listener->has("finished 74") && listener->has("finished 75"); }, 60))
        << testing::PrintToString(listener->events);
    // Once started, the second video finished before the first began again.
    auto at = [&](const std::string& event) { return std::find(listener->events.begin(), listener->events.end(), event) - listener->events.begin(); };
    // The search for "start 74" begins at the pause, because the starts of its first run stand
    // earlier in the list and would always come before "finished 75". An event not heard gets the
    // index past the end.
    EXPECT_LT(at("finished 75"), static_cast<long>(std::find(listener->events.begin() + at("paused 74"), listener->events.end(), "start 74") - listener->events.begin()));
}

TEST_F(VideoDownloadTest, UnfinishedDownloadsComeBackPausedAndDeletingTheRunningOneIsSilent)
{
    // Builds what a run that ended in the middle of a download leaves behind: a row not marked as
    // paused, and the address to fetch. The downloader must not exist yet, since it takes up such
    // rows when it is made.
    video(76)->addToDownloadDBWithIsPause(false);
    video(76)->updateDownloadURL(url("/media/clip.m3u8"));
    auto downloader = downloaderWithListener();
    EXPECT_EQ(downloader->totalCount(), 1);
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(76), Video::DownloadPaused);
    // Gives a wrongly started download time to show itself, so the empty event list below means
    // something.
    settle();
    EXPECT_TRUE(listener->events.empty());

    addRoute(R"({"name": "slowplaylist", "path": "/media/slow.m3u8", "body": "#EXTM3U", "fault": {"kind": "hold"}})");
    downloader->downloadVideo_videoDefinition_isPause(video(77, "slow"), 0, false);
    ASSERT_TRUE(waitFor("start 77"));
    downloader->deleteDownloadWithVideoid(77);
    // The playlist's answer comes after the delete, and is not heard.
    portal().releaseHeldReply();
    settle();
    // Just the start: neither a failure nor a pause is reported for a video that was deleted, even
    // when its answer arrives late.
    EXPECT_EQ(listener->events, std::vector<std::string> { "start 77" });
    EXPECT_EQ(downloader->totalCount(), 1);

    downloader->resumeDownloadVideo(76);
    ASSERT_TRUE(waitFor("finished 76"));
    downloader->clearAllDownload();
    EXPECT_EQ(downloader->totalCount(), 0);
    // Clearing empties the queue of unfinished downloads and leaves the finished video 76 in the
    // database.
    EXPECT_EQ(Video::downloadVideosWithUnComplete(false).size(), 1u);
}

// Needs no loopback server or listener, because these tests work on items directly and fetch
// nothing.
class VideoDownloadItemTest : public ShellRequestTest { };

TEST_F(VideoDownloadItemTest, PlaylistParsingAndEstimates)
{
    VideoDownloadItem item;
    item.setItemID(90);
    Video::insertItem(ModelBase::createWithJson<Video>(R"({"id": 90})"));
    ModelBase::createWithJson<Video>(R"({"id": 90})")->addToDownloadDBWithIsPause(false);
    std::string loopbackLine = VideoDownloadItem::videoM3U8URLWithVideoName_videoID("a.ts", 90);
    // Three segments: the outer two still name their source, the middle one is already rewritten
    // to the loopback address. The fractions are there to show how durations are rounded.
    std::string text = "#EXTM3U\n#EXTINF:10.5,\nhttp://cdn/a.ts\n#EXTINF:40,\n" + loopbackLine + "\n#EXTINF:49.9,\nhttp://cdn/c.ts\n";
    FileSystem::writeFileAtomically(item.m3u8CacheFilePathForVideoID(90), text);
    // A playlist file is read only once it is recorded as stored.
    item.setDownloadStatus(VideoDownloadItem::Preparing);
    EXPECT_TRUE(item.childItems().empty());
    // With no playlist recorded, the next thing to store is the playlist itself, so the save path
    // names it.
    EXPECT_EQ(item.videoSavePath(), VideoDownloadItem::videoDirectoryForVideoID(90) + "/90.m3u8");
    Video::updateDownloadM3U8Path_videoID(item.m3u8CacheFilePathForVideoID(90), 90);
    // Set a second time because entering Preparing is what reads the playlist, and the first time
    // there was no recorded one to read.
    item.setDownloadStatus(VideoDownloadItem::Preparing);
    ASSERT_EQ(item.childItems().size(), 2u);
    // Fractions of a second are cut off: 10.5 counts as 10.
    EXPECT_EQ(item.childItems()[0]->seconds, 10);
    EXPECT_EQ(item.downloadURL(), "http://cdn/a.ts");
    // Each duration is cut before adding, so 10 + 40 + 49 = 99. Adding first would give 100.4.
    // Rewritten segments are part of this total although they are not among the child items.
    EXPECT_EQ(item.totalSconds, 99);
    // The rewritten line counts as downloaded; the empty last line is no
    // segment.
    EXPECT_EQ(item.currentTotalSeconds, 40);
    // The first pending segment lands in its place's file, through a
    // partial file beside it.
    EXPECT_EQ(item.videoSavePath(), VideoDownloadItem::videoDirectoryForVideoID(90) + "/00000.ts");
    EXPECT_EQ(VideoDownloadItem::partialPathFor(item.videoSavePath()), VideoDownloadItem::videoDirectoryForVideoID(90) + "/00000.ts.part");

    // A temporary path makes the temporary folder; clearing removes it.
    std::string temporary = item.videoTemporaryPath();
    EXPECT_TRUE(FileSystem::exists(temporary));
    item.clearTemporaryFiles();
    EXPECT_FALSE(FileSystem::exists(VideoDownloadItem::videoCacheDirectory() + "/Temp/90"));
}

TEST_F(VideoDownloadItemTest, ProgressNeverGoesDownAndStopsShortOfOne)
{
    VideoDownloadItem item;
    item.estimateTotalSize = 100;
    item.currentTotalSize = 50;
    // The share is currentTotalSize over estimateTotalSize: 50 of 100.
    EXPECT_DOUBLE_EQ(item.progress(), 0.5);
    item.currentTotalSize = 20;
    // 20 of 100 would be 0.2, but the highest value reported so far is kept, so a shown progress
    // does not jump back.
    EXPECT_DOUBLE_EQ(item.progress(), 0.5);
    item.currentTotalSize = 150;
    // More bytes than estimated give 150 / 100 = 1.5, which is held at 0.99: passing an estimate
    // does not mean the video is complete.
    EXPECT_DOUBLE_EQ(item.progress(), 0.99);
    item.currentTotalSize = 100;
    item.lastProgress = 0;
    // With the remembered value cleared, exactly the estimated size gives the whole.
    EXPECT_DOUBLE_EQ(item.progress(), 1);

    // A preparation without an estimate keeps the stored progress.
    Video::insertItem(ModelBase::createWithJson<Video>(R"({"id": 91})"));
    ModelBase::createWithJson<Video>(R"({"id": 91})")->addToDownloadDBWithIsPause(false);
    Video::updateDownloadProgress_videoID(0.4, 91);
    VideoDownloadItem resumed;
    resumed.setItemID(91);
    resumed.setDownloadStatus(VideoDownloadItem::Preparing);
    // No playlist was recorded for 91, so there is nothing to estimate from. Falling back to 0
    // here would make a resumed video appear to lose what it had.
    EXPECT_DOUBLE_EQ(resumed.progress(), 0.4);
    EXPECT_EQ(Video::videoDirectoryWithVideoID(91), VideoDownloadItem::videoDirectoryForVideoID(91));
}

TEST_F(VideoDownloadTest, DownloadButtonsQueueByTheNetwork)
{
    auto downloader = downloaderWithListener();
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWWAN);
    downloader->downloadFromButtonWithVideo_videoDefinition(video(78), 0);
    // On mobile data the button still queues the video, but as paused, so no request goes out.
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(78), Video::DownloadPaused);
    EXPECT_TRUE(toasts.empty());
    settle();
    EXPECT_TRUE(listener->events.empty());

    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    downloader->downloadFromButtonWithVideo_videoDefinition(video(79), 0);
    EXPECT_EQ(toasts, std::vector<std::string> { VideoDownloader::startToast });
    ASSERT_TRUE(waitFor("finished 79"));
    // A download started on Wi-Fi and run to its end does not pull along the one that was paused
    // for the network.
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(78), Video::DownloadPaused);
}

// The download screen over the real downloader.
class DownloadScreenTest : public VideoDownloadTest {
protected:
    void SetUp() override
    {
        VideoDownloadTest::SetUp();
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        // The plain root controller gives the download screen something to be popped back to.
        navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
        window->setRootViewController(navigation);
    }

    void TearDown() override
    {
        UIWindow::hideAllWindows();
        navigation.reset();
        window.reset();
        // Work still queued by the views runs now, while the downloader and servers are there. The
        // base teardown that follows takes them away.
        RunLoop::main().runUntilIdle();
        VideoDownloadTest::TearDown();
    }

    // The cell of a video on the page shown.
    std::shared_ptr<DownLoadCell> cellOf(int64_t videoId)
    {
        // Returns null when no view matches, which callers must check, as the row may be on the
        // other page or gone.
        return std::dynamic_pointer_cast<DownLoadCell>(driver.findWhere([&](UIView& view) {
            auto* cell = dynamic_cast<DownLoadCell*>(&view);
            return cell && cell->videoID() == videoId;
        }));
    }

    // The cell of a video once its page has come to rest on the screen: the
    // pages slide, and a finger lifted from a row that slid away from under
    // it taps nothing.
    std::shared_ptr<DownLoadCell> cellOnRestingPage(int64_t videoId)
    {
        std::shared_ptr<DownLoadCell> cell;
        bool rests = runUntil([&] {
            window->layoutIfNeeded();
            cell = cellOf(videoId);
            // Climbs from the cell to the table that holds it. The table's left edge in window
            // coordinates is 0 only when its page fills the screen; while the page slides in, it
            // is somewhere to the side. The cell is looked up afresh each round, so the one
            // returned belongs to the layout just checked.
            const UIView* page = cell.get();
            while (page && !dynamic_cast<const UITableView*>(page))
                page = page->superview();
            return page && page->convertPoint_toView(CGPointMake(0, 0), window.get()).x == 0;
        }, 5);
        // Null when the page did not settle in time, even if a cell was found, so a test does not
        // tap a moving row.
        return rests ? cell : nullptr;
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;
    UITestDriver driver;
};

TEST_F(DownloadScreenTest, ATapResumesAndPausesTheProgressGrowsAndAFinishedVideoIsDeletedWithItsFolder)
{
    // Each segment is held until let go: the first tap's download stops
    // after one segment, with the next one on its way.
    addRoute(R"({"name": "slow", "path": "/media/slowhls/{name}", "body": "segment", "fault": {"kind": "hold"}})");
    servePlaylist("slowclip", { "seg0.ts", "seg1.ts", "seg2.ts", "seg3.ts" }, "slowhls");
    auto video = ModelBase::createWithJson<Video>(R"({"id": 86, "title": "缓存86", "gameName": "游戏", "m3u8Info": [{"url": ")"
        + url("/media/slowclip.m3u8") + R"(", "quality": "1"}]})");
    VideoDownloader::downloader()->downloadVideo_videoDefinition_isPause(video, 0, true);
    auto screen = std::make_shared<DownLoadViewController>();
    navigation->pushViewController_animated(screen, false);
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(screen->downloadingVideoArray().size(), 1u);
    auto cell = cellOf(86);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->tapImageView()->isHidden());

    // Paused: a tap resumes it, and the cell's progress grows.
    ASSERT_TRUE(driver.tap(cell));
    portal().releaseHeldReply();
    // One of four equal segments brings about 0.25, so 0.2 is passed after a single release. The
    // next segment is held, which keeps the value below 1 while the test goes on.
    ASSERT_TRUE(runUntil([&] { return cell->currentProgress() >= 0.2 && cell->currentProgress() < 1; }, 60));
    double reached = cell->currentProgress();
    // Downloading: a tap pauses it.
    ASSERT_TRUE(driver.tap(cell));
    ASSERT_TRUE(runUntil([&] { return Video::videoDownloadStateWithVideoID(86) == Video::DownloadPaused; }, 60));
    // The pause must not take back what the cell already showed.
    EXPECT_GE(cell->currentProgress(), reached);
    ASSERT_TRUE(driver.tap(cell));
    releaseEverySegment();
    // A finished video leaves this page's list, so an empty list is the sign that the download is
    // done.
    ASSERT_TRUE(runUntil([&] { return screen->downloadingVideoArray().empty(); }, 60));
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(86), Video::DownloadComplete);

    // On the finished page the video is deleted with its row and folder.
    ASSERT_TRUE(driver.tap(driver.findByText("已下载")));
    ASSERT_EQ(screen->completeVideoArray().size(), 1u);
    screen->editButtonPressed();
    auto finished = cellOnRestingPage(86);
    ASSERT_TRUE(finished);
    // The edit bar stands whole over the storage line, which ends the screen.
    auto inWindow = [&](const UIView& view) { return view.convertRect_toView(view.bounds(), window.get()); };
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(inWindow(*screen->deleteButton())), CGRectGetMinY(inWindow(*screen->diskUsageLabel())));
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(inWindow(*screen->diskUsageLabel())), window->bounds().size.height);
    // While editing, a tap marks the row for deletion and does not play it, and a marked row is
    // what enables the delete button.
    ASSERT_TRUE(driver.tap(finished));
    EXPECT_TRUE(screen->deleteButton()->isEnabled());
    ASSERT_TRUE(driver.tap(screen->deleteButton()));
    ASSERT_TRUE(driver.tap(driver.findByText("是")));
    // Deleting has to clear three places: the screen's list, the database row and the files. Any
    // one left over would bring the video back or keep its space in use.
    EXPECT_TRUE(screen->completeVideoArray().empty());
    EXPECT_FALSE(Video::isInDownloadQueueWithVideoID(86));
    EXPECT_FALSE(FileSystem::exists(VideoDownloadItem::videoDirectoryForVideoID(86)));
}

TEST_F(DownloadScreenTest, AFinishedDownloadPlaysOfflineFromTheFinishedPage)
{
    auto video = ModelBase::createWithJson<Video>(R"({"id": 87, "title": "缓存87", "gameName": "游戏", "m3u8Info": [{"url": ")"
        + url("/media/clip.m3u8") + R"(", "quality": "1"}]})");
    VideoDownloader::downloader()->delegate = listener;
    VideoDownloader::downloader()->downloadVideo_videoDefinition_isPause(video, 0, false);
    // The video is finished before the screen is made, so the finished page is filled from stored
    // data and not from live events.
    ASSERT_TRUE(waitFor("finished 87"));

    auto screen = std::make_shared<DownLoadViewController>();
    navigation->pushViewController_animated(screen, false);
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(driver.tap(driver.findByText("已下载")));
    auto finished = cellOnRestingPage(87);
    ASSERT_TRUE(finished);
    // The network is reported as gone only now, after the download, so what plays next has to be
    // the stored copy.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    ASSERT_TRUE(driver.tap(finished));
    auto player = std::dynamic_pointer_cast<VideoPlayerViewController>(navigation->viewControllers().back());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->entranceType(), 1);
    // The control may not exist right after the push, so it is fetched and checked for null in
    // each round.
    ASSERT_TRUE(runUntil([&] {
        auto control = player->videoPlayerControl();
        return control && control->curPlayerState() == VideoPlayerController::Playing;
    }, 30));
    EXPECT_EQ(player->videoPlayerControl()->entranceType(), 1);
    // Takes the player off the stack while its servers still run, before the fixture is torn down.
    navigation->popToRootViewControllerAnimated(false);
    RunLoop::main().runUntilIdle();
}

TEST_F(DownloadScreenTest, SwipingTurnsThePageAndPullingTheFirstPageRightGoesBack)
{
    auto screen = std::make_shared<DownLoadViewController>();
    navigation->pushViewController_animated(screen, false);
    RunLoop::main().runUntilIdle();
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    CGFloat y = 300;
    // The drag runs from right to left, 30 points inside either edge, and brings in the finished
    // page.
    driver.drag({ width - 30, y }, { 30, y }, 10, 0.2);
    ASSERT_TRUE(runUntil([&] { return !screen->isInDownloadView(); }, 10));
    EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 1);
    // The index changes before the slide ends. Waiting for the table's edge to reach 0 makes the
    // next drag start from a page at rest.
    ASSERT_TRUE(runUntil([&] { return screen->localVideoTableView()->convertPoint_toView(CGPointMake(0, 0), window.get()).x == 0; }, 10));

    driver.drag({ 30, y }, { width - 30, y }, 10, 0.2);
    ASSERT_TRUE(runUntil([&] { return screen->isInDownloadView(); }, 10));
    EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 0);
    ASSERT_TRUE(runUntil([&] { return screen->downloadTableView()->convertPoint_toView(CGPointMake(0, 0), window.get()).x == 0; }, 10));

    // Past the first page's left edge by more than 70 points: back.
    driver.drag({ 10, y }, { width - 10, y }, 10, 0.2);
    // The drag covers the width less 20 points, well past the 70 needed. Only the root controller
    // stays on the stack afterwards.
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() != screen.get(); }, 10));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST(DownloadViewHeaderTest, ATapHighlightsItsSideAndCallsItsHandlerAndTheTypeEnablesOneSide)
{
    auto header = DownloadViewHeader::loadFromXib();
    std::vector<std::string> taps;
    header->didTapDownloading = [&](UIButton&) { taps.push_back("downloading"); };
    header->didTapComplete = [&](UIButton&) { taps.push_back("complete"); };
    EXPECT_TRUE(header->downloadButton()->isSelected());
    header->buttonPressed(*header->completeButton());
    EXPECT_TRUE(header->completeButton()->isSelected());
    EXPECT_FALSE(header->downloadButton()->isSelected());
    // Moves the highlight from code without a tap, so no handler runs: the list checked below
    // still holds the one entry from the button press.
    header->isCompletedButtonClicked(false);
    EXPECT_TRUE(header->downloadButton()->isSelected());
    EXPECT_EQ(taps, std::vector<std::string> { "complete" });

    // Type 1 leaves only the downloading side enabled.
    header->setViewType(1);
    EXPECT_TRUE(header->downloadButton()->isEnabled());
    EXPECT_FALSE(header->completeButton()->isEnabled());
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 320, 60));
    parent->addSubview(header);
    // Adding the header to a parent view puts the type back to 0, so a type set beforehand does
    // not last.
    EXPECT_EQ(header->viewType(), 0);
}
