/*
 * Holds the mobile and PC game lists as two child screens and cross-dissolves between them as the
 * segmented title changes. Both children are created when the view loads, so switching back finds
 * the same list screen again. A change of segment arrives through the delegate method and ends in
 * segmentControlPressed, which picks the leaving and the entering child and fits the entering view
 * once the transition is over.
 */
#include "Controller/Game/GameLibrayViewController.h"

#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/GameTabsViewController.h"
#include "Controller/Game/PhoneGameListViewController.h"
#include "Controller/PCGame/PCGameListViewController.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIViewAnimator.h"

GameLibrayViewController::GameLibrayViewController() = default;

void GameLibrayViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    GameNavigationItems::setBackItem(*this, whileAlive(&GameLibrayViewController::navigationBackItemPressed));
    m_segmentControl = GameTabsViewController::makeTabsTitle(*this, 160);
    setRightBarButtonItem(*navigationItem(), Utility::navigationButtonItemWithImageName_frame_target_Selector("nav_search.png",
        CGRectMake(0, 0, 24, 24), whileAlive(&GameLibrayViewController::searchBtnPressed)));
    m_phoneGameListVC = std::make_shared<PhoneGameListViewController>();
    m_pcGameListVC = std::make_shared<PCGameListViewController>();
    for (const std::shared_ptr<UIViewController>& child : { std::static_pointer_cast<UIViewController>(m_phoneGameListVC),
             std::static_pointer_cast<UIViewController>(m_pcGameListVC) }) {
        addChildViewController(child);
        // UIKit leaves this call to the container: adding a child announces the move, and this
        // completes it.
        child->didMoveToParentViewController(this);
    }
    // Comes after both children exist, because a change of segment leads to segmentControlPressed,
    // which needs them.
    m_segmentControl->setSelectedSegmentIndex(kMobile);
}

void GameLibrayViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long)
{
    segmentControlPressed(control);
}

void GameLibrayViewController::segmentControlPressed(CustomSegmentedControl& control)
{
    std::shared_ptr<UIViewController> from = m_pcGameListVC;
    std::shared_ptr<UIViewController> to = m_phoneGameListVC;
    // The pair starts as PC to mobile and is swapped for kPC, so an index other than kPC shows the
    // mobile list.
    if (control.selectedSegmentIndex() == kPC)
        std::swap(from, to);
    // The completion runs after the half-second transition, when the screen or the child may be
    // gone; weak pointers let it stop quietly then.
    std::weak_ptr<UIViewController> weakTo = to;
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    transitionFromViewController_toViewController_duration_options_animations_completion(from, to, 0.5,
        UIViewAnimationOptionTransitionCrossDissolve, [] { }, [weakSelf, weakTo](bool) {
            auto self = std::static_pointer_cast<GameLibrayViewController>(weakSelf.lock());
            auto shown = weakTo.lock();
            if (!self || !shown)
                return;
            shown->view()->setFrame(self->view()->bounds());
            shown->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
            self->view()->addSubview(shown->view());
        });
}

void GameLibrayViewController::searchBtnPressed()
{
    GameSearchScreen::open(*this, std::string());
}

void GameLibrayViewController::navigationBackItemPressed()
{
    auto* navigation = navigationController();
    // As the first screen of its stack, or without one, there is nothing to pop back to, so the
    // screen is dismissed instead.
    if (!navigation || navigation->viewControllers().size() < 2) {
        dismissViewControllerAnimated_completion(true, nullptr);
        return;
    }
    navigation->popViewControllerAnimated(true);
}
