/*
 * Hosts the server openings and tests screens as child view controllers and switches between them
 * from a segmented control in the navigation bar. viewDidLoad creates both children before the
 * control; a selection then cross-fades to the chosen page and fits its view to the screen. The
 * menu watch runs from viewWillAppear to viewWillDisappear, and showPopMenu asks it whether to
 * open or dismiss the menu.
 */
#include "Controller/Game/ServerTestViewController.h"

#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/ServerListViewController.h"
#include "Controller/Game/TestListViewController.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PopMenu.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIViewAnimator.h"

ServerTestViewController::ServerTestViewController() = default;

void ServerTestViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    GameNavigationItems::setBackItem(*this, whileAlive(&ServerTestViewController::navigationBackItemPressed));
    m_serverListVC = std::make_shared<ServerListViewController>();
    m_testListVC = std::make_shared<TestListViewController>();
    // Both pages become children up front, because the transition between them works on child
    // controllers. Their views are not added here; the selection handler does that.
    for (const std::shared_ptr<UIViewController>& page : { std::static_pointer_cast<UIViewController>(m_serverListVC),
             std::static_pointer_cast<UIViewController>(m_testListVC) }) {
        addChildViewController(page);
        page->didMoveToParentViewController(this);
    }
    m_segmentedControl = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, 160, 30));
    // Set before an index is selected, so that a notification sent by that selection would reach
    // this screen.
    m_segmentedControl->setDelegate(std::dynamic_pointer_cast<CustomSegmentedControlDelegate>(sharedController()));
    m_segmentedControl->setBackgroundColor(UIColor::whiteColor());
    m_segmentedControl->setTintColor(UIColor::colorWithRed_green_blue_alpha(104 / 255.0, 109 / 255.0, 119 / 255.0, 1));
    m_segmentedControl->setSegmentedItemTitles(Array { "开服", "开测" });
    m_segmentedControl->setSelectedSegmentIndex(kServerOpenings);
    navigationItem()->setTitleView(m_segmentedControl);
    GameNavigationItems::setSearchItem(*this, whileAlive(&ServerTestViewController::searchAction));
    // m_type is read once, here, so it has to be set before the view loads to choose the first
    // page.
    if (m_type == kTests)
        m_segmentedControl->setSelectedSegmentIndex(kTests);
}

// Needs viewDidLoad to have run, which creates the control.
void ServerTestViewController::sengmentedControlSelectAtIndex(long index)
{
    m_segmentedControl->setSelectedSegmentIndex(index);
}

void ServerTestViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    std::shared_ptr<UIViewController> from = m_testListVC;
    std::shared_ptr<UIViewController> to = m_serverListVC;
    // The pair starts out right for server openings; any other index swaps it, so the tests page
    // comes in and the openings page leaves.
    if (index != kServerOpenings)
        std::swap(from, to);
    // The completion runs after the half-second fade, when the screen may already be gone, so it
    // holds weak references and does nothing if either has expired.
    std::weak_ptr<UIViewController> weakTo = to;
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    transitionFromViewController_toViewController_duration_options_animations_completion(from, to, 0.5,
        UIViewAnimationOptionTransitionCrossDissolve, [] { }, [weakSelf, weakTo](bool) {
            auto self = std::static_pointer_cast<ServerTestViewController>(weakSelf.lock());
            auto page = weakTo.lock();
            if (!self || !page)
                return;
            // The bounds are read when the fade ends, and the mask keeps the page filling the
            // screen through later size changes.
            page->view()->setFrame(self->view()->bounds());
            page->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
            self->view()->addSubview(page->view());
        });
}

void ServerTestViewController::searchAction()
{
    GameSearchScreen::open(*this, "开服开测列表");
}

void ServerTestViewController::pushToSearchViewController(UIControl*)
{
    GameSearchScreen::open(*this, "");
}

void ServerTestViewController::popToRootViewController(UIControl*)
{
    // Does nothing when the screen is not inside a navigation controller.
    if (auto* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

void ServerTestViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    m_menuWatch.start();
}

void ServerTestViewController::viewWillDisappear(bool animated)
{
    m_menuWatch.stop();
    BaseUIViewController::viewWillDisappear(animated);
}

void ServerTestViewController::showPopMenu(UIControl& sender)
{
    // The same button opens and closes the menu: a tap while it is up only dismisses it.
    if (m_menuWatch.menuPoped()) {
        PopMenu::dismissMenu();
        return;
    }
    // The menu items keep a weak pointer, so an open menu does not keep the screen alive.
    std::weak_ptr<ServerTestViewController> weak = std::static_pointer_cast<ServerTestViewController>(sharedController());
    PopMenu::Item home { "   首页   ", UIColor::whiteColor(), [weak] {
                            if (auto screen = weak.lock())
                                screen->popToRootViewController(nullptr);
                        } };
    PopMenu::Item search { "   搜索   ", UIColor::whiteColor(), [weak] {
                              if (auto screen = weak.lock())
                                  screen->pushToSearchViewController(nullptr);
                          } };
    // Only the sender's x is used; zero y and zero height anchor the menu to the top edge of the
    // view.
    PopMenu::showMenuInView_fromRect_menuItems(*view(), CGRectMake(sender.frame().origin.x, 0, 32, 0), { home, search }, UIFont::boldSystemFontOfSize(15));
}
