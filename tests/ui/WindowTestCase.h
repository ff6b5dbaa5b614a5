#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/NeedsDisplay.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <memory>

// A test with the program's GTK window on the display (ctest gives each
// test a virtual display of its own), skipped where there is none. Input
// goes through the X server with GDK's test helpers, as a person's mouse
// would.
class WindowTestCase : public testing::Test {
protected:
    static constexpr double kTimeout = 10;
    static constexpr CGPixel kRed { 255, 0, 0, 255 };

    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        // The accessibility bridge keeps a D-Bus connection for the life of
        // the process, which the leak checker would report.
        setenv("NO_AT_BRIDGE", "1", 0);
        ASSERT_TRUE(WindowHost::initializeDisplay());
        UIScreen::mainScreen().reset();
        host = std::make_unique<WindowHost>(zoom());
        host->show();
        window = std::make_shared<UIWindow>();
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        ASSERT_TRUE(waitUntil([&] { return host->framesDrawn() > 0; }));
    }

    void TearDown() override
    {
        if (host)
            host->close();
        host.reset();
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
    }

    virtual int zoom() const { return 1; }

    bool waitUntil(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition, kTimeout); }

    // Runs the loop for a while of real time (for checking that nothing
    // happens).
    void idle(double seconds)
    {
        RunLoop::main().runUntil([] { return false; }, seconds);
    }

    // Runs the loop until GDK has handled every event put on its queue and
    // what handling them posted has run: a test that checks that some
    // input did nothing looks after this.
    void handleInput()
    {
        EXPECT_TRUE(waitUntil([] { return !gdk_events_pending(); }));
        RunLoop::main().runUntilIdle();
    }

    GdkWindow* areaWindow() const { return gtk_widget_get_window(host->drawingArea()); }

    // Points to the drawing area's pixels.
    int pixels(CGFloat points) const { return static_cast<int>(points * zoom()); }

    // The drawing area's pixel at a point as the X server shows it.
    CGPixel screenPixel(CGFloat x, CGFloat y) const
    {
        GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(areaWindow(), pixels(x), pixels(y), 1, 1);
        if (!pixbuf)
            return {};
        const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
        CGPixel pixel { data[0], data[1], data[2], 255 };
        g_object_unref(pixbuf);
        return pixel;
    }

    // The mouse, as GDK events put on GDK's queue: they reach the window
    // through GTK's own event handling. (GDK's test helper sends core X
    // events, which GTK ignores while it reads the X input extension.)
    void press(CGPoint point) { putButton(GDK_BUTTON_PRESS, point); }
    void release(CGPoint point) { putButton(GDK_BUTTON_RELEASE, point, GDK_BUTTON1_MASK); }

    void moveTo(CGPoint point)
    {
        GdkEvent* event = newEvent(GDK_MOTION_NOTIFY);
        event->motion.x = pixels(point.x);
        event->motion.y = pixels(point.y);
        event->motion.x_root = event->motion.x;
        event->motion.y_root = event->motion.y;
        event->motion.state = GDK_BUTTON1_MASK;
        put(event);
    }

    // A wheel notch at `point`.
    void wheelNotch(CGPoint point, GdkScrollDirection direction)
    {
        GdkEvent* event = newEvent(GDK_SCROLL);
        event->scroll.x = pixels(point.x);
        event->scroll.y = pixels(point.y);
        event->scroll.x_root = event->scroll.x;
        event->scroll.y_root = event->scroll.y;
        event->scroll.direction = direction;
        put(event);
    }

    // A key pressed and released on the window, with `modifiers` held.
    void typeKey(unsigned keyval, unsigned modifiers = 0)
    {
        putKey(GDK_KEY_PRESS, keyval, modifiers);
        putKey(GDK_KEY_RELEASE, keyval, modifiers);
    }

    void putKey(GdkEventType type, unsigned keyval, unsigned modifiers)
    {
        GdkEvent* event = newEvent(type, gtk_widget_get_window(host->gtkWindow()));
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        event->key.keyval = keyval;
        event->key.state = modifiers;
        GdkKeymapKey* keys = nullptr;
        int count = 0;
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count) && count > 0) {
            event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
            event->key.group = static_cast<guint8>(keys[0].group);
        }
        g_free(keys);
        put(event);
    }

    GdkEvent* newEvent(GdkEventType type, GdkWindow* target = nullptr)
    {
        GdkEvent* event = gdk_event_new(type);
        event->any.window = GDK_WINDOW(g_object_ref(target ? target : areaWindow()));
        event->any.send_event = TRUE;
        gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
        return event;
    }

    void put(GdkEvent* event)
    {
        gdk_event_put(event);
        gdk_event_free(event);
    }

    void putButton(GdkEventType type, CGPoint point, unsigned state = 0)
    {
        GdkEvent* event = newEvent(type);
        event->button.button = 1;
        event->button.x = pixels(point.x);
        event->button.y = pixels(point.y);
        event->button.x_root = event->button.x;
        event->button.y_root = event->button.y;
        event->button.state = state;
        put(event);
    }

    std::unique_ptr<WindowHost> host;
    std::shared_ptr<UIWindow> window;
};
