#pragma once

#include "foundation/Utility.h"

#include <string>

class UIViewController;

// The bar items of the game screens: the standard back item on the left
// and the game search button ("game_bar_button_search_n" / "_s", 22 x 22)
// on the right.
class GameNavigationItems {
public:
    static void setBackItem(UIViewController& screen, Utility::Action action);
    static void setSearchItem(UIViewController& screen, Utility::Action action);
};
