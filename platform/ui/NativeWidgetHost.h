#pragma once

#include "platform/ui/CGGeometry.h"

#include <typeinfo>
#include <vector>

struct _GtkWidget;
class UIView;

// The desktop window's side of views whose content is a toolkit widget
// (web views) rather than drawn pixels. While a window shows the screen its
// host is the current one. When the host paints a frame, such a view, when
// painted, hands over its widget with where it was painted, and the host
// shows the widget there, above the drawn screen. Widgets not placed during
// a frame (their view is hidden, transparent, scrolled or clipped away, or
// out of every window) are taken out of sight. Without a current host
// (headless), and in pictures of any other renderer, such a view draws a
// picture of its content instead. Main thread.
class NativeWidgetHost {
public:
    static NativeWidgetHost* current();
    static void setCurrent(NativeWidgetHost* host);

    // Whether the host is painting a frame (and takes placements).
    virtual bool isPainting() const = 0;

    // Screen points: `frame` is the rectangle the view covers, `visible` the
    // part of it left by the clipping of its ancestors, and `covered` the
    // parts of it that views painted later lie over, which the host leaves
    // out of the widget so those views stay in sight. The host takes the
    // widget out of any other parent; its owner keeps a reference and may
    // take it back at any time.
    virtual void placeWidget(_GtkWidget* widget, const CGRect& frame, const CGRect& visible, const std::vector<CGRect>& covered) = 0;
    // Window pixels per point.
    virtual double pixelsPerPoint() const = 0;

    // The parts of `rect` (screen points) that visible views painted after
    // `view` lie over: later siblings of the view and of its ancestors with
    // their subviews, and the windows above its window. A view counts when it
    // has a background colour or is of a class that draws (anything but a
    // plain UIView); plain views without a background only pass their
    // subviews on. Model geometry: animations in flight are not followed.
    static std::vector<CGRect> coveringRects(const UIView& view, const CGRect& rect);
    // Views of `viewClass` paint nothing of their own, as plain views do:
    // overlays over the whole screen that only hold what they show.
    static void setPaintsNothingItself(const std::type_info& viewClass);

protected:
    ~NativeWidgetHost() = default;
};
