#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/UIViewController.h"

#include <limits>
#include <memory>
#include <vector>

class UITabBar;
class UITabBarController;

// Optional hooks; held weakly. Asked only when the user taps a tab button.
class UITabBarControllerDelegate : public virtual NSObjectProtocol {
public:
    virtual bool tabBarController_shouldSelectViewController(UITabBarController&, UIViewController&) { return true; }
    virtual void tabBarController_didSelectViewController(UITabBarController&, UIViewController&) { }
};

// Screens side by side, one shown at a time, with a tab bar at the bottom.
//
// The view holds a container view (its first subview) that holds a wrapper
// view (the container's first subview) that holds the selected screen's
// view, and the tab bar at the bottom. The selected screen fills the view,
// less the tab bar unless the bar is translucent and the screen's
// edgesForExtendedLayout include the bottom (or it includes opaque bars),
// or the bar is hidden (by its own hidden flag, or while the selected
// navigation controller holds a screen that hides the bottom bar). The tab
// bar is placed when the view's size changes, so a screen may move it.
//
// Selecting another screen while on screen: the old one gets will-disappear,
// the new one will-appear, the views swap, then did-disappear and
// did-appear; no animation. Only the selected screen gets appearance calls.
// setViewControllers keeps the selected screen when it stays, else the same
// index when it exists, else the first.
class UITabBarController : public UIViewController {
public:
    static constexpr unsigned long kNoSelection = std::numeric_limits<long>::max();

    UITabBarController();
    ~UITabBarController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return m_controllers; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers);
    virtual void setViewControllers_animated(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);
    // kNoSelection without screens.
    unsigned long selectedIndex() const { return m_selectedIndex; }
    // An index past the screens is ignored.
    virtual void setSelectedIndex(unsigned long index);
    UIViewController* selectedViewController() const;
    virtual void setSelectedViewController(const UIViewController* controller);

    const std::shared_ptr<UITabBar>& tabBar() const { return m_tabBar; }
    std::shared_ptr<UITabBarControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UITabBarControllerDelegate>& delegate) { m_delegate = delegate; }

    // Where the selected screen's view goes in the wrapper view.
    CGRect contentFrameForViewController(const UIViewController& controller) const;

    void loadView() override;

protected:
    std::vector<UIViewController*> childViewControllersForAppearance() const override;
    bool managesChildAppearance() const override { return true; }
    void layoutContainedViews() override;

private:
    void select(unsigned long index);
    void tabTapped(long index);
    void updateTabBarItems();
    bool isTabBarHidden() const;

    std::vector<std::shared_ptr<UIViewController>> m_controllers;
    unsigned long m_selectedIndex { kNoSelection };
    std::shared_ptr<UITabBar> m_tabBar;
    std::shared_ptr<UIView> m_containerView;
    std::shared_ptr<UIView> m_wrapperView;
    CGSize m_laidOutSize { -1, -1 };
    std::weak_ptr<UITabBarControllerDelegate> m_delegate;
};
