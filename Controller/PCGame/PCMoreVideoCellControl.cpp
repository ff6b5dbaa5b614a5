/*
 * Builds a captioned picture tile at a design size of 100 by 45 points, then stretches it to the
 * caller's frame, so the autoresizing masks place the picture and the caption.
 */
#include "Controller/PCGame/PCMoreVideoCellControl.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

PCMoreVideoCellControl::PCMoreVideoCellControl(const CGRect& frame)
    : UIControl(CGRectMake(frame.origin.x, frame.origin.y, 100, 45))
{
    m_icon = std::make_shared<UIImageView>(CGRectMake(0, 0, 100, 45));
    m_icon->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_icon->setClipsToBounds(true);
    m_icon->setUserInteractionEnabled(false);
    addSubview(m_icon);
    m_titleLable = std::make_shared<UILabel>(CGRectMake(0, 33, 100, 12));
    // The caption grows with the screen: 7 points at a width of 320, about 8.2 at 375.
    m_titleLable->setFont(UIFont::systemFontOfSize(7 * UIScreen::mainScreen().bounds().size.width / 320));
    m_titleLable->setTintColor(UIColor::colorWithWhite_alpha(0.22, 1));
    m_titleLable->setBackgroundColor(UIColor::colorWithWhite_alpha(0.796, 1));
    m_titleLable->setTextAlignment(NSTextAlignment::Center);
    m_titleLable->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
        | UIViewAutoresizingFlexibleTopMargin);
    m_titleLable->setUserInteractionEnabled(false);
    addSubview(m_titleLable);
    // Has to come last, since the masks act on a change of size. At a height of 67.5 the caption
    // keeps its 12 points and its top moves from 33 to 55.5.
    setFrame(frame);
}
