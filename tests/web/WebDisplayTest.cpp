#include "WebTestCase.h"

#include "platform/render/WindowHost.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"

#include <gtk/gtk.h>

namespace {

const CGPixel kRed { 255, 0, 0, 255 };
const CGPixel kGreen { 0, 255, 0, 255 };
const CGPixel kBlue { 0, 0, 255, 255 };
const CGPixel kWhite { 255, 255, 255, 255 };

// One pixel of the window as the X server shows it.
CGPixel screenPixel(GtkWidget* window, int x, int y)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gtk_widget_get_window(window), x, y, 1, 1);
    if (!pixbuf)
        return {};
    const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    CGPixel pixel { data[0], data[1], data[2], 255 };
    g_object_unref(pixbuf);
    return pixel;
}

// A mouse button or a move on a widget's own window, put on GDK's queue as
// the desktop delivers it (widget pixels).
void putPointer(GtkWidget* widget, GdkEventType type, double x, double y)
{
    GdkEvent* event = gdk_event_new(type);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
    event->any.send_event = TRUE;
    gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    if (type == GDK_MOTION_NOTIFY) {
        event->motion.x = x;
        event->motion.y = y;
        event->motion.state = GDK_BUTTON1_MASK;
    } else if (type == GDK_SCROLL) {
        event->scroll.x = x;
        event->scroll.y = y;
        event->scroll.direction = GDK_SCROLL_DOWN;
    } else {
        event->button.button = 1;
        event->button.x = x;
        event->button.y = y;
        event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    }
    gdk_event_put(event);
    gdk_event_free(event);
}

}

class WebDisplayTest : public WebTestCase {
protected:
    // Shows the page in a window at zoom 2 and answers its engine widget,
    // once it is on screen at the view's size.
    GtkWidget* showInWindow(const std::string& html)
    {
        host = std::make_unique<WindowHost>(2);
        host->show();
        webView->setFrame(CGRectMake(0, 0, 300, 400));
        webView->loadHTMLString_baseURL(html, URL());
        EXPECT_TRUE(waitForLoads(1));
        GtkWidget* page = nullptr;
        EXPECT_TRUE(runUntil([&] {
            page = findPageWidget(host->gtkWindow());
            return page && gtk_widget_is_visible(page) && gtk_widget_get_allocated_height(page) == 800;
        }, kTimeout));
        return page;
    }

    void TearDown() override
    {
        if (host)
            host->close();
        host.reset();
        WebTestCase::TearDown();
    }

    double pageScroll() { return std::stod("0" + script("window.scrollY")); }

    // Wheel steps at (x, y) of `page` until it has scrolled `offset` pixels
    // down; false when it has not within the time bound.
    bool wheelUntilScrolled(GtkWidget* page, double offset, double x, double y)
    {
        return runUntil([&] {
            if (pageScroll() >= offset)
                return true;
            putPointer(page, GDK_SCROLL, x, y);
            return false;
        }, kTimeout);
    }

    std::unique_ptr<WindowHost> host;
};

TEST_F(WebDisplayTest, HeadlessTheRendererDrawsThePagesPicture)
{
    webView->setFrame(CGRectMake(20, 40, 200, 100));
    webView->loadHTMLString_baseURL("<body style='margin: 0; background: #ff0000'></body>", URL());
    ASSERT_TRUE(waitForLoads(1));
    Renderer renderer;
    auto pixelAt = [&](CGFloat x, CGFloat y) { return renderer.renderImage()->pixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)); };
    // The picture is the whole view at the screen's scale.
    EXPECT_TRUE(runUntil([&] { return pixelAt(21, 41) == kRed && pixelAt(219, 139) == kRed; }, kTimeout));
    EXPECT_EQ(pixelAt(19, 41), kWhite);
    EXPECT_EQ(pixelAt(221, 139), kWhite);

    // A see-through view shows what lies under the page's bare parts.
    window->setBackgroundColor(UIColor::greenColor());
    webView->setOpaque(false);
    webView->setBackgroundColor(UIColor::clearColor());
    webView->loadHTMLString_baseURL("<body style='margin: 0'><div style='width: 50px; height: 50px; background: #0000ff'></div></body>", URL());
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_TRUE(runUntil([&] { return pixelAt(30, 50) == kBlue && pixelAt(80, 50) == kGreen && pixelAt(150, 120) == kGreen; }, kTimeout));
}

// A script run without waiting runs before any script given after it, and
// what it changes shows in the picture.
TEST_F(WebDisplayTest, AScriptRunWithoutWaitingRunsInOrderAndShows)
{
    webView->setFrame(CGRectMake(0, 0, 200, 100));
    webView->loadHTMLString_baseURL("<body style='margin: 0; background: #ff0000'></body>", URL());
    ASSERT_TRUE(waitForLoads(1));
    Renderer renderer;
    auto middle = [&] { return renderer.renderImage()->pixelAt(200, 100); };
    ASSERT_TRUE(runUntil([&] { return middle() == kRed; }, kTimeout));

    webView->runJavaScript("document.title = 'ran'; document.body.style.background = '#0000ff'");
    EXPECT_EQ(script("document.title"), "ran");
    EXPECT_TRUE(runUntil([&] { return middle() == kBlue; }, kTimeout));
}

TEST_F(WebDisplayTest, InTheWindowThePageIsAWidgetAtItsViewsPlaceUnderLaterViews)
{
    auto host = std::make_unique<WindowHost>(2);
    host->show();
    webView->setFrame(CGRectMake(10, 50, 200, 300));
    webView->loadHTMLString_baseURL("<body style='background: #0000ff'></body>", URL());
    ASSERT_TRUE(waitForLoads(1));
    auto cover = std::make_shared<UIView>(CGRectMake(0, 50, 375, 20));
    cover->setBackgroundColor(UIColor::redColor());
    window->addSubview(cover);

    GtkWidget* page = nullptr;
    ASSERT_TRUE(runUntil([&] {
        page = findPageWidget(host->gtkWindow());
        return page && gtk_widget_is_visible(page) && gtk_widget_get_allocated_width(page) == 400;
    }, kTimeout));
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(page, host->gtkWindow(), 0, 0, &x, &y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(gtk_widget_get_allocated_height(page), 600);
    // The page shows on screen, the later view over it too.
    EXPECT_TRUE(runUntil([&] { return screenPixel(host->gtkWindow(), 100, 300) == kBlue; }, kTimeout));
    EXPECT_TRUE(runUntil([&] { return screenPixel(host->gtkWindow(), 100, 120) == kRed; }, kTimeout));

    // Hidden with its view: out of sight, yet still mapped, so that the
    // engine keeps its picture to show again at once.
    webView->setHidden(true);
    EXPECT_TRUE(runUntil([&] { return screenPixel(host->gtkWindow(), 100, 300) == kWhite; }, kTimeout));
    EXPECT_TRUE(gtk_widget_get_mapped(page));
    webView->setHidden(false);
    EXPECT_TRUE(runUntil([&] { return screenPixel(host->gtkWindow(), 100, 300) == kBlue; }, kTimeout));

    // Closing the window gives the page back to headless pictures.
    host->close();
    host.reset();
    Renderer renderer;
    EXPECT_TRUE(runUntil([&] { return renderer.renderImage()->pixelAt(100 * 2, 300 * 2) == kBlue; }, kTimeout));
}

// A long text page, as an article is: three thousand CSS pixels.
constexpr const char* kLongPage = "<body style='margin: 0'><a id='link' href='https://www.orvik.example/next' style='display: block; height: 100px'>"
                                  "next</a><p style='height: 3000px'>text text text text text text text text</p></body>";

TEST_F(WebDisplayTest, InTheWindowADragScrollsThePageAndATapFollowsALink)
{
    GtkWidget* page = showInWindow(kLongPage);
    ASSERT_TRUE(page);
    // Dragged up by 200 window pixels, 100 of the page's at zoom 2: the
    // page follows the finger and nothing gets selected.
    putPointer(page, GDK_BUTTON_PRESS, 300, 600);
    for (int step = 1; step <= 10; ++step)
        putPointer(page, GDK_MOTION_NOTIFY, 300, 600 - 20 * step);
    putPointer(page, GDK_BUTTON_RELEASE, 300, 400);
    EXPECT_TRUE(runUntil([&] { return pageScroll() == 100; }, kTimeout)) << pageScroll();
    EXPECT_EQ(script("window.getSelection().toString()"), "");
    EXPECT_FALSE(delegate->askedFor("https://www.orvik.example/next"));

    // A drag while the web view's scrolling is off moves nothing.
    script("window.scrollTo(0, 0)");
    webView->scrollView()->setScrollEnabled(false);
    long frames = host->framesDrawn();
    UIWindow::requestDisplay();
    ASSERT_TRUE(runUntil([&] { return host->framesDrawn() > frames; }, kTimeout));
    putPointer(page, GDK_BUTTON_PRESS, 300, 600);
    putPointer(page, GDK_MOTION_NOTIFY, 300, 400);
    putPointer(page, GDK_BUTTON_RELEASE, 300, 400);
    EXPECT_EQ(pageScroll(), 0);

    // A press let go where it was made is a click on the link.
    putPointer(page, GDK_BUTTON_PRESS, 40, 40);
    putPointer(page, GDK_BUTTON_RELEASE, 40, 40);
    EXPECT_TRUE(runUntil([&] { return delegate->askedFor("https://www.orvik.example/next"); }, kTimeout));
}

TEST_F(WebDisplayTest, InTheWindowASeeThroughPageScrolledShowsTheColourUnderItNotItsOldPicture)
{
    window->setBackgroundColor(UIColor::greenColor());
    webView->setOpaque(false);
    webView->setBackgroundColor(UIColor::clearColor());
    GtkWidget* page = showInWindow("<body style='margin: 0'><div style='height: 100px; background: #0000ff'></div>"
                                   "<div style='height: 3000px'></div></body>");
    ASSERT_TRUE(page);
    EXPECT_TRUE(runUntil([&] { return screenPixel(host->gtkWindow(), 300, 100) == kBlue; }, kTimeout));
    EXPECT_TRUE(runUntil([&] { return screenPixel(host->gtkWindow(), 300, 400) == kGreen; }, kTimeout));
    // Wheel steps move the blue block out of sight: the colour under the
    // page shows where it was.
    ASSERT_TRUE(wheelUntilScrolled(page, 100, 300, 400)) << pageScroll();
    EXPECT_TRUE(runUntil([&] { return screenPixel(host->gtkWindow(), 300, 100) == kGreen; }, kTimeout));
}

// Menus and sheets laid over a page in the window leave it in sight under
// them: a see-through layer shows it as it is, a shade darkens it, and
// the page scrolled beside them shows where it has moved to under them.
TEST_F(WebDisplayTest, InTheWindowAPageShowsUnderTheLayersOverIt)
{
    GtkWidget* page = showInWindow("<body style='margin: 0'><div style='height: 100px; background: #0000ff'></div>"
                                   "<div style='height: 200px; background: #ff0000'></div><div style='height: 3000px; background: #00ff00'></div></body>");
    ASSERT_TRUE(page);
    auto pixelAt = [&](int x, int y) { return screenPixel(host->gtkWindow(), x, y); };
    ASSERT_TRUE(runUntil([&] { return pixelAt(300, 100) == kBlue && pixelAt(300, 400) == kRed; }, kTimeout));

    auto catcher = std::make_shared<UIButton>(window->bounds());
    window->addSubview(catcher);
    auto shade = std::make_shared<UIView>(CGRectMake(0, 150, 300, 100));
    shade->setBackgroundColor(UIColor(0, 0, 0, 0.5));
    window->addSubview(shade);
    auto shaded = [](const CGPixel& pixel, const CGPixel& colour) {
        auto near = [](int value, int full) { return std::abs(value - full / 2) < 30; };
        return near(pixel.red, colour.red) && near(pixel.green, colour.green) && near(pixel.blue, colour.blue);
    };
    EXPECT_TRUE(runUntil([&] { return pixelAt(300, 100) == kBlue && shaded(pixelAt(300, 400), kRed); }, kTimeout));

    catcher->removeFromSuperview();
    ASSERT_TRUE(wheelUntilScrolled(page, 150, 300, 100)) << pageScroll();
    EXPECT_TRUE(runUntil([&] { return shaded(pixelAt(300, 400), kGreen); }, kTimeout));
}

TEST_F(WebDisplayTest, APageLeavingTheWindowLeavesGtkNothingToComplainAbout)
{
    ASSERT_TRUE(showInWindow(kLongPage));
    int complaints = 0;
    auto count = +[](const gchar*, GLogLevelFlags, const gchar*, gpointer counter) { ++*static_cast<int*>(counter); };
    guint handler = g_log_set_handler("Gtk", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), count, &complaints);
    webView->removeFromSuperview();
    webView.reset();
    long frames = host->framesDrawn();
    UIWindow::requestDisplay();
    EXPECT_TRUE(runUntil([&] { return host->framesDrawn() > frames && !findPageWidget(host->gtkWindow()); }, kTimeout));
    frames = host->framesDrawn();
    UIWindow::requestDisplay();
    EXPECT_TRUE(runUntil([&] { return host->framesDrawn() > frames; }, kTimeout));
    g_log_remove_handler("Gtk", handler);
    EXPECT_EQ(complaints, 0);
}
