// Time from setDataSource to the first picture drawn, through TavoPlayer
// with the silent sound sink: a local MP4 file, and HLS from a loopback
// server. The clips are made with the ffmpeg tool at start.

#include "platform/foundation/RunLoop.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/ui/UIView.h"
#include "player/TavoPlayer.h"
#include "player/TavoPlayerDelegate.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// Makes both clips on the first call only; later calls return the folder at once. If ffmpeg fails,
// a message goes to stderr and the path is returned all the same.
const std::string& mediaFolder()
{
    static const std::string folder = [] {
        std::string path = (std::filesystem::temp_directory_path() / "orvik-player-bench").string();
        std::filesystem::create_directories(path + "/hls");
        // The shared part of both commands. The cd lets the output names be relative. At 30 frames
        // a second, -g 30 puts keyframes at most one second apart, so the six seconds can be cut
        // into HLS segments of about two.
        std::string make = "cd '" + path + "' && ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=640x360:rate=30 "
            "-f lavfi -i sine=frequency=440:sample_rate=44100 -t 6 -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 30 -c:a aac -b:a 96k ";
        // With faststart the MP4 index stands before the media data, so a player reading from the
        // front finds it first.
        if (std::system((make + "-movflags +faststart clip.mp4").c_str()) != 0
            || std::system((make + "-f hls -hls_time 2 -hls_playlist_type vod -hls_segment_filename 'hls/s%d.ts' hls/index.m3u8").c_str()) != 0)
            std::fprintf(stderr, "PlayerBench: ffmpeg could not make the clips\n");
        return path;
    }();
    return folder;
}

// Starts playback as soon as the player is prepared, and notes an error so that the wait in
// measureFirstPicture() can end early.
class FirstPicture : public TavoPlayerDelegate {
public:
    void mediaPlayer_didPrepared(TavoPlayer& player, int) override { player.start(); }
    void mediaPlayer_error(TavoPlayer&, int) override { failed = true; }
    bool failed { false };
};

// Milliseconds from setDataSource to the first picture drawn.
double measureFirstPicture(const std::string& url)
{
    auto carrier = std::make_shared<UIView>(CGRect { { 0, 0 }, { 320, 180 } });
    auto delegate = std::make_shared<FirstPicture>();
    std::shared_ptr<TavoPlayer> player = TavoPlayer::create();
    player->setupPlayerWithCarrierView_withDelegate(carrier, delegate);
    player->setDataSource(URL(url));
    player->prepareAsync();
    // A negative firstPictureMs means no picture yet. After an error or a wait that runs out it is
    // still negative, and runFirstPicture() takes that as failure.
    RunLoop::main().runUntil([&] { return delegate->failed || player->playbackStatistics().firstPictureMs >= 0; }, 30);
    double milliseconds = player->playbackStatistics().firstPictureMs;
    player->unSetupPlayer();
    return milliseconds;
}

void runFirstPicture(benchmark::State& state, const std::string& url)
{
    // Set before any player exists, so that sound goes to the silent sink; cleared again after the
    // loop.
    AudioOutput::setFactory([] { return std::make_unique<NullAudioOutput>(); });
    for (auto _ : state) {
        double milliseconds = measureFirstPicture(url);
        if (milliseconds < 0) {
            state.SkipWithError("no picture");
            // Leaves the loop rather than the function, so the audio factory is still reset.
            break;
        }
        // Google Benchmark expects seconds: 250 ms is passed as 0.25.
        state.SetIterationTime(milliseconds / 1000);
    }
    AudioOutput::setFactory(nullptr);
}

void BM_FirstPictureLocalMP4(benchmark::State& state)
{
    runFirstPicture(state, "file://" + mediaFolder() + "/clip.mp4");
}

void BM_FirstPictureLoopbackHLS(benchmark::State& state)
{
    httplib::Server server;
    server.set_mount_point("/", mediaFolder());
    // Binding first gives the port number before the thread starts to listen, so no fixed port is
    // needed.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // Wait until the server runs, so the first measurement doesn't meet a server that isn't
    // answering yet, and stop() has a running server to end.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    runFirstPicture(state, "http://127.0.0.1:" + std::to_string(port) + "/hls/index.m3u8");
    server.stop();
    // The thread uses the local server by reference, so it must have ended before the server is
    // destroyed.
    thread.join();
}

}

// Manual time reports only the figure given to SetIterationTime(), leaving out the setup and
// teardown of each player.
BENCHMARK(BM_FirstPictureLocalMP4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstPictureLoopbackHLS)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
