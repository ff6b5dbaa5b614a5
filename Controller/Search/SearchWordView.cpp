#include "Controller/Search/SearchWordView.h"

UIView* SearchWordView::hitTest_withEvent(CGPoint point, const UIEvent* event)
{
    UIView* hit = UIView::hitTest_withEvent(point, event);
    return hit == this ? nullptr : hit;
}
