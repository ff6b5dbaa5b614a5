#pragma once

#include "platform/render/Renderer.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/NativeWidgetHost.h"

#include <functional>
#include <memory>
#include <vector>

struct _GdkEventKey;
struct _GtkIMContext;
struct _GtkWidget;
class RealtimeAnimator;
class UIKeyInput;
class UIScrollView;
class UIView;
class UIWindow;

// The program's window on the desktop: a GTK 3 window the size of the main
// screen times the zoom, showing every shown UIWindow as the renderer draws
// them. While it is shown, animations play in real time (it installs the
// realtime animator), display links tick on its frame clock, and it draws
// a new frame only after a display request, at most once per frame.
//
// Input: the left mouse button and its drags are one finger (the touch goes
// to the topmost window with a view at that point); the wheel scrolls the
// scroll view under the pointer. Keys go through the desktop's input method
// to the first responder when it takes text (UIKeyInput): committed text is
// inserted, the pre-edit becomes its marked text, Backspace deletes
// backward and Return inserts a line break.
//
// Life cycle: minimising the window sends the application to the
// background (will resign active, did enter background), restoring brings it
// back (will enter foreground, did become active); closing it backgrounds
// and terminates the application before the close handler runs.
//
// Toolkit widgets of views (web views, see NativeWidgetHost) sit above the
// drawn screen, each in a clipping box at the visible part of its view,
// with holes where later views cover it. They follow the frames drawn:
// the placements made while painting a frame are applied when it is done.
//
// One host at a time; GTK must be initialised (initializeDisplay). Main
// thread.
class WindowHost final : public NativeWidgetHost {
public:
    // Opens GTK on the desktop's display; false when there is none.
    static bool initializeDisplay();

    explicit WindowHost(int zoom = 1);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void show();
    // Takes the window down and gives drawing back to headless mode.
    void close();
    // Closes as the person does (the application's life cycle first, then
    // the close handler).
    void requestClose();
    bool isShown() const { return m_window != nullptr; }

    int zoom() const { return m_zoom; }
    // Called after the person closed the window.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    // For tests: the GTK window and its drawing area, and how many frames
    // the views were drawn in (showing the last frame again, when the window
    // was covered, is not one).
    _GtkWidget* gtkWindow() const { return m_window; }
    _GtkWidget* drawingArea() const { return m_area; }
    long framesDrawn() const { return m_framesDrawn; }

    // A wheel step as the host scrolls it, in points.
    static constexpr double kWheelStep = 40;
    // The scroll view that takes a wheel step over `hit`: the innermost one
    // from it up that can move along the step's axis (vertical unless the
    // step is wider than high); none when no such view holds it.
    static UIScrollView* wheelTargetFrom(UIView* hit, CGFloat dx, CGFloat dy);

    bool isPainting() const override { return m_painting; }
    void placeWidget(_GtkWidget* widget, const CGRect& frame, const CGRect& visible, const std::vector<CGRect>& covered) override;
    double pixelsPerPoint() const override { return m_zoom; }

private:
    friend struct WindowHostSignals;

    struct WidgetPlacement {
        _GtkWidget* widget { nullptr };
        CGRect frame;
        CGRect visible;
        std::vector<CGRect> covered;

        bool operator==(const WidgetPlacement&) const = default;
    };

    CGPoint pointFromWidget(double x, double y) const;
    void drawFrame(struct _cairo* cairo);
    // Lays out and draws the views, and places the native widgets they show.
    const CGImage& renderFrame();
    void displayRequested();
    void fitToScreen();
    void startTicking();
    bool tick();
    void pointerPressed(double x, double y);
    void pointerMoved(double x, double y);
    void pointerReleased(double x, double y);
    void pointerLost();
    void wheel(double x, double y, double dx, double dy);
    bool keyEvent(_GdkEventKey* event);
    UIKeyInput* textInput();
    void commitText(const char* text);
    void preeditChanged();
    void minimisedChanged(bool minimised);
    void detachFromUI();
    void applyWidgetPlacements();
    void showWidget(const WidgetPlacement& placement);
    void destroyEmptyClipBoxes();
    _GtkWidget* clipBoxHolding(_GtkWidget* widget) const;
    void releaseWidgets();

    int m_zoom;
    _GtkWidget* m_window { nullptr };
    _GtkWidget* m_area { nullptr };
    // Holds the drawing area and, above it, the widgets' clipping boxes.
    _GtkWidget* m_layout { nullptr };
    std::vector<_GtkWidget*> m_clipBoxes;
    // Made while painting the last frame, and the ones on screen.
    std::vector<WidgetPlacement> m_placements;
    std::vector<WidgetPlacement> m_shownPlacements;
    _GtkIMContext* m_inputMethod { nullptr };
    // The text input the input method last worked for; a new one starts
    // with a fresh pre-edit.
    UIKeyInput* m_lastTextInput { nullptr };
    unsigned m_tickCallback { 0 };
    Renderer m_renderer;
    // Something asked for display since the last frame was drawn.
    bool m_frameStale { true };
    std::shared_ptr<RealtimeAnimator> m_animator;
    std::function<void()> m_closeHandler;
    long m_framesDrawn { 0 };
    bool m_painting { false };
    // The window that took the mouse's touch, while the button is down.
    std::weak_ptr<UIWindow> m_touchWindow;
    long m_touchIdentifier { 0 };
};
