#pragma once

#include "UIHelper/PopMenuWatch.h"
#include "platform/ui/CGGeometry.h"

#include <functional>

#include <memory>
#include <string>

class UIBarButtonItem;
class UIViewController;

// The bar items and the pop-up menu the gift screens share.
class GiftMenuItems {
public:
    // The "more" button ("stratgey_nav_more_up" / "_down") of the size.
    static std::shared_ptr<UIBarButtonItem> moreItem(CGFloat size, std::function<void()> action);
    // The category button of a strategy zone's pages ("stratgey_nav_cat_up"
    // / "_down", 24 x 24).
    static std::shared_ptr<UIBarButtonItem> categoryItem(std::function<void()> action);
    // The gift-box button ("gift_button_mine" / "_s", 28 x 24).
    static std::shared_ptr<UIBarButtonItem> giftBoxItem(std::function<void()> action);
    // Dismisses the shown menu, or shows one item "首页" (with the given
    // padding) that pops the screen's stack to its root, anchored under the
    // right end of the bar.
    static void toggleHomeMenu(UIViewController& screen, const PopMenuWatch& watch, const std::string& title);
};
