/*
 * A touchable picture tile whose image view lets touches through to the control.
 */
#include "Controller/PCGame/PCMorePicCellControl.h"

#include "platform/ui/UIImageView.h"

PCMorePicCellControl::PCMorePicCellControl(const CGRect& frame)
    : UIControl(CGRectMake(frame.origin.x, frame.origin.y, 70, 50))
{
    m_icon = std::make_shared<UIImageView>(CGRectMake(0, 0, 70, 50));
    m_icon->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_icon->setClipsToBounds(true);
    m_icon->setUserInteractionEnabled(false);
    addSubview(m_icon);
    // Set last, so that the autoresizing mask stretches the icon along: a 140 by 100 frame doubles
    // both its sides.
    setFrame(frame);
}
