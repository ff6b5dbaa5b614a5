/*
 * Loads controllers' views on demand, turns window, layout and hierarchy events into appearance
 * calls, and presents, dismisses and swaps controllers. Process-wide hooks, installed by the first
 * controller built, bring UIWindow and UIView events here. Appearance is a small state machine
 * moved by a begin and an end call, both passed on to the children shown. Presenting and
 * dismissing go through runTransition, which keeps one pending finish step per controller and runs
 * it before the next transition starts, so end calls stay in order. Parent and presenter links are
 * raw pointers that the owning side clears when it is destroyed.
 */
#include "platform/ui/UIViewController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

namespace {

constexpr double kPresentationDuration = 0.4;
constexpr double kAlertPresentationDuration = 0.2;

// The window must already hold the new root when this runs: the old one comes in as previous, the
// new one is read from the window.
void placeRootViewController(UIWindow& window, const std::shared_ptr<UIViewController>& previous)
{
    bool shown = !window.isHidden();
    if (previous && shown) {
        // Controllers beneath a full-screen presentation have already had their disappear calls,
        // so the one that leaves the screen is the last of the old chain.
        UIViewController* top = previous->topPresentedViewController();
        top->beginAppearanceTransition(false, false);
        top->endAppearanceTransition();
    }
    if (previous && previous->isViewLoaded() && previous->view()->superview() == &window)
        previous->view()->removeFromSuperview();
    std::shared_ptr<UIViewController> root = window.rootViewController();
    if (!root)
        return;
    const std::shared_ptr<UIView>& view = root->view();
    view->setFrame(window.bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Index 0 keeps the root's view beneath whatever else the window holds, such as the views of
    // presented controllers.
    window.insertSubview_atIndex(view, 0);
    // On a hidden window the appearance calls wait until windowVisibilityChanged runs.
    if (!shown)
        return;
    root->beginAppearanceTransition(true, false);
    root->endAppearanceTransition();
}

void windowVisibilityChanged(UIWindow& window, bool visible)
{
    std::shared_ptr<UIViewController> root = window.rootViewController();
    if (!root)
        return;
    UIViewController* top = root->topPresentedViewController();
    top->beginAppearanceTransition(visible, false);
    top->endAppearanceTransition();
}

}

// Hooks -------------------------------------------------------------------

void UIViewController::installHooks()
{
    // Every constructor comes through here, but the handlers are shared by all windows and views,
    // so one installation is enough.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    UIWindow::setRootViewControllerHandler(placeRootViewController);
    UIWindow::setVisibilityHandler(windowVisibilityChanged);
    UIView::OwnerHooks hooks;
    hooks.willLayoutSubviews = [](UIView& view) {
        if (UIViewController* controller = owner(view)) {
            controller->viewWillLayoutSubviews();
            controller->layoutContainedViews();
        }
    };
    hooks.didLayoutSubviews = [](UIView& view) {
        if (UIViewController* controller = owner(view))
            controller->viewDidLayoutSubviews();
    };
    hooks.didMoveToWindow = [](UIView& view) {
        if (UIViewController* controller = owner(view))
            controller->viewDidMoveToWindow();
    };
    UIView::setOwnerHooks(std::move(hooks));
}

UIViewController* UIViewController::owner(const UIView& view)
{
    // The responder link alone does not prove ownership. The controller must also hold this very
    // view, otherwise a view that merely points at a controller would trigger its layout and
    // window callbacks.
    auto* controller = dynamic_cast<UIViewController*>(view.nextResponderOverride());
    return controller && controller->m_view.get() == &view ? controller : nullptr;
}

// Life cycle ----------------------------------------------------------------

UIViewController::UIViewController()
{
    installHooks();
}

UIViewController::UIViewController(std::string nibName)
    : m_nibName(std::move(nibName))
{
    installHooks();
}

UIViewController::~UIViewController()
{
    // The view may outlive its controller, so its raw link back is cut, but only if it still
    // points here: the view may have been given to another controller since.
    if (m_view && m_view->nextResponderOverride() == this)
        m_view->setNextResponderOverride(nullptr);
    // Children and the presented controller can be held by others too, and would otherwise keep a
    // dangling pointer to this one.
    for (const auto& child : m_children)
        child->m_parent = nullptr;
    if (m_presented)
        m_presented->m_presenting = nullptr;
    if (m_presentationWindow)
        m_presentationWindow->setHidden(true);
}

std::shared_ptr<UIViewController> UIViewController::sharedController()
{
    // Empty while no shared_ptr owns the controller, as during construction and destruction. The
    // keepAlive locals then simply hold nothing.
    return std::static_pointer_cast<UIViewController>(weak_from_this().lock());
}

const std::shared_ptr<UIView>& UIViewController::view()
{
    // m_loadingView stops the recursion when loadView itself asks for view(): the inner call
    // returns what has been set so far, which may be null.
    if (m_view || m_loadingView)
        return m_view;
    m_loadingView = true;
    loadView();
    m_loadingView = false;
    // Covers a loadView override that set no view. By the time viewDidLoad runs m_view is set, so
    // calling view() from there returns at once.
    if (!m_view)
        setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
    viewDidLoad();
    return m_view;
}

void UIViewController::setView(std::shared_ptr<UIView> view)
{
    // The outgoing view must stop forwarding events here. Setting null makes isViewLoaded() false,
    // so the next view() loads again and calls viewDidLoad again.
    if (m_view && m_view->nextResponderOverride() == this)
        m_view->setNextResponderOverride(nullptr);
    m_view = std::move(view);
    if (m_view)
        m_view->setNextResponderOverride(this);
}

void UIViewController::loadView()
{
    auto view = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(std::move(view));
}

UIResponder* UIViewController::nextResponder() const
{
    // With the view in a hierarchy, events go on to its superview. The parent and then the
    // presenter are used only when the view is detached or not loaded.
    if (m_view && m_view->superview())
        return m_view->superview();
    if (m_parent)
        return m_parent;
    return m_presenting;
}

// Appearance ----------------------------------------------------------------

bool UIViewController::isVisible() const
{
    // Counts a controller on its way in as visible and one on its way out as not.
    // beginAppearanceTransition relies on this to tell a repeated call from a reversal.
    return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared;
}

std::vector<UIViewController*> UIViewController::childViewControllersForAppearance() const
{
    std::vector<UIViewController*> shown;
    for (const auto& child : m_children) {
        // Reads the view fields directly rather than through view(), so that asking which children
        // are shown does not load any view.
        if (m_view && child->m_view && child->m_view->isDescendantOfView(m_view.get()))
            shown.push_back(child.get());
    }
    return shown;
}

void UIViewController::forwardAppearance(const std::function<void(UIViewController&)>& call)
{
    if (!shouldAutomaticallyForwardAppearanceMethods())
        return;
    for (UIViewController* child : childViewControllersForAppearance())
        call(*child);
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    // Drops a begin for the state already held or under way. A reversal is let through:
    // begin(false) while Appearing moves to Disappearing and sends viewWillDisappear, and no
    // viewDidAppear is sent for the interrupted half.
    if (isAppearing == isVisible())
        return;
    // A callback may release the last other reference to this controller, and the forwarding below
    // still needs it.
    auto keepAlive = sharedController();
    // Set before the callbacks, so that isVisible() already gives the new answer inside them and a
    // nested begin in the same direction is ignored.
    m_appearance = isAppearing ? Appearance::Appearing : Appearance::Disappearing;
    m_appearanceAnimated = animated;
    if (isAppearing) {
        // Loads the view if needed, so that viewDidLoad comes before viewWillAppear.
        view();
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    forwardAppearance([=](UIViewController& child) { child.beginAppearanceTransition(isAppearing, animated); });
}

void UIViewController::endAppearanceTransition()
{
    auto keepAlive = sharedController();
    // The state left by the begin call gives the direction, and the stored flag gives the animated
    // argument. With no transition open nothing is sent, not even to the children.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        return;
    }
    forwardAppearance([](UIViewController& child) { child.endAppearanceTransition(); });
}

// A child's view entering or leaving the window while its parent is on
// screen: the child follows, as when the parent forwards its own calls.
void UIViewController::viewDidMoveToWindow()
{
    UIViewController* parent = m_parent;
    // Stays out when the calls are made elsewhere: by a container that manages its children, by a
    // swap that has raised the suppression count, or by custom code when the parent does not
    // forward.
    if (!parent || parent->managesChildAppearance() || parent->m_appearanceHookSuppression > 0
        || !parent->shouldAutomaticallyForwardAppearanceMethods())
        return;
    auto keepAlive = sharedController();
    if (!m_view->window()) {
        if (m_appearance != Appearance::Appeared && m_appearance != Appearance::Appearing)
            return;
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
        return;
    }
    // Being in a window is not enough: the view must be inside the parent's view, and the parent
    // on screen or on its way there.
    if (!parent->isVisible() || !parent->m_view || !m_view->isDescendantOfView(parent->m_view.get()))
        return;
    beginAppearanceTransition(true, false);
    // While the parent is still Appearing the child stops at the will call, and the parent's own
    // end call, forwarded to its children, completes it.
    if (parent->m_appearance == Appearance::Appeared)
        endAppearanceTransition();
}

// Title and bars ------------------------------------------------------------

void UIViewController::setTitle(const std::string& title)
{
    m_title = title;
    navigationItem()->setTitle(title);
}

const std::shared_ptr<UINavigationItem>& UIViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = std::make_shared<UINavigationItem>(m_title);
    return m_navigationItem;
}

void UIViewController::setEdgesForExtendedLayout(unsigned edges)
{
    m_edgesForExtendedLayout = edges;
    // The edges affect how a container places this view, so it is the parent that must lay out
    // again. If its view is not loaded there is nothing to redo.
    if (m_parent && m_parent->m_view)
        m_parent->m_view->setNeedsLayout();
}

void UIViewController::setExtendedLayoutIncludesOpaqueBars(bool includes)
{
    m_extendedLayoutIncludesOpaqueBars = includes;
    if (m_parent && m_parent->m_view)
        m_parent->m_view->setNeedsLayout();
}

// Transitions ---------------------------------------------------------------

void UIViewController::runTransition(bool animated, double duration, const std::function<void()>& animations, std::function<void()> finish)
{
    // Runs the previous finish step now, even if its animation is still playing, so its did calls
    // and completion come before anything from the new transition.
    finishPendingTransition();
    // Tells a late animation callback from a current one. If transition 1 is cut short by
    // transition 2, the callback of 1 arrives with generation 1, finds 2 and does nothing, instead
    // of ending transition 2 early.
    unsigned generation = ++m_transitionGeneration;
    m_pendingTransition = std::move(finish);
    if (!animated) {
        UIView::performWithoutAnimation(animations);
        finishPendingTransition();
        return;
    }
    // The callback held by the animator must not keep the controller alive. The finish step lives
    // in the controller itself, so it is dropped if the controller goes first, which is why finish
    // steps may capture this as a raw pointer.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    UIView::animateWithDuration_delay_options_animations_completion(duration, 0, UIViewAnimationOptionCurveEaseInOut, animations,
        [weakSelf, generation](bool) {
            auto self = std::static_pointer_cast<UIViewController>(weakSelf.lock());
            if (self && self->m_transitionGeneration == generation)
                self->finishPendingTransition();
        });
}

void UIViewController::finishPendingTransition()
{
    if (!m_pendingTransition)
        return;
    auto keepAlive = sharedController();
    // Taken out and cleared before the call, so that the step runs once and may start another
    // transition on this controller. The explicit null is needed because a moved-from
    // std::function has no guaranteed state.
    std::function<void()> finish = std::move(m_pendingTransition);
    m_pendingTransition = nullptr;
    finish();
}

// Presenting ----------------------------------------------------------------

UIViewController* UIViewController::rootAncestor()
{
    // Presentation links are kept on the topmost ancestor, so a child deep in a container presents
    // and dismisses through it.
    UIViewController* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root;
}

UIViewController* UIViewController::presentingViewController() const
{
    const UIViewController* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_presenting;
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const
{
    const UIViewController* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_presented;
}

UIViewController* UIViewController::topPresentedViewController()
{
    UIViewController* top = this;
    // Stops below a controller shown in its own window, since that kind of presentation leaves its
    // presenter on screen.
    while (top->m_presented && !top->m_presented->presentsAboveApplication())
        top = top->m_presented.get();
    return top;
}

void UIViewController::presentViewController_animated_completion(const std::shared_ptr<UIViewController>& controller, bool animated,
    std::function<void()> completion)
{
    UIViewController* presenter = rootAncestor();
    // Refuses a controller that is contained or presented already, as it can have only one place.
    // A refused request returns without calling the completion.
    if (!controller || controller.get() == presenter || controller->m_parent || controller->m_presenting) {
        Log::warn("UIViewController: refused to present a controller that is already shown elsewhere");
        return;
    }
    auto keepAlive = presenter->sharedController();
    // Must come before the check on m_presented: a dismissal still animating clears that link in
    // its finish step, so presenting right after dismissing is accepted.
    presenter->finishPendingTransition();
    if (presenter->m_presented) {
        Log::warn("UIViewController: refused to present while already presenting");
        return;
    }
    if (controller->presentsAboveApplication()) {
        presenter->presentAboveApplication(controller, animated, std::move(completion));
        return;
    }
    // Only a full-screen presentation needs the presenter's window; the other kind makes its own.
    UIWindow* window = presenter->m_view ? presenter->m_view->window() : nullptr;
    if (!window) {
        Log::warn("UIViewController: refused to present from a controller whose view is not in a window");
        return;
    }
    presenter->presentFullScreen(controller, *window, animated, std::move(completion));
}

void UIViewController::presentFullScreen(const std::shared_ptr<UIViewController>& controller, UIWindow& window, bool animated,
    std::function<void()> completion)
{
    // Both links are set before view() is called below, so a viewDidLoad that runs there can
    // already ask for presentingViewController().
    m_presented = controller;
    controller->m_presenting = this;
    // Taken before the begin calls change the state, and reused in the finish step so that each
    // begin gets its end. A presenter that is not visible causes no appearance calls on either
    // side.
    bool onScreen = isVisible();
    const std::shared_ptr<UIView>& view = controller->view();
    CGRect bounds = window.bounds();
    UIView::performWithoutAnimation([&] {
        // An animated presentation starts one window height down. In a 320 by 480 window at 0,0
        // the view starts at y 480 and slides to 0.
        view->setFrame(animated ? CGRectOffset(bounds, 0, bounds.size.height) : bounds);
        view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    });
    if (onScreen) {
        beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    window.addSubview(view);
    // Lays out before the animation block opens, so that the first placement of the subviews is
    // not recorded as part of the slide.
    view->layoutIfNeeded();
    runTransition(animated, kPresentationDuration, [&] { view->setFrame(bounds); },
        [this, controller, onScreen, completion = std::move(completion)] {
            // Waits for the slide to end, because the presenter's view remains visible around the
            // incoming one until then.
            removeCoveredView();
            if (onScreen) {
                controller->endAppearanceTransition();
                endAppearanceTransition();
            }
            if (completion)
                completion();
        });
}

void UIViewController::presentAboveApplication(const std::shared_ptr<UIViewController>& controller, bool animated,
    std::function<void()> completion)
{
    m_presented = controller;
    controller->m_presenting = this;
    // The presenter gets no appearance calls here, as it stays on screen. The new window is owned
    // by the presented controller until it is dismissed.
    auto window = std::make_shared<UIWindow>();
    window->setWindowLevel(UIWindowLevelAlert);
    controller->m_presentationWindow = window;
    const std::shared_ptr<UIView>& view = controller->view();
    view->setFrame(window->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The view goes in as a plain subview and the window is given no root controller, so
    // windowVisibilityChanged finds nothing to notify and the appearance calls are made here.
    window->addSubview(view);
    view->layoutIfNeeded();
    window->makeKeyAndVisible();
    controller->beginAppearanceTransition(true, animated);
    // Sets the starting alpha outside any animation, so the fade runs from 0 to 1.
    UIView::performWithoutAnimation([&] { view->setAlpha(animated ? 0 : 1); });
    runTransition(animated, kAlertPresentationDuration, [&] { view->setAlpha(1); },
        [controller, completion = std::move(completion)] {
            controller->endAppearanceTransition();
            if (completion)
                completion();
        });
}

void UIViewController::dismissViewControllerAnimated_completion(bool animated, std::function<void()> completion)
{
    UIViewController* root = rootAncestor();
    // Prefers what this controller presents over the controller itself. If A presents B and B
    // presents C, asking A removes B and C, while asking B or C removes only C.
    UIViewController* presenter = root->m_presented ? root : root->m_presenting;
    if (!presenter)
        return;
    auto keepAlive = presenter->sharedController();
    presenter->finishPendingTransition();
    // The step just finished may have been an earlier dismissal, which leaves nothing to remove.
    if (!presenter->m_presented)
        return;
    if (presenter->m_presented->presentsAboveApplication()) {
        presenter->dismissAboveApplication(animated, std::move(completion));
        return;
    }
    presenter->dismissPresented(animated, std::move(completion));
}

void UIViewController::dismissPresented(bool animated, std::function<void()> completion)
{
    std::shared_ptr<UIViewController> first = m_presented;
    std::shared_ptr<UIViewController> top = first;
    // Only the last full-screen controller of the chain is moved. Those between it and the
    // presenter were covered, and their views left the window when their own presentations ended.
    while (top->m_presented && !top->m_presented->presentsAboveApplication())
        top = top->m_presented;
    // Asks the top one, because the presenter itself counts as disappeared while it is covered.
    bool onScreen = top->isVisible();
    if (onScreen) {
        top->beginAppearanceTransition(false, animated);
        beginAppearanceTransition(true, animated);
    }
    // Puts the presenter's view back before the slide, so that it is there to be seen as the top
    // view moves away.
    restoreCoveredView();
    std::shared_ptr<UIView> topView = top->view();
    CGRect away = topView->frame();
    away.origin.y += away.size.height;
    runTransition(animated, kPresentationDuration, [&] { topView->setFrame(away); },
        [this, first, top, onScreen, completion = std::move(completion)] {
            // Takes the chain apart link by link, so every controller in it can be presented
            // again. The remembered places are dropped too, since the views of the covered
            // controllers in between are not put back. The links are gone before the did calls and
            // the completion, so these may present anew.
            std::shared_ptr<UIViewController> presented = std::move(m_presented);
            while (presented) {
                if (presented->m_view)
                    presented->m_view->removeFromSuperview();
                presented->m_presenting = nullptr;
                presented->m_coveredViewSuperview.reset();
                presented = std::move(presented->m_presented);
            }
            if (onScreen) {
                endAppearanceTransition();
                top->endAppearanceTransition();
            }
            if (completion)
                completion();
        });
}

void UIViewController::dismissAboveApplication(bool animated, std::function<void()> completion)
{
    std::shared_ptr<UIViewController> controller = m_presented;
    controller->beginAppearanceTransition(false, animated);
    std::shared_ptr<UIView> view = controller->view();
    runTransition(animated, kAlertPresentationDuration, [&] { view->setAlpha(0); },
        [this, controller, completion = std::move(completion)] {
            // The window goes and the links are cut before viewDidDisappear and the completion, so
            // either may start another presentation from the same presenter.
            if (controller->m_presentationWindow) {
                controller->m_presentationWindow->setHidden(true);
                controller->m_presentationWindow.reset();
            }
            controller->m_presenting = nullptr;
            m_presented.reset();
            controller->endAppearanceTransition();
            if (completion)
                completion();
        });
}

// The presenting view leaves the window while a full-screen controller
// covers it, so that nothing beneath takes touches or draws.
void UIViewController::removeCoveredView()
{
    UIView* superview = m_view ? m_view->superview() : nullptr;
    if (!superview)
        return;
    // This is a reference to the live list, so the index has to be worked out before the view is
    // removed. For subviews a, v, b the place of v is kept as 1.
    const auto& siblings = superview->subviews();
    auto found = std::find(siblings.begin(), siblings.end(), m_view);
    m_coveredViewSuperview = superview->sharedView();
    m_coveredViewIndex = found - siblings.begin();
    m_view->removeFromSuperview();
}

void UIViewController::restoreCoveredView()
{
    // The place is used once and then forgotten. A view that has gained another superview in the
    // meantime is left where it is.
    std::shared_ptr<UIView> superview = m_coveredViewSuperview.lock();
    m_coveredViewSuperview.reset();
    if (superview && m_view && !m_view->superview())
        superview->insertSubview_atIndex(m_view, m_coveredViewIndex);
}

// Children ------------------------------------------------------------------

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child)
{
    if (!child || child.get() == this || child->m_parent == this)
        return;
    // Leaves the old parent first, so the child hears didMoveToParentViewController(nullptr)
    // before the will call for the new one. As on the platform, the did call after adding is left
    // to the caller.
    if (child->m_parent)
        child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->m_parent = this;
    m_children.push_back(child);
}

void UIViewController::removeFromParentViewController()
{
    UIViewController* parent = m_parent;
    if (!parent)
        return;
    // The parent's list may hold the last reference, and erasing it would destroy this controller
    // before the lines below. The same pointer is the key for the erase.
    auto keepAlive = sharedController();
    std::erase(parent->m_children, keepAlive);
    m_parent = nullptr;
    didMoveToParentViewController(nullptr);
}

UINavigationController* UIViewController::navigationController() const
{
    for (const UIViewController* controller = this; controller; controller = controller->m_parent) {
        if (auto* navigation = dynamic_cast<const UINavigationController*>(controller))
            return const_cast<UINavigationController*>(navigation);
    }
    return nullptr;
}

UITabBarController* UIViewController::tabBarController() const
{
    for (const UIViewController* controller = this; controller; controller = controller->m_parent) {
        if (auto* tabs = dynamic_cast<const UITabBarController*>(controller))
            return const_cast<UITabBarController*>(tabs);
    }
    return nullptr;
}

void UIViewController::transitionFromViewController_toViewController_duration_options_animations_completion(
    const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to, double duration, unsigned long options,
    const std::function<void()>& animations, std::function<void(bool finished)> completion)
{
    if (!from || !to || from == to || from->m_parent != this || to->m_parent != this) {
        Log::warn("UIViewController: transition between controllers that are not both children");
        return;
    }
    auto keepAlive = sharedController();
    std::shared_ptr<UIView> fromView = from->view();
    std::shared_ptr<UIView> toView = to->view();
    UIView* container = fromView->superview();
    bool animated = duration > 0;
    // Decided once, so that the end calls in the completion match the begin calls made here even
    // if visibility changes during the animation.
    bool calls = container && isVisible();
    if (calls) {
        from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    // Moving the views would otherwise make viewDidMoveToWindow send unanimated appearance calls
    // of its own. It is a count so that swaps may nest, and it covers only the call itself, so the
    // block has to run inside it, as its captures by reference also require.
    ++m_appearanceHookSuppression;
    UIView::transitionWithView_duration_options_animations_completion(container ? container->sharedView() : nullptr, duration, options,
        [&] {
            if (container) {
                // Inserting before removing gives the new view the old one's place: x, from, y
                // becomes x, from, to, y and then x, to, y.
                container->insertSubview_aboveSubview(toView, fromView.get());
                fromView->removeFromSuperview();
            }
            if (animations)
                animations();
        },
        [from, to, calls, completion = std::move(completion)](bool finished) {
            if (calls) {
                from->endAppearanceTransition();
                to->endAppearanceTransition();
            }
            if (completion)
                completion(finished);
        });
    --m_appearanceHookSuppression;
}

// Orientation and status bar ------------------------------------------------

UIInterfaceOrientation UIViewController::interfaceOrientation() const
{
    return UIApplication::sharedApplication().statusBarOrientation();
}

void UIViewController::setNeedsStatusBarAppearanceUpdate()
{
    UIApplication::sharedApplication().updateStatusBarAppearance();
}

void UIViewController::forEachControllerOnScreen(const std::function<void(UIViewController&)>& visit)
{
    auto keepAlive = sharedController();
    visit(*this);
    for (UIViewController* child : childViewControllersForAppearance())
        child->forEachControllerOnScreen(visit);
    // Unlike topPresentedViewController, this also goes into controllers shown above the
    // application, and a covered presenter is still visited before what covers it.
    if (m_presented)
        m_presented->forEachControllerOnScreen(visit);
}
