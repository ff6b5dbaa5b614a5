/*
 * Keeps a stack of view controllers, shows the last one's view beneath a navigation bar and slides
 * between views when the top changes. Pushes, pops and whole new stacks all build the wanted stack
 * and hand it to changeStack, which compares it with m_stack, sends the opening callbacks, moves
 * the views and leaves the closing callbacks to finishStackChange. The bar's items are copied from
 * the stack after each change, and its back button and the edge swipe lead back to
 * popViewControllerAnimated. contentFrameForViewController decides where a view rests, both for
 * transitions and for ordinary layout.
 */
#include "platform/ui/UINavigationController.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScreenEdgePanGestureRecognizer.h"
#include "platform/ui/UITabBarController.h"

#include <algorithm>

namespace {

constexpr double kBarAnimationDuration = 0.2;
// How far the screen underneath moves while the new one slides over it.
constexpr CGFloat kUnderlapFraction = 0.3;
constexpr CGFloat kBackSwipeFraction = 1.0 / 3;
constexpr CGFloat kBackSwipeVelocity = 500;

bool contains(const UINavigationController::Stack& stack, const UIViewController* controller)
{
    return std::any_of(stack.begin(), stack.end(), [controller](const auto& entry) { return entry.get() == controller; });
}

}

UINavigationController::UINavigationController()
{
    m_navigationBar = std::make_shared<UINavigationBar>();
    m_statusBarObserver = NSNotificationCenter::defaultCenter().addObserver(UIApplicationDidChangeStatusBarFrameNotification, nullptr,
        [this](const NSNotification&) {
            // view() would load the view if it were missing, so a status bar change before then is
            // ignored; the first layout reads the current height anyway.
            if (isViewLoaded())
                view()->setNeedsLayout();
        });
}

UINavigationController::UINavigationController(const std::shared_ptr<UIViewController>& rootViewController)
    : UINavigationController()
{
    if (!rootViewController)
        return;
    // Follows the order changeStack uses for a joining controller: child first, then stack and bar
    // items, then didMove. changeStack itself relies on sharedController(), and no shared_ptr owns
    // this object during construction.
    addChildViewController(rootViewController);
    m_stack.push_back(rootViewController);
    updateBarItems();
    rootViewController->didMoveToParentViewController(this);
}

UINavigationController::~UINavigationController() = default;

void UINavigationController::loadView()
{
    UIViewController::loadView();
    const std::shared_ptr<UIView>& root = view();
    m_navigationBar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_navigationBar->setHidden(m_navigationBarHidden);
    root->addSubview(m_navigationBar);
    m_navigationBar->setBackButtonAction(whileAlive(&UINavigationController::backButtonTapped));
    m_popGesture = std::make_shared<UIScreenEdgePanGestureRecognizer>(whileAlive(&UINavigationController::handleBackSwipe));
    m_popGesture->setEdges(UIRectEdgeLeft);
    // The back swipe asks this controller whether it may begin (a weak link:
    // the recognizer belongs to this controller's view).
    std::shared_ptr<UIGestureRecognizerDelegate> asDelegate(sharedController(), static_cast<UIGestureRecognizerDelegate*>(this));
    m_popGesture->setDelegate(asDelegate);
    root->addGestureRecognizer(m_popGesture);
    if (UIViewController* top = topViewController()) {
        top->view()->setFrame(contentFrameForViewController(*top));
        // The top view goes below the bar, so the bar and its background stay visible where a
        // screen extends under them.
        root->insertSubview_belowSubview(top->view(), m_navigationBar.get());
    }
}

// Stack ---------------------------------------------------------------------

UIViewController* UINavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

UIViewController* UINavigationController::visibleViewController() const
{
    UIViewController* top = topViewController();
    if (!top)
        return nullptr;
    // Looks one level deep: if the presented controller presents another in turn, the first one is
    // still the answer.
    std::shared_ptr<UIViewController> presented = top->presentedViewController();
    return presented ? presented.get() : top;
}

void UINavigationController::setViewControllers(Stack controllers)
{
    setViewControllers_animated(std::move(controllers), false);
}

void UINavigationController::setViewControllers_animated(Stack controllers, bool animated)
{
    std::erase(controllers, nullptr);
    // The direction depends on whether the new top was already on the stack. From A, B, C, a
    // change to A, B slides back, while a change to A, D slides forward. An empty stack counts as
    // backward.
    bool forward = !controllers.empty() && !contains(m_stack, controllers.back().get());
    changeStack(std::move(controllers), animated, forward);
}

void UINavigationController::pushViewController_animated(const std::shared_ptr<UIViewController>& controller, bool animated)
{
    // A controller that is on the stack, has a parent or is being presented is refused without any
    // callback, since it would otherwise belong to two places at once.
    if (!controller || contains(m_stack, controller.get()) || controller->parentViewController() || controller->presentingViewController())
        return;
    Stack stack = m_stack;
    stack.push_back(controller);
    changeStack(std::move(stack), animated, true);
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    std::shared_ptr<UIViewController> popped = m_stack.back();
    // The change is made on a copy. changeStack must still find the old stack in m_stack to work
    // out who leaves.
    Stack stack = m_stack;
    stack.pop_back();
    changeStack(std::move(stack), animated, false);
    return popped;
}

UINavigationController::Stack UINavigationController::popToRootViewControllerAnimated(bool animated)
{
    return m_stack.empty() ? Stack {} : popToViewController_animated(m_stack.front().get(), animated);
}

UINavigationController::Stack UINavigationController::popToViewController_animated(const UIViewController* controller, bool animated)
{
    auto found = std::find_if(m_stack.begin(), m_stack.end(), [controller](const auto& entry) { return entry.get() == controller; });
    if (found == m_stack.end())
        return {};
    // With A, B, C, D and a pop to B, this holds C, D and the kept stack is A, B. Both are built
    // before changeStack replaces m_stack, which would invalidate found. Popping to the current
    // top gives an empty list and changes nothing.
    Stack popped(found + 1, m_stack.end());
    if (popped.empty())
        return {};
    changeStack(Stack(m_stack.begin(), found + 1), animated, false);
    return popped;
}

void UINavigationController::changeStack(Stack stack, bool animated, bool forward)
{
    // Delegate and appearance callbacks below may drop the last outside reference to this
    // controller, so it holds itself until the call returns.
    auto keepAlive = sharedController();
    finishPendingTransition();
    std::shared_ptr<UIViewController> from = m_stack.empty() ? nullptr : m_stack.back();
    std::shared_ptr<UIViewController> to = stack.empty() ? nullptr : stack.back();
    Stack leaving;
    Stack joining;
    // From A, B, C to A, D, leaving is B, C and joining is D, while from is C and to is D. B
    // therefore gets parent callbacks but no appearance callbacks, as it was not on top.
    for (const auto& controller : m_stack) {
        if (!contains(stack, controller.get()))
            leaving.push_back(controller);
    }
    for (const auto& controller : stack) {
        if (!contains(m_stack, controller.get()))
            joining.push_back(controller);
    }
    for (const auto& controller : joining)
        addChildViewController(controller);
    for (const auto& controller : leaving)
        controller->willMoveToParentViewController(nullptr);
    // Replaced before the delegate and appearance calls, so code that asks for the stack from them
    // sees the new one.
    m_stack = std::move(stack);

    bool topChanged = from != to;
    // A change below an unchanged top is not a screen change: it sends no appearance calls and
    // never animates. Animation also needs both an old and a new top.
    bool onScreen = topChanged && isViewLoaded() && isVisible();
    animated = animated && onScreen && from && to;
    if (to && topChanged) {
        if (auto delegate = m_delegate.lock())
            delegate->navigationController_willShowViewController_animated(*this, *to, animated);
    }
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    updateBarItems();
    // Without a loaded view, or with the same top, there is nothing to move, so the change is
    // finished at once and this controller's view is not loaded just for it.
    if (!isViewLoaded() || !topChanged) {
        finishStackChange(from, to, topChanged, onScreen, false, leaving, joining);
        return;
    }

    const std::shared_ptr<UIView>& container = view();
    CGFloat width = container->bounds().size.width;
    std::shared_ptr<UIView> fromView = from && from->isViewLoaded() ? from->view() : nullptr;
    std::shared_ptr<UIView> toView = to ? to->view() : nullptr;
    if (toView) {
        CGRect frame = contentFrameForViewController(*to);
        // The starting place must take effect at once, even if the caller is inside an animation
        // block of its own. With a width of 320, a pushed view starts at x = 320 and a view
        // uncovered by a pop starts at -96.
        UIView::performWithoutAnimation([&] {
            toView->setFrame(animated ? CGRectOffset(frame, forward ? width : -width * kUnderlapFraction, 0) : frame);
        });
        // A pushed view slides over the old one, so it goes directly below the bar. A popped-to
        // view goes beneath the old one, which works only while the old view is still in this
        // container.
        if (forward || !fromView || fromView->superview() != container.get())
            container->insertSubview_belowSubview(toView, m_navigationBar.get());
        else
            container->insertSubview_belowSubview(toView, fromView.get());
        // Subviews are laid out before the slide starts; otherwise their first layout could be
        // caught up in the animation.
        toView->layoutIfNeeded();
    }
    // The moving block refers to locals and is good only during this call. The completion may run
    // later, so it copies its values, and those shared pointers keep both screens and the leaving
    // controllers alive until then.
    runTransition(animated, kTransitionDuration, [&] {
        if (toView)
            toView->setFrame(contentFrameForViewController(*to));
        if (fromView)
            fromView->setFrame(CGRectOffset(fromView->frame(), forward ? -width * kUnderlapFraction : width, 0));
    }, [this, from, to, topChanged, onScreen, animated, leaving, joining] {
        finishStackChange(from, to, topChanged, onScreen, animated, leaving, joining);
    });
}

void UINavigationController::finishStackChange(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to,
    bool topChanged, bool onScreen, bool animated, const Stack& leaving, const Stack& joining)
{
    // With an unchanged top the view must stay. The parent test spares a view that has been moved
    // elsewhere in the meantime.
    if (topChanged && from && from->isViewLoaded() && from->view()->superview() == view().get()) {
        from->view()->removeFromSuperview();
        // Undoes the slide's offset, for instance -96 after a push at width 320, so the view is in
        // its resting place when it is shown again.
        from->view()->setFrame(contentFrameForViewController(*from));
    }
    if (onScreen) {
        if (from)
            from->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
    }
    // Removal from the children waits until the appearance calls have ended, so a leaving
    // controller still has its parent when it is told it disappeared.
    for (const auto& controller : leaving)
        controller->removeFromParentViewController();
    for (const auto& controller : joining)
        controller->didMoveToParentViewController(this);
    if (to && topChanged) {
        if (auto delegate = m_delegate.lock())
            delegate->navigationController_didShowViewController_animated(*this, *to, animated);
    }
    // The new stack may give another answer in hidesBottomBar(), so an enclosing tab bar
    // controller is laid out again.
    if (UITabBarController* tabs = tabBarController(); tabs && tabs->isViewLoaded())
        tabs->view()->setNeedsLayout();
}

void UINavigationController::updateBarItems()
{
    std::vector<std::shared_ptr<UINavigationItem>> items;
    for (const auto& controller : m_stack)
        items.push_back(controller->navigationItem());
    m_navigationBar->setItems(std::move(items));
}

std::vector<UIViewController*> UINavigationController::childViewControllersForAppearance() const
{
    UIViewController* top = topViewController();
    if (!top)
        return {};
    return { top };
}

bool UINavigationController::hidesBottomBar() const
{
    // The root is skipped, and an empty stack adds 0 so the iterator does not pass the end. One
    // hiding screen anywhere above the root is enough: it still counts after another is pushed
    // over it.
    return std::any_of(m_stack.begin() + (m_stack.empty() ? 0 : 1), m_stack.end(),
        [](const auto& controller) { return controller->hidesBottomBarWhenPushed(); });
}

// Bar and layout ------------------------------------------------------------

void UINavigationController::setNavigationBarHidden(bool hidden)
{
    setNavigationBarHidden_animated(hidden, false);
}

void UINavigationController::setNavigationBarHidden_animated(bool hidden, bool animated)
{
    if (hidden == m_navigationBarHidden)
        return;
    m_navigationBarHidden = hidden;
    // Before the view exists only the flag is kept; loadView applies it to the bar.
    if (!isViewLoaded())
        return;
    m_navigationBar->setHidden(hidden);
    // layoutIfNeeded acts only on pending layout, so it must be requested first. The bar itself
    // shows or hides at once; the animation covers the content's move to its new frame.
    view()->setNeedsLayout();
    if (!animated) {
        view()->layoutIfNeeded();
        return;
    }
    UIView::animateWithDuration_animations(kBarAnimationDuration, [this] { view()->layoutIfNeeded(); });
}

CGFloat UINavigationController::statusBarOffset() const
{
    CGFloat height = UIApplication::sharedApplication().statusBarFrame().size.height;
    auto* self = const_cast<UINavigationController*>(this);
    if (height <= 0 || !isViewLoaded() || !self->view()->window())
        return height;
    CGFloat top = self->view()->convertPoint_toView(CGPointZero, nullptr).y;
    // Only the part of the status bar that overlaps this view counts. With a height of 20, a view
    // at the window's top gives 20, one starting at 5 gives 15 and one at 50 gives 0. Without a
    // window the full height is assumed.
    return std::max(0.0, height - top);
}

CGRect UINavigationController::contentFrameForViewController(const UIViewController& controller) const
{
    auto* self = const_cast<UINavigationController*>(this);
    CGRect bounds = isViewLoaded() ? self->view()->bounds() : UIScreen::mainScreen().bounds();
    bounds.origin = CGPointZero;
    if (m_navigationBarHidden)
        return bounds;
    bool underBar = (controller.edgesForExtendedLayout() & UIRectEdgeTop)
        && (m_navigationBar->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars());
    if (underBar)
        return bounds;
    // With a status bar of 20 the content starts at 64, so a view 568 high leaves 504. A view
    // shorter than the bars gets height 0, not a negative one.
    CGFloat top = statusBarOffset() + UINavigationBar::kHeight;
    return CGRectMake(0, top, bounds.size.width, std::max(0.0, bounds.size.height - top));
}

void UINavigationController::layoutContainedViews()
{
    CGRect bounds = view()->bounds();
    CGFloat offset = statusBarOffset();
    m_navigationBar->setFrame(CGRectMake(0, offset, bounds.size.width, UINavigationBar::kHeight));
    // The extension equals the bar's own offset, so its background reaches exactly to the top of
    // this view.
    m_navigationBar->setBackgroundExtensionAbove(offset);
    UIViewController* top = topViewController();
    // changeStack sets the new top before its view is inserted, so a layout in between can find a
    // top whose view is not here yet; it is left alone.
    if (!top || !top->isViewLoaded() || top->view()->superview() != view().get())
        return;
    CGRect frame = contentFrameForViewController(*top);
    // A slide or a back swipe owns the screen's place across; the bar, shown
    // or hidden meanwhile, still sets its place down.
    if (isInTransition())
        frame.origin.x = top->view()->frame().origin.x;
    top->view()->setFrame(frame);
}

// Back swipe ----------------------------------------------------------------

std::shared_ptr<UIGestureRecognizer> UINavigationController::interactivePopGestureRecognizer() const
{
    // The recognizer is created in loadView, so the view is loaded first; otherwise an early
    // caller would get nullptr.
    const_cast<UINavigationController*>(this)->view();
    return m_popGesture;
}

bool UINavigationController::gestureRecognizerShouldBegin(UIGestureRecognizer&)
{
    return m_stack.size() > 1 && !isInTransition();
}

void UINavigationController::backButtonTapped()
{
    popViewControllerAnimated(true);
}

void UINavigationController::handleBackSwipe(UIGestureRecognizer& recognizer)
{
    // Nothing follows the finger: the swipe is judged once, on release, and a cancelled one has no
    // effect.
    if (recognizer.state() != UIGestureRecognizerState::Ended)
        return;
    CGFloat width = view()->bounds().size.width;
    CGPoint travelled = m_popGesture->translationInView(view().get());
    CGPoint velocity = m_popGesture->velocityInView(view().get());
    // Either test is enough. At a width of 320 a slow swipe must travel about 107 points, while
    // one ending at 500 or more to the right pops however short it was.
    if (travelled.x >= width * kBackSwipeFraction || velocity.x >= kBackSwipeVelocity)
        popViewControllerAnimated(true);
}
