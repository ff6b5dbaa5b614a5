// orvik-download --home DIR --portal URL --video ID --playlist URL: downloads
// one video into the sandbox DIR exactly as the program's download screen
// does (same queue, items and stored rows), printing each step. An
// unfinished download of the same video in DIR is resumed from what it
// stored. Exits 0 once the copy is finished, 1 when the download fails, 2
// on bad arguments. It exists so that a test can stop a real process in
// the middle of a download and start it again.

#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloadDelegate.h"
#include "Model/Video/VideoDownloader.h"
#include "Model/Video/VideoInfo.h"
#include "Model/Video/VideoInfoList.h"
#include "foundation/Model/Sqlite/DBConnection.h"
#include "foundation/Model/Sqlite/DataBaseUpdate.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/ServiceSettings.h"
#include "shell/AppDelegate.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Options {
    std::string home;
    std::string portal;
    std::string playlist;
    int32_t videoId { 0 };
};

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    for (int index = 1; index + 1 < argc; index += 2) {
        std::string name = argv[index];
        std::string value = argv[index + 1];
        if (name == "--home")
            options.home = value;
        else if (name == "--portal")
            options.portal = value;
        else if (name == "--playlist")
            options.playlist = value;
        else if (name == "--video")
            options.videoId = std::atoi(value.c_str());
        else
            return std::nullopt;
    }
    if (argc % 2 == 0 || options.home.empty() || options.portal.empty() || options.playlist.empty() || options.videoId <= 0)
        return std::nullopt;
    return options;
}

// Prints every event on its own line, flushed at once: a test reads them
// to choose the moment it stops the process.
class PrintingListener : public VideoDownloadDelegate {
public:
    void downloadStartWithVideoID(int64_t id) override { print("start", id); }
    void downloadWithProgress_videoID(double, int64_t id) override { print("progress", id); }
    void downloadVideoSliceFinishedWithVideoID(int64_t id) override { print("segment", id); }
    void downloadFinishedWithVideoID(int64_t id) override
    {
        print("finished", id);
        outcome = 0;
    }
    void downloadPausedWithVideoID(int64_t id) override { print("paused", id); }
    void downloadFailedWithVideoID(int64_t id) override
    {
        print("failed", id);
        outcome = 1;
    }

    std::optional<int> outcome;

private:
    static void print(const char* event, int64_t id)
    {
        std::printf("%s %lld\n", event, static_cast<long long>(id));
        std::fflush(stdout);
    }
};

int run(int argc, char** argv)
{
    auto options = parse(argc, argv);
    if (!options) {
        std::fputs("usage: orvik-download --home DIR --portal URL --video ID --playlist URL\n", stderr);
        return 2;
    }
    Sandbox::setHomeDirectory(std::filesystem::absolute(options->home).string());
    if (!ServiceSettings::shared().setPortal(options->portal)) {
        std::fputs("orvik-download: --portal takes an http or https base address\n", stderr);
        return 2;
    }
    // The program's databases, as the application prepares them at launch.
    DBConnection::setDBVersion(AppDelegate::databaseVersion);
    DataBaseUpdate::installSharedUpdate(AppDelegate::databaseVersion);
    auto listener = std::make_shared<PrintingListener>();
    if (Video::videoDownloadStateWithVideoID(options->videoId) == Video::DownloadComplete) {
        listener->downloadFinishedWithVideoID(options->videoId);
        return 0;
    }
    auto downloader = VideoDownloader::downloader();
    downloader->delegate = listener;
    if (Video::isInDownloadQueueWithVideoID(options->videoId)) {
        downloader->resumeDownloadVideo(options->videoId);
    } else {
        auto video = std::make_shared<Video>();
        video->videoID = options->videoId;
        video->title = "video " + std::to_string(options->videoId);
        auto standard = std::make_shared<VideoInfo>();
        standard->url = options->playlist;
        standard->storedQuality = "1";
        video->m3u8Info = std::make_shared<VideoInfoList>();
        video->m3u8Info->array.push_back(standard);
        downloader->downloadVideo_videoDefinition_isPause(video, 0, false);
    }
    RunLoop::main().runUntil([&] { return listener->outcome.has_value(); }, 600);
    VideoDownloader::dispose();
    return listener->outcome.value_or(1);
}

} // namespace

int main(int argc, char** argv)
{
    Process::exitImmediately(run(argc, argv));
}
