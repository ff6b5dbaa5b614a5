/*
 * Builds a row of tagged buttons and keeps the selection only in their enabled states. A tap runs
 * through btItemTap to onItemSelected and does not move the selection itself; that takes a call to
 * setSelectedWithTag.
 */
#include "shell/CustomTabbar.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

namespace {

constexpr long buttonCount = 5;

}

CustomTabbar::CustomTabbar(const CGRect& frame)
    : UIView(frame)
{
    auto content = std::make_shared<UIView>(bounds());
    content->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(content);
    // Added before the buttons so that the picture lies behind them.
    m_bgImageView = std::make_shared<UIImageView>(content->bounds());
    content->addSubview(m_bgImageView);
    m_headButton = addButton(*content, 0, "头条");
    m_gameButton = addButton(*content, 1, "手游");
    m_strategyButton = addButton(*content, 2, "攻略");
    m_payButton = addButton(*content, 3, "交易");
    m_showButton = addButton(*content, 4, "秀场");

    setBackgroundColor(UIColor::clearColor());
    setExclusiveTouch(true);
}

std::shared_ptr<UIButton> CustomTabbar::addButton(UIView& content, long position, const char* title)
{
    // An equal share of the width: at 320 points each button gets 64, and position 2 starts at
    // 128.
    CGFloat width = content.bounds().size.width / buttonCount;
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(width * static_cast<CGFloat>(position), 0, width, content.bounds().size.height));
    button->setTag(buttonTagBase + position);
    button->setTitle_forState(std::string(title), UIControlStateNormal);
    button->setTitleColor_forState(colorWithHexString("9299ab"), UIControlStateNormal);
    button->setTitleColor_forState(colorWithHexString("ffd744"), UIControlStateHighlighted);
    // Disabled means selected here, so it shares the highlight colour.
    button->setTitleColor_forState(colorWithHexString("ffd744"), UIControlStateDisabled);
    button->addTarget_action_forControlEvents(this, [this](UIControl& sender) { btItemTap(sender); }, UIControlEventTouchUpInside);
    content.addSubview(button);
    return button;
}

void CustomTabbar::setSelectedWithTag(long tag)
{
    if (subviews().empty())
        return;
    // Relies on the content view being the bar's first subview.
    for (const auto& subview : subviews().front()->subviews()) {
        // Skips the background picture, which is given no tag. A `tag` that matches no button
        // leaves all five enabled.
        if (subview->tag() < buttonTagBase)
            continue;
        if (auto control = std::dynamic_pointer_cast<UIControl>(subview))
            control->setEnabled(subview->tag() != tag);
    }
}

void CustomTabbar::btItemTap(UIControl& button)
{
    // Without a handler the tap is dropped.
    if (button.tag() < buttonTagBase || !onItemSelected)
        return;
    if (auto* tapped = dynamic_cast<UIButton*>(&button))
        onItemSelected(*tapped);
}
