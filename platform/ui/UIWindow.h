#pragma once

#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class UIEvent;
class UIViewController;

using UIWindowLevel = CGFloat;
constexpr UIWindowLevel UIWindowLevelNormal = 0;
constexpr UIWindowLevel UIWindowLevelStatusBar = 1000;
constexpr UIWindowLevel UIWindowLevelAlert = 2000;

// A finger for UIWindow::sendTouches: which one, and where in window
// coordinates.
struct UITouchPoint {
    long identifier { 0 };
    CGPoint location;
};

// The root of a view tree on screen. Windows start hidden, as on the
// platform; a shown window is kept alive by the application's window list
// (ordered by level, later shown on top within a level) until it is hidden
// again, and the renderer draws the shown windows bottom to top.
//
// Touch input comes in through sendTouches() (the window host and the test
// driver call it with window coordinates), which keeps the touches, builds
// the event and hands it to sendEvent(): hit testing at touch-down, gesture
// recognizers first, then the touched view's touch methods (see
// UIGestureRecognizer for how the two share a touch).
class UIWindow : public UIView {
public:
    UIWindow();
    explicit UIWindow(const CGRect& frame);
    ~UIWindow() override;

    UIWindowLevel windowLevel() const { return m_windowLevel; }
    void setWindowLevel(UIWindowLevel level);

    // Shows the window on top of its level and makes it the key window.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden) override;

    static std::shared_ptr<UIWindow> keyWindow();
    // The shown windows, bottom to top.
    static std::vector<std::shared_ptr<UIWindow>> windows();
    // Hides every window (tests start from an empty screen).
    static void hideAllWindows();

    // The controller whose view fills the window. The controller layer
    // installs the handler that puts the controller's view in the window;
    // the window only keeps the controller.
    const std::shared_ptr<UIViewController>& rootViewController() const { return m_rootViewController; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    using RootViewControllerHandler = std::function<void(UIWindow& window, const std::shared_ptr<UIViewController>& previous)>;
    static void setRootViewControllerHandler(RootViewControllerHandler handler);
    // Told when a window is shown or hidden, so that the controller layer
    // lets the root controller appear or disappear.
    using VisibilityHandler = std::function<void(UIWindow& window, bool visible)>;
    static void setVisibilityHandler(VisibilityHandler handler);

    // Input. Each call changes the given fingers to `phase` (the others stay
    // down, unchanged) and delivers one event. A finger that begins while
    // already down, or moves or ends without being down, is ignored.
    void sendTouches(UITouchPhase phase, const std::vector<UITouchPoint>& points);
    void sendTouch(UITouchPhase phase, long identifier, CGPoint location);
    virtual void sendEvent(const UIEvent& event);
    // Cancels every touch down in this window (the window goes away, or the
    // host loses the pointer).
    void cancelAllTouches();

    // Display requests: views ask for a new frame when something visible
    // changes; the window host installs the handler that schedules one.
    static void requestDisplay();
    // A new picture of a playing video asks for a frame too, but changes
    // nothing else: a screen that only plays a video is at rest.
    static void requestDisplayForVideoPicture();
    static bool displayRequested();
    // Whether a request other than a video's picture came since the last
    // clear.
    static bool changeRequested();
    static void clearDisplayRequest();
    static void setDisplayRequestHandler(std::function<void()> handler);
    // Whether a host shows the windows on a display (it installed the
    // handler); any thread may ask. Without one, nothing is seen until a
    // frame is rendered on purpose (a snapshot, a test).
    static bool isShownOnDisplay();

private:
    void registerVisible();
    void unregisterVisible();
    long tapCountForTouchAt(CGPoint location, double timestamp);
    std::shared_ptr<UIView> touchedView(CGPoint location, const UIEvent& event);

    UIWindowLevel m_windowLevel { UIWindowLevelNormal };
    std::shared_ptr<UIViewController> m_rootViewController;
    std::map<long, std::shared_ptr<UITouch>> m_touches;
    CGPoint m_lastTapLocation;
    double m_lastTapTime { -1 };
    long m_lastTapCount { 0 };
};
