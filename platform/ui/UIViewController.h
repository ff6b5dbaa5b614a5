#pragma once

#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UINavigationController;
class UINavigationItem;
class UITabBarController;
class UIWindow;

enum UIRectEdge : unsigned {
    UIRectEdgeNone = 0,
    UIRectEdgeTop = 1 << 0,
    UIRectEdgeLeft = 1 << 1,
    UIRectEdgeBottom = 1 << 2,
    UIRectEdgeRight = 1 << 3,
    UIRectEdgeAll = UIRectEdgeTop | UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight,
};

// A screen: owns a view, loaded the first time view() is asked for
// (loadView, then viewDidLoad, once), and hears when that view appears and
// disappears.
//
// Ownership. Controllers are always made with std::make_shared. A parent
// owns its children and a presenting controller the one it presents; the
// window owns its root controller. The controller's view has the controller
// as its next responder.
//
// Appearance, as on the platform: viewWillAppear / viewDidAppear and
// viewWillDisappear / viewDidDisappear come in pairs, never twice in a row
// for the same state, with the animated flag of the transition; a parent's
// call comes before its children's. Who calls them:
// - the window, for its root controller when the root is set on a shown
//   window and when the window is shown or hidden;
// - containers (navigation and tab bar controllers) for the child they
//   show, around each change (see there);
// - presenting and dismissing (below);
// - for children added with addChildViewController whose view is inside the
//   parent's view: the parent passes its own calls on, and a child's view
//   added to or removed from the window while the parent is on screen makes
//   the child appear or disappear (not animated).
// Transitions: the "will" calls come at once; the "did" calls when the
// animation ends (at once without animation; on the next turn of the main
// run loop with the headless animator). Order of a push, pop or tab switch:
// from will-disappear, to will-appear, from did-disappear, to did-appear.
// Order of a present or dismiss: from will-disappear, to will-appear, to
// did-appear, from did-disappear.
//
// Presenting. A presented controller covers the window of the controller
// that presents it (full-screen presentation): its view fills the window
// above everything, and once it is in place the presenting view leaves the
// window until the dismissal begins. The presenting controller is the
// topmost ancestor of the one asked (its parent's parent...); it presents
// one controller at a time (asking again while it presents is refused, as on
// the platform); a presented controller may present in turn. Dismissing,
// asked of the presenting controller or of any presented one (or a child of
// it), removes the presented controllers above the presenting one;
// completions run after the did calls.
//
// Layout: viewWillLayoutSubviews and viewDidLayoutSubviews come around every
// layoutSubviews of the view.
class UIViewController : public UIResponder {
public:
    UIViewController();
    // The platform's initWithNibName:bundle:. Interface files do not exist
    // here: the name is only kept for subclasses that build their view by it.
    explicit UIViewController(std::string nibName);
    ~UIViewController() override;

    std::shared_ptr<UIViewController> sharedController();

    // The view --------------------------------------------------------------
    const std::shared_ptr<UIView>& view();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return m_view != nullptr; }
    const std::string& nibName() const { return m_nibName; }
    // Makes a plain view of the screen's size; subclasses set their own.
    virtual void loadView();
    virtual void viewDidLoad() { }
    // Not called (as on the platform since 6.0); kept for subclasses.
    virtual void viewDidUnload() { }
    virtual void didReceiveMemoryWarning() { }

    // Appearance ------------------------------------------------------------
    virtual void viewWillAppear(bool) { }
    virtual void viewDidAppear(bool) { }
    virtual void viewWillDisappear(bool) { }
    virtual void viewDidDisappear(bool) { }
    virtual void viewWillLayoutSubviews() { }
    virtual void viewDidLayoutSubviews() { }
    // Custom containers drive their children with these pairs; repeated
    // calls for a state the controller is already in or going to are ignored.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
    // On screen or going there (between will-appear and will-disappear).
    bool isVisible() const;

    // Title and bars ----------------------------------------------------------
    const std::string& title() const { return m_title; }
    // Also the navigation item's title.
    virtual void setTitle(const std::string& title);
    const std::shared_ptr<UINavigationItem>& navigationItem();
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }
    // Which edges of the view may extend under translucent bars (all by
    // default), and under opaque ones too.
    unsigned edgesForExtendedLayout() const { return m_edgesForExtendedLayout; }
    void setEdgesForExtendedLayout(unsigned edges);
    bool extendedLayoutIncludesOpaqueBars() const { return m_extendedLayoutIncludesOpaqueBars; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes);
    // Kept: no scroll view insets are adjusted here.
    bool automaticallyAdjustsScrollViewInsets() const { return m_automaticallyAdjustsScrollViewInsets; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { m_automaticallyAdjustsScrollViewInsets = adjusts; }
    bool modalPresentationCapturesStatusBarAppearance() const { return m_capturesStatusBarAppearance; }
    void setModalPresentationCapturesStatusBarAppearance(bool captures) { m_capturesStatusBarAppearance = captures; }

    // Presenting --------------------------------------------------------------
    void presentViewController_animated_completion(const std::shared_ptr<UIViewController>& controller, bool animated,
        std::function<void()> completion);
    void dismissViewControllerAnimated_completion(bool animated, std::function<void()> completion);
    // The controller that presented this one (or an ancestor of it).
    UIViewController* presentingViewController() const;
    // What this controller (or its topmost ancestor) presents.
    std::shared_ptr<UIViewController> presentedViewController() const;

    // Children ----------------------------------------------------------------
    // Calls the child's willMoveToParentViewController(this) first.
    void addChildViewController(const std::shared_ptr<UIViewController>& child);
    // Calls didMoveToParentViewController(nullptr) last.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(UIViewController*) { }
    virtual void didMoveToParentViewController(UIViewController*) { }
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return m_children; }
    UIViewController* parentViewController() const { return m_parent; }
    // The nearest ancestor (or this) of that kind.
    UINavigationController* navigationController() const;
    UITabBarController* tabBarController() const;
    // Swaps two children: `to`'s view takes the place of `from`'s in its
    // superview (when `from`'s view has one), animated as
    // UIView::transitionWithView, with the appearance calls when this
    // controller is on screen.
    void transitionFromViewController_toViewController_duration_options_animations_completion(const std::shared_ptr<UIViewController>& from,
        const std::shared_ptr<UIViewController>& to, double duration, unsigned long options, const std::function<void()>& animations,
        std::function<void(bool finished)> completion);

    // Orientation and status bar ---------------------------------------------
    virtual unsigned long supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskAllButUpsideDown; }
    virtual bool shouldAutorotate() const { return true; }
    virtual UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const { return UIInterfaceOrientation::Portrait; }
    // Not asked (as on the platform since 6.0); kept for subclasses.
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
    {
        return orientation == UIInterfaceOrientation::Portrait;
    }
    // Called on the controllers on screen when the interface turns (see
    // UIApplication): will rotate, then will animate inside the rotation's
    // animation, then did rotate with the old orientation.
    virtual void willRotateToInterfaceOrientation_duration(UIInterfaceOrientation, double) { }
    virtual void willAnimateRotationToInterfaceOrientation_duration(UIInterfaceOrientation, double) { }
    virtual void didRotateFromInterfaceOrientation(UIInterfaceOrientation) { }
    UIInterfaceOrientation interfaceOrientation() const;
    virtual UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // Applies the status-bar preferences of the controller on screen in the
    // key window to the application's status bar.
    void setNeedsStatusBarAppearanceUpdate();

    UIResponder* nextResponder() const override;

    // The controller on screen of this one's presentation chain: the last
    // one presented from it, or itself.
    UIViewController* topPresentedViewController();
    // Calls `visit` for this controller, the children it shows and what it
    // presents, depth first (rotation callbacks go to all of them).
    void forEachControllerOnScreen(const std::function<void(UIViewController&)>& visit);

protected:
    // The children whose appearance follows this controller's: by default
    // those whose view is inside this controller's view; containers answer
    // the child they show.
    virtual std::vector<UIViewController*> childViewControllersForAppearance() const;
    // Containers move their children's views themselves and make the calls
    // for them: views of their children entering or leaving the window then
    // do not trigger appearance calls.
    virtual bool managesChildAppearance() const { return false; }
    // Lays out the views a container keeps inside its view, between
    // viewWillLayoutSubviews and the view's own layoutSubviews.
    virtual void layoutContainedViews() { }
    // A presentation in a window of its own above the application (alerts);
    // the presenting controller then stays on screen.
    virtual bool presentsAboveApplication() const { return false; }

    // Animates `animations` through the view animator (when `animated`),
    // then calls `finish`. A transition still running when the next starts
    // is finished first, so the callbacks keep their order.
    void runTransition(bool animated, double duration, const std::function<void()>& animations, std::function<void()> finish);
    void finishPendingTransition();
    bool isInTransition() const { return m_pendingTransition != nullptr; }

    // A member call for callbacks that views keep (a view may outlive its
    // controller): once this controller is gone it does nothing.
    template<typename Self, typename... Args>
    std::function<void(Args...)> whileAlive(void (Self::*method)(Args...))
    {
        std::weak_ptr<UIResponder> weakSelf = weak_from_this();
        return [weakSelf, method](Args... args) {
            if (auto self = weakSelf.lock())
                (static_cast<Self*>(self.get())->*method)(std::forward<Args>(args)...);
        };
    }

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    static void installHooks();
    static UIViewController* owner(const UIView& view);
    void viewDidMoveToWindow();
    void forwardAppearance(const std::function<void(UIViewController&)>& call);
    UIViewController* rootAncestor();
    void presentFullScreen(const std::shared_ptr<UIViewController>& controller, UIWindow& window, bool animated, std::function<void()> completion);
    void presentAboveApplication(const std::shared_ptr<UIViewController>& controller, bool animated, std::function<void()> completion);
    void dismissPresented(bool animated, std::function<void()> completion);
    void dismissAboveApplication(bool animated, std::function<void()> completion);
    void removeCoveredView();
    void restoreCoveredView();

    std::string m_nibName;
    std::shared_ptr<UIView> m_view;
    bool m_loadingView { false };
    Appearance m_appearance { Appearance::Disappeared };
    bool m_appearanceAnimated { false };
    int m_appearanceHookSuppression { 0 };
    std::string m_title;
    std::shared_ptr<UINavigationItem> m_navigationItem;
    bool m_hidesBottomBarWhenPushed { false };
    unsigned m_edgesForExtendedLayout { UIRectEdgeAll };
    bool m_extendedLayoutIncludesOpaqueBars { false };
    bool m_automaticallyAdjustsScrollViewInsets { true };
    bool m_capturesStatusBarAppearance { false };

    UIViewController* m_parent { nullptr };
    std::vector<std::shared_ptr<UIViewController>> m_children;

    std::shared_ptr<UIViewController> m_presented;
    UIViewController* m_presenting { nullptr };
    // The window of a presentation above the application.
    std::shared_ptr<UIWindow> m_presentationWindow;
    // Where this controller's view was while a presented one covered it.
    std::weak_ptr<UIView> m_coveredViewSuperview;
    long m_coveredViewIndex { 0 };

    std::function<void()> m_pendingTransition;
    unsigned m_transitionGeneration { 0 };
};
