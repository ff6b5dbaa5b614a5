/*
 * Keeps the wheel's position as one fractional number, the scroll offset in pages, and places each
 * page from it. Drags, jumps and timer ticks all go through setScrollOffset, which brings the
 * offset into range, lays the pages out and reports a changed current page. The end of a drag and
 * a call to scrollToItemAtIndex share the same timed glide. A new drag, a new scroll or a reload
 * stops a glide that is running.
 */
#include "Controller/Game/RotaryCarousel.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The eye's distance from the wheel's front, for the pages' perspective.
constexpr CGFloat kEyeDistance = 500;
// How long a flick glides on, at a deceleration rate of 1.
constexpr CGFloat kGlideSeconds = 0.25;
constexpr double kFrameInterval = 1.0 / 60;

} // namespace

RotaryCarousel::RotaryCarousel(const CGRect& frame)
    : UIView(frame)
{
    setClipsToBounds(true);
    addGestureRecognizer(std::make_shared<UIPanGestureRecognizer>([this](UIGestureRecognizer& pan) { handlePan(pan); }));
    addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& tap) { handleTap(tap); }));
}

RotaryCarousel::~RotaryCarousel()
{
    stopScrolling();
}

CGFloat RotaryCarousel::option(RotaryCarouselDelegate::Option which, CGFloat value) const
{
    auto delegate = m_delegate.lock();
    // The delegate takes a non-const carousel, hence the cast in this const method. Without a
    // delegate the default stands.
    return delegate ? delegate->carousel_valueForOption_withDefault(const_cast<RotaryCarousel&>(*this), which, value) : value;
}

bool RotaryCarousel::wraps() const
{
    return option(RotaryCarouselDelegate::Option::Wrap, 1) != 0;
}

long RotaryCarousel::visibleItems() const
{
    return std::lround(option(RotaryCarouselDelegate::Option::VisibleItems, kDefaultVisibleItems));
}

CGFloat RotaryCarousel::spacing() const
{
    return option(RotaryCarouselDelegate::Option::Spacing, 1);
}

CGFloat RotaryCarousel::itemWidth() const
{
    CGFloat width = m_itemViews.empty() ? 0 : m_itemViews.front()->bounds().size.width;
    // Uses the bounds, since the layout's scaling changes a page's frame. An empty wheel counts as
    // 1 wide, so at the default spacing a drag divides by 1 and not by 0.
    return std::max<CGFloat>(width, 1) * spacing();
}

void RotaryCarousel::reloadData()
{
    stopScrolling();
    auto delegate = m_delegate.lock();
    long count = delegate ? std::max(0L, delegate->numberOfItemsInCarousel(*this)) : 0;
    std::vector<std::shared_ptr<UIView>> views;
    for (long index = 0; index < count; ++index) {
        // The old pages are still in m_itemViews here, so numberOfItems() is the old count and
        // each index is offered its former page. The list is replaced only after the loop.
        auto reusing = index < numberOfItems() ? m_itemViews[static_cast<size_t>(index)] : nullptr;
        auto view = delegate->carousel_viewForItemAtIndex_reusingView(*this, index, reusing);
        // A null page becomes an empty view, as the layout dereferences each entry.
        if (!view)
            view = std::make_shared<UIView>();
        views.push_back(view);
    }
    for (const auto& view : m_itemViews)
        view->removeFromSuperview();
    m_itemViews = std::move(views);
    for (const auto& view : m_itemViews)
        addSubview(view);
    // Must follow the swap of the lists, because the range depends on the new count.
    m_scrollOffset = clampedOffset(m_scrollOffset);
    m_currentIndex = count == 0 ? 0 : std::clamp(m_currentIndex, 0L, count - 1);
    setNeedsLayout();
    layoutIfNeeded();
}

CGFloat RotaryCarousel::clampedOffset(CGFloat offset) const
{
    auto count = static_cast<CGFloat>(numberOfItems());
    if (count == 0)
        return 0;
    // The second fmod brings negative offsets into range: with 4 pages, -0.5 gives 3.5 and 5.25
    // gives 1.25. Without wrapping, the last position is count - 1.
    if (wraps())
        return std::fmod(std::fmod(offset, count) + count, count);
    return std::clamp<CGFloat>(offset, 0, count - 1);
}

void RotaryCarousel::setScrollOffset(CGFloat offset)
{
    m_scrollOffset = clampedOffset(offset);
    long count = numberOfItems();
    // On a wrapping wheel of 4 pages an offset of 3.6 rounds to 4, and the remainder makes that
    // page 0.
    long index = count == 0 ? 0 : std::lround(m_scrollOffset) % count;
    setNeedsLayout();
    layoutIfNeeded();
    // The layout is already done by now, so a delegate told of the change sees the pages in their
    // new places. Moves within the same page are not reported.
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    if (auto delegate = m_delegate.lock())
        delegate->carouselCurrentItemIndexDidChange(*this);
}

void RotaryCarousel::layoutSubviews()
{
    UIView::layoutSubviews();
    long count = numberOfItems();
    if (count == 0)
        return;
    const CGFloat width = itemWidth();
    const CGFloat step = 2 * std::numbers::pi_v<CGFloat> / static_cast<CGFloat>(count);
    // The pages form the sides of a regular polygon, and this is the distance from its centre to a
    // side. Six pages 200 wide give about 173. For one or two pages the formula gives no usable
    // radius, so half the width is the least.
    const CGFloat radius = std::max(width / 2, width / 2 / std::tan(step / 2));
    // With 3 visible items the reach is 1.5, so at rest offsets -1, 0 and 1 show.
    const CGFloat shownReach = static_cast<CGFloat>(visibleItems()) / 2;
    const CGPoint middle { bounds().size.width / 2, bounds().size.height / 2 };
    std::vector<std::pair<CGFloat, UIView*>> depths;
    for (long index = 0; index < count; ++index) {
        CGFloat offset = static_cast<CGFloat>(index) - m_scrollOffset;
        // Takes the shorter way round: of 5 pages at scroll offset 0, page 4 has offset 4, which
        // becomes -1, just left of the middle.
        if (wraps() && std::abs(offset) > static_cast<CGFloat>(count) / 2)
            offset -= std::copysign(static_cast<CGFloat>(count), offset);
        auto& view = *m_itemViews[static_cast<size_t>(index)];
        CGFloat angle = offset * step;
        // Zero for the front page and negative behind it, so the front page has scale 1. In the
        // example of six pages, a neighbour at 60 degrees has depth -87 and scale 0.85.
        CGFloat depth = radius * std::cos(angle) - radius;
        CGFloat scale = kEyeDistance / (kEyeDistance - depth);
        view.setHidden(std::abs(offset) > shownReach);
        view.setTransform(CGAffineTransformMakeScale(scale, scale));
        view.setCenter(CGPointMake(middle.x + radius * std::sin(angle) * scale, middle.y));
        depths.emplace_back(depth, &view);
    }
    // Deepest first, so that the nearest page is brought forward last and ends on top.
    // indexOfItemAtPoint relies on this order.
    std::stable_sort(depths.begin(), depths.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& placed : depths)
        bringSubviewToFront(placed.second);
}

std::shared_ptr<UIView> RotaryCarousel::itemViewAtIndex(long index) const
{
    return index >= 0 && index < numberOfItems() ? m_itemViews[static_cast<size_t>(index)] : nullptr;
}

long RotaryCarousel::indexOfItemAtPoint(CGPoint point) const
{
    // Subviews lie back to front: look from the front.
    const auto& shown = subviews();
    for (auto view = shown.rbegin(); view != shown.rend(); ++view) {
        if ((*view)->isHidden() || !CGRectContainsPoint((*view)->frame(), point))
            continue;
        // Subviews follow depth and not index, so the page has to be looked up in the list.
        auto found = std::find(m_itemViews.begin(), m_itemViews.end(), *view);
        if (found != m_itemViews.end())
            return found - m_itemViews.begin();
    }
    return -1;
}

void RotaryCarousel::handlePan(UIGestureRecognizer& recognizer)
{
    auto& pan = static_cast<UIPanGestureRecognizer&>(recognizer);
    switch (pan.state()) {
    case UIGestureRecognizerState::Began:
        stopScrolling();
        m_panStartOffset = m_scrollOffset;
        break;
    case UIGestureRecognizerState::Changed:
        // The translation counts from the start of the drag, so it is applied to the offset saved
        // there. With pages 200 wide, a drag of 100 to the left adds half a page.
        setScrollOffset(m_panStartOffset - pan.translationInView(this).x / itemWidth());
        break;
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled: {
        CGFloat pagesPerSecond = -pan.velocityInView(this).x / itemWidth();
        // At 200 per page, a flick of 800 a second to the left is 4 pages a second; times 0.95 and
        // 0.25 it aims 0.95 page further.
        CGFloat target = m_scrollOffset + pagesPerSecond * m_decelerationRate * kGlideSeconds;
        scrollToItemAtIndex(std::lround(clampedOffset(target)), true);
        break;
    }
    default:
        break;
    }
}

void RotaryCarousel::handleTap(UIGestureRecognizer& tap)
{
    long index = indexOfItemAtPoint(tap.locationInView(this));
    auto delegate = m_delegate.lock();
    if (index >= 0 && delegate)
        delegate->carousel_didSelectItemAtIndex(*this, index);
}

void RotaryCarousel::scrollToItemAtIndex(long index, bool animated)
{
    stopScrolling();
    long count = numberOfItems();
    if (count == 0)
        return;
    // With wrapping, index -1 of 5 pages becomes 4; without it, the index stops at the first or
    // last page.
    auto target = static_cast<CGFloat>(wraps() ? ((index % count) + count) % count : std::clamp(index, 0L, count - 1));
    if (!animated || target == m_scrollOffset) {
        setScrollOffset(target);
        return;
    }
    const CGFloat from = m_scrollOffset;
    const double start = Clock::current()->monotonicTime();
    // The timer holds the carousel weakly, so a running glide does not keep it alive. The carousel
    // must be owned by a shared_ptr.
    std::weak_ptr<UIView> weakSelf = std::static_pointer_cast<UIView>(shared_from_this());
    m_scrollTimer = Timer::scheduledTimer(kFrameInterval, true, [weakSelf, from, target, start](Timer& timer) {
        auto self = std::static_pointer_cast<RotaryCarousel>(weakSelf.lock());
        if (!self) {
            timer.invalidate();
            return;
        }
        // Progress comes from the clock and not from a count of ticks, so late ticks do not
        // lengthen the glide. Halfway through the time, the eased value is already 0.75.
        double progress = std::min(1.0, (Clock::current()->monotonicTime() - start) / kScrollDuration);
        // Eases out, as a wheel coming to rest.
        auto eased = static_cast<CGFloat>(1 - (1 - progress) * (1 - progress));
        self->setScrollOffset(from + (target - from) * eased);
        if (progress >= 1)
            self->stopScrolling();
    });
}

void RotaryCarousel::stopScrolling()
{
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
    m_scrollTimer.reset();
}
