#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <vector>

class UINavigationBar;
class UINavigationController;
class UIScreenEdgePanGestureRecognizer;

// Optional hooks; held weakly.
class UINavigationControllerDelegate : public virtual NSObjectProtocol {
public:
    virtual void navigationController_willShowViewController_animated(UINavigationController&, UIViewController&, bool) { }
    virtual void navigationController_didShowViewController_animated(UINavigationController&, UIViewController&, bool) { }
};

// A stack of screens under a navigation bar. The top controller's view fills
// the navigation controller's view below the bar (or under it, when the bar
// is translucent and the screen's edgesForExtendedLayout include the top, or
// it includes opaque bars); the bar sits below the status bar while the
// view's top is at the top of the window.
//
// Every change of the stack (push, pop, pop to a screen or the root, a new
// stack) goes the same way: controllers that join are added as children
// (willMoveToParentViewController), controllers that leave are told
// willMoveToParentViewController(nullptr); the delegate's will-show; when
// the top changes while the navigation controller is on screen, the old top
// gets will-disappear and the new one will-appear; the bar shows the new
// items; the new top's view slides in from the right (back from the left
// when popping) through the view animator; at the end the old top's view
// leaves, did-disappear and did-appear follow, leaving controllers are
// removed from the children (didMoveToParentViewController(nullptr)), joining
// ones told didMoveToParentViewController(this), and the delegate's
// did-show. Only the old and the new top get appearance calls. Without
// animation (or off screen) all of it happens at once.
//
// The back button and the back swipe (interactivePopGestureRecognizer, a pan
// from the left edge of the window, enabled by default) pop the top screen;
// the swipe pops when it has gone a third of the width or ends fast to the
// right, and begins only with two or more screens and no transition running.
class UINavigationController : public UIViewController, private UIGestureRecognizerDelegate {
public:
    using Stack = std::vector<std::shared_ptr<UIViewController>>;
    static constexpr double kTransitionDuration = 0.35;

    UINavigationController();
    explicit UINavigationController(const std::shared_ptr<UIViewController>& rootViewController);
    ~UINavigationController() override;

    const Stack& viewControllers() const { return m_stack; }
    void setViewControllers(Stack controllers);
    virtual void setViewControllers_animated(Stack controllers, bool animated);
    virtual void pushViewController_animated(const std::shared_ptr<UIViewController>& controller, bool animated);
    // The popped controller; nullptr when only the root is left.
    virtual std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    // The popped controllers, bottom to top; empty when `controller` is not
    // on the stack.
    virtual Stack popToRootViewControllerAnimated(bool animated);
    virtual Stack popToViewController_animated(const UIViewController* controller, bool animated);
    UIViewController* topViewController() const;
    // What the top controller presents, else the top controller.
    UIViewController* visibleViewController() const;

    const std::shared_ptr<UINavigationBar>& navigationBar() const { return m_navigationBar; }
    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    void setNavigationBarHidden(bool hidden);
    void setNavigationBarHidden_animated(bool hidden, bool animated);
    std::shared_ptr<UIGestureRecognizer> interactivePopGestureRecognizer() const;

    std::shared_ptr<UINavigationControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UINavigationControllerDelegate>& delegate) { m_delegate = delegate; }

    // Whether a screen on the stack (above the root) hides the tab bar.
    bool hidesBottomBar() const;
    // Where a screen's view goes in this controller's view.
    CGRect contentFrameForViewController(const UIViewController& controller) const;

    void loadView() override;

protected:
    std::vector<UIViewController*> childViewControllersForAppearance() const override;
    bool managesChildAppearance() const override { return true; }
    void layoutContainedViews() override;

private:
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    void backButtonTapped();
    void handleBackSwipe(UIGestureRecognizer& recognizer);
    void changeStack(Stack stack, bool animated, bool forward);
    void finishStackChange(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to, bool topChanged,
        bool onScreen, bool animated, const Stack& leaving, const Stack& joining);
    void updateBarItems();
    CGFloat statusBarOffset() const;

    Stack m_stack;
    std::shared_ptr<UINavigationBar> m_navigationBar;
    bool m_navigationBarHidden { false };
    std::shared_ptr<UIScreenEdgePanGestureRecognizer> m_popGesture;
    std::weak_ptr<UINavigationControllerDelegate> m_delegate;
    NotificationObserver m_statusBarObserver;
};
