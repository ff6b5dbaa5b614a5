/*
 * Lays out a strip along the bottom edge with a button inside. The button gets no action here; the
 * owner attaches one through commentButton().
 */
#include "Controller/Comment/CommentBarView.h"

#include "platform/ui/UIButton.h"

CommentBarView::CommentBarView(const CGRect& bounds)
    : UIView(CGRectMake(0, bounds.size.height - kHeight, bounds.size.width, kHeight))
{
    setBackgroundColor(UIColor(0.96, 0.96, 0.96, 1));
    // The flexible top margin keeps the bar at the bottom when the owner's height changes.
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_commentButton = UIButton::buttonWithType(UIButtonType::Custom);
    // 9 above, 32 for the button and 9 below make up kHeight, 50.
    m_commentButton->setFrame(CGRectMake(10, 9, bounds.size.width - 20, 32));
    m_commentButton->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_commentButton->setTitle_forState(buttonTitle, UIControlStateNormal);
    m_commentButton->setTitleColor_forState(UIColor(0.6, 0.6, 0.6, 1), UIControlStateNormal);
    m_commentButton->setBackgroundColor(UIColor::whiteColor());
    addSubview(m_commentButton);
}
