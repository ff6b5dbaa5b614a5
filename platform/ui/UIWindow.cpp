/*
 * Keeps the shared list of shown windows, turns finger positions into touch events and collects
 * requests for a new frame. Showing a window adds an owning entry to the list and hiding removes
 * it. Input goes through sendTouches(), which lays out, creates or updates the touches, hit-tests
 * the new ones and sends one event through sendEvent() before it forgets fingers that ended. Frame
 * requests lead to one handler call until clearDisplayRequest() runs.
 */
#include "platform/ui/UIWindow.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIGestureEnvironment.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Taps in quick succession at nearly the same place count up (double tap).
constexpr double kMultipleTapInterval = 0.35;
constexpr CGFloat kMultipleTapDistance = 45;

// The list owns the windows in `visible`, sorted by rising level, so the back is the topmost.
// `key` is weak: being key does not keep a window alive.
struct WindowList {
    std::vector<std::shared_ptr<UIWindow>> visible;
    std::weak_ptr<UIWindow> key;
};

WindowList& windowList()
{
    static WindowList list;
    return list;
}

// `requested` holds off further handler calls until it is cleared; `changed` records that a
// request was for more than a video picture. Only `shown` is atomic.
struct DisplayRequests {
    bool requested { false };
    bool changed { false };
    std::function<void()> handler;
    std::atomic<bool> shown { false };
};

DisplayRequests& displayRequests()
{
    static DisplayRequests requests;
    return requests;
}

UIWindow::RootViewControllerHandler& rootViewControllerHandler()
{
    static UIWindow::RootViewControllerHandler handler;
    return handler;
}

UIWindow::VisibilityHandler& visibilityHandler()
{
    static UIWindow::VisibilityHandler handler;
    return handler;
}

}

UIWindow::UIWindow()
    : UIWindow(UIScreen::mainScreen().bounds())
{
}

UIWindow::UIWindow(const CGRect& frame)
    : UIView(frame)
{
    UIView::setHidden(true);
}

UIWindow::~UIWindow() = default;

void UIWindow::setWindowLevel(UIWindowLevel level)
{
    m_windowLevel = level;
    if (!isHidden())
        registerVisible();
}

void UIWindow::registerVisible()
{
    auto self = std::static_pointer_cast<UIWindow>(sharedView());
    if (!self)
        return;
    auto& visible = windowList().visible;
    // Removing first prevents a duplicate and lets a shown window move. With levels 0, 0 and 1000
    // listed, a window of level 0 goes in at index 2: above its equals, below the 1000.
    std::erase(visible, self);
    auto above = std::find_if(visible.begin(), visible.end(), [this](const auto& window) { return window->m_windowLevel > m_windowLevel; });
    visible.insert(above, self);
    requestDisplay();
}

void UIWindow::unregisterVisible()
{
    WindowList& list = windowList();
    auto found = std::find_if(list.visible.begin(), list.visible.end(), [this](const auto& window) { return window.get() == this; });
    if (found == list.visible.end())
        return;
    // Keep this window alive until the call returns: the list may be its last owner.
    std::shared_ptr<UIWindow> self = *found;
    list.visible.erase(found);
    if (list.key.lock() == self)
        list.key = list.visible.empty() ? std::weak_ptr<UIWindow>() : list.visible.back();
    cancelAllTouches();
    requestDisplay();
}

void UIWindow::setHidden(bool hidden)
{
    if (hidden == isHidden())
        return;
    // The window list may be the last owner of a window being hidden.
    std::shared_ptr<UIView> self = sharedView();
    UIView::setHidden(hidden);
    if (hidden)
        unregisterVisible();
    else
        registerVisible();
    if (auto& handler = visibilityHandler())
        handler(*this, !hidden);
}

void UIWindow::makeKeyAndVisible()
{
    // Registering runs even for a shown window, which raises it within its level. The visibility
    // handler hears only of a real change, once the window is key.
    bool wasHidden = isHidden();
    UIView::setHidden(false);
    registerVisible();
    makeKeyWindow();
    if (auto& handler = visibilityHandler(); handler && wasHidden)
        handler(*this, true);
}

void UIWindow::makeKeyWindow()
{
    windowList().key = std::static_pointer_cast<UIWindow>(sharedView());
}

bool UIWindow::isKeyWindow() const
{
    return windowList().key.lock().get() == this;
}

std::shared_ptr<UIWindow> UIWindow::keyWindow()
{
    return windowList().key.lock();
}

std::vector<std::shared_ptr<UIWindow>> UIWindow::windows()
{
    return windowList().visible;
}

void UIWindow::hideAllWindows()
{
    // windows() returns a copy, so setHidden() can take entries out of the list during the loop.
    for (const auto& window : windows())
        window->setHidden(true);
    windowList().key.reset();
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    // Held here so that the old controller outlives the handler call; the handler can read the new
    // one from rootViewController().
    std::shared_ptr<UIViewController> previous = std::move(m_rootViewController);
    m_rootViewController = std::move(controller);
    if (auto& handler = rootViewControllerHandler())
        handler(*this, previous);
}

void UIWindow::setRootViewControllerHandler(RootViewControllerHandler handler)
{
    rootViewControllerHandler() = std::move(handler);
}

void UIWindow::setVisibilityHandler(VisibilityHandler handler)
{
    visibilityHandler() = std::move(handler);
}

// Input ------------------------------------------------------------------

long UIWindow::tapCountForTouchAt(CGPoint location, double timestamp)
{
    // The time runs from the end of the last touch to the start of this one; a negative value
    // means none has ended yet. After a count of 1, a finger 20 away gives 2 if it lands 0.3
    // seconds later, but 1 after 0.4 seconds.
    bool soon = m_lastTapTime >= 0 && timestamp - m_lastTapTime <= kMultipleTapInterval;
    bool near = std::hypot(location.x - m_lastTapLocation.x, location.y - m_lastTapLocation.y) <= kMultipleTapDistance;
    return soon && near ? m_lastTapCount + 1 : 1;
}

std::shared_ptr<UIView> UIWindow::touchedView(CGPoint location, const UIEvent& event)
{
    UIView* hit = hitTest_withEvent(location, &event);
    if (!hit)
        return nullptr;
    std::shared_ptr<UIView> view = hit->sharedView();
    // The new finger gets no view if it hits a different view from one already touched and either
    // of the two is exclusive. Several fingers on the same view pass.
    for (const auto& [identifier, other] : m_touches) {
        UIView* otherView = other->view();
        if (otherView && otherView != hit && (otherView->isExclusiveTouch() || hit->isExclusiveTouch()))
            return nullptr;
    }
    return view;
}

void UIWindow::sendTouch(UITouchPhase phase, long identifier, CGPoint location)
{
    sendTouches(phase, { { identifier, location } });
}

void UIWindow::sendTouches(UITouchPhase phase, const std::vector<UITouchPoint>& points)
{
    // The strong reference keeps the window alive while handlers run, even if they hide it.
    // Stationary is refused as input because it is the phase given below to fingers the call does
    // not name.
    auto self = std::static_pointer_cast<UIWindow>(sharedView());
    if (!self || phase == UITouchPhase::Stationary)
        return;
    // A reload since the last frame may have taken views out until the
    // next layout: the finger lands on what the screen is about to show.
    layoutIfNeeded();
    double now = Clock::current()->monotonicTime();
    UITouchSet began;
    UITouchSet changed;
    for (const UITouchPoint& point : points) {
        auto found = m_touches.find(point.identifier);
        if (phase == UITouchPhase::Began) {
            if (found != m_touches.end())
                continue;
            auto touch = std::make_shared<UITouch>(point.identifier, self, point.location, now, tapCountForTouchAt(point.location, now));
            began.push_back(touch);
            changed.push_back(touch);
            continue;
        }
        if (found == m_touches.end())
            continue;
        found->second->update(phase, point.location, now);
        changed.push_back(found->second);
    }
    if (changed.empty())
        return;

    UITouchSet all;
    for (const auto& [identifier, touch] : m_touches) {
        if (std::find(changed.begin(), changed.end(), touch) == changed.end())
            touch->update(UITouchPhase::Stationary, touch->locationInWindow(), now);
        all.push_back(touch);
    }
    all.insert(all.end(), began.begin(), began.end());
    UIEvent event(UIEventType::Touches, now, all);

    for (const auto& touch : began) {
        std::shared_ptr<UIView> view = touchedView(touch->locationInWindow(), event);
        // Stored even without a view, so that a later move or end still finds this finger. Storing
        // inside the loop also lets the next new finger be checked against this one.
        m_touches[touch->identifier()] = touch;
        if (!view)
            continue;
        touch->setView(view);
        touch->setGestureRecognizers(UIGestureEnvironment::shared().recognizersForTouch(*view, *touch));
        bool viewAlreadyTouched = std::any_of(m_touches.begin(), m_touches.end(), [&](const auto& entry) {
            return entry.second != touch && entry.second->view() == view.get() && entry.second->deliversToView();
        });
        // The recognizers were assigned above, so they still get a second finger that the view
        // itself does not.
        if (viewAlreadyTouched && !view->isMultipleTouchEnabled())
            touch->setDeliversToView(false);
    }

    sendEvent(event);

    if (phase != UITouchPhase::Ended && phase != UITouchPhase::Cancelled)
        return;
    // Removal waits until the event is delivered. A cancelled touch leaves the last tap as it was,
    // so it does not count towards a double tap.
    for (const auto& touch : changed) {
        m_touches.erase(touch->identifier());
        if (phase == UITouchPhase::Ended) {
            m_lastTapLocation = touch->locationInWindow();
            m_lastTapTime = now;
            m_lastTapCount = touch->tapCount();
        }
    }
}

void UIWindow::sendEvent(const UIEvent& event)
{
    UIGestureEnvironment::shared().processEvent(event);
}

void UIWindow::cancelAllTouches()
{
    std::vector<UITouchPoint> points;
    for (const auto& [identifier, touch] : m_touches)
        points.push_back({ identifier, touch->locationInWindow() });
    if (!points.empty())
        sendTouches(UITouchPhase::Cancelled, points);
}

// Display ----------------------------------------------------------------

void UIWindow::requestDisplay()
{
    // Set even when a frame is already pending, since that one may have been asked for by a video
    // picture alone.
    displayRequests().changed = true;
    requestDisplayForVideoPicture();
}

void UIWindow::requestDisplayForVideoPicture()
{
    DisplayRequests& requests = displayRequests();
    if (requests.requested)
        return;
    // Set before the call, so that a request made from inside the handler returns early.
    requests.requested = true;
    if (requests.handler)
        requests.handler();
}

bool UIWindow::displayRequested()
{
    return displayRequests().requested;
}

bool UIWindow::changeRequested()
{
    return displayRequests().changed;
}

void UIWindow::clearDisplayRequest()
{
    displayRequests().requested = false;
    displayRequests().changed = false;
}

void UIWindow::setDisplayRequestHandler(std::function<void()> handler)
{
    DisplayRequests& requests = displayRequests();
    // Read before the move, which leaves `handler` in an unspecified state.
    requests.shown = handler != nullptr;
    requests.handler = std::move(handler);
}

bool UIWindow::isShownOnDisplay()
{
    return displayRequests().shown;
}
