/*
 * Scrolls by moving the view's bounds origin and zooms by scaling one view the delegate names. A
 * drag turns finger travel into an offset; on release endDrag() plans the motion of the axes, and
 * tick() advances it frame by frame until finishMotion() tells the delegate. Wheel steps pass
 * through the same begin and end of a drag. m_motionKind names the motion in charge, and None can
 * also mean that the axes are set up but not started. Delegate calls can stop or start motions, so
 * tick() and beginDeceleration() read that state again after them.
 */
#include "platform/ui/UIScrollView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/ScrollPanGestureRecognizer.h"
#include "platform/ui/UIPinchGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kIndicatorThickness = 2.5;
constexpr CGFloat kIndicatorMargin = 2.5;
constexpr CGFloat kIndicatorMinimumLength = 7;
constexpr double kIndicatorFadeDuration = 0.2;

double now()
{
    return Clock::current()->monotonicTime();
}

bool isOutside(CGFloat position, const ScrollMotion::Limits& limits)
{
    return position < limits.minimum || position > limits.maximum;
}

}

UIScrollView::UIScrollView()
    : UIScrollView(CGRectZero)
{
}

UIScrollView::UIScrollView(const CGRect& frame)
    : UIView(frame)
{
    setClipsToBounds(true);
    m_pan = std::make_shared<ScrollPanGestureRecognizer>([this](UIGestureRecognizer&) { handlePan(); }, [this] { touchDown(); },
        [this] { touchUp(); });
    addGestureRecognizer(m_pan);
    m_pinch = std::make_shared<UIPinchGestureRecognizer>([this](UIGestureRecognizer&) { handlePinch(); });
    addGestureRecognizer(m_pinch);
}

namespace {

// Number of scroll views whose m_tracking is set; setTracking() and the destructor keep the two in
// step.
int g_trackingScrollViews = 0;

} // namespace

bool UIScrollView::isAnyScrollViewTracking()
{
    return g_trackingScrollViews > 0;
}

void UIScrollView::setTracking(bool tracking)
{
    // Without this, a repeated true would count one view twice and isAnyScrollViewTracking() would
    // stay true after the release.
    if (m_tracking == tracking)
        return;
    m_tracking = tracking;
    g_trackingScrollViews += tracking ? 1 : -1;
    NSNotificationCenter::defaultCenter().postNotification(trackingDidChangeNotification, this);
}

UIScrollView::~UIScrollView()
{
    if (m_tracking) {
        // The finger's release never reaches a released view: announce the
        // end of its tracking, so work held for it goes on. The view is gone
        // by the time observers hear it, so it is not named.
        --g_trackingScrollViews;
        RunLoop::main().post([] { NSNotificationCenter::defaultCenter().postNotification(trackingDidChangeNotification, nullptr); });
    }
    if (m_wheelTimer)
        m_wheelTimer->invalidate();
    stopFrames();
}

void UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate)
{
    m_delegate = std::move(delegate);
    delegateDidChange();
}

// Offsets and limits ------------------------------------------------------

// The drag's start moves with the content, so the finger does not pull it
// back at its next step.
void UIScrollView::setContentOffset(CGPoint offset)
{
    // With a start of 50 and the finger 20 along, the offset is 30. Setting 60 shifts the start to
    // 80, and the next dragTo() with 20 gives 60 again. The shift is measured in finger distance
    // because beyond an edge the offset covers only half of it.
    if (m_dragging) {
        CGPoint from = fingerOffset(contentOffset());
        CGPoint to = fingerOffset(offset);
        m_dragStart = { m_dragStart.x + to.x - from.x, m_dragStart.y + to.y - from.y };
    }
    moveContentOffset(offset);
}

void UIScrollView::moveContentOffset(CGPoint offset)
{
    // An unchanged offset stops here, so a delegate that sets the same offset again from
    // scrollViewDidScroll() does not recurse.
    if (offset == contentOffset())
        return;
    // The delegate may drop the last outside reference to the view; this one holds until the
    // method returns.
    auto keepAlive = sharedView();
    setBounds({ offset, bounds().size });
    if (m_indicatorsShown)
        layoutIndicators();
    if (auto delegate = this->delegate())
        delegate->scrollViewDidScroll(*this);
}

void UIScrollView::setContentOffset_animated(CGPoint offset, bool animated)
{
    // A running motion would overwrite the new offset at its next tick, so it is stopped first. A
    // move to the present offset starts no animation, and scrollViewDidEndScrollingAnimation() is
    // then not called.
    stopMotion();
    CGPoint current = contentOffset();
    if (!animated || offset == current) {
        setContentOffset(offset);
        return;
    }
    m_motionX.move(current.x, offset.x, kAnimationDuration);
    m_motionY.move(current.y, offset.y, kAnimationDuration);
    startMotion(MotionKind::ScrollAnimation);
}

void UIScrollView::setContentSize(CGSize size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    // Shorter content can leave the offset past its new end: in a view 400 high at offset 600,
    // going from 1000 to 700 lowers the maximum to 300, and an idle view moves there.
    clampOffsetWhenIdle();
    setNeedsLayout();
}

void UIScrollView::setContentInset(const UIEdgeInsets& insets)
{
    if (insets == m_contentInset)
        return;
    m_contentInset = insets;
    clampOffsetWhenIdle();
    setNeedsLayout();
}

void UIScrollView::setScrollIndicatorInsets(const UIEdgeInsets& insets)
{
    m_scrollIndicatorInsets = insets;
    setNeedsLayout();
}

CGPoint UIScrollView::minimumContentOffset() const
{
    return { -m_contentInset.left, -m_contentInset.top };
}

CGPoint UIScrollView::maximumContentOffset() const
{
    return maximumContentOffsetFor(m_contentSize);
}

CGPoint UIScrollView::maximumContentOffsetFor(CGSize contentSize) const
{
    CGPoint minimum = minimumContentOffset();
    CGSize size = bounds().size;
    // Content smaller than the view would put the maximum below the minimum (300 in a view of 400
    // gives -100); raising it to the minimum leaves one resting position and keeps the range valid
    // for std::clamp().
    return { std::max(minimum.x, contentSize.width + m_contentInset.right - size.width),
        std::max(minimum.y, contentSize.height + m_contentInset.bottom - size.height) };
}

bool UIScrollView::canScrollHorizontally() const
{
    return m_alwaysBounceHorizontal || m_contentSize.width + m_contentInset.left + m_contentInset.right > bounds().size.width;
}

bool UIScrollView::canScrollVertically() const
{
    return m_alwaysBounceVertical || m_contentSize.height + m_contentInset.top + m_contentInset.bottom > bounds().size.height;
}

ScrollMotion::Limits UIScrollView::limitsX() const
{
    return { minimumContentOffset().x, maximumContentOffset().x, m_bounces };
}

ScrollMotion::Limits UIScrollView::limitsY() const
{
    return { minimumContentOffset().y, maximumContentOffset().y, m_bounces };
}

CGPoint UIScrollView::clampedOffset(CGPoint offset) const
{
    return clampedOffsetFor(offset, m_contentSize);
}

CGPoint UIScrollView::clampedOffsetFor(CGPoint offset, CGSize contentSize) const
{
    CGPoint minimum = minimumContentOffset();
    CGPoint maximum = maximumContentOffsetFor(contentSize);
    return { std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y) };
}

void UIScrollView::clampOffsetWhenIdle()
{
    // A touch, drag, zoom or motion may hold the offset beyond its limits on purpose, and moving
    // it would make the content jump. Motions read the limits anew on each tick.
    if (m_tracking || m_dragging || m_zooming || m_motionKind != MotionKind::None)
        return;
    setContentOffset(clampedOffset(contentOffset()));
}

void UIScrollView::scrollRectToVisible_animated(const CGRect& rect, bool animated)
{
    // Moves the least that shows the rectangle. In a view of 400 at offset 0, one from 500 to 550
    // needs 150, its end on the lower edge. One that starts too early, or is longer than the
    // visible part, is aligned by its start.
    auto axis = [](CGFloat offset, CGFloat visibleLength, CGFloat insetStart, CGFloat insetEnd, CGFloat start, CGFloat length) {
        CGFloat visibleStart = offset + insetStart;
        CGFloat visibleEnd = offset + visibleLength - insetEnd;
        if (start < visibleStart || length > visibleEnd - visibleStart)
            return start - insetStart;
        if (start + length > visibleEnd)
            return start + length - visibleLength + insetEnd;
        return offset;
    };
    CGPoint offset = contentOffset();
    CGSize size = bounds().size;
    CGPoint target { axis(offset.x, size.width, m_contentInset.left, m_contentInset.right, rect.origin.x, rect.size.width),
        axis(offset.y, size.height, m_contentInset.top, m_contentInset.bottom, rect.origin.y, rect.size.height) };
    setContentOffset_animated(clampedOffset(target), animated);
}

// Settings ----------------------------------------------------------------

void UIScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    m_pan->setEnabled(enabled);
}

void UIScrollView::setDecelerationRate(double rate)
{
    m_decelerationRate = std::clamp(rate, 0.5, 0.9999);
}

void UIScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsHorizontalIndicator = shows;
    setNeedsLayout();
}

void UIScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    m_showsVerticalIndicator = shows;
    setNeedsLayout();
}

// Dragging ----------------------------------------------------------------

bool UIScrollView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer)
{
    if (&recognizer == m_pinch.get())
        return canZoom();
    if (&recognizer != m_pan.get())
        return UIView::gestureRecognizerShouldBegin(recognizer);
    CGPoint translation = m_pan->translationInView(superview());
    // The larger part of the movement picks the axis, a tie counts as vertical, and the pan is
    // refused if the view cannot scroll that way. A sideways swipe over a list that only scrolls
    // vertically does not start a drag.
    bool horizontal = std::fabs(translation.x) > std::fabs(translation.y);
    return horizontal ? canScrollHorizontally() : canScrollVertically();
}

void UIScrollView::touchDown()
{
    setTracking(true);
    m_touchDragged = false;
    bool moving = m_motionKind == MotionKind::Deceleration || m_motionKind == MotionKind::ScrollAnimation
        || m_motionKind == MotionKind::ScrollToTop;
    // Stopping a motion can leave the view beyond an edge or between pages; touchUp() reads this
    // to know it must settle it. A mere touch leaves zoom motions running.
    m_touchStoppedScrolling = moving;
    if (moving)
        stopMotion();
}

void UIScrollView::touchUp()
{
    setTracking(false);
    if (m_touchStoppedScrolling && !m_touchDragged && m_motionKind == MotionKind::None)
        settle();
}

void UIScrollView::handlePan()
{
    auto keepAlive = sharedView();
    switch (m_pan->state()) {
    case UIGestureRecognizerState::Began:
        beginDrag();
        // The superview is the frame of reference because this view's own coordinates shift as it
        // scrolls. The translation already present at Began is applied at once.
        dragTo(m_pan->translationInView(superview()));
        break;
    case UIGestureRecognizerState::Changed:
        dragTo(m_pan->translationInView(superview()));
        break;
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled:
        endDrag(m_pan->velocityInView(superview()));
        break;
    default:
        break;
    }
}

void UIScrollView::beginDrag()
{
    stopMotion();
    m_dragging = true;
    m_touchDragged = true;
    m_lockedAxis = 0;
    // Kept as finger distance, not as an offset: a view caught at -30 with its minimum at 0 gets a
    // start of -60, which rubberBand() halves back to -30 while bouncing is on, so nothing jumps
    // when the drag begins.
    m_dragStart = fingerOffset(contentOffset());
    showIndicators();
    if (auto delegate = this->delegate())
        delegate->scrollViewWillBeginDragging(*this);
}

// Positions beyond an edge stand for twice the distance the finger went.
CGPoint UIScrollView::fingerOffset(CGPoint offset) const
{
    auto axis = [](CGFloat position, CGFloat minimum, CGFloat maximum) {
        if (position < minimum)
            return minimum + 2 * (position - minimum);
        if (position > maximum)
            return maximum + 2 * (position - maximum);
        return position;
    };
    CGPoint minimum = minimumContentOffset();
    CGPoint maximum = maximumContentOffset();
    return { axis(offset.x, minimum.x, maximum.x), axis(offset.y, minimum.y, maximum.y) };
}

CGPoint UIScrollView::rubberBand(CGPoint finger) const
{
    // Undoes fingerOffset() while bouncing is on: a finger 60 past an edge moves the content 30
    // past it. Without bouncing the offset stops at the edge.
    auto axis = [this](CGFloat position, CGFloat minimum, CGFloat maximum) {
        if (!m_bounces)
            return std::clamp(position, minimum, maximum);
        if (position < minimum)
            return minimum + (position - minimum) / 2;
        if (position > maximum)
            return maximum + (position - maximum) / 2;
        return position;
    };
    CGPoint minimum = minimumContentOffset();
    CGPoint maximum = maximumContentOffset();
    return { axis(finger.x, minimum.x, maximum.x), axis(finger.y, minimum.y, maximum.y) };
}

void UIScrollView::dragTo(CGPoint translation)
{
    if (m_directionalLockEnabled && m_lockedAxis == 0 && translation != CGPointZero)
        m_lockedAxis = std::fabs(translation.x) > std::fabs(translation.y) ? 1 : 2;
    // The content follows the finger, so the offset goes the other way: a finger 20 further down
    // lowers y by 20. Working from the start each time keeps small errors from adding up over the
    // steps.
    CGPoint banded = rubberBand({ m_dragStart.x - translation.x, m_dragStart.y - translation.y });
    CGPoint offset = contentOffset();
    if (canScrollHorizontally() && m_lockedAxis != 2)
        offset.x = banded.x;
    if (canScrollVertically() && m_lockedAxis != 1)
        offset.y = banded.y;
    // setContentOffset() would shift m_dragStart as well, and the same travel would count again at
    // the next step.
    moveContentOffset(offset);
}

CGFloat UIScrollView::dragTarget(CGFloat position, CGFloat velocity, CGFloat minimum, CGFloat maximum, CGFloat page) const
{
    if (position < minimum || position > maximum)
        return std::clamp(position, minimum, maximum);
    if (!m_pagingEnabled || page <= 0)
        return std::clamp(ScrollMotion::projectedPosition(position, velocity, m_decelerationRate), minimum, maximum);
    // With pages of 320, a release at 400 is 1.25 pages along: slowly it returns to page 1 at 320,
    // a fast forward flick goes to page 2 at 640, a fast backward one to page 1. From exactly 320
    // a flick moves one whole page either way, to 640 or 0, limits permitting.
    CGFloat pages = position / page;
    CGFloat index = std::round(pages);
    if (velocity > kPagingFlickVelocity)
        index = std::floor(pages) + 1;
    else if (velocity < -kPagingFlickVelocity)
        index = std::ceil(pages) - 1;
    return std::clamp(index * page, minimum, maximum);
}

void UIScrollView::endDrag(CGPoint fingerVelocity)
{
    CGPoint offset = contentOffset();
    ScrollMotion::Limits limits[2] = { limitsX(), limitsY() };
    bool movable[2] = { canScrollHorizontally() && m_lockedAxis != 2, canScrollVertically() && m_lockedAxis != 1 };
    CGFloat position[2] = { offset.x, offset.y };
    CGFloat velocity[2] = { -fingerVelocity.x, -fingerVelocity.y };
    CGFloat page[2] = { bounds().size.width, bounds().size.height };
    CGFloat proposed[2];
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that cannot move, or is locked out, gets no velocity. Beyond an edge the content
        // moved at half the finger's speed, so its velocity is halved too.
        if (!movable[axis])
            velocity[axis] = 0;
        else if (isOutside(position[axis], limits[axis]))
            velocity[axis] /= 2;
        proposed[axis] = dragTarget(position[axis], velocity[axis], limits[axis].minimum, limits[axis].maximum, page[axis]);
    }
    CGPoint target { proposed[0], proposed[1] };
    // The delegate may change target, and receives velocity per millisecond, a thousandth of the
    // per-second value used here.
    if (auto delegate = this->delegate())
        delegate->scrollViewWillEndDragging_withVelocity_targetContentOffset(*this, { velocity[0] / 1000, velocity[1] / 1000 }, target);
    m_dragging = false;

    CGFloat chosen[2] = { target.x, target.y };
    ScrollMotion* motions[2] = { &m_motionX, &m_motionY };
    for (int axis = 0; axis < 2; ++axis) {
        motions[axis]->stop();
        // The delegate can also send an axis somewhere the drag could not move it.
        if (movable[axis] || chosen[axis] != proposed[axis])
            planMotion(*motions[axis], position[axis], velocity[axis], proposed[axis], chosen[axis], limits[axis]);
    }
    bool decelerates = motionPlanned();
    if (auto delegate = this->delegate())
        delegate->scrollViewDidEndDragging_willDecelerate(*this, decelerates);
    beginDeceleration();
}

// One axis after a release: to a target other than the proposed one (the
// delegate's, or a page), back from beyond an edge, or gliding on.
void UIScrollView::planMotion(ScrollMotion& motion, CGFloat position, CGFloat velocity, CGFloat proposed, CGFloat chosen,
    const ScrollMotion::Limits& limits) const
{
    bool outside = isOutside(position, limits);
    // A target picked by the delegate comes first, even for a view beyond its edge. Paging uses
    // the fast rate whatever rate is set, and a target nearer than the rest distance starts
    // nothing.
    if (chosen != proposed || (m_pagingEnabled && !outside)) {
        if (std::fabs(chosen - position) >= ScrollMotion::kRestDistance)
            motion.decelerateTo(position, chosen, m_pagingEnabled ? UIScrollViewDecelerationRateFast : m_decelerationRate);
        return;
    }
    if (outside) {
        motion.bounce(position, velocity);
        return;
    }
    if (std::fabs(ScrollMotion::projectedPosition(position, velocity, m_decelerationRate) - position) >= ScrollMotion::kRestDistance)
        motion.decelerate(position, velocity, m_decelerationRate);
}

bool UIScrollView::motionPlanned() const
{
    // Holds between planMotion() and startMotion(), when an axis is set up but no kind is named.
    // It turns false when a delegate call stops the axes or starts a motion of its own.
    return m_motionKind == MotionKind::None && (m_motionX.isRunning() || m_motionY.isRunning());
}

// Starts the motion set up for the axes, unless a delegate call moved the
// view its own way meanwhile.
void UIScrollView::beginDeceleration()
{
    if (!motionPlanned()) {
        if (m_motionKind == MotionKind::None)
            hideIndicators();
        return;
    }
    if (auto delegate = this->delegate())
        delegate->scrollViewWillBeginDecelerating(*this);
    if (motionPlanned())
        startMotion(MotionKind::Deceleration);
}

// Settles a view stopped by a touch back inside its limits, or onto a page.
void UIScrollView::settle()
{
    CGPoint offset = contentOffset();
    CGSize page = bounds().size;
    ScrollMotion::Limits x = limitsX();
    ScrollMotion::Limits y = limitsY();
    CGFloat targetX = dragTarget(offset.x, 0, x.minimum, x.maximum, page.width);
    CGFloat targetY = dragTarget(offset.y, 0, y.minimum, y.maximum, page.height);
    m_motionX.stop();
    m_motionY.stop();
    planMotion(m_motionX, offset.x, 0, targetX, targetX, x);
    planMotion(m_motionY, offset.y, 0, targetY, targetY, y);
    beginDeceleration();
}

// Motions -------------------------------------------------------------------

void UIScrollView::startMotion(MotionKind kind)
{
    m_motionKind = kind;
    // Time counts from here, so the first tick does not include the pause since an earlier motion.
    m_lastTick = now();
    showIndicators();
    if (m_displayLink)
        return;
    // The view owns the link and the link its callback; a strong pointer in it would close a cycle
    // and keep the view alive as long as the link runs.
    std::weak_ptr<UIView> weakSelf = sharedView();
    m_displayLink = CADisplayLink::displayLinkWithTarget([weakSelf](CADisplayLink&) {
        if (auto self = weakSelf.lock())
            static_cast<UIScrollView&>(*self).tick();
    });
    m_displayLink->addToRunLoop();
}

void UIScrollView::stopFrames()
{
    if (m_displayLink)
        m_displayLink->invalidate();
    m_displayLink.reset();
}

void UIScrollView::stopMotion()
{
    // A zoom cut short does not reach finishMotion(), which would clear this flag, and while set
    // it keeps clampOffsetWhenIdle() from working. A pinch in progress is no zoom motion, so its
    // flag stays.
    if (m_motionKind == MotionKind::ZoomBounce || m_motionKind == MotionKind::ZoomAnimation)
        m_zooming = false;
    m_motionKind = MotionKind::None;
    m_motionX.stop();
    m_motionY.stop();
    m_motionZoom.stop();
    stopFrames();
}

void UIScrollView::tick()
{
    MotionKind kind = m_motionKind;
    if (kind == MotionKind::None) {
        stopFrames();
        return;
    }
    double time = now();
    // Motions advance by time passed, not by frames, so a late frame takes a longer step; a clock
    // that went back counts as 0.
    double elapsed = std::max(0.0, time - m_lastTick);
    m_lastTick = time;
    CGPoint offset = contentOffset();
    if (m_motionX.isRunning())
        offset.x = m_motionX.advance(elapsed, limitsX());
    if (m_motionY.isRunning())
        offset.y = m_motionY.advance(elapsed, limitsY());
    bool zooms = kind == MotionKind::ZoomAnimation || kind == MotionKind::ZoomBounce;
    if (zooms)
        applyZoom(m_motionZoom.advance(elapsed, {}), offset);
    else
        moveContentOffset(offset);
    // A delegate call above may have stopped this motion or started another.
    if (m_motionKind != kind)
        return;
    if (!m_motionX.isRunning() && !m_motionY.isRunning() && !m_motionZoom.isRunning())
        finishMotion();
}

void UIScrollView::finishMotion()
{
    MotionKind kind = m_motionKind;
    // Cleared before the delegate is called, so a motion it starts from the callback is not wiped
    // out here.
    m_motionKind = MotionKind::None;
    stopFrames();
    hideIndicators();
    auto delegate = this->delegate();
    switch (kind) {
    case MotionKind::Deceleration:
        if (delegate)
            delegate->scrollViewDidEndDecelerating(*this);
        break;
    case MotionKind::ScrollAnimation:
        if (delegate)
            delegate->scrollViewDidEndScrollingAnimation(*this);
        break;
    case MotionKind::ScrollToTop:
        if (delegate)
            delegate->scrollViewDidScrollToTop(*this);
        break;
    case MotionKind::ZoomAnimation:
    case MotionKind::ZoomBounce:
        m_zooming = false;
        if (delegate)
            delegate->scrollViewDidEndZooming_withView_atScale(*this, zoomingView(), m_zoomScale);
        break;
    case MotionKind::None:
        break;
    }
}

bool UIScrollView::scrollToTop()
{
    if (!m_scrollsToTop)
        return false;
    auto delegate = this->delegate();
    if (delegate && !delegate->scrollViewShouldScrollToTop(*this))
        return false;
    CGPoint current = contentOffset();
    // The top is the minimum y, which a top inset of 64 places at -64; x stays as it is.
    CGPoint top { current.x, minimumContentOffset().y };
    if (top == current)
        return false;
    stopMotion();
    m_motionX.move(current.x, top.x, kAnimationDuration);
    m_motionY.move(current.y, top.y, kAnimationDuration);
    startMotion(MotionKind::ScrollToTop);
    return true;
}

// Zooming -------------------------------------------------------------------

UIView* UIScrollView::zoomingView()
{
    auto delegate = this->delegate();
    // Asked afresh on each use, so the delegate may change its answer; without a delegate there is
    // no view and applyZoom() does nothing.
    return delegate ? delegate->viewForZoomingInScrollView(*this) : nullptr;
}

bool UIScrollView::canZoom()
{
    return m_maximumZoomScale > m_minimumZoomScale && zoomingView();
}

void UIScrollView::setMinimumZoomScale(CGFloat scale)
{
    // Held above 0 because rubberBandScale() divides by it.
    m_minimumZoomScale = std::max(scale, 0.0001);
}

void UIScrollView::setMaximumZoomScale(CGFloat scale)
{
    m_maximumZoomScale = std::max(scale, 0.0001);
}

void UIScrollView::setZoomScale(CGFloat scale)
{
    setZoomScale_animated(scale, false);
}

// Where the offset must go for the content point at `anchor` (content
// coordinates) to stay where it is on screen when the scale changes.
CGPoint UIScrollView::offsetKeeping(CGPoint anchor, CGFloat toScale)
{
    UIView* view = zoomingView();
    if (!view)
        return contentOffset();
    // Converting to the zoomed view's own coordinates removes the present scale. At scale 1 and
    // offset 0, a point at 100 going to scale 2 lies at 200 in the content, so the offset becomes
    // 200 - 100 = 100 and the point stays 100 from the view's edge.
    CGPoint inView = view->convertPoint_fromView(anchor, this);
    CGPoint offset = contentOffset();
    return { inView.x * toScale - (anchor.x - offset.x), inView.y * toScale - (anchor.y - offset.y) };
}

// `offset` limited to the content the zooming view has at `scale`.
CGPoint UIScrollView::zoomedOffset(CGPoint offset, CGFloat scale)
{
    UIView* view = zoomingView();
    if (!view)
        return clampedOffset(offset);
    // The view's bounds do not change with its transform, so this gives the content size at a
    // scale not applied yet.
    CGSize size = view->bounds().size;
    return clampedOffsetFor(offset, { size.width * scale, size.height * scale });
}

CGFloat UIScrollView::limitedScale(CGFloat scale) const
{
    // If the maximum is set below the minimum, the minimum wins; std::clamp() needs its limits in
    // order.
    return std::clamp(scale, m_minimumZoomScale, std::max(m_minimumZoomScale, m_maximumZoomScale));
}

CGPoint UIScrollView::visibleMiddle() const
{
    CGRect visible = bounds();
    return { CGRectGetMidX(visible), CGRectGetMidY(visible) };
}

void UIScrollView::setZoomScale_animated(CGFloat scale, bool animated)
{
    UIView* view = zoomingView();
    if (!view)
        return;
    scale = limitedScale(scale);
    CGPoint offset = zoomedOffset(offsetKeeping(visibleMiddle(), scale), scale);
    if (animated) {
        animateZoom(scale, offset, MotionKind::ZoomAnimation);
        return;
    }
    stopMotion();
    applyZoom(scale, offset);
}

void UIScrollView::zoomToRect_animated(const CGRect& rect, bool animated)
{
    UIView* view = zoomingView();
    if (!view || rect.size.width <= 0 || rect.size.height <= 0)
        return;
    CGSize visible = bounds().size;
    // The smaller ratio fits the whole rectangle, which is given in the zooming view's unscaled
    // coordinates: 100 x 100 in a view of 300 x 600 gives min(3, 6) = 3. If its middle is at 100,
    // 100 and the scale is allowed, the offset is 100 * 3 - 150 = 150 across and 100 * 3 - 300 = 0
    // down.
    CGFloat scale = std::min(visible.width / rect.size.width, visible.height / rect.size.height);
    scale = limitedScale(scale);
    CGPoint middle { CGRectGetMidX(rect) * scale - visible.width / 2, CGRectGetMidY(rect) * scale - visible.height / 2 };
    CGPoint offset = zoomedOffset(middle, scale);
    if (animated) {
        animateZoom(scale, offset, MotionKind::ZoomAnimation);
        return;
    }
    stopMotion();
    applyZoom(scale, offset);
}

void UIScrollView::animateZoom(CGFloat scale, CGPoint offset, MotionKind kind)
{
    // Comes before m_zooming is set, because stopMotion() clears that flag when it cuts a zoom
    // motion short.
    stopMotion();
    if (kind == MotionKind::ZoomBounce)
        m_zooming = true;
    CGPoint current = contentOffset();
    m_motionZoom.move(m_zoomScale, scale, kAnimationDuration);
    m_motionX.move(current.x, offset.x, kAnimationDuration);
    m_motionY.move(current.y, offset.y, kAnimationDuration);
    startMotion(kind);
}

// The zooming view takes the scale as its transform and sits at the
// content's origin; the content is its scaled size.
void UIScrollView::applyZoom(CGFloat scale, CGPoint offset)
{
    UIView* view = zoomingView();
    if (!view)
        return;
    auto keepAlive = sharedView();
    CGSize size = view->bounds().size;
    view->setTransform(CGAffineTransformMakeScale(scale, scale));
    // Scaling works about the centre, so the centre has to move for the corner to stay at 0, 0: a
    // view of 100 x 200 at scale 2 is centred at 100, 200.
    view->setCenter({ size.width * scale / 2, size.height * scale / 2 });
    // Assigned directly: setContentSize() could clamp the old offset first and report a scroll in
    // between.
    m_contentSize = { size.width * scale, size.height * scale };
    bool zoomed = scale != m_zoomScale;
    m_zoomScale = scale;
    setNeedsLayout();
    moveContentOffset(offset);
    if (!zoomed)
        return;
    if (auto delegate = this->delegate())
        delegate->scrollViewDidZoom(*this);
}

CGFloat UIScrollView::rubberBandScale(CGFloat raw) const
{
    // Past a limit the scale follows a square root: with a maximum of 4, a raw 9 gives 4 *
    // sqrt(2.25) = 6; with a minimum of 1, a raw 0.25 gives 0.5. At the limit itself the result
    // equals the raw scale, so there is no jump.
    if (raw > m_maximumZoomScale)
        return m_maximumZoomScale * std::sqrt(raw / m_maximumZoomScale);
    if (raw < m_minimumZoomScale)
        return m_minimumZoomScale * std::sqrt(raw / m_minimumZoomScale);
    return raw;
}

void UIScrollView::handlePinch()
{
    auto keepAlive = sharedView();
    UIView* view = zoomingView();
    switch (m_pinch->state()) {
    case UIGestureRecognizerState::Began:
        stopMotion();
        m_zooming = true;
        m_pinchStartScale = m_zoomScale;
        if (auto delegate = this->delegate())
            delegate->scrollViewWillBeginZooming_withView(*this, view);
        [[fallthrough]];
    case UIGestureRecognizerState::Changed: {
        CGFloat raw = m_pinchStartScale * m_pinch->scale();
        CGFloat scale = m_bouncesZoom ? rubberBandScale(raw) : limitedScale(raw);
        // Keeps the content under the fingers in place, as far as the limits of the content at the
        // new scale allow.
        applyZoom(scale, zoomedOffset(offsetKeeping(m_pinch->locationInView(this), scale), scale));
        break;
    }
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled:
        endZoom();
        break;
    default:
        break;
    }
}

void UIScrollView::endZoom()
{
    CGFloat limited = limitedScale(m_zoomScale);
    // A scale beyond its limits animates back, with m_zooming still set, and finishMotion()
    // reports the end; otherwise the end is reported here.
    if (limited != m_zoomScale) {
        animateZoom(limited, zoomedOffset(offsetKeeping(visibleMiddle(), limited), limited), MotionKind::ZoomBounce);
        return;
    }
    m_zooming = false;
    if (auto delegate = this->delegate())
        delegate->scrollViewDidEndZooming_withView_atScale(*this, zoomingView(), m_zoomScale);
}

// Mouse wheel ---------------------------------------------------------------

void UIScrollView::scrollByWheel(CGFloat dx, CGFloat dy)
{
    if (!m_scrollEnabled || m_tracking)
        return;
    auto keepAlive = sharedView();
    // A pending timer means a burst is under way: its first step begins a drag, later ones only
    // push the end back.
    if (!m_wheelTimer)
        beginDrag();
    CGPoint offset = contentOffset();
    CGPoint minimum = minimumContentOffset();
    CGPoint maximum = maximumContentOffset();
    if (canScrollHorizontally())
        offset.x = std::clamp(offset.x + dx, minimum.x, maximum.x);
    if (canScrollVertically())
        offset.y = std::clamp(offset.y + dy, minimum.y, maximum.y);
    moveContentOffset(offset);
    if (m_wheelTimer)
        m_wheelTimer->invalidate();
    std::weak_ptr<UIView> weakSelf = sharedView();
    m_wheelTimer = Timer::scheduledTimer(kWheelPause, false, [weakSelf](Timer&) {
        if (auto self = std::static_pointer_cast<UIScrollView>(weakSelf.lock()))
            self->endWheelBurst();
    });
}

void UIScrollView::endWheelBurst()
{
    // An empty timer lets the next wheel step begin a new burst. A drag still open ends without
    // speed, so a paged view goes to its nearest page.
    m_wheelTimer.reset();
    if (m_dragging)
        endDrag(CGPointZero);
}

// Indicators ----------------------------------------------------------------

void UIScrollView::layoutSubviews()
{
    if (m_indicatorsShown)
        layoutIndicators();
}

void UIScrollView::showIndicators()
{
    if (!m_showsHorizontalIndicator && !m_showsVerticalIndicator)
        return;
    m_indicatorsShown = true;
    // Both bars are made even if one is switched off, because layoutIndicators() tests the
    // horizontal one and then uses both.
    for (auto* indicator : { &m_horizontalIndicator, &m_verticalIndicator }) {
        if (*indicator)
            continue;
        *indicator = std::make_shared<UIView>();
        (*indicator)->setUserInteractionEnabled(false);
        (*indicator)->setCornerRadius(kIndicatorThickness / 2);
        (*indicator)->setAlpha(0);
        addSubview(*indicator);
    }
    UIColor color = m_indicatorStyle == UIScrollViewIndicatorStyle::White ? UIColor(1, 1, 1, 0.5) : UIColor(0, 0, 0, 0.35);
    m_horizontalIndicator->setBackgroundColor(color);
    m_verticalIndicator->setBackgroundColor(color);
    layoutIndicators();
}

void UIScrollView::hideIndicators()
{
    if (!m_indicatorsShown)
        return;
    // Cleared before the fade: moves and layout passes then skip layoutIndicators(), which would
    // set the alpha itself in the middle of it.
    m_indicatorsShown = false;
    std::shared_ptr<UIView> horizontal = m_horizontalIndicator;
    std::shared_ptr<UIView> vertical = m_verticalIndicator;
    UIView::animateWithDuration_animations(kIndicatorFadeDuration, [&] {
        horizontal->setAlpha(0);
        vertical->setAlpha(0);
    });
}

// Each bar is as long as the visible share of the content (shorter while
// the content is pulled past an edge) and stands where the offset is.
void UIScrollView::layoutIndicators()
{
    if (!m_horizontalIndicator)
        return;
    CGRect visible = bounds();
    const UIEdgeInsets& insets = m_scrollIndicatorInsets;
    // With a view of 400, content of 1600 and a track of 395, the bar is 395 * 400 / 1600 = 98.75
    // long. At offset 600 of 1200 it stands at half of the 296.25 left over, 148.125 along; pulled
    // 20 past an edge it shrinks to 78.75.
    auto bar = [](CGFloat offset, CGFloat minimum, CGFloat maximum, CGFloat viewLength, CGFloat contentLength, CGFloat track) {
        CGFloat overscroll = offset < minimum ? minimum - offset : (offset > maximum ? offset - maximum : 0);
        CGFloat total = std::max(contentLength, viewLength);
        CGFloat length = std::max(kIndicatorMinimumLength, track * viewLength / total - overscroll);
        length = std::min(length, track);
        CGFloat range = maximum - minimum;
        CGFloat fraction = range > 0 ? std::clamp((offset - minimum) / range, 0.0, 1.0) : 0;
        return std::pair<CGFloat, CGFloat> { (track - length) * fraction, length };
    };
    CGPoint minimum = minimumContentOffset();
    CGPoint maximum = maximumContentOffset();

    CGFloat verticalTrack = visible.size.height - insets.top - insets.bottom - 2 * kIndicatorMargin;
    auto [y, height] = bar(visible.origin.y, minimum.y, maximum.y, visible.size.height,
        m_contentSize.height + m_contentInset.top + m_contentInset.bottom, verticalTrack);
    bool showsVertical = m_indicatorsShown && m_showsVerticalIndicator && maximum.y > minimum.y;
    // The bars are subviews and would move with the content, so their frames start from the
    // visible origin to stand still on screen.
    m_verticalIndicator->setFrame(CGRectMake(CGRectGetMaxX(visible) - insets.right - kIndicatorMargin - kIndicatorThickness,
        visible.origin.y + insets.top + kIndicatorMargin + y, kIndicatorThickness, height));
    m_verticalIndicator->setAlpha(showsVertical ? 1 : 0);

    CGFloat horizontalTrack = visible.size.width - insets.left - insets.right - 2 * kIndicatorMargin - kIndicatorThickness;
    auto [x, width] = bar(visible.origin.x, minimum.x, maximum.x, visible.size.width,
        m_contentSize.width + m_contentInset.left + m_contentInset.right, horizontalTrack);
    bool showsHorizontal = m_indicatorsShown && m_showsHorizontalIndicator && maximum.x > minimum.x;
    m_horizontalIndicator->setFrame(CGRectMake(visible.origin.x + insets.left + kIndicatorMargin + x,
        CGRectGetMaxY(visible) - insets.bottom - kIndicatorMargin - kIndicatorThickness, width, kIndicatorThickness));
    m_horizontalIndicator->setAlpha(showsHorizontal ? 1 : 0);

    // Subviews added since the last layout would otherwise cover the bars.
    bringSubviewToFront(m_horizontalIndicator.get());
    bringSubviewToFront(m_verticalIndicator.get());
}
