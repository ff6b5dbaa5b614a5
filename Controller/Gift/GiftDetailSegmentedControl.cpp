/*
 * Shows three tabs of equal width and marks the selected one by its title colour alone. A tap goes
 * through buttonPressed, which stores the index, recolours and then tells the delegate; selecting
 * from code takes the same path without the last step.
 */
#include "Controller/Gift/GiftDetailSegmentedControl.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<GiftDetailSegmentedControl> GiftDetailSegmentedControl::loadFromXib()
{
    return std::make_shared<GiftDetailSegmentedControl>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kHeight));
}

GiftDetailSegmentedControl::GiftDetailSegmentedControl(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::whiteColor());
    const char* titles[] = { "礼包内容", "使用方法", "评论" };
    CGFloat width = frame.size.width / 3;
    for (long index = 0; index < 3; ++index) {
        auto button = std::make_shared<UIButton>(CGRectMake(width * static_cast<CGFloat>(index), 0, width, frame.size.height));
        button->setTag(index);
        button->setTitle_forState(std::string(titles[index]), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        button->setTitleColor_forState(UIColor::colorWithWhite_alpha(93 / 255.0, 1), UIControlStateNormal);
        // The index is captured by value because the loop variable moves on, and each button has
        // to report its own position.
        button->addTarget_action_forControlEvents(this, [this, index](UIControl&) { buttonPressed(index); }, UIControlEventTouchUpInside);
        addSubview(button);
        m_buttons[static_cast<size_t>(index)] = button;
    }
    // Starts 18 points right of the middle of the third tab, beside its centred title: at width
    // 320 that is about 266.7 + 18 = 284.7.
    m_commentCountLabel = std::make_shared<UILabel>(CGRectMake(width * 2.5 + 18, 8, 30, 12));
    m_commentCountLabel->setFont(UIFont::systemFontOfSize(10));
    m_commentCountLabel->setTextColor(UIColor::colorWithWhite_alpha(0.5, 1));
    addSubview(m_commentCountLabel);
    updateButtonTextColor();
}

// An index outside 0 to 2 is stored, but the colours stay as they were.
void GiftDetailSegmentedControl::setSelectedSegmentIndex(long index)
{
    m_selectedSegmentIndex = index;
    updateButtonTextColor();
}

void GiftDetailSegmentedControl::setTitle_forSegmentIndex(const std::string& title, long index)
{
    if (index >= 0 && index < 3)
        m_buttons[static_cast<size_t>(index)]->setTitle_forState(title, UIControlStateNormal);
}

// The index is stored before the delegate is called, so a listener that asks the control for its
// selection gets the new one. The delegate is held weakly and may be gone, in which case the tap
// only recolours.
void GiftDetailSegmentedControl::buttonPressed(long tag)
{
    m_selectedSegmentIndex = tag;
    updateButtonTextColor();
    if (auto listener = delegate())
        listener->giftDetailSegmentedControl_selectedIndexChanged(*this, tag);
}

void GiftDetailSegmentedControl::updateButtonTextColor()
{
    if (m_selectedSegmentIndex < 0 || m_selectedSegmentIndex > 2)
        return;
    for (long index = 0; index < 3; ++index) {
        UIColor colour = index == m_selectedSegmentIndex ? UIColor::colorWithRed_green_blue_alpha(240 / 255.0, 99 / 255.0, 56 / 255.0, 1)
                                                         : UIColor::colorWithWhite_alpha(93 / 255.0, 1);
        m_buttons[static_cast<size_t>(index)]->setTitleColor_forState(colour, UIControlStateNormal);
    }
}
