/*
 * Switches the list area between letting touches through and catching them, with one flag that
 * also sets the background.
 */
#include "Controller/Search/SearchWordView.h"

#include "platform/ui/UIColor.h"

void SearchWordView::setCovering(bool covering)
{
    m_covering = covering;
    setBackgroundColor(covering ? UIColor::whiteColor() : UIColor::clearColor());
}

UIView* SearchWordView::hitTest_withEvent(CGPoint point, const UIEvent* event)
{
    UIView* hit = UIView::hitTest_withEvent(point, event);
    // Only a hit on the area itself is dropped; hits on its subviews stand.
    return hit == this && !m_covering ? nullptr : hit;
}

void SearchWordView::touchesEnded_withEvent(const UITouchSet&, const UIEvent*)
{
    if (m_covering && m_touchedBeside)
        m_touchedBeside();
}
