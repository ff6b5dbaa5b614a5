#pragma once

#include "Controller/Game/RotaryCarouselDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

class Timer;
class UIGestureRecognizer;

// Pages standing on a turning wheel seen from the front: the current page
// in the middle at full size, its neighbours to either side, smaller and
// behind it. A drag turns the wheel by pages and lets it come to rest on
// the nearest page (further the faster the flick); a tap on a page reports
// its index. The owner (its delegate) gives the pages and may set how many
// show, their spacing and whether the wheel wraps. Main thread.
class RotaryCarousel : public UIView {
public:
    static constexpr long kDefaultVisibleItems = 3;
    static constexpr CGFloat kScrollDuration = 0.3;

    explicit RotaryCarousel(const CGRect& frame);
    ~RotaryCarousel() override;

    void setDelegate(std::weak_ptr<RotaryCarouselDelegate> delegate) { m_delegate = std::move(delegate); }
    CGFloat decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(CGFloat rate) { m_decelerationRate = rate; }

    // Asks the delegate for the pages anew, keeping the current index where
    // it still exists.
    void reloadData();
    void scrollToItemAtIndex(long index, bool animated);

    long numberOfItems() const { return static_cast<long>(m_itemViews.size()); }
    long currentItemIndex() const { return m_currentIndex; }
    // Where the wheel stands, in pages from the first.
    CGFloat scrollOffset() const { return m_scrollOffset; }
    std::shared_ptr<UIView> itemViewAtIndex(long index) const;
    // The page under `point` (in the carousel), front pages first; -1 for none.
    long indexOfItemAtPoint(CGPoint point) const;
    // The options as the delegate answers them.
    bool wraps() const;
    long visibleItems() const;
    CGFloat spacing() const;

    void layoutSubviews() override;

private:
    void handlePan(UIGestureRecognizer& pan);
    void handleTap(UIGestureRecognizer& tap);
    void setScrollOffset(CGFloat offset);
    CGFloat clampedOffset(CGFloat offset) const;
    CGFloat option(RotaryCarouselDelegate::Option option, CGFloat value) const;
    CGFloat itemWidth() const;
    void stopScrolling();

    std::weak_ptr<RotaryCarouselDelegate> m_delegate;
    std::vector<std::shared_ptr<UIView>> m_itemViews;
    CGFloat m_decelerationRate { 0.95 };
    CGFloat m_scrollOffset { 0 };
    CGFloat m_panStartOffset { 0 };
    long m_currentIndex { 0 };
    std::shared_ptr<Timer> m_scrollTimer;
};
