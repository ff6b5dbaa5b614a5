/*
 * Each setter builds a bar button item through a Utility helper, moves the action into it and
 * places it on the navigation item of the screen passed in, so that screen must have one.
 */
#include "Controller/Game/GameNavigationItems.h"

#include "foundation/Category/UINavigationItem+margin.h"
#include "platform/ui/UIViewController.h"

void GameNavigationItems::setBackItem(UIViewController& screen, Utility::Action action)
{
    setLeftBarButtonItem(*screen.navigationItem(), Utility::navigationBackItemWithTarget_Selector(std::move(action)));
}

void GameNavigationItems::setSearchItem(UIViewController& screen, Utility::Action action)
{
    setRightBarButtonItem(*screen.navigationItem(), Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(
        "game_bar_button_search_n", "game_bar_button_search_s", CGRectMake(0, 0, 22, 22), std::move(action)));
}
