// orvik-play URL: plays one address through TavoPlayer, in the program's
// window when there is a display (the picture in a UIWindow of its own,
// shown by the window host as orvik's screens are) or headless with
// --headless (silent sound sink, off-screen picture), printing the player's
// events as they come and, last, one summary line. --fast decodes every
// frame as fast as it can without the clock and draws the newest picture
// whenever the renderer is free; --ad plays the start ad an ad description
// names before the video.

#include "platform/foundation/Log.h"
#include "platform/foundation/MemoryAllocator.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/GLContext.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "player/TavoPlayer.h"
#include "player/TavoPlayerDelegate.h"
#include "player/engine/StreamOpener.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Options {
    std::string url;
    bool headless { false };
    bool fast { false };
    bool live { false };
    bool movieBackEnd { false };
    double seconds { 0 };
    std::string snapshot;
    std::string ad;
    int width { 640 };
    int height { 360 };
};

void printUsage()
{
    std::fprintf(stderr,
        "usage: orvik-play URL [--headless] [--fast] [--live] [--system-player] [--ad URL] [--seconds N] [--size WxH] [--snapshot FILE] [--log]\n"
        "  --headless       no window: silent sound sink, picture drawn off-screen\n"
        "  --fast           decode as fast as possible, draw the newest picture\n"
        "  --live           the address is a live stream\n"
        "  --system-player  play through the movie-player back end\n"
        "  --ad URL         the address of an ad description: its start ad plays first\n"
        "  --seconds N      stop after N seconds of playback\n"
        "  --size WxH       size of the picture in points (default 640x360)\n"
        "  --snapshot FILE  write the last picture shown as a PNG when playback stops\n"
        "  --log            write the player's and FFmpeg's log to standard error\n");
}

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--fast") {
            options.fast = true;
        } else if (argument == "--live") {
            options.live = true;
        } else if (argument == "--system-player") {
            options.movieBackEnd = true;
        } else if (argument == "--log") {
            Log::attachConsole(Log::Level::Debug);
            StreamOpener::setFFmpegLogEnabled(true);
        } else if (argument == "--ad" && i + 1 < argc) {
            options.ad = argv[++i];
        } else if (argument == "--snapshot" && i + 1 < argc) {
            options.snapshot = argv[++i];
        } else if (argument == "--seconds" && i + 1 < argc) {
            options.seconds = std::atof(argv[++i]);
        } else if (argument == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 || options.height <= 0)
                return false;
        } else if (argument.rfind("--", 0) == 0 || !options.url.empty()) {
            return false;
        } else {
            options.url = argument;
        }
    }
    return !options.url.empty();
}

// A path on the command line plays as a file address.
std::string addressOf(const std::string& text)
{
    if (text.find("://") != std::string::npos)
        return text;
    char resolved[PATH_MAX];
    return "file://" + std::string(realpath(text.c_str(), resolved) ? resolved : text.c_str());
}

// The program as an application: the root view of its window carries the
// player's picture, and the player's events are printed as they come.
class PlaybackSession final : public UIApplicationDelegate, public TavoPlayerDelegate {
public:
    bool application_didFinishLaunchingWithOptions(UIApplication&, const Value&) override
    {
        // No background: the screen is black beneath, and the picture covers
        // the whole view.
        m_screen = std::make_shared<UIViewController>();
        m_window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        m_window->setRootViewController(m_screen);
        m_window->makeKeyAndVisible();
        return true;
    }

    const std::shared_ptr<UIView>& carrierView() { return m_screen->view(); }

    void mediaPlayer_didPrepared(TavoPlayer& player, int) override
    {
        print("prepared", std::to_string(player.getVideoWidth()) + "x" + std::to_string(player.getVideoHeight()) + " " + std::to_string(player.getDuration()) + " ms");
        player.start();
    }
    void mediaPlayer_playbackComplete(TavoPlayer&, int) override
    {
        print("playbackComplete");
        finished = true;
    }
    void mediaPlayer_error(TavoPlayer&, int code) override
    {
        print("error", std::to_string(code));
        failed = true;
        finished = true;
    }
    void mediaPlayer_seekComplete(TavoPlayer&, int) override { print("seekComplete"); }
    void mediaPlayer_bufferingStart(TavoPlayer&, int) override { print("bufferingStart"); }
    void mediaPlayer_bufferingEnd(TavoPlayer&, int) override { print("bufferingEnd"); }
    void mediaPlayer_onStartAdStartToPlay(TavoPlayer&, int) override { print("startAdStartToPlay"); }
    void mediaPlayer_onStartAdPlaybackComplete(TavoPlayer&, int) override { print("startAdPlaybackComplete"); }
    void mediaPlayer_onAdEventsType_Link_Title_AppName_AppIcon(TavoPlayer&, int type, const std::string& link, const std::string& title, const std::string&,
        const std::string&) override
    {
        print("adClicked", std::to_string(type) + " " + link + " " + title);
    }

    void print(const char* event, const std::string& detail = {})
    {
        double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%8.3f %s%s%s\n", at, event, detail.empty() ? "" : " ", detail.c_str());
        std::fflush(stdout);
    }

    std::chrono::steady_clock::time_point started { std::chrono::steady_clock::now() };
    bool finished { false };
    bool failed { false };

private:
    std::shared_ptr<UIWindow> m_window;
    std::shared_ptr<UIViewController> m_screen;
};

int play(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        printUsage();
        return 2;
    }
    if (!options.headless && !WindowHost::initializeDisplay()) {
        std::fprintf(stderr, "orvik-play: no display; use --headless\n");
        return 2;
    }
    if (options.headless || options.fast) {
        auto pace = options.fast ? NullAudioOutput::Pace::Immediate : NullAudioOutput::Pace::RealTime;
        AudioOutput::setFactory([pace] { return std::make_unique<NullAudioOutput>(pace); });
    }

    // The screen is the picture's size at one pixel per point, in the window
    // as off screen.
    UIScreen::mainScreen().setBounds(CGRect { { 0, 0 }, { static_cast<double>(options.width), static_cast<double>(options.height) } });
    UIScreen::mainScreen().setScale(1);
    std::optional<WindowHost> host;
    bool closed = false;
    if (!options.headless) {
        host.emplace();
        host->setCloseHandler([&closed] { closed = true; });
        host->show();
    }
    auto session = std::make_shared<PlaybackSession>();
    UIApplication& application = UIApplication::sharedApplication();
    application.setDelegate(session);
    application.finishLaunchingWithOptions(Value());

    std::shared_ptr<TavoPlayer> player = TavoPlayer::create();
    player->setDecodingSchemeHint(options.movieBackEnd ? 1 : 0);
    player->setFastMode(options.fast);
    if (!player->setupPlayerWithCarrierView_withDelegate(session->carrierView(), session)) {
        std::fprintf(stderr, "orvik-play: the player cannot be set up\n");
        return 1;
    }
    auto started = std::chrono::steady_clock::now();
    session->started = started;
    if (!options.ad.empty())
        player->setAdType_andUrl(1, URL(options.ad));
    player->setDataSource_andIsLive(URL(addressOf(options.url)), options.live);
    player->prepareAsync();

    double limit = options.seconds > 0 ? options.seconds : 24 * 3600;
    RunLoop::main().runUntil([&] { return session->finished || closed; }, limit);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PlaybackStatistics statistics = player->playbackStatistics();
    if (!options.snapshot.empty() && !Renderer().writePNG(options.snapshot))
        std::fprintf(stderr, "orvik-play: cannot write %s\n", options.snapshot.c_str());
    player->unSetupPlayer();
    if (host)
        session->print("window", std::to_string(host->framesDrawn()) + " frames drawn");
    std::printf("frames_decoded=%ld frames_shown=%ld frames_dropped=%ld first_picture_ms=%.1f max_av_drift_ms=%.1f elapsed_s=%.3f\n",
        statistics.framesDecoded, statistics.framesShown, statistics.framesDropped, statistics.firstPictureMs, statistics.maxAudioVideoDriftMs, elapsed);
    return session->failed ? 1 : 0;
}

}

// Worker threads (a playback report's request, say) may still be running:
// the program ends without the exit handlers that would tear the libraries
// down under them, as orvik does.
int main(int argc, char** argv)
{
    MemoryAllocator::setUp();
    GLContext::limitSoftwareRasteriserThreads();
    Process::exitImmediately(play(argc, argv));
}
