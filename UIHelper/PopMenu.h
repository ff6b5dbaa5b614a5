#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIView;

// The small menu that drops from a bar button: a dark rounded panel of
// items under an arrow pointing at the rectangle it was opened from (above
// it when there is no room below), closed by choosing an item or by a tap
// anywhere else. One menu is shown
// at a time; showing and closing post kPopMenuShownNotification and
// kPopMenuDismissedNotification. Main thread.
class PopMenu {
public:
    static constexpr const char* kPopMenuShownNotification = "PopMenuShownNotification";
    static constexpr const char* kPopMenuDismissedNotification = "PopMenuDismissedNotification";
    static constexpr double kRowHeight = 40;

    struct Item {
        std::string title;
        UIColor color = UIColor::whiteColor();
        std::function<void()> action;
    };

    // Shows the menu over `view`, its arrow under `rect` (in the view's
    // coordinates); an open menu closes first.
    static void showMenuInView_fromRect_menuItems(UIView& view, const CGRect& rect, std::vector<Item> items, const UIFont& font);
    static void dismissMenu();
    static bool isShown();
    // The shown menu's overlay (tests); nullptr when none is shown.
    static std::shared_ptr<UIView> shownOverlay();
};
