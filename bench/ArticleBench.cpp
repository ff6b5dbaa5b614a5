// Opening an article as a person does: from the finger's lift off a news
// row of the front page to the first drawn frame in which the article's web
// view shows the article body, ten times; by turns with it, in the same run,
// the same article saved as a plain HTML file and loaded into a bare
// WebKitGTK view of the same size, until its first picture shows the body.
// The tap's hold (the test driver's 50 ms) is in neither. Needs a display
// (run it under xvfb-run).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" ArticleBench

#include "BenchChild.h"

#include "Controller/FrontPage/TodayNewsCell.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/web/UIWebView.h"
#include "shell/AppDelegate.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kOpens = 10;
constexpr int kSamplesPerSide = 8;
// A blank or placeholder area shows one or two flat colours; text and
// pictures show many.
constexpr size_t kFewestColours = 4;
constexpr double kMostSeconds = 20;
constexpr double kTargetRatio = 1.5;

double millisecondsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Colours among samples of the middle half of a `width` x `height` area.
size_t coloursIn(int width, int height, const std::function<std::tuple<int, int, int>(int x, int y)>& pixelAt)
{
    std::set<std::tuple<int, int, int>> colours;
    for (int row = 0; row < kSamplesPerSide; ++row) {
        for (int column = 0; column < kSamplesPerSide; ++column) {
            int x = static_cast<int>(width * (0.25 + 0.5 * (column + 0.5) / kSamplesPerSide));
            int y = static_cast<int>(height * (0.25 + 0.5 * (row + 0.5) / kSamplesPerSide));
            auto [red, green, blue] = pixelAt(x, y);
            colours.emplace(red / 8, green / 8, blue / 8);
        }
    }
    return colours.size();
}

// Whether the article's web view is on screen and the frame shows a body in it.
bool articleBodyShown(const UITestDriver& driver, const CGImage& frame)
{
    auto webView = driver.find<UIWebView>();
    if (!webView)
        return false;
    double scale = frame.width() / UIScreen::mainScreen().bounds().size.width;
    CGRect shown = webView->convertRect_toView(webView->bounds(), nullptr);
    int left = static_cast<int>(shown.origin.x * scale);
    int top = static_cast<int>(shown.origin.y * scale);
    size_t colours = coloursIn(static_cast<int>(shown.size.width * scale), static_cast<int>(shown.size.height * scale), [&](int x, int y) {
        int px = std::clamp(left + x, 0, frame.width() - 1);
        int py = std::clamp(top + y, 0, frame.height() - 1);
        CGPixel pixel = frame.pixelAt(px, py);
        return std::tuple<int, int, int>(pixel.red, pixel.green, pixel.blue);
    });
    return colours >= kFewestColours;
}

// Taps the first news row of the front page that a finger reaches and waits for the article body:
// the milliseconds from the finger's lift, or -1.
double openArticle(BenchApp& app)
{
    bool tapped = false;
    for (const auto& cell : app.driver().findAll<TodayNewsCell>()) {
        if ((tapped = app.driver().tap(cell)))
            break;
    }
    if (!tapped)
        return -1;
    if (app.drawUntil(articleBodyShown) < 0)
        return -1;
    return millisecondsSince(app.driver().lastLift());
}

void leaveArticle(BenchApp& app)
{
    AppDelegate::getAppDelegate()->navigationControllerForRouting()->popViewControllerAnimated(false);
    app.settle(2);
}

// A bare WebKitGTK view in an offscreen window, at the screen's pixel size
// and scale, as the program's web view is.
class BareWebView {
public:
    BareWebView()
    {
        CGSize points = UIScreen::mainScreen().bounds().size;
        double scale = UIScreen::mainScreen().scale();
        m_window = gtk_offscreen_window_new();
        m_view = WEBKIT_WEB_VIEW(webkit_web_view_new());
        gtk_widget_set_size_request(GTK_WIDGET(m_view), static_cast<int>(points.width * scale), static_cast<int>(points.height * scale));
        webkit_web_view_set_zoom_level(m_view, scale);
        gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
        gtk_widget_show_all(m_window);
        g_signal_connect(m_view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
            if (event == WEBKIT_LOAD_FINISHED)
                static_cast<BareWebView*>(data)->m_loaded = true;
        }),
            this);
    }

    ~BareWebView() { gtk_widget_destroy(m_window); }

    // Loads `address` and takes pictures until one shows the body: the
    // milliseconds from the load, or -1.
    double open(const std::string& address)
    {
        webkit_web_view_load_uri(m_view, "about:blank");
        RunLoop::main().runUntil([this] { return m_loaded; }, kMostSeconds);
        m_loaded = false;
        m_painted = false;
        auto start = Clock::now();
        webkit_web_view_load_uri(m_view, address.c_str());
        if (!RunLoop::main().runUntil([this] { return m_loaded; }, kMostSeconds))
            return -1;
        while (!m_painted && millisecondsSince(start) < kMostSeconds * 1000) {
            m_snapshotDone = false;
            webkit_web_view_get_snapshot(m_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, snapshotArrived, this);
            RunLoop::main().runUntil([this] { return m_snapshotDone; }, kMostSeconds);
        }
        m_loaded = false;
        return m_painted ? millisecondsSince(start) : -1;
    }

private:
    static void snapshotArrived(GObject* view, GAsyncResult* result, gpointer data)
    {
        auto* self = static_cast<BareWebView*>(data);
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
        if (surface) {
            cairo_surface_flush(surface);
            const unsigned char* pixels = cairo_image_surface_get_data(surface);
            int stride = cairo_image_surface_get_stride(surface);
            if (pixels) {
                size_t colours = coloursIn(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), [&](int x, int y) {
                    const unsigned char* pixel = pixels + y * stride + x * 4;
                    return std::tuple<int, int, int>(pixel[2], pixel[1], pixel[0]);
                });
                self->m_painted = colours >= kFewestColours;
            }
            cairo_surface_destroy(surface);
        }
        self->m_snapshotDone = true;
    }

    GtkWidget* m_window { nullptr };
    WebKitWebView* m_view { nullptr };
    bool m_loaded { false };
    bool m_painted { false };
    bool m_snapshotDone { false };
};

} // namespace

int main()
{
    BenchSandbox sandbox;
    BenchApp app(sandbox.path());
    if (!UIWebView::isAvailable())
        app.finish("no web engine: run under a display (xvfb-run)", 1);
    if (app.launchUntil(BenchApp::frontPageShowsNews) < 0)
        app.finish("no news row with text within the time limit", 1);
    app.settle();

    // The article as the program shows it, saved for the bare view.
    if (openArticle(app) < 0)
        app.finish("the article does not open", 1);
    app.settle(2);
    std::string html = app.driver().find<UIWebView>()->stringByEvaluatingJavaScriptFromString("document.documentElement.outerHTML");
    std::string articleFile = sandbox.path() + "/article.html";
    if (html.empty() || !FileSystem::writeFileAtomically(articleFile, "<!DOCTYPE html>\n" + html))
        app.finish("the article's page cannot be saved", 1);
    leaveArticle(app);

    // By turns, so that both see the same load of the machine.
    std::vector<double> program;
    std::vector<double> bare;
    {
        BareWebView view;
        for (int open = 0; open < kOpens; ++open) {
            double milliseconds = openArticle(app);
            if (milliseconds < 0)
                app.finish("the article body does not show", 1);
            program.push_back(milliseconds);
            leaveArticle(app);
            milliseconds = view.open("file://" + articleFile);
            if (milliseconds < 0)
                app.finish("the bare view does not paint the article", 1);
            bare.push_back(milliseconds);
        }
    }
    BenchFigures programFigures(program);
    BenchFigures bareFigures(bare);
    double ratio = programFigures.median() / bareFigures.median();
    std::printf("article open      median %7.1f ms  slowest %7.1f ms\n", programFigures.median(), programFigures.max());
    std::printf("bare WebKitGTK    median %7.1f ms  slowest %7.1f ms\n", bareFigures.median(), bareFigures.max());
    std::printf("ratio             %.2fx  (target <= %.1fx: %s)\n", ratio, kTargetRatio, ratio <= kTargetRatio ? "met" : "missed");
    printFigure("article.program_median_ms", programFigures.median());
    printFigure("article.bare_view_median_ms", bareFigures.median());
    return app.finish({}, 0);
}
