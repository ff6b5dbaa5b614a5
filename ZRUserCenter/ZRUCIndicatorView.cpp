/*
 * Builds a short message box on the key window and takes it away again after a delay or on a tap.
 * A clear button the size of the screen holds the box, which is a button as well, and both pass
 * their taps to the same handler. That handler removes only the control that was tapped, on a
 * later turn of the main loop.
 */
#include "ZRUserCenter/ZRUCIndicatorView.h"

#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

// Types other than 0 and 1 get a null image, and the box is then shown without an icon view.
std::shared_ptr<UIImage> iconForType(long type)
{
    if (type == 1)
        return ZRUCUtil::imageFromBundle("zruc_icon_indicator_success@2x");
    if (type == 0)
        return ZRUCUtil::imageFromBundle("zruc_icon_indicator_error@2x");
    return nullptr;
}

}

void ZRUCIndicatorView::showWithType_message(long type, const std::string& message)
{
    auto window = UIApplication::sharedApplication().keyWindow();
    // With no key window there is nowhere to show the message, and it is dropped.
    if (!window)
        return;
    CGSize screen = UIScreen::mainScreen().bounds().size;

    auto blank = std::make_shared<UIButton>(CGRectMake(0, 0, screen.width, screen.height));
    blank->setBackgroundColor(UIColor::clearColor());
    blank->addTarget_action_forControlEvents(nullptr, [](UIControl& sender) { actionTouchBlank(sender); }, UIControlEventTouchUpInside);

    // Centred on the screen: at 320 by 568 the box starts at x = (320 - 160) / 2 = 80 and y = (568
    // - 150) / 2 = 209.
    auto box = std::make_shared<UIButton>(CGRectMake((screen.width - 160) / 2, (screen.height - 150) / 2, 160, 150));
    box->setBackgroundColor(ZRUCInterfaceConfig::colorForKey("uc_indicator_bg_color"));
    box->addTarget_action_forControlEvents(nullptr, [](UIControl& sender) { actionTouchBlank(sender); }, UIControlEventTouchUpInside);
    blank->addSubview(box);

    if (auto icon = iconForType(type)) {
        auto iconView = std::make_shared<UIImageView>(CGRectMake(53, 20, 50, 50));
        iconView->setImage(icon);
        box->addSubview(iconView);
    }

    auto label = std::make_shared<UILabel>(CGRectMake(15, 75, 130, 70));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    // Long messages wrap without a line limit, and the font may shrink to fit the fixed 130 by 70
    // area.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(ZRUCInterfaceConfig::colorForKey("uc_indicator_text_color"));
    label->setText(message);
    box->addSubview(label);

    window->addSubview(blank);
    // The timer holds the view weakly, so a message already tapped away and released is not kept
    // alive until the delay ends.
    std::weak_ptr<UIButton> weakBlank = blank;
    RunLoop::main().performAfterDelay(std::weak_ptr<void>(blank), displaySeconds, [weakBlank] {
        if (auto shown = weakBlank.lock())
            shown->removeFromSuperview();
    });
}

void ZRUCIndicatorView::actionTouchBlank(UIView& sender)
{
    // The control is still delivering this touch: it goes once that is done.
    RunLoop::main().post([tapped = sender.sharedView()] { tapped->removeFromSuperview(); });
}
