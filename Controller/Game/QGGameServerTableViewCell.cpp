/*
 * Builds a fixed layout for a 50-point row, with name above time on the left and status on the
 * right. The labels are left empty here and filled by the table's data source through the
 * accessors.
 */
#include "Controller/Game/QGGameServerTableViewCell.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

QGGameServerTableViewCell::QGGameServerTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // Positions come from the screen width, not the cell's. At 320 the name and time end at 235
    // and the status spans 250 to 310.
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    m_nameLabel = std::make_shared<UILabel>(CGRectMake(15, 8, width - 100, 18));
    m_nameLabel->setFont(UIFont::systemFontOfSize(14));
    m_timeLabel = std::make_shared<UILabel>(CGRectMake(15, 30, width - 100, 14));
    m_timeLabel->setFont(UIFont::systemFontOfSize(11));
    m_timeLabel->setTextColor(UIColor::grayColor());
    m_statusLabel = std::make_shared<UILabel>(CGRectMake(width - 70, 15, 60, 20));
    m_statusLabel->setFont(UIFont::systemFontOfSize(13));
    m_statusLabel->setTextColor(UIColor::colorWithRed_green_blue_alpha(1, 147 / 255.0, 8 / 255.0, 1));
    // One physical pixel in points: at scale 2 it is 0.5, so the line sits at y 49.5 and ends
    // exactly at the row's bottom edge.
    CGFloat pixel = 1 / UIScreen::mainScreen().scale();
    m_line = std::make_shared<UIView>(CGRectMake(0, 50 - pixel, width, pixel));
    m_line->setBackgroundColor(UIColor::colorWithWhite_alpha(0.9, 1));
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_nameLabel, m_timeLabel, m_statusLabel, m_line })
        contentView()->addSubview(view);
}
