// A video's first picture as a person sees it: from the moment a video row
// is tapped (the router pushes the video screen, which asks the portal for
// the video's detail and plays it) to the first drawn frame that shows the
// video's picture, against the portal stand-in in the same process. The
// first video after start-up also loads the GL driver; a later one, opened
// after the first screen was left, finds it loaded. Both play without a
// pre-roll. Every run is a process of its own.
//
//   VideoStartBench            five runs, median and slowest of each
//   VideoStartBench --once DIR one run with DIR as its sandbox: prints the
//                              first video's and the later one's figures

#include "BenchChild.h"

#include "Controller/Video/VideoPlayerController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "platform/ui/UINavigationController.h"
#include "player/TavoPlayer.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/RouteScreenRegistry.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int64_t kFirstVideo = 1001;
constexpr int64_t kLaterVideo = 1002;
constexpr int32_t kVideoListSource = 9;
constexpr double kMostSecondsOnScreen = 2;

bool pictureShown(VideoPlayerViewController& screen)
{
    const std::shared_ptr<VideoPlayerController>& control = screen.videoPlayerControl();
    return control && control->mediaPlayer()->playbackStatistics().framesShown > 0;
}

// Milliseconds from the push of the video's screen to the first frame drawn
// after its player showed a picture; -1 when none came.
double openUntilFirstPicture(BenchApp& app, int64_t videoId)
{
    UINavigationController* navigation = AppDelegate::getAppDelegate()->navigationControllerForRouting();
    auto screen = std::dynamic_pointer_cast<VideoPlayerViewController>(
        RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::VideoPlayerViewController, .contentId = videoId, .sourceType = kVideoListSource }));
    if (!navigation || !screen)
        return -1;
    auto tapped = std::chrono::steady_clock::now();
    navigation->pushViewController_animated(screen, false);
    // A frame shows the picture when the picture was there before it was drawn.
    bool shownBeforeThisFrame = false;
    double drawn = app.drawUntil([&](const UITestDriver&, const CGImage&) {
        bool wasShown = shownBeforeThisFrame;
        shownBeforeThisFrame = pictureShown(*screen);
        return wasShown;
    });
    double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tapped).count();
    app.settle(kMostSecondsOnScreen);
    navigation->popViewControllerAnimated(false);
    app.settle(kMostSecondsOnScreen);
    return drawn < 0 ? -1 : milliseconds;
}

int runOnce(const std::string& home)
{
    BenchApp app(home);
    if (app.launchUntil(BenchApp::frontPageShowsNews) < 0)
        return app.finish("no news row with text within the time limit", 1);
    app.settle();
    // The portal lists the videos that play without a pre-roll.
    Config::setHiddenVideoAd(std::to_string(kFirstVideo) + "," + std::to_string(kLaterVideo));
    double first = openUntilFirstPicture(app, kFirstVideo);
    double later = openUntilFirstPicture(app, kLaterVideo);
    if (first < 0 || later < 0)
        return app.finish("a video showed no picture within the time limit", 1);
    std::printf("%.1f %.1f\n", first, later);
    return app.finish({}, 0);
}

void report(const char* name, const std::string& key, const std::vector<double>& figures)
{
    BenchFigures summary(figures);
    std::printf("%-34s median %7.1f ms  slowest %7.1f ms  (%zu runs)\n", name, summary.median(), summary.max(), figures.size());
    printFigure(key + ".median_ms", summary.median());
    printFigure(key + ".slowest_ms", summary.max());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--once")
        return runOnce(argv[2]);
    std::vector<double> first;
    std::vector<double> later;
    for (int run = 0; run < kRuns; ++run) {
        BenchSandbox sandbox;
        std::vector<double> figures = runChildForFigures(argv[0], { "--once", sandbox.path() });
        if (figures.size() != 2)
            return 1;
        first.push_back(figures[0]);
        later.push_back(figures[1]);
    }
    report("first video after start-up", "video_start.first", first);
    report("a later video", "video_start.later", later);
    return 0;
}
