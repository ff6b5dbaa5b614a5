/*
 * Builds a tile from a column's name and mark, and lets a tile be reused for another column
 * through resetName(). Both paths size the badge from the name with the same helper, so the badge
 * fits whichever name is shown. The badge is added before the label and therefore lies behind the
 * text.
 */
#include "UIHelper/UICustomButton.h"

#include "UIHelper/ColumnModelFields.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>

namespace {

constexpr CGPoint kBadgeCentre { 53, 16 };

std::shared_ptr<UILabel> makeLine(const CGRect& frame)
{
    auto line = std::make_shared<UILabel>(frame);
    line->setBackgroundColor(*colorWithHexString("e0e0e0"));
    return line;
}

}

UICustomButton::UICustomButton(const ModelBase& column)
    : m_imageView(std::make_shared<UIImageView>())
{
    std::string name = ColumnModelFields::name(column);
    // The caps of 5 and 10 points keep the picture's edges undistorted while its middle stretches
    // to the name's width.
    if (auto badge = UIImage::imageNamed("column_mark.png"))
        m_imageView->setImage(badge->stretchableImageWithLeftCapWidth_topCapHeight(5, 10));
    placeBadgeForName(name);
    m_imageView->setHidden(!ColumnModelFields::isMark(column));
    addSubview(m_imageView);

    m_button = std::make_shared<UILabel>(CGRectMake(10, 5, 87, 23));
    m_button->setText(name);
    m_button->setTextColor(*colorWithHexString("5d5d5d"));
    m_button->setFont(UIFont::systemFontOfSize(13));
    m_button->setTextAlignment(NSTextAlignment::Center);
    m_button->setBackgroundColor(UIColor::clearColor());
    addSubview(m_button);

    // A tile takes a third of the screen: at 375 points the right line stands at 124 and the
    // bottom one is 100 long.
    CGFloat third = UIScreen::mainScreen().bounds().size.width / 3;
    m_rLine = makeLine(CGRectMake(third - 1, 5, 0.5, 23));
    addSubview(m_rLine);
    m_bLine = makeLine(CGRectMake(10, 32, third - 25, 0.5));
    m_bLine->setHidden(true);
    addSubview(m_bLine);
}

// The badge is 16 points wider than the name, at most 96, centred on the
// tile's middle.
void UICustomButton::placeBadgeForName(const std::string& name)
{
    // A name 40 points wide gets a 56-point badge from x 25 to 81; one of 87 would need 103 and is
    // held to 96. The width must use the label's 13-point font to match the text.
    CGFloat nameWidth = sizeWithFont_constrainedToSize(name, UIFont::systemFontOfSize(13), CGSizeMake(200, 33)).width;
    m_imageView->setFrame(CGRectMake(0, 0, std::min(nameWidth + 16, CGFloat(96)), 24));
    m_imageView->setCenter(kBadgeCentre);
}

void UICustomButton::resetName(const ModelBase& column)
{
    std::string name = ColumnModelFields::name(column);
    m_button->setText(name);
    if (!ColumnModelFields::isMark(column)) {
        m_imageView->setHidden(true);
        return;
    }
    placeBadgeForName(name);
    m_imageView->setHidden(false);
}
