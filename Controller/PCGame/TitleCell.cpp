/*
 * Builds one bold label across the row at construction, after which cellWithData only swaps its
 * text.
 */
#include "Controller/PCGame/TitleCell.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

TitleCell::TitleCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    // Inset by 12 on both sides: a screen 375 wide gives a label of 351. The flexible width lets
    // it follow later size changes.
    m_titleLabel = std::make_shared<UILabel>(CGRectMake(12, 0, UIScreen::mainScreen().bounds().size.width - 24, 40));
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(15));
    m_titleLabel->setTextColor(UIColor::colorWithRed_green_blue_alpha(56 / 255.0, 56 / 255.0, 56 / 255.0, 1));
    m_titleLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    contentView()->addSubview(m_titleLabel);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void TitleCell::cellWithData(const std::string& title)
{
    m_titleLabel->setText(title);
}
