/*
 * Keeps a segmented control and a paging scroll view at the same index. A tapped segment tells the
 * delegate and then scrolls to its page; a swipe that comes to rest selects the segment for the
 * new offset. Views come from create, which hooks up the callbacks, and importContentViews lays
 * the pages side by side.
 */
#include "Controller/Game/SegmentedPageView.h"

#include "UIHelper/CustomSegmentedControl.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScrollView.h"

#include <cmath>

namespace {

constexpr CGFloat kControlArea = 50;

} // namespace

// Wiring needs a shared pointer to the view, which is not available inside the constructor; a view
// built directly would get no callbacks from its parts.
std::shared_ptr<SegmentedPageView> SegmentedPageView::create(const CGRect& frame)
{
    auto view = std::make_shared<SegmentedPageView>(frame);
    view->wire();
    return view;
}

SegmentedPageView::SegmentedPageView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::whiteColor());
    CGFloat width = frame.size.width;
    m_scrollView = std::make_shared<UIScrollView>(CGRectMake(0, kControlArea, width, frame.size.height - kControlArea));
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setAlwaysBounceHorizontal(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    addSubview(m_scrollView);

    m_segmentedControl = std::make_shared<CustomSegmentedControl>(CGRectMake(11, 10, width - 22, 30));
    m_segmentedControl->setBackgroundColor(UIColor::whiteColor());
    m_segmentedControl->setTintColor(UIColor::colorWithRed_green_blue_alpha(105 / 255.0, 109 / 255.0, 120 / 255.0, 1));
    m_segmentedControl->setSegmentedItemTitles(Array { "99排行榜", "期待榜", "上升最快" });
    m_segmentedControl->setSelectedSegmentIndex(0);
    addSubview(m_segmentedControl);
}

void SegmentedPageView::wire()
{
    auto self = std::static_pointer_cast<SegmentedPageView>(sharedView());
    m_scrollView->setDelegate(self);
    m_segmentedControl->setDelegate(self);
}

void SegmentedPageView::importContentViews(const std::vector<std::shared_ptr<UIView>>& views)
{
    CGSize size = m_scrollView->frame().size;
    // Three pages at 320 wide give a content width of 960, with the third page starting at 640.
    // Views from an earlier call are not removed here.
    m_scrollView->setContentSize(CGSizeMake(size.width * static_cast<CGFloat>(views.size()), m_scrollView->contentSize().height));
    for (size_t index = 0; index < views.size(); ++index) {
        views[index]->setFrame(CGRectMake(static_cast<CGFloat>(index) * size.width, 0, size.width, size.height));
        m_scrollView->addSubview(views[index]);
    }
}

void SegmentedPageView::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    if (auto listener = delegate())
        listener->segmentedPageChangeIndex(index);
    CGPoint offset = m_scrollView->contentOffset();
    m_scrollView->setContentOffset_animated(CGPointMake(static_cast<CGFloat>(index) * m_scrollView->frame().size.width, offset.y), true);
}

void SegmentedPageView::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    CGFloat width = scrollView.bounds().size.width;
    if (width <= 0)
        return;
    // At a width of 320 an offset of 640 selects segment 2.
    m_segmentedControl->setSelectedSegmentIndex(static_cast<long>(std::trunc(scrollView.contentOffset().x / width)));
}

void SegmentedPageView::drawRect(const CGRect& rect)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    context->setLineWidth(1);
    context->setStrokeColor(UIColor::colorWithRed_green_blue_alpha(203 / 255.0, 203 / 255.0, 203 / 255.0, 1));
    // A stroke is centred on its edge, so this rectangle paints grey from 48 to 50. The second one
    // covers 47.5 to 49.5 in the background colour, which leaves a half-point line from 49.5 to
    // 50, just above the pages.
    context->strokeRect(CGRectMake(0, 48.5, rect.size.width, 1));
    context->setStrokeColor(backgroundColor().value_or(UIColor::whiteColor()));
    context->strokeRect(CGRectMake(0, 48, rect.size.width, 1));
}
