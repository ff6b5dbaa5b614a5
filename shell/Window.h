#pragma once

#include "platform/ui/UIWindow.h"

// The app's window. Every hit test is announced, so that a screen can hear
// a touch anywhere in the window (the video screen shows its controls).
class Window : public UIWindow {
public:
    static constexpr const char* hitTestNotification = "window hit test notification-fdafasf";

    using UIWindow::UIWindow;

    bool pointInside_withEvent(CGPoint point, const UIEvent* event) const override;

    // Views laid over the screens (every subview of the key window after
    // the root screen's) step aside while a full-window web page is shown,
    // and come back after.
    static void hideKeyWindowOverlays();
    static void showKeyWindowSubviews();
};
