/*
 * Keeps a row of tab buttons and paints the bar behind them. setItemTitles rebuilds the buttons,
 * layoutSubviews shares out the width, and a tap goes through m_tapHandler with the button's
 * position. The buttons do not select themselves: the look changes when the owner calls
 * setSelectedItemIndex. The appearance setters store a value and ask for a redraw.
 */
#include "platform/ui/UITabBar.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

#include <cmath>

namespace {

constexpr CGFloat kItemFontSize = 10;
constexpr CGFloat kTranslucentAlpha = 0.94;
constexpr CGFloat kHairlineWidth = 0.5;

}

UITabBar::UITabBar()
    : UITabBar(CGRectMake(0, 0, 320, kHeight))
{
}

UITabBar::UITabBar(const CGRect& frame)
    : UIView(frame)
{
    setOpaque(false);
}

void UITabBar::setBarStyle(UIBarStyle style)
{
    m_barStyle = style;
    setNeedsDisplay();
}

void UITabBar::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    setNeedsDisplay();
}

void UITabBar::setBarTintColor(const std::optional<UIColor>& color)
{
    m_barTintColor = color;
    setNeedsDisplay();
}

void UITabBar::setBackgroundImage(const std::shared_ptr<UIImage>& image)
{
    m_backgroundImage = image;
    setNeedsDisplay();
}

void UITabBar::setItemTitles(const std::vector<std::string>& titles)
{
    // A screen may have taken a button out or moved it to another view; such a button is left
    // where it is and just forgotten here.
    for (const auto& button : m_buttons) {
        if (button->superview() == this)
            button->removeFromSuperview();
    }
    m_buttons.clear();
    for (size_t index = 0; index < titles.size(); ++index) {
        auto button = UIButton::buttonWithType(UIButtonType::System);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(kItemFontSize));
        button->setTitle_forState(titles[index], UIControlStateNormal);
        button->setTitleColor_forState(UIColor::grayColor(), UIControlStateNormal);
        button->setTitleColor_forState(tintColor(), UIControlStateSelected);
        auto position = static_cast<long>(index);
        // The position is copied into the closure, but m_tapHandler is looked up at tap time, so
        // the handler can be set after the titles.
        button->addTarget_action_forControlEvents(this, [this, position](UIControl&) {
            if (m_tapHandler)
                m_tapHandler(position);
        }, UIControlEventTouchUpInside);
        // Below anything a screen laid over the bar.
        insertSubview_atIndex(button, position);
        m_buttons.push_back(std::move(button));
    }
    setNeedsLayout();
}

void UITabBar::setSelectedItemIndex(long index)
{
    // An index that matches no button, such as -1, leaves them all unselected.
    for (size_t position = 0; position < m_buttons.size(); ++position)
        m_buttons[position]->setSelected(static_cast<long>(position) == index);
}

CGSize UITabBar::sizeThatFits(CGSize size) const
{
    return { size.width, kHeight };
}

void UITabBar::layoutSubviews()
{
    if (m_buttons.empty())
        return;
    CGRect area = bounds();
    // Rounding down keeps button edges on whole points: 320 over 3 tabs gives 106 each, at 0, 106
    // and 212, with 2 points left over at the right.
    CGFloat width = std::floor(area.size.width / static_cast<CGFloat>(m_buttons.size()));
    for (size_t index = 0; index < m_buttons.size(); ++index)
        m_buttons[index]->setFrame(CGRectMake(width * static_cast<CGFloat>(index), 0, width, area.size.height));
}

void UITabBar::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect area = bounds();
    // The image stands in for the whole painting, hairline included.
    if (m_backgroundImage) {
        m_backgroundImage->draw(*context, area, 1, CGBlendMode::Normal);
        return;
    }
    UIColor fill = m_barTintColor.value_or(m_barStyle == UIBarStyle::Default ? UIColor::colorWithWhite_alpha(0.97, 1)
                                                                              : UIColor::colorWithWhite_alpha(0.11, 1));
    // Multiplying keeps a tint's own transparency: alpha 0.5 becomes 0.47, while an opaque fill
    // becomes 0.94.
    if (m_translucent)
        fill = fill.colorWithAlphaComponent(fill.alpha() * kTranslucentAlpha);
    context->setFillColor(fill);
    context->fillRect(area);
    context->setFillColor(UIColor::colorWithWhite_alpha(0, 0.3));
    context->fillRect(CGRectMake(area.origin.x, area.origin.y, area.size.width, kHairlineWidth));
}
