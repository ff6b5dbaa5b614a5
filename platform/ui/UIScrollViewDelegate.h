#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/CGGeometry.h"

class UIScrollView;
class UIView;

// What a scroll view tells its delegate, every method optional. The order
// of a drag (see UIScrollView): willBeginDragging, didScroll..., then at the
// lift willEndDragging_withVelocity_targetContentOffset and
// didEndDragging_willDecelerate; when it moves on by itself
// willBeginDecelerating, didScroll..., didEndDecelerating.
class UIScrollViewDelegate : public virtual NSObjectProtocol {
public:
    virtual void scrollViewDidScroll(UIScrollView&) { }
    virtual void scrollViewWillBeginDragging(UIScrollView&) { }
    // `velocity` in points per millisecond, positive where the offset grows;
    // the delegate may move `targetContentOffset`, where the motion ends.
    virtual void scrollViewWillEndDragging_withVelocity_targetContentOffset(UIScrollView&, CGPoint /*velocity*/,
        CGPoint& /*targetContentOffset*/)
    {
    }
    virtual void scrollViewDidEndDragging_willDecelerate(UIScrollView&, bool /*decelerate*/) { }
    virtual void scrollViewWillBeginDecelerating(UIScrollView&) { }
    virtual void scrollViewDidEndDecelerating(UIScrollView&) { }
    // An animated setContentOffset, scrollRectToVisible or scroll to a row
    // arrived.
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView&) { }

    // The view that zooms; none (the default) means the scroll view does
    // not zoom.
    virtual UIView* viewForZoomingInScrollView(UIScrollView&) { return nullptr; }
    virtual void scrollViewWillBeginZooming_withView(UIScrollView&, UIView*) { }
    virtual void scrollViewDidZoom(UIScrollView&) { }
    virtual void scrollViewDidEndZooming_withView_atScale(UIScrollView&, UIView*, CGFloat /*scale*/) { }

    virtual bool scrollViewShouldScrollToTop(UIScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(UIScrollView&) { }
};
