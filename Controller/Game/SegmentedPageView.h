#pragma once

#include "Controller/Game/SegmentedPageViewDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

class CustomSegmentedControl;
class UIScrollView;

// The rank pages' container: a segmented control with the three rank
// titles over a horizontally paging scroll view holding one page per
// segment. A segment scrolls to its page, a swipe selects its segment, and
// both tell the delegate the new index.
class SegmentedPageView : public UIView, public UIScrollViewDelegate, public CustomSegmentedControlDelegate {
public:
    static std::shared_ptr<SegmentedPageView> create(const CGRect& frame);
    explicit SegmentedPageView(const CGRect& frame);

    std::shared_ptr<SegmentedPageViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SegmentedPageViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<CustomSegmentedControl>& segmentedControl() const { return m_segmentedControl; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }

    void importContentViews(const std::vector<std::shared_ptr<UIView>>& views);

    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void drawRect(const CGRect& rect) override;

private:
    void wire();

    std::shared_ptr<CustomSegmentedControl> m_segmentedControl;
    std::shared_ptr<UIScrollView> m_scrollView;
    std::weak_ptr<SegmentedPageViewDelegate> m_delegate;
};
