/*
 * Builds the shared bar buttons by handing an image pair, a size and the caller's action to
 * Utility, and toggles a one-item menu that leads home. The menu action holds its screen weakly
 * and looks it up only when tapped.
 */
#include "Controller/Gift/GiftMenuItems.h"

#include "UIHelper/PopMenu.h"
#include "foundation/Utility.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

std::shared_ptr<UIBarButtonItem> GiftMenuItems::moreItem(CGFloat size, std::function<void()> action)
{
    return Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("stratgey_nav_more_up", "stratgey_nav_more_down",
        CGRectMake(0, 0, size, size), std::move(action));
}

std::shared_ptr<UIBarButtonItem> GiftMenuItems::categoryItem(std::function<void()> action)
{
    return Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("stratgey_nav_cat_up", "stratgey_nav_cat_down",
        CGRectMake(0, 0, 24, 24), std::move(action));
}

std::shared_ptr<UIBarButtonItem> GiftMenuItems::giftBoxItem(std::function<void()> action)
{
    return Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("gift_button_mine", "gift_button_mine_s",
        CGRectMake(0, 0, 28, 24), std::move(action));
}

void GiftMenuItems::toggleHomeMenu(UIViewController& screen, const PopMenuWatch& watch, const std::string& title)
{
    // Either sign of an open menu is enough: the call then only dismisses it, so a second tap
    // closes the menu instead of stacking another.
    if (watch.menuPoped() || PopMenu::isShown()) {
        PopMenu::dismissMenu();
        return;
    }
    UIView& view = *screen.view();
    // An open menu must not keep its screen alive.
    std::weak_ptr<UIViewController> weakScreen = screen.sharedController();
    PopMenu::Item home { title, UIColor::whiteColor(), [weakScreen] {
                            auto owner = weakScreen.lock();
                            // The screen may be gone or off its stack by the time the item is
                            // tapped.
                            if (owner && owner->navigationController())
                                owner->navigationController()->popToRootViewControllerAnimated(true);
                        } };
    // A zero-height anchor at the top edge: on a view 320 wide it spans x 280 to 312.
    PopMenu::showMenuInView_fromRect_menuItems(view, CGRectMake(view.bounds().size.width - 40, 0, 32, 0), { home },
        UIFont::boldSystemFontOfSize(15));
}
