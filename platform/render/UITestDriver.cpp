/*
 * Plays the user in tests: it finds views in the shown windows, sends them touches, wheel turns
 * and text, and renders the result. Touches go through the window's sendTouch(), so hit testing
 * and gesture handling run as they do for a real finger. Time passes through advance(), which
 * moves a TestClock if one is current and otherwise runs the main loop for real seconds. Gestures
 * end by running the loop until idle, so a test can check their effect right after the call.
 */
#include "platform/render/UITestDriver.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr double kWaitStep = 0.05;
// Views fainter than this count as hidden.
constexpr CGFloat kInvisibleAlpha = 0.01;

bool isShown(const UIView& view)
{
    return !view.isHidden() && view.alpha() >= kInvisibleAlpha;
}

void collectVisible(const std::shared_ptr<UIView>& view, std::vector<std::shared_ptr<UIView>>& out)
{
    // A hidden view hides everything below it, so its subviews are not visited.
    if (!isShown(*view))
        return;
    out.push_back(view);
    for (const auto& subview : view->subviews())
        collectVisible(subview, out);
}

bool isVisible(const UIView& view)
{
    UIWindow* window = view.window();
    if (!window || window->isHidden())
        return false;
    // Looks upwards, where collectVisible() looks down: a test may hold a view that has since been
    // hidden, or whose superview has.
    for (const UIView* v = &view; v; v = v->superview()) {
        if (!isShown(*v))
            return false;
    }
    return true;
}

}

std::vector<std::shared_ptr<UIView>> UITestDriver::visibleViews() const
{
    std::vector<std::shared_ptr<UIView>> views;
    auto windows = UIWindow::windows();
    // The windows are listed bottom to top, so going backwards lets a search find the match in the
    // frontmost window first. Within a window a view comes before its subviews.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        collectVisible(*it, views);
    return views;
}

std::shared_ptr<UIView> UITestDriver::findWhere(const std::function<bool(UIView&)>& matches) const
{
    for (const auto& view : visibleViews()) {
        if (matches(*view))
            return view;
    }
    return nullptr;
}

std::shared_ptr<UIView> UITestDriver::findByTag(long tag) const
{
    return findWhere([tag](UIView& view) { return view.tag() == tag; });
}

std::shared_ptr<UIView> UITestDriver::findByText(const std::string& text) const
{
    return findWhere([&text](UIView& view) {
        // A button is matched by the title it shows in its current state, and nothing else about
        // it is tried.
        if (auto* button = dynamic_cast<UIButton*>(&view))
            return button->currentTitle() == text;
        auto* label = dynamic_cast<UILabel*>(&view);
        // A button's own title label is found as the button.
        bool buttonTitle = label && dynamic_cast<UIButton*>(label->superview());
        return label && !buttonTitle && label->text() == text;
    });
}

std::shared_ptr<UIView> UITestDriver::findByAccessibilityLabel(const std::string& label) const
{
    return findWhere([&label](UIView& view) { return view.accessibilityLabel() == label; });
}

UIWindow* UITestDriver::topWindow() const
{
    auto windows = UIWindow::windows();
    return windows.empty() ? nullptr : windows.back().get();
}

long UITestDriver::nextTouchIdentifier()
{
    // Every gesture gets a new number, which its touches share from Began to Ended.
    return ++m_touchIdentifier;
}

// The finger lands on the view when hit testing finds it, something inside
// it, or the control around it (a button's label finds the button).
bool UITestDriver::reaches(const UIView& view, CGPoint pointInWindow) const
{
    UIWindow* window = view.window();
    if (!window)
        return false;
    UIView* hit = window->hitTest_withEvent(pointInWindow, nullptr);
    // Every view in the window descends from it, so a hit on the bare window would pass the second
    // test; it is ruled out because then nothing at this point took the touch.
    return hit && (hit->isDescendantOfView(&view) || view.isDescendantOfView(hit)) && hit != window;
}

void UITestDriver::press(UIWindow& window, CGPoint point, double holdSeconds)
{
    long identifier = nextTouchIdentifier();
    window.sendTouch(UITouchPhase::Began, identifier, point);
    // The finger stays down while time passes, so timers such as a long press's can fire before
    // the lift.
    advance(holdSeconds);
    // Taken just before the lift is delivered, so that time measured from it includes the handling
    // of the lift.
    m_lastLift = std::chrono::steady_clock::now();
    window.sendTouch(UITouchPhase::Ended, identifier, point);
    runUntilIdle();
}

bool UITestDriver::pressMiddleOf(const std::shared_ptr<UIView>& view, double holdSeconds)
{
    if (!view || !isVisible(*view))
        return false;
    // Aim at where the view will be drawn, as a finger aims at the screen.
    view->window()->layoutIfNeeded();
    // Layout may have hidden the view or taken it out of its window, and the lines below need that
    // window.
    if (!isVisible(*view))
        return false;
    CGRect bounds = view->bounds();
    // Converting to no view gives window coordinates, which are what hit testing and sendTouch()
    // take.
    CGPoint point = view->convertPoint_toView({ CGRectGetMidX(bounds), CGRectGetMidY(bounds) }, nullptr);
    // Something else may cover the middle. The press is then not sent at all, and the caller gets
    // false instead of a touch that lands on another view.
    if (!reaches(*view, point))
        return false;
    press(*view->window(), point, holdSeconds);
    return true;
}

bool UITestDriver::tap(const std::shared_ptr<UIView>& view)
{
    return pressMiddleOf(view, kTapDuration);
}

void UITestDriver::tapAt(CGPoint point, UIWindow* window)
{
    // Without a window the touch goes to the topmost one; if none is shown, nothing happens.
    // Unlike tap(), this does not check what lies under the point.
    if (!window)
        window = topWindow();
    if (window)
        press(*window, point, kTapDuration);
}

void UITestDriver::doubleTapAt(CGPoint point, UIWindow* window)
{
    tapAt(point, window);
    // A short gap between the taps, so that they have different times on a test clock as well.
    advance(kTapDuration);
    tapAt(point, window);
}

void UITestDriver::drag(CGPoint from, CGPoint to, int steps, double duration, UIWindow* window, const std::function<void()>& whileHeld)
{
    if (!window)
        window = topWindow();
    if (!window)
        return;
    // Keeps the divisions below from dividing by zero and sends at least one move.
    steps = std::max(1, steps);
    long identifier = nextTouchIdentifier();
    window->sendTouch(UITouchPhase::Began, identifier, from);
    for (int step = 1; step <= steps; ++step) {
        advance(duration / steps);
        // From x 0 to 100 in 4 steps the finger moves to 25, 50, 75 and 100. The last fraction is
        // exactly 1, so the drag reaches its target before the lift.
        CGFloat fraction = static_cast<CGFloat>(step) / steps;
        window->sendTouch(UITouchPhase::Moved, identifier, { from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction });
    }
    // Runs with the finger still down, after pending work is done, so a test can look at the
    // screen in mid-drag.
    if (whileHeld) {
        runUntilIdle();
        whileHeld();
    }
    window->sendTouch(UITouchPhase::Ended, identifier, to);
    runUntilIdle();
}

bool UITestDriver::longPress(const std::shared_ptr<UIView>& view, double seconds)
{
    return pressMiddleOf(view, seconds);
}

void UITestDriver::longPressAt(CGPoint point, double seconds, UIWindow* window)
{
    if (!window)
        window = topWindow();
    if (window)
        press(*window, point, seconds);
}

bool UITestDriver::scrollWheelAt(CGPoint point, CGFloat dx, CGFloat dy, UIWindow* window)
{
    if (!window)
        window = topWindow();
    if (!window)
        return false;
    // The choice of scroll view is the window host's own, so a test's wheel turn goes where a real
    // one would.
    UIScrollView* scrollView = WindowHost::wheelTargetFrom(window->hitTest_withEvent(point, nullptr), dx, dy);
    if (!scrollView)
        return false;
    scrollView->scrollByWheel(dx, dy);
    // Lets the scroll view's pause after a wheel turn run out before the test goes on.
    advance(UIScrollView::kWheelPause);
    runUntilIdle();
    return true;
}

bool UITestDriver::typeText(const std::string& text)
{
    auto* input = dynamic_cast<UIKeyInput*>(UIResponder::firstResponder());
    if (!input)
        return false;
    // Text goes in one UTF-8 character at a time, as keys would send it. In "aé" the bytes are 61
    // C3 A9; A9 has the form 10xxxxxx and stays with C3, which makes two insertions.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start + 1;
        // A character's continuation bytes go with it.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        input->insertText(text.substr(start, end - start));
        start = end;
        // The field may have ended editing (a return key).
        input = dynamic_cast<UIKeyInput*>(UIResponder::firstResponder());
        // The rest of the text is dropped when nothing takes input any more, and the call still
        // returns true.
        if (!input)
            break;
    }
    runUntilIdle();
    return true;
}

bool UITestDriver::deleteBackward()
{
    auto* input = dynamic_cast<UIKeyInput*>(UIResponder::firstResponder());
    if (!input)
        return false;
    input->deleteBackward();
    runUntilIdle();
    return true;
}

void UITestDriver::advance(double seconds)
{
    // On a test clock the time passes at once, and the work that has become due runs before
    // returning.
    if (auto clock = std::dynamic_pointer_cast<TestClock>(Clock::current())) {
        clock->advance(seconds);
        runUntilIdle();
        return;
    }
    // The condition is never true, so the loop runs for the full time.
    RunLoop::main().runUntil([] { return false; }, seconds);
}

void UITestDriver::runUntilIdle()
{
    RunLoop::main().runUntilIdle();
}

bool UITestDriver::waitUntil(const std::function<bool()>& condition, double timeout)
{
    auto clock = std::dynamic_pointer_cast<TestClock>(Clock::current());
    // On a real clock the run loop can do the waiting by itself.
    if (!clock)
        return RunLoop::main().runUntil(condition, timeout);
    // Every step of the test clock is also a step of real time at most, so
    // that what comes from other threads and processes (the stand-in's
    // answers, the web engine) has the whole timeout to come, however busy
    // the machine is.
    for (double waited = 0; waited <= timeout; waited += kWaitStep) {
        runUntilIdle();
        // Waits up to 0.05 real seconds for the condition before the test clock moves by the same
        // amount. A timeout of 1 thus takes about twenty steps and roughly a second at most, plus
        // the time the work itself needs.
        if (RunLoop::main().runUntil(condition, kWaitStep))
            return true;
        clock->advance(kWaitStep);
    }
    // The last step moved the clock once more, so the condition gets a final look.
    return condition();
}

const CGImage& UITestDriver::render()
{
    // Pending work may still change the views, so it is finished before the frame is drawn.
    runUntilIdle();
    return m_renderer.renderFrame();
}

bool UITestDriver::renderPNG(const std::string& path)
{
    runUntilIdle();
    return m_renderer.writePNG(path);
}
