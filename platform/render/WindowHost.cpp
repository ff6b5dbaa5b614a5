/*
 * Shows the app's windows in one GTK window and turns the desktop's input into touches, wheel
 * steps and text input. GTK signals arrive through static handlers that get the host back from
 * their data pointer, and pointer positions are divided by the zoom before they reach the views.
 * Drawing goes the other way: a display request marks the frame stale and queues a draw, and the
 * draw renders a new frame or repaints the last one. Native widgets named by views during that
 * rendering are then laid over the picture in clip boxes. show() installs the host in several
 * global hooks, and close() must take them out again before the GTK widgets go.
 */
#include "platform/render/WindowHost.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/RealtimeAnimator.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIKeyInput.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The desktop's clipboard (the one Ctrl+C and Ctrl+V use everywhere).
GtkClipboard* desktopClipboard()
{
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

void setClipboardText(const std::string& text)
{
    // The length is passed explicitly, and GTK copies the text, so the string may go as soon as
    // this returns.
    gtk_clipboard_set_text(desktopClipboard(), text.data(), static_cast<gint>(text.size()));
}

void copyToClipboard(const UIKeyInput& input)
{
    // With nothing to copy the clipboard keeps what it had.
    if (std::optional<std::string> text = input.textToCopy())
        setClipboardText(*text);
}

// The clipboard answers later: its text goes to the input that asked, if
// it is still the one taking text then.
void pasteFromClipboard(UIKeyInput& input)
{
    auto* view = dynamic_cast<UIView*>(&input);
    // Only a view can be held weakly while the answer is pending, so a paste into any other kind
    // of input is dropped.
    if (!view)
        return;
    // The weak pointer lives on the heap because the answer comes after this function has
    // returned. The callback owns it from here on, and the field may be destroyed in the meantime
    // without being kept alive by the request.
    auto* asker = new std::weak_ptr<UIView>(view->sharedView());
    gtk_clipboard_request_text(desktopClipboard(), +[](GtkClipboard*, const gchar* text, gpointer data) {
        // Taking the box into a unique_ptr first frees it on the early return as well.
        std::unique_ptr<std::weak_ptr<UIView>> box(static_cast<std::weak_ptr<UIView>*>(data));
        auto target = box->lock();
        // GTK passes a null text when the clipboard holds none or it could not be converted.
        if (!text || !target || UIResponder::firstResponder() != target.get())
            return;
        if (auto* input = dynamic_cast<UIKeyInput*>(target.get()))
            input->insertText(text);
    }, asker);
}

// Ctrl with a letter: select all, copy, cut, paste.
bool editingShortcut(UIKeyInput& input, guint key)
{
    // Lower-casing the key makes the shortcuts work with Shift or Caps Lock on, when GTK reports a
    // capital letter.
    switch (gdk_keyval_to_lower(key)) {
    case GDK_KEY_a:
        input.selectAll();
        return true;
    case GDK_KEY_c:
        copyToClipboard(input);
        return true;
    case GDK_KEY_x:
        // Without this check, Ctrl+X with nothing to copy would act as the backspace key. The key
        // counts as handled either way.
        if (input.textToCopy()) {
            copyToClipboard(input);
            input.deleteBackward();
        }
        return true;
    case GDK_KEY_v:
        pasteFromClipboard(input);
        return true;
    default:
        // Answering false leaves the key to GTK, as for a Ctrl combination that has no meaning
        // here.
        return false;
    }
}

// Maps the arrow, Home and End keys, on the main block and the keypad alike, to caret motions. An
// empty answer tells keyEvent() to go on looking for another meaning of the key.
std::optional<TextMotion> motionOfKey(guint key)
{
    switch (key) {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        return TextMotion::Back;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        return TextMotion::Forward;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
        return TextMotion::LineStart;
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
        return TextMotion::LineEnd;
    default:
        return std::nullopt;
    }
}

// Whether the wheel can move `scrollView` along an axis (vertical or not).
bool scrollsAlong(const UIScrollView& scrollView, bool vertical)
{
    if (!scrollView.isScrollEnabled())
        return false;
    // The insets count as content. Content 600 high with a top inset of 20 fills bounds of 620
    // exactly, and 620 > 620 is false, so the wheel passes such a view by unless it always
    // bounces.
    UIEdgeInsets inset = scrollView.contentInset();
    CGSize content = scrollView.contentSize();
    CGSize size = scrollView.bounds().size;
    if (vertical)
        return scrollView.alwaysBounceVertical() || content.height + inset.top + inset.bottom > size.height;
    return scrollView.alwaysBounceHorizontal() || content.width + inset.left + inset.right > size.width;
}

// A rectangle in points as whole window pixels.
cairo_rectangle_int_t pixelRect(const CGRect& rect, int zoom)
{
    // The edges are rounded, not the size, so that rectangles which touch in points also touch in
    // pixels. At zoom 1, x 10.4 with width 10.4 gives left 10 and right 21, hence width 11, and a
    // neighbour starting at 20.8 begins at 21 too.
    int left = static_cast<int>(std::lround(CGRectGetMinX(rect) * zoom));
    int top = static_cast<int>(std::lround(CGRectGetMinY(rect) * zoom));
    int right = static_cast<int>(std::lround(CGRectGetMaxX(rect) * zoom));
    int bottom = static_cast<int>(std::lround(CGRectGetMaxY(rect) * zoom));
    return { left, top, std::max(right - left, 0), std::max(bottom - top, 0) };
}

}

// GTK's signals, forwarded to the host.
struct WindowHostSignals {
    // The pointer is the `this` given to each g_signal_connect and to the tick callback, so these
    // handlers must be disconnected before the host is gone.
    static WindowHost& host(gpointer data) { return *static_cast<WindowHost*>(data); }

    static gboolean draw(GtkWidget*, cairo_t* cairo, gpointer data)
    {
        host(data).drawFrame(cairo);
        return TRUE;
    }

    static gboolean tick(GtkWidget*, GdkFrameClock*, gpointer data)
    {
        // On removal GTK drops the callback by itself; tick() has already forgotten its id by
        // then.
        return host(data).tick() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    }

    static gboolean buttonPress(GtkWidget* widget, GdkEventButton* event, gpointer data)
    {
        // Any button gives the drawing area the keyboard focus, even one whose press is not
        // delivered as a touch.
        gtk_widget_grab_focus(widget);
        // Double clicks come as plain presses too; the window counts taps.
        if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS)
            return FALSE;
        host(data).pointerPressed(event->x, event->y);
        return TRUE;
    }

    static gboolean buttonRelease(GtkWidget*, GdkEventButton* event, gpointer data)
    {
        if (event->button != GDK_BUTTON_PRIMARY)
            return FALSE;
        host(data).pointerReleased(event->x, event->y);
        return TRUE;
    }

    static gboolean motion(GtkWidget*, GdkEventMotion* event, gpointer data)
    {
        // Moves without the primary button held are no touch: a finger has no hovering.
        if (!(event->state & GDK_BUTTON1_MASK))
            return FALSE;
        host(data).pointerMoved(event->x, event->y);
        return TRUE;
    }

    static gboolean grabBroken(GtkWidget*, GdkEvent*, gpointer data)
    {
        // Another window or widget has taken the pointer, so the release may never arrive here;
        // the touch is cancelled instead of staying down.
        host(data).pointerLost();
        return FALSE;
    }

    static gboolean scroll(GtkWidget*, GdkEventScroll* event, gpointer data)
    {
        // A classic wheel event counts as one step in its direction, while smooth scrolling brings
        // its own, possibly fractional, deltas. Both are then scaled by the same kWheelStep.
        double dx = 0, dy = 0;
        switch (event->direction) {
        case GDK_SCROLL_UP: dy = -1; break;
        case GDK_SCROLL_DOWN: dy = 1; break;
        case GDK_SCROLL_LEFT: dx = -1; break;
        case GDK_SCROLL_RIGHT: dx = 1; break;
        case GDK_SCROLL_SMOOTH:
            dx = event->delta_x;
            dy = event->delta_y;
            break;
        }
        host(data).wheel(event->x, event->y, dx * WindowHost::kWheelStep, dy * WindowHost::kWheelStep);
        return TRUE;
    }

    static gboolean key(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        return host(data).keyEvent(event);
    }

    static gboolean focusIn(GtkWidget*, GdkEvent*, gpointer data)
    {
        gtk_im_context_focus_in(host(data).m_inputMethod);
        return FALSE;
    }

    static gboolean focusOut(GtkWidget*, GdkEvent*, gpointer data)
    {
        gtk_im_context_focus_out(host(data).m_inputMethod);
        return FALSE;
    }

    static void commit(GtkIMContext*, const char* text, gpointer data)
    {
        host(data).commitText(text);
    }

    static void preeditChanged(GtkIMContext*, gpointer data)
    {
        host(data).preeditChanged();
    }

    static gboolean windowState(GtkWidget*, GdkEventWindowState* event, gpointer data)
    {
        // This event also reports other state changes, such as maximising or focus. Without the
        // mask test each of those would send the application to the foreground again.
        if (event->changed_mask & GDK_WINDOW_STATE_ICONIFIED)
            host(data).minimisedChanged(event->new_window_state & GDK_WINDOW_STATE_ICONIFIED);
        return FALSE;
    }

    static gboolean deleteEvent(GtkWidget*, GdkEvent*, gpointer data)
    {
        host(data).requestClose();
        // The host destroys the window itself.
        return TRUE;
    }
};

bool WindowHost::initializeDisplay()
{
    // The static runs gtk_init_check once; later calls repeat its first answer, also when that was
    // a failure.
    static bool initialized = gtk_init_check(nullptr, nullptr);
    return initialized;
}

// A zoom below 1 becomes 1, since pointer positions are divided by it.
WindowHost::WindowHost(int zoom)
    : m_zoom(zoom < 1 ? 1 : zoom)
{
}

WindowHost::~WindowHost()
{
    close();
}

void WindowHost::show()
{
    // A second show() of an open window does nothing. After close() the field is null again, so
    // the window can be built anew.
    if (m_window)
        return;
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(m_window), "orvik");
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
    m_area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(m_area, TRUE);
    // A layout places its children at pixel positions, which lets the clip boxes of native widgets
    // lie over the drawing area.
    m_layout = gtk_layout_new(nullptr, nullptr);
    // Needs the window, the area and the layout to exist. A new area has no size request yet, so
    // this first call sets the sizes.
    fitToScreen();
    gtk_layout_put(GTK_LAYOUT(m_layout), m_area, 0, 0);
    // A drawing area gets no pointer or key events unless they are asked for. Motion is requested
    // only for the time the primary button is down.
    gtk_widget_add_events(m_area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK | GDK_SCROLL_MASK
            | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
    gtk_container_add(GTK_CONTAINER(m_window), m_layout);

    g_signal_connect(m_area, "draw", G_CALLBACK(WindowHostSignals::draw), this);
    g_signal_connect(m_area, "button-press-event", G_CALLBACK(WindowHostSignals::buttonPress), this);
    g_signal_connect(m_area, "button-release-event", G_CALLBACK(WindowHostSignals::buttonRelease), this);
    g_signal_connect(m_area, "motion-notify-event", G_CALLBACK(WindowHostSignals::motion), this);
    g_signal_connect(m_area, "grab-broken-event", G_CALLBACK(WindowHostSignals::grabBroken), this);
    g_signal_connect(m_area, "scroll-event", G_CALLBACK(WindowHostSignals::scroll), this);
    g_signal_connect(m_area, "key-press-event", G_CALLBACK(WindowHostSignals::key), this);
    // Releases share the handler of presses because the input method has to see both; keyEvent()
    // ignores a release after that.
    g_signal_connect(m_area, "key-release-event", G_CALLBACK(WindowHostSignals::key), this);
    g_signal_connect(m_area, "focus-in-event", G_CALLBACK(WindowHostSignals::focusIn), this);
    g_signal_connect(m_area, "focus-out-event", G_CALLBACK(WindowHostSignals::focusOut), this);
    g_signal_connect(m_window, "window-state-event", G_CALLBACK(WindowHostSignals::windowState), this);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(WindowHostSignals::deleteEvent), this);

    m_inputMethod = gtk_im_multicontext_new();
    g_signal_connect(m_inputMethod, "commit", G_CALLBACK(WindowHostSignals::commit), this);
    g_signal_connect(m_inputMethod, "preedit-changed", G_CALLBACK(WindowHostSignals::preeditChanged), this);

    // From here to the frame source, the host enters itself into global hooks, some of which
    // capture `this`. detachFromUI() has to undo each of them, so a hook added here needs its
    // counterpart there.
    m_animator = std::make_shared<RealtimeAnimator>();
    UIViewAnimator::setCurrent(m_animator);
    UIWindow::setDisplayRequestHandler([this] { displayRequested(); });
    NativeWidgetHost::setCurrent(this);
    UIPasteboard::setDesktopClipboardWriter(setClipboardText);
    // Only the wish for frames is acted on. When they are no longer wanted, tick() finds that out
    // itself and stops.
    CADisplayLink::setFrameSource([this](bool wanted) {
        if (wanted)
            startTicking();
    });

    gtk_widget_show_all(m_window);
    // The area has a GDK window only once it is realized, so this has to follow
    // gtk_widget_show_all.
    gtk_im_context_set_client_window(m_inputMethod, gtk_widget_get_window(m_area));
    gtk_widget_grab_focus(m_area);
    displayRequested();
}

void WindowHost::close()
{
    if (!m_window)
        return;
    // The hooks go while the widgets still exist: cancelling the touch can make views ask for
    // display, and that request still reaches a valid drawing area.
    detachFromUI();
    // Drops a pending destroyEmptyClipBoxes(), which would otherwise run on a closed or destroyed
    // host.
    RunLoop::main().cancelPreviousPerformRequests(this);
    if (m_tickCallback)
        gtk_widget_remove_tick_callback(m_area, m_tickCallback);
    m_tickCallback = 0;
    // Destroying the window sends focus and grab events: the host hears
    // none of them any more.
    g_signal_handlers_disconnect_by_data(m_area, this);
    g_signal_handlers_disconnect_by_data(m_window, this);
    g_signal_handlers_disconnect_by_data(m_inputMethod, this);
    gtk_im_context_set_client_window(m_inputMethod, nullptr);
    g_object_unref(m_inputMethod);
    m_inputMethod = nullptr;
    m_lastTextInput = nullptr;
    // Has to come before the window is destroyed, because GTK destroys a container's children
    // along with it.
    releaseWidgets();
    // The fields are cleared before the destruction, so a call that comes back into the host
    // during it finds no window and returns early.
    GtkWidget* window = m_window;
    m_window = nullptr;
    m_area = nullptr;
    m_layout = nullptr;
    gtk_widget_destroy(window);
}

// Back to headless drawing: animations finish at once, display links tick
// on their timer.
void WindowHost::detachFromUI()
{
    pointerLost();
    UIWindow::setDisplayRequestHandler(nullptr);
    NativeWidgetHost::setCurrent(nullptr);
    UIPasteboard::setDesktopClipboardWriter(nullptr);
    CADisplayLink::setFrameSource(nullptr);
    UIViewAnimator::setCurrent(nullptr);
    // Drawing and ticking test this pointer, so they take a missing animator as nothing playing.
    m_animator.reset();
}

CGPoint WindowHost::pointFromWidget(double x, double y) const
{
    // At zoom 2 the window pixel (200, 100) is the point (100, 50).
    return CGPointMake(x / m_zoom, y / m_zoom);
}

void WindowHost::displayRequested()
{
    // Set even when there is no area to redraw, so that the next draw renders instead of repeating
    // an old frame.
    m_frameStale = true;
    if (!m_area)
        return;
    fitToScreen();
    gtk_widget_queue_draw(m_area);
}

// The window takes the screen's size: turning the interface to landscape
// turns the window with it (667 x 375 for the default screen).
void WindowHost::fitToScreen()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    int width = static_cast<int>(std::lround(screen.size.width * m_zoom));
    int height = static_cast<int>(std::lround(screen.size.height * m_zoom));
    int shownWidth = 0;
    int shownHeight = 0;
    // The size request doubles as the record of the size last set here, so a display request that
    // changes no size leaves the window alone.
    gtk_widget_get_size_request(m_area, &shownWidth, &shownHeight);
    if (width == shownWidth && height == shownHeight)
        return;
    gtk_widget_set_size_request(m_area, width, height);
    gtk_widget_set_size_request(m_layout, width, height);
    gtk_window_resize(GTK_WINDOW(m_window), width, height);
}

// GTK also asks for a draw when the window was covered or is mapped again:
// then the last frame is shown as it is.
void WindowHost::drawFrame(cairo_t* cairo)
{
    // A stale frame is treated like a missing one; either leads to a new rendering.
    const CGImage* frame = m_frameStale ? nullptr : m_renderer.lastFrame();
    if (!frame)
        frame = &renderFrame();
    cairo_save(cairo);
    // The frame is in points (its surface carries the screen's scale).
    cairo_scale(cairo, m_zoom, m_zoom);
    cairo_set_source_surface(cairo, frame->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
    cairo_paint(cairo);
    cairo_restore(cairo);
    // Animations are set going from the draw: the first frame that shows one starts the ticks, and
    // each tick asks for the next draw.
    if (m_animator && m_animator->isAnimating())
        startTicking();
}

const CGImage& WindowHost::renderFrame()
{
    // Requests made while the views draw ask for the next frame.
    m_frameStale = false;
    // The list is rebuilt by the views as they draw. A widget whose view does not place it in this
    // frame is missing from it and gets cut out of sight.
    m_placements.clear();
    m_painting = true;
    const CGImage& frame = m_renderer.renderFrame();
    m_painting = false;
    // An unchanged list may still hold a new widget at a freed one's address.
    bool changed = m_placements != m_shownPlacements
        || std::any_of(m_placements.begin(), m_placements.end(), [&](const auto& placement) { return !clipBoxHolding(placement.widget); });
    // Moving and reshaping GTK widgets is skipped for frames in which they stay as they were.
    if (changed)
        applyWidgetPlacements();
    ++m_framesDrawn;
    return frame;
}

void WindowHost::startTicking()
{
    // At most one tick callback runs at a time; its id is non-zero while it does.
    if (m_tickCallback || !m_area)
        return;
    m_tickCallback = gtk_widget_add_tick_callback(m_area, WindowHostSignals::tick, this, nullptr);
}

// Every frame while something moves: display links first (they move
// views), then a redraw while animations play.
bool WindowHost::tick()
{
    CADisplayLink::displayFrame();
    // Read after the display links have run, since they may have started an animation or been
    // stopped themselves.
    bool animating = m_animator && m_animator->isAnimating();
    if (animating)
        UIWindow::requestDisplay();
    if (animating || CADisplayLink::framesWanted())
        return true;
    // Must be zeroed when the ticking ends. Otherwise startTicking() would take it for running and
    // never start it again, and close() would remove an id GTK no longer knows.
    m_tickCallback = 0;
    return false;
}

void WindowHost::pointerPressed(double x, double y)
{
    // One finger exists at a time: a press that arrives before the last release cancels the
    // earlier touch.
    pointerLost();
    CGPoint point = pointFromWidget(x, y);
    // Searched from the back of the list, the front window being there. The first window with a
    // view under the point gets the touch; a window whose hit test finds nothing lets it through
    // to the one below.
    auto windows = UIWindow::windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        CGPoint local = (*window)->convertPoint_fromView(point, nullptr);
        if (!(*window)->hitTest_withEvent(local, nullptr))
            continue;
        // The moves and the release go to this window with the same identifier, wherever the
        // pointer is by then. It is held weakly, so a window that goes away during the touch just
        // ends the delivery.
        m_touchWindow = *window;
        (*window)->sendTouch(UITouchPhase::Began, ++m_touchIdentifier, local);
        return;
    }
}

void WindowHost::pointerMoved(double x, double y)
{
    if (auto window = m_touchWindow.lock())
        window->sendTouch(UITouchPhase::Moved, m_touchIdentifier, window->convertPoint_fromView(pointFromWidget(x, y), nullptr));
}

void WindowHost::pointerReleased(double x, double y)
{
    auto window = m_touchWindow.lock();
    // Forgotten before the touch ends, so that whatever the lift sets off, such as closing the
    // host, does not cancel a touch that is already over.
    m_touchWindow.reset();
    if (window)
        window->sendTouch(UITouchPhase::Ended, m_touchIdentifier, window->convertPoint_fromView(pointFromWidget(x, y), nullptr));
}

void WindowHost::pointerLost()
{
    auto window = m_touchWindow.lock();
    // Cleared before the call for the same reason as on release; with no touch in progress nothing
    // is sent.
    m_touchWindow.reset();
    if (window)
        window->cancelAllTouches();
}

// The innermost scroll view under the pointer that can move along the
// wheel's axis takes the step.
void WindowHost::wheel(double x, double y, double dx, double dy)
{
    CGPoint point = pointFromWidget(x, y);
    auto windows = UIWindow::windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        UIView* hit = (*window)->hitTest_withEvent((*window)->convertPoint_fromView(point, nullptr), nullptr);
        if (!hit)
            continue;
        if (UIScrollView* scrollView = wheelTargetFrom(hit, dx, dy))
            scrollView->scrollByWheel(dx, dy);
        // The first window hit ends the search even if nothing in it can scroll, so the wheel does
        // not reach through to a window behind.
        return;
    }
}

UIScrollView* WindowHost::wheelTargetFrom(UIView* hit, CGFloat dx, CGFloat dy)
{
    // The larger delta picks the axis and a tie counts as vertical: (3, -10) looks for a vertical
    // scroller. A row that only scrolls sideways is then passed over for the list around it.
    bool vertical = std::fabs(dy) >= std::fabs(dx);
    for (UIView* view = hit; view; view = view->superview()) {
        auto* scrollView = dynamic_cast<UIScrollView*>(view);
        if (scrollView && scrollsAlong(*scrollView, vertical))
            return scrollView;
    }
    return nullptr;
}

UIKeyInput* WindowHost::textInput()
{
    // With no first responder the cast gets null and gives null, so callers need a single test.
    return dynamic_cast<UIKeyInput*>(UIResponder::firstResponder());
}

bool WindowHost::keyEvent(GdkEventKey* event)
{
    UIKeyInput* input = textInput();
    if (!input)
        return false;
    if (input != m_lastTextInput) {
        // A half-finished composition belongs to the field left behind and must not go on in the
        // new one.
        gtk_im_context_reset(m_inputMethod);
        m_lastTextInput = input;
    }
    if (auto* view = dynamic_cast<UIView*>(input)) {
        // Where the input method's candidate window goes: under the field.
        CGRect rect = view->convertRect_toView(view->bounds(), nullptr);
        GdkRectangle area { static_cast<int>(rect.origin.x * m_zoom), static_cast<int>(rect.origin.y * m_zoom),
            static_cast<int>(rect.size.width * m_zoom), static_cast<int>(rect.size.height * m_zoom) };
        gtk_im_context_set_cursor_location(m_inputMethod, &area);
    }
    // The input method comes first. What it takes, ordinary letters included, returns through the
    // commit and preedit signals, so the code below handles just the keys it leaves.
    if (gtk_im_context_filter_keypress(m_inputMethod, event))
        return true;
    if (event->type != GDK_KEY_PRESS)
        return false;
    // With Ctrl held the search ends here: Ctrl+Left, for example, is no shortcut and goes
    // unhandled instead of moving the caret.
    if ((event->state & GDK_CONTROL_MASK) != 0)
        return editingShortcut(*input, event->keyval);
    if (std::optional<TextMotion> motion = motionOfKey(event->keyval)) {
        input->moveCaret(*motion, (event->state & GDK_SHIFT_MASK) != 0);
        return true;
    }
    switch (event->keyval) {
    case GDK_KEY_BackSpace:
        input->deleteBackward();
        return true;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
        input->deleteForward();
        return true;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        input->insertText("\n");
        return true;
    default:
        return false;
    }
}

void WindowHost::commitText(const char* text)
{
    // Looked up afresh, because the input method can commit outside a key event, when the first
    // responder may have changed.
    if (UIKeyInput* input = textInput())
        input->insertText(text);
}

// The pre-edit's caret comes in characters; marked text counts UTF-16
// units.
void WindowHost::preeditChanged()
{
    UIKeyInput* input = textInput();
    if (!input)
        return;
    char* text = nullptr;
    int cursor = 0;
    gtk_im_context_get_preedit_string(m_inputMethod, &text, nullptr, &cursor);
    // Copied before the buffer is freed, as the text returned by GTK belongs to the caller.
    std::string preedit = text ? text : "";
    g_free(text);
    // An empty pre-edit still goes through when text is marked, since that is how the marked text
    // is cleared. With none marked there is nothing to do.
    if (preedit.empty() && input->markedText().empty())
        return;
    // The caret goes from characters to bytes to UTF-16 units. For an "a", an emoji of four bytes
    // and a "b", with the caret at character 2, the prefix is 1 + 4 = 5 bytes, which makes 1 + 2 =
    // 3 units.
    size_t cursorBytes = static_cast<size_t>(g_utf8_offset_to_pointer(preedit.c_str(), cursor) - preedit.c_str());
    unsigned long location = TextUtil::utf16Length(std::string_view(preedit).substr(0, cursorBytes));
    input->setMarkedText_selectedRange(preedit, NSMakeRange(location, 0));
}

void WindowHost::minimisedChanged(bool minimised)
{
    UIApplication& application = UIApplication::sharedApplication();
    if (minimised)
        application.enterBackground();
    else
        application.enterForeground();
}

void WindowHost::requestClose()
{
    UIApplication& application = UIApplication::sharedApplication();
    // The application goes through the background before it terminates, and both happen while the
    // window is still there.
    application.enterBackground();
    application.terminate();
    // The handler runs last and from a copy, so nothing of the host is read once the handler has
    // been called.
    auto handler = m_closeHandler;
    close();
    if (handler)
        handler();
}

void WindowHost::placeWidget(GtkWidget* widget, const CGRect& frame, const CGRect& visible, const std::vector<CGRect>& covered)
{
    // Placements count only while a frame is being rendered; one made at another time would not
    // belong to the list of any frame.
    if (m_painting)
        m_placements.push_back({ widget, frame, visible, covered });
}

GtkWidget* WindowHost::clipBoxHolding(GtkWidget* widget) const
{
    // The current parent decides, not a stored pairing: once the owner has taken its widget out,
    // the answer is null and the widget needs a new box.
    GtkWidget* parent = gtk_widget_get_parent(widget);
    auto box = std::find(m_clipBoxes.begin(), m_clipBoxes.end(), parent);
    return box == m_clipBoxes.end() ? nullptr : *box;
}

// Shows the widgets placed in the last frame and takes the others out of
// sight. Those stay mapped, cut away to nothing: an engine unmapped drops
// its picture, and a page coming back (from the screen pushed over it)
// would stay blank until it has painted again. Boxes whose widget its owner
// took back go away once GTK has drawn the window: it draws the children it
// listed before, and a child destroyed meanwhile would be drawn after its
// end.
void WindowHost::applyWidgetPlacements()
{
    if (!m_layout)
        return;
    std::vector<GtkWidget*> used;
    for (const auto& placement : m_placements) {
        showWidget(placement);
        // Asked after showWidget(), which creates the box if there was none.
        used.push_back(clipBoxHolding(placement.widget));
    }
    cairo_region_t* nothing = cairo_region_create();
    for (GtkWidget* box : m_clipBoxes) {
        if (std::find(used.begin(), used.end(), box) == used.end())
            gtk_widget_shape_combine_region(box, nothing);
    }
    cairo_region_destroy(nothing);
    m_shownPlacements = m_placements;
    // Delay 0 puts the clean-up into a later turn of the run loop, after the draw in progress.
    // `this` is the key by which close() cancels it.
    RunLoop::main().performAfterDelay(this, 0, [this] { destroyEmptyClipBoxes(); });
}

void WindowHost::destroyEmptyClipBoxes()
{
    // A box that still holds its widget stays, even out of sight, and is used again when the
    // widget is next placed.
    std::erase_if(m_clipBoxes, [](GtkWidget* box) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(box));
        bool empty = children == nullptr;
        g_list_free(children);
        if (empty)
            gtk_widget_destroy(box);
        return empty;
    });
}

void WindowHost::showWidget(const WidgetPlacement& placement)
{
    cairo_rectangle_int_t frame = pixelRect(placement.frame, m_zoom);
    cairo_rectangle_int_t visible = pixelRect(placement.visible, m_zoom);
    GtkWidget* widget = placement.widget;
    GtkWidget* box = clipBoxHolding(widget);
    if (!box) {
        box = gtk_layout_new(nullptr, nullptr);
        gtk_layout_put(GTK_LAYOUT(m_layout), box, visible.x, visible.y);
        // GTK leaves shapes of its own child windows out of drawing; the X
        // server cuts a native window's shape, children included.
        gtk_widget_realize(box);
        gdk_window_ensure_native(gtk_widget_get_window(box));
        m_clipBoxes.push_back(box);
        // A GTK widget has one parent at a time. Removal drops that parent's reference, so the
        // widget survives the move only because its owner holds one of its own.
        if (GtkWidget* parent = gtk_widget_get_parent(widget))
            gtk_container_remove(GTK_CONTAINER(parent), widget);
        gtk_layout_put(GTK_LAYOUT(box), widget, frame.x - visible.x, frame.y - visible.y);
    }
    // The box takes the visible part and the widget sits inside it by the difference. With the
    // frame at y -50, 200 high, and the visible part at y 0, 150 high, the widget lies at -50 in
    // the box and its top 50 rows are cut off (zoom 1).
    gtk_layout_move(GTK_LAYOUT(m_layout), box, visible.x, visible.y);
    gtk_widget_set_size_request(box, visible.width, visible.height);
    gtk_layout_move(GTK_LAYOUT(box), widget, frame.x - visible.x, frame.y - visible.y);
    gtk_widget_set_size_request(widget, frame.width, frame.height);

    // Views painted over the widget show through holes in its box.
    cairo_region_t* shape = nullptr;
    if (!placement.covered.empty()) {
        // The shape is in the box's own coordinates, hence the shift of each hole: with the
        // visible part at (10, 20), a view covering from (30, 50) cuts its hole at (20, 30).
        cairo_rectangle_int_t whole { 0, 0, visible.width, visible.height };
        shape = cairo_region_create_rectangle(&whole);
        for (const CGRect& covered : placement.covered) {
            cairo_rectangle_int_t hole = pixelRect(covered, m_zoom);
            hole.x -= visible.x;
            hole.y -= visible.y;
            cairo_region_subtract_rectangle(shape, &hole);
        }
    }
    gtk_widget_show(widget);
    gtk_widget_show(box);
    // A null shape lifts any earlier one, which also brings back a box that had been cut away to
    // nothing.
    gtk_widget_shape_combine_region(box, shape);

    if (shape)
        cairo_region_destroy(shape);
}

// The widgets belong to their views: they leave the window before it goes.
void WindowHost::releaseWidgets()
{
    for (GtkWidget* box : m_clipBoxes) {
        // GTK hands out a copy of the child list, so removing children while walking it is fine;
        // the list itself has to be freed here.
        GList* children = gtk_container_get_children(GTK_CONTAINER(box));
        for (GList* child = children; child; child = child->next)
            gtk_container_remove(GTK_CONTAINER(box), GTK_WIDGET(child->data));
        g_list_free(children);
    }
    // The emptied boxes are still children of the layout and go with the window; only the host's
    // pointers to them are dropped.
    m_clipBoxes.clear();
    m_placements.clear();
    m_shownPlacements.clear();
}
