/*
 * Shows one pop-up menu at a time: an overlay button fills the host view and holds the arrow and a
 * panel of item buttons. A tap on the overlay or on an item ends in dismissMenu. The view tree
 * owns the overlay and shownMenu refers to it weakly, so a menu counts as shown only while it is
 * alive and has a superview.
 */
#include "UIHelper/PopMenu.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

#include <algorithm>

namespace {

// Both the gap between rectangle and panel and the side of the arrow's square.
constexpr CGFloat kArrowHeight = 8;
constexpr CGFloat kMinimumWidth = 96;
constexpr CGFloat kMargin = 6;

std::weak_ptr<UIView>& shownMenu()
{
    static std::weak_ptr<UIView> menu;
    return menu;
}

// An item's button: runs the action after the menu has closed, so that an
// action may open another menu or leave the screen.
std::shared_ptr<UIButton> itemButton(const PopMenu::Item& item, const UIFont& font, const CGRect& frame)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle_forState(item.title, UIControlStateNormal);
    button->setTitleColor_forState(item.color, UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithWhite_alpha(1, 0.5), UIControlStateHighlighted);
    button->titleLabel()->setFont(font);
    // Copied, because the handler outlives the item list it was built from.
    auto action = item.action;
    button->addTarget_action_forControlEvents(nullptr, [action](UIControl&) {
        PopMenu::dismissMenu();
        if (action)
            RunLoop::main().post(action);
    }, UIControlEventTouchUpInside);
    return button;
}

} // namespace

void PopMenu::showMenuInView_fromRect_menuItems(UIView& view, const CGRect& rect, std::vector<Item> items, const UIFont& font)
{
    // Closing the old menu first puts its dismissed notification ahead of the new shown one.
    dismissMenu();
    auto overlay = std::make_shared<UIButton>(view.bounds());
    overlay->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    overlay->addTarget_action_forControlEvents(nullptr, [](UIControl&) { dismissMenu(); }, UIControlEventTouchUpInside);

    CGFloat width = kMinimumWidth;
    // The widest title plus 24 sets the width: a title of 100 gives 124, one of 60 stays at 96.
    for (const auto& item : items)
        width = std::max(width, sizeWithFont(item.title, font).width + kMargin * 4);
    CGFloat height = kRowHeight * static_cast<CGFloat>(items.size());
    CGFloat midX = CGRectGetMidX(rect);
    // In a view 320 wide, a menu of 124 around midX 300 moves from 238 to 190. The inner max keeps
    // the upper bound from falling below the lower, which std::clamp requires.
    CGFloat left = std::clamp(midX - width / 2, kMargin, std::max(kMargin, view.bounds().size.width - width - kMargin));
    // A menu with no room below its rectangle (a bar at the foot of the
    // view) opens upwards.
    CGFloat top = CGRectGetMaxY(rect) + kArrowHeight;
    CGFloat arrowTop = CGRectGetMaxY(rect) + kArrowHeight / 2;
    // With a view 480 high, a rectangle from 440 to 480 and a menu of 88, the top becomes 344. If
    // neither side has room, the menu opens downwards.
    if (top + height > view.bounds().size.height && rect.origin.y - kArrowHeight - height >= 0) {
        top = rect.origin.y - kArrowHeight - height;
        arrowTop = rect.origin.y - kArrowHeight * 1.5;
    }
    auto panel = std::make_shared<UIView>(CGRectMake(left, top, width, height));
    panel->setBackgroundColor(UIColor::colorWithWhite_alpha(0.1, 0.9));
    panel->setCornerRadius(4);
    panel->setClipsToBounds(true);
    for (size_t index = 0; index < items.size(); ++index)
        panel->addSubview(itemButton(items[index], font, CGRectMake(0, kRowHeight * static_cast<CGFloat>(index), width, kRowHeight)));
    // Placed by midX, so it still points at the rectangle when the panel was shifted. Its centre
    // lies on the panel's edge, and the eighth turn makes the square a diamond.
    auto arrow = std::make_shared<UIView>(CGRectMake(midX - kArrowHeight / 2, arrowTop, kArrowHeight, kArrowHeight));
    arrow->setBackgroundColor(UIColor::colorWithWhite_alpha(0.1, 0.9));
    arrow->setTransform(CGAffineTransformMakeRotation(0.785398));
    // The arrow belongs to the overlay because the panel clips its subviews; added first, it lies
    // behind the panel.
    overlay->addSubview(arrow);
    overlay->addSubview(panel);
    view.addSubview(overlay);
    shownMenu() = overlay;
    // Posted last, so observers already find the menu shown.
    NSNotificationCenter::defaultCenter().postNotification(kPopMenuShownNotification);
}

void PopMenu::dismissMenu()
{
    auto menu = shownMenu().lock();
    // Forgotten before the notification goes out, so observers find no menu. One that left the
    // screen with its host view posts nothing.
    shownMenu().reset();
    if (!menu || !menu->superview())
        return;
    menu->removeFromSuperview();
    NSNotificationCenter::defaultCenter().postNotification(kPopMenuDismissedNotification);
}

bool PopMenu::isShown()
{
    auto menu = shownMenu().lock();
    return menu && menu->superview();
}

std::shared_ptr<UIView> PopMenu::shownOverlay()
{
    return isShown() ? shownMenu().lock() : nullptr;
}
