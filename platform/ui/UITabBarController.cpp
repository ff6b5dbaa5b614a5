/*
 * Keeps a list of child controllers and shows the view of the selected one above a tab bar. A tap
 * asks the delegate, then takes the same path as setSelectedIndex and ends in select, which swaps
 * the views inside m_wrapperView; replacing the whole list does its own swap. m_controllers and
 * m_selectedIndex must agree before a content frame is computed, because the selected screen
 * decides whether the bar counts as hidden. Screens can be set before the view exists, so code
 * that touches the wrapper checks it for null first.
 */
#include "platform/ui/UITabBarController.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBar.h"

#include <algorithm>

UITabBarController::UITabBarController()
{
    // Made here and not in loadView, because updateTabBarItems uses the bar even when the view has
    // not been loaded.
    m_tabBar = std::make_shared<UITabBar>();
}

UITabBarController::~UITabBarController() = default;

void UITabBarController::loadView()
{
    UIViewController::loadView();
    const std::shared_ptr<UIView>& root = view();
    m_containerView = std::make_shared<UIView>(root->bounds());
    m_wrapperView = std::make_shared<UIView>(root->bounds());
    m_containerView->addSubview(m_wrapperView);
    root->addSubview(m_containerView);
    root->addSubview(m_tabBar);
    m_tabBar->setItemTapHandler(whileAlive(&UITabBarController::tabTapped));
    // A screen chosen before this point had no wrapper to go into, so its view is added now;
    // layoutContainedViews gives it its frame.
    if (UIViewController* selected = selectedViewController())
        m_wrapperView->addSubview(selected->view());
}

UIViewController* UITabBarController::selectedViewController() const
{
    // kNoSelection is larger than any real count, so the range test also covers the case without
    // screens.
    return m_selectedIndex < m_controllers.size() ? m_controllers[m_selectedIndex].get() : nullptr;
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers)
{
    setViewControllers_animated(std::move(controllers), false);
}

void UITabBarController::setViewControllers_animated(std::vector<std::shared_ptr<UIViewController>> controllers, bool)
{
    // Appearance and parent calls run code of the screens, which may let go of this controller;
    // the reference holds it until the method ends.
    auto keepAlive = sharedController();
    // Nulls go first, since the loops below dereference each entry.
    std::erase(controllers, nullptr);
    std::shared_ptr<UIViewController> previous = m_selectedIndex < m_controllers.size() ? m_controllers[m_selectedIndex] : nullptr;
    unsigned long index = 0;
    // With C selected at index 2, the list {C, D} gives 0, {D, E, F} gives 2 and {D, E} gives 0.
    auto kept = std::find(controllers.begin(), controllers.end(), previous);
    if (previous && kept != controllers.end())
        index = static_cast<unsigned long>(kept - controllers.begin());
    else if (m_selectedIndex < controllers.size())
        index = m_selectedIndex;

    std::shared_ptr<UIViewController> next = controllers.empty() ? nullptr : controllers[index];
    // A screen that stays selected gets no appearance calls, even when its index changes.
    bool onScreen = isViewLoaded() && isVisible() && previous != next;
    if (onScreen && previous)
        previous->beginAppearanceTransition(false, false);
    // Checking isViewLoaded first avoids loading a view just to remove it, and the superview test
    // leaves alone a view that has been moved elsewhere.
    if (previous && previous->isViewLoaded() && previous != next && m_wrapperView && previous->view()->superview() == m_wrapperView.get())
        previous->view()->removeFromSuperview();
    for (const auto& controller : m_controllers) {
        if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end()) {
            controller->willMoveToParentViewController(nullptr);
            controller->removeFromParentViewController();
        }
    }
    // Screens found in both lists keep their parent and get no parent calls.
    for (const auto& controller : controllers) {
        if (controller->parentViewController() != this) {
            addChildViewController(controller);
            controller->didMoveToParentViewController(this);
        }
    }
    // The list and the index change together before updateTabBarItems and
    // contentFrameForViewController, which read both.
    m_controllers = std::move(controllers);
    m_selectedIndex = m_controllers.empty() ? kNoSelection : index;
    updateTabBarItems();
    if (next && m_wrapperView && next->view()->superview() != m_wrapperView.get()) {
        if (onScreen)
            next->beginAppearanceTransition(true, false);
        next->view()->setFrame(contentFrameForViewController(*next));
        m_wrapperView->addSubview(next->view());
    }
    if (onScreen) {
        if (previous)
            previous->endAppearanceTransition();
        if (next)
            next->endAppearanceTransition();
    }
}

void UITabBarController::setSelectedIndex(unsigned long index)
{
    // Selecting the current screen again, or passing kNoSelection, does nothing.
    if (index >= m_controllers.size() || index == m_selectedIndex)
        return;
    select(index);
}

void UITabBarController::setSelectedViewController(const UIViewController* controller)
{
    auto found = std::find_if(m_controllers.begin(), m_controllers.end(), [controller](const auto& entry) { return entry.get() == controller; });
    if (found != m_controllers.end())
        setSelectedIndex(static_cast<unsigned long>(found - m_controllers.begin()));
}

void UITabBarController::select(unsigned long index)
{
    auto keepAlive = sharedController();
    // A copy of the pointer, so the old screen lives through its did-disappear call even if the
    // list is replaced meanwhile.
    std::shared_ptr<UIViewController> previous = m_selectedIndex < m_controllers.size() ? m_controllers[m_selectedIndex] : nullptr;
    std::shared_ptr<UIViewController> next = m_controllers[index];
    bool onScreen = isViewLoaded() && isVisible();
    if (onScreen) {
        if (previous)
            previous->beginAppearanceTransition(false, false);
        next->beginAppearanceTransition(true, false);
    }
    // Changed between the two halves of the transition: the begin calls still see the old
    // selection, while the frame below needs the new one.
    m_selectedIndex = index;
    m_tabBar->setSelectedItemIndex(static_cast<long>(index));
    if (m_wrapperView) {
        if (previous && previous->isViewLoaded() && previous->view()->superview() == m_wrapperView.get())
            previous->view()->removeFromSuperview();
        next->view()->setFrame(contentFrameForViewController(*next));
        m_wrapperView->addSubview(next->view());
        view()->setNeedsLayout();
    }
    if (onScreen) {
        if (previous)
            previous->endAppearanceTransition();
        next->endAppearanceTransition();
    }
}

void UITabBarController::tabTapped(long index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_controllers.size())
        return;
    // Held by value because the delegate may replace the list while it is asked; setSelectedIndex
    // then checks the index against the current list.
    std::shared_ptr<UIViewController> controller = m_controllers[static_cast<size_t>(index)];
    std::shared_ptr<UITabBarControllerDelegate> delegate = m_delegate.lock();
    if (delegate && !delegate->tabBarController_shouldSelectViewController(*this, *controller))
        return;
    setSelectedIndex(static_cast<unsigned long>(index));
    // Also called when the tapped screen was already selected, although setSelectedIndex did
    // nothing.
    if (delegate)
        delegate->tabBarController_didSelectViewController(*this, *controller);
}

void UITabBarController::updateTabBarItems()
{
    std::vector<std::string> titles;
    for (const auto& controller : m_controllers)
        titles.push_back(controller->title());
    m_tabBar->setItemTitles(titles);
    m_tabBar->setSelectedItemIndex(m_selectedIndex == kNoSelection ? -1 : static_cast<long>(m_selectedIndex));
}

std::vector<UIViewController*> UITabBarController::childViewControllersForAppearance() const
{
    UIViewController* selected = selectedViewController();
    if (!selected)
        return {};
    return { selected };
}

bool UITabBarController::isTabBarHidden() const
{
    if (m_tabBar->isHidden())
        return true;
    // The cast gives null both for no selection and for a screen that is not a navigation
    // controller.
    auto* navigation = dynamic_cast<UINavigationController*>(selectedViewController());
    return navigation && navigation->hidesBottomBar();
}

CGRect UITabBarController::contentFrameForViewController(const UIViewController& controller) const
{
    CGRect bounds = m_wrapperView ? m_wrapperView->bounds() : CGRectZero;
    if (isTabBarHidden())
        return bounds;
    bool underBar = (controller.edgesForExtendedLayout() & UIRectEdgeBottom)
        && (m_tabBar->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars());
    if (underBar)
        return bounds;
    // A wrapper 568 points high leaves 519 for the screen; one lower than the bar gives 0, not a
    // negative height.
    bounds.size.height = std::max(0.0, bounds.size.height - UITabBar::kHeight);
    return bounds;
}

void UITabBarController::layoutContainedViews()
{
    CGRect bounds = view()->bounds();
    // m_laidOutSize starts at -1 x -1, which no real size equals, so the first layout places the
    // bar.
    if (bounds.size != m_laidOutSize) {
        m_laidOutSize = bounds.size;
        m_tabBar->setFrame(CGRectMake(0, bounds.size.height - UITabBar::kHeight, bounds.size.width, UITabBar::kHeight));
    }
    m_containerView->setFrame(bounds);
    // Outer views first: the wrapper takes its size from the container, and the screen's frame
    // below comes from the wrapper.
    m_wrapperView->setFrame(m_containerView->bounds());
    bool hiddenByScreen = !m_tabBar->isHidden() && isTabBarHidden();
    // Alpha is used and not the hidden flag, because isTabBarHidden reads that flag and would go
    // on answering true after the screen that hid the bar has gone.
    m_tabBar->setAlpha(hiddenByScreen ? 0 : 1);
    if (UIViewController* selected = selectedViewController(); selected && selected->isViewLoaded())
        selected->view()->setFrame(contentFrameForViewController(*selected));
}
