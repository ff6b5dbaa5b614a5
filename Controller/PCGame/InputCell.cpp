/*
 * Presents a button styled as a comment field: no text is typed here, a tap just runs the stored
 * handler. The row itself shows no selection, leaving the button as what reacts.
 */
#include "Controller/PCGame/InputCell.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

InputCell::InputCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    m_inputButton = UIButton::buttonWithType(UIButtonType::Custom);
    // Leaves 10 points at each side and 8 above and below; on a 320-point screen the button is 300
    // wide.
    m_inputButton->setFrame(CGRectMake(10, 8, width - 20, kHeight - 16));
    m_inputButton->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // Parsing the colour text yields an optional, hence the plain fallback colour.
    m_inputButton->setBackgroundColor(colorWithHexString("#f4f4f4").value_or(UIColor::whiteColor()));
    m_inputButton->setCornerRadius(4);
    m_inputButton->setBorderWidth(0.5);
    m_inputButton->setBorderColor(colorWithHexString("#dedede").value_or(UIColor::lightGrayColor()));
    m_inputButton->setTitle_forState(std::string("写评论..."), UIControlStateNormal);
    m_inputButton->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.6, 1), UIControlStateNormal);
    m_inputButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_inputButton->addTarget_action_forControlEvents(this, [this](UIControl&) { inputMore(); }, UIControlEventTouchUpInside);
    contentView()->addSubview(m_inputButton);
}

void InputCell::inputMore()
{
    // Runs a copy, so the handler stays intact even if it replaces m_didTapHandler while running;
    // with no handler set, the tap does nothing.
    if (auto handler = m_didTapHandler)
        handler();
}
