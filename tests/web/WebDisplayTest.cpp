#include "WebTestCase.h"

#include "platform/render/WindowHost.h"
#include "platform/ui/CGImage.h"

#include <gtk/gtk.h>

#include <cstring>

namespace {

const CGPixel kRed { 255, 0, 0, 255 };
const CGPixel kGreen { 0, 255, 0, 255 };
const CGPixel kBlue { 0, 0, 255, 255 };
const CGPixel kWhite { 255, 255, 255, 255 };

// The engine's widget inside `widget`, if any.
GtkWidget* findPageWidget(GtkWidget* widget)
{
    if (std::strcmp(G_OBJECT_TYPE_NAME(widget), "WebKitWebView") == 0)
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = findPageWidget(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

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

}

class WebDisplayTest : public WebTestCase { };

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

    // Hidden with its view.
    webView->setHidden(true);
    EXPECT_TRUE(runUntil([&] { return !gtk_widget_is_visible(page); }, kTimeout));
    webView->setHidden(false);
    EXPECT_TRUE(runUntil([&] { return gtk_widget_is_visible(page); }, kTimeout));

    // Closing the window gives the page back to headless pictures.
    host->close();
    host.reset();
    Renderer renderer;
    EXPECT_TRUE(runUntil([&] { return renderer.renderImage()->pixelAt(100 * 2, 300 * 2) == kBlue; }, kTimeout));
}
