/*
 * Builds a fixed-size button from an icon and a name label, and fits the label's height to the
 * name. The icon view is left empty for the owner to load.
 */
#include "Controller/FrontPage/TopButton.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

TopButton::TopButton(const CGRect&)
    : UIButton(CGRectMake(0, 0, kWidth, kHeight))
{
    initButton();
}

void TopButton::initButton()
{
    m_icoImage = std::make_shared<UIImageView>(CGRectMake(10, 12, 62, 62));
    m_icoImage->setBackgroundColor(UIColor::clearColor());
    m_icoImage->setBorderWidth(1);
    m_icoImage->setBorderColor(frontPageRGB(186, 186, 186));
    m_icoImage->setCornerRadius(15);
    // Without clipping, the picture would cover the rounded corners.
    m_icoImage->setClipsToBounds(true);
    m_nameTitleLabel = std::make_shared<UILabel>(CGRectMake(10, 84, 62, 13));
    m_nameTitleLabel->setBackgroundColor(UIColor::clearColor());
    m_nameTitleLabel->setTextColor(frontPageRGB(43, 43, 43));
    m_nameTitleLabel->setTextAlignment(NSTextAlignment::Center);
    m_nameTitleLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_nameTitleLabel->setNumberOfLines(0);
    m_nameTitleLabel->setFont(UIFont::systemFontOfSize(10));
    addSubview(m_icoImage);
    addSubview(m_nameTitleLabel);
}

void TopButton::setName(const std::string& name)
{
    m_nameTitleLabel->setText(name);
    // Measures the name in a wider box than the label's 62 points, so that an overlong name shows
    // as such. It then gets two 13-point lines, 26 in all, and whatever still does not fit is cut
    // at the tail.
    bool wraps = sizeWithFont_constrainedToSize(name, UIFont::systemFontOfSize(10), CGSizeMake(144, 16)).width > 62;
    m_nameTitleLabel->setFrame(CGRectMake(10, 84, 62, wraps ? 26 : 13));
}
