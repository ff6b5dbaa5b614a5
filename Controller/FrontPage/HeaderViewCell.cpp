/*
 * Builds the dot, title and top line once, then moves, shows and hides them. The constructor lays
 * them out from the given height; setIsTopLine replaces that with fixed places. The title's text
 * is left to the user of nameLabel().
 */
#include "Controller/FrontPage/HeaderViewCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <cmath>

HeaderViewCell::HeaderViewCell(double cellHeight)
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_nameLabel(std::make_shared<UILabel>())
    , m_iconImg(std::make_shared<UIImageView>(UIImage::imageNamed("header_dian")))
    , m_adMark(std::make_shared<UIImageView>(UIImage::imageNamed("line_top.jpg")))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    double w = frontPageWidth();
    double height = std::floor(cellHeight);
    // Centres the 4-point dot: a height of 28 gives 12, the place setIsTopLine uses when there is
    // no top line.
    m_iconImg->setFrame(CGRectMake(7, std::floor((height - 4) / 2), 4, 4));
    m_nameLabel->setFrame(CGRectMake(15, 7, w - 15, height - 14));
    m_nameLabel->setBackgroundColor(UIColor::clearColor());
    m_nameLabel->setTextColor(frontPageRGB(43, 43, 43));
    m_nameLabel->setFont(UIFont::systemFontOfSize(13));
    m_adMark->setFrame(CGRectMake(0, 0, w, 8));
    m_adMark->setHidden(true);
    contentView()->addSubview(m_iconImg);
    contentView()->addSubview(m_nameLabel);
    contentView()->addSubview(m_adMark);
}

void HeaderViewCell::setIsTopLine(bool isTopLine)
{
    m_isTopLine = isTopLine;
    double w = frontPageWidth();
    m_adMark->setHidden(!isTopLine);
    // The top line is 8 points high, so dot and title move down by 8; the places are absolute, so
    // repeated calls don't add up.
    m_iconImg->setFrame(CGRectMake(7, isTopLine ? 20 : 12, 4, 4));
    m_nameLabel->setFrame(CGRectMake(15, isTopLine ? 15 : 7, w - 15, 14));
    setNeedsLayout();
}
