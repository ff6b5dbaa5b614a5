// orvik-play URL: plays one address through TavoPlayer, in a window when
// there is a display or headless with --headless (silent sound sink,
// off-screen picture), printing the player's events as they come and, last,
// one summary line. --fast decodes every frame as fast as it can without the
// clock and draws the newest picture whenever the renderer is free.

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "player/TavoPlayer.h"
#include "player/TavoPlayerDelegate.h"
#include "player/engine/StreamOpener.h"
#include "player/gl/GLESVideoView.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    int width { 640 };
    int height { 360 };
};

void printUsage()
{
    std::fprintf(stderr,
        "usage: orvik-play URL [--headless] [--fast] [--live] [--system-player] [--seconds N] [--size WxH] [--snapshot FILE] [--log]\n"
        "  --headless       no window: silent sound sink, picture drawn off-screen\n"
        "  --fast           decode as fast as possible, draw the newest picture\n"
        "  --live           the address is a live stream\n"
        "  --system-player  play through the movie-player back end\n"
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

class Session : public TavoPlayerDelegate {
public:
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

    void print(const char* event, const std::string& detail = {})
    {
        double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%8.3f %s%s%s\n", at, event, detail.empty() ? "" : " ", detail.c_str());
        std::fflush(stdout);
    }

    std::chrono::steady_clock::time_point started { std::chrono::steady_clock::now() };
    bool finished { false };
    bool failed { false };
};

struct Window {
    GtkWidget* window { nullptr };
    std::shared_ptr<UIView> carrier;
};

gboolean drawCarrier(GtkWidget*, cairo_t* cairo, gpointer data)
{
    auto* window = static_cast<Window*>(data);
    CGContext context(cairo);
    window->carrier->renderInContext(context);
    return TRUE;
}

bool writeSnapshot(UIView& carrier, const std::string& path)
{
    CGRect bounds = carrier.bounds();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(bounds.size.width), static_cast<int>(bounds.size.height));
    cairo_t* cairo = cairo_create(surface);
    {
        CGContext context(cairo);
        carrier.renderInContext(context);
    }
    cairo_destroy(cairo);
    bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

void openWindow(Window& window, const Options& options)
{
    window.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window.window), ("orvik-play " + options.url).c_str());
    gtk_window_set_default_size(GTK_WINDOW(window.window), options.width, options.height);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(window.window), area);
    g_signal_connect(area, "draw", G_CALLBACK(drawCarrier), &window);
    gtk_widget_show_all(window.window);
}

long presentedPictures(const UIView& carrier)
{
    for (const std::shared_ptr<UIView>& subview : carrier.subviews()) {
        if (auto* video = dynamic_cast<GLESVideoView*>(subview.get()))
            return video->presentedCount();
    }
    return 0;
}

// The window repaints when the player has presented a new picture, looking
// 120 times a second.
void repaintOnNewPictures(Window& window, long shown)
{
    if (!window.window)
        return;
    RunLoop::main().performAfterDelay(&window, 1.0 / 120, [&window, shown] {
        long presented = presentedPictures(*window.carrier);
        if (presented != shown)
            gtk_widget_queue_draw(window.window);
        repaintOnNewPictures(window, presented);
    });
}

}

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        printUsage();
        return 2;
    }
    bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!options.headless && !hasDisplay) {
        std::fprintf(stderr, "orvik-play: no display; use --headless\n");
        return 2;
    }
    if (options.headless || options.fast) {
        auto pace = options.fast ? NullAudioOutput::Pace::Immediate : NullAudioOutput::Pace::RealTime;
        AudioOutput::setFactory([pace] { return std::make_unique<NullAudioOutput>(pace); });
    }

    Window window;
    window.carrier = std::make_shared<UIView>(CGRect { { 0, 0 }, { static_cast<double>(options.width), static_cast<double>(options.height) } });
    window.carrier->setBackgroundColor(UIColor::blackColor());
    // The picture is drawn at one pixel per point, in the window as off screen.
    UIScreen::mainScreen().setScale(1);
    if (!options.headless) {
        gtk_init(&argc, &argv);
        openWindow(window, options);
        repaintOnNewPictures(window, 0);
    }

    auto session = std::make_shared<Session>();
    std::shared_ptr<TavoPlayer> player = TavoPlayer::create();
    player->setDecodingSchemeHint(options.movieBackEnd ? 1 : 0);
    player->setFastMode(options.fast);
    if (!player->setupPlayerWithCarrierView_withDelegate(window.carrier, session)) {
        std::fprintf(stderr, "orvik-play: the player cannot be set up\n");
        return 1;
    }
    auto started = std::chrono::steady_clock::now();
    session->started = started;
    player->setDataSource_andIsLive(URL(addressOf(options.url)), options.live);
    player->prepareAsync();

    double limit = options.seconds > 0 ? options.seconds : 24 * 3600;
    RunLoop::main().runUntil([&] {
        bool closed = window.window && !gtk_widget_get_visible(window.window);
        return session->finished || closed;
    }, limit);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PlaybackStatistics statistics = player->playbackStatistics();
    RunLoop::main().cancelPreviousPerformRequests(&window);
    if (!options.snapshot.empty() && !writeSnapshot(*window.carrier, options.snapshot))
        std::fprintf(stderr, "orvik-play: cannot write %s\n", options.snapshot.c_str());
    player->unSetupPlayer();
    std::printf("frames_decoded=%ld frames_shown=%ld frames_dropped=%ld first_picture_ms=%.1f max_av_drift_ms=%.1f elapsed_s=%.3f\n",
        statistics.framesDecoded, statistics.framesShown, statistics.framesDropped, statistics.firstPictureMs, statistics.maxAudioVideoDriftMs, elapsed);
    return session->failed ? 1 : 0;
}
