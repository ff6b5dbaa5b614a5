#pragma once

#include "platform/ui/ScrollMotion.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>

class CADisplayLink;
class Timer;
class UIPanGestureRecognizer;
class UIPinchGestureRecognizer;

constexpr double UIScrollViewDecelerationRateNormal = ScrollMotion::kNormalRate;
constexpr double UIScrollViewDecelerationRateFast = ScrollMotion::kFastRate;

enum class UIScrollViewIndicatorStyle : long {
    Default,
    Black,
    White,
};

// A view whose bounds origin (the content offset) moves over a larger
// content, by a finger, a mouse wheel or code.
//
// Limits. The offset rests between (-inset.left, -inset.top) and
// (contentSize + inset.right/bottom - bounds size), the lower limit winning
// when the content is smaller than the view. An axis scrolls when its
// content (with insets) is larger than the view, or when alwaysBounce... is
// on for it; setContentOffset itself is never limited, and set while a
// finger drags it carries the drag along (the finger goes on from there).
// Changing the inset or the content size while nothing touches or moves the
// view puts an offset that lies outside back inside (so an inset animated
// back to 0 slides the content back).
//
// Dragging. The pan recognizer (public: screens add failure requirements
// to it) begins when the finger has moved 10 points along an axis that
// scrolls; the offset then follows the finger's whole travel since touch
// down (it catches up with the first 10 points). Beyond a limit, with
// bounces on, the content follows half of the travel past the edge
// (rubber band): a drag of D points down at the top gives an offset of
// -D/2 (-60 for 120 points) below -inset.top. With directional lock only the
// axis that moved more at the start follows.
//
// After the lift. The velocity of the last 0.1 s (in offset terms, halved
// beyond an edge) gives the target: where the deceleration at
// decelerationRate comes to rest (velocity / 1000 x rate / (1 - rate)),
// limited to the content; with paging, the next page boundary in the
// direction of a flick (faster than 300 points per second), else the
// nearest one. The delegate may move the target. Then the view decelerates
// (free: past an edge it bounces back; moved target: it lands on it), or
// springs back from beyond an edge (keeping the lift's velocity, so a
// finger still moving outward carries the content a little further first),
// or, when nothing would move, stays. Delegate calls, in order:
// willBeginDragging, didScroll for every offset change,
// willEndDragging_withVelocity_targetContentOffset, then isDragging turns
// false and didEndDragging_willDecelerate follows; when it moves on,
// willBeginDecelerating, didScroll..., didEndDecelerating. A touch on a
// moving view stops it where it is (touchStoppedScrolling() then tells
// content views to ignore that touch); lifting it without a drag lets the
// view settle back inside (or onto a page) as a deceleration.
//
// Motions (deceleration, bounce, animated offsets and zooms) step on a
// display link, by the clock's elapsed time, so a test moves them by
// advancing its TestClock (one jump gives the same path as many frames). setContentOffset_animated moves in 0.3 s and
// ends with didEndScrollingAnimation.
//
// Zooming. The delegate's viewForZoomingInScrollView zooms between the
// minimum and maximum scale (both 1 by default: no zooming): its transform
// becomes the scale, its frame is placed at the content's origin and the
// content size becomes its scaled size. A pinch zooms around the fingers'
// middle (willBeginZooming, didZoom..., didEndZooming); past a limit, with
// bouncesZoom, the scale goes only the square root of the way
// (limit x sqrt(raw / limit)) and springs back after the lift. setZoomScale
// keeps the middle of the visible area in place; zoomToRect fits a
// rectangle of the zooming view. Animated zooms end with didEndZooming.
//
// Mouse wheel. scrollByWheel moves the offset at once, within the limits;
// a burst of wheel steps counts as a drag (willBeginDragging first), which
// ends like a lift at rest 0.15 s after the last step (paging settles on a
// page).
class UIScrollView : public UIView {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr CGFloat kPagingFlickVelocity = 300;
    static constexpr double kWheelPause = 0.15;
    // How long lists wait before they highlight a touched row: long enough
    // for a drag to show itself first.
    static constexpr double kContentTouchDelay = 0.15;

    UIScrollView();
    explicit UIScrollView(const CGRect& frame);
    ~UIScrollView() override;

    std::shared_ptr<UIScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate);

    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    void setContentOffset_animated(CGPoint offset, bool animated);
    CGSize contentSize() const { return m_contentSize; }
    void setContentSize(CGSize size);
    UIEdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(const UIEdgeInsets& insets);
    UIEdgeInsets scrollIndicatorInsets() const { return m_scrollIndicatorInsets; }
    void setScrollIndicatorInsets(const UIEdgeInsets& insets);
    // Scrolls as little as needed to show `rect` (content coordinates).
    void scrollRectToVisible_animated(const CGRect& rect, bool animated);

    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool bounce) { m_alwaysBounceVertical = bounce; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool bounce) { m_alwaysBounceHorizontal = bounce; }
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool paging) { m_pagingEnabled = paging; }
    // Off disables the pan recognizer.
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool isDirectionalLockEnabled() const { return m_directionalLockEnabled; }
    void setDirectionalLockEnabled(bool enabled) { m_directionalLockEnabled = enabled; }
    double decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(double rate);
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool scrolls) { m_scrollsToTop = scrolls; }

    // Indicators: thin bars along the right and bottom edges, shown while
    // the view scrolls and hidden (faded in a window) when it stops.
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows);
    UIScrollViewIndicatorStyle indicatorStyle() const { return m_indicatorStyle; }
    void setIndicatorStyle(UIScrollViewIndicatorStyle style) { m_indicatorStyle = style; }

    // A finger is down on the view (dragging or not).
    bool isTracking() const { return m_tracking; }
    // Posted (object: the scroll view) when a finger starts or stops
    // tracking a scroll view: work that can wait, such as loading pictures
    // of low priority, holds back meanwhile.
    static constexpr const char* trackingDidChangeNotification = "UIScrollViewTrackingDidChangeNotification";
    static bool isAnyScrollViewTracking();
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_motionKind == MotionKind::Deceleration; }
    bool isZooming() const { return m_zooming; }
    bool isZoomBouncing() const { return m_motionKind == MotionKind::ZoomBounce; }
    // Under a finger's drag or moving on its own (decelerating, bouncing,
    // an animated offset or zoom): a touch now would stop it, not tap what
    // it shows.
    bool isMoving() const { return m_dragging || m_motionKind != MotionKind::None; }
    // The current touch came down on a moving view and stopped it.
    bool touchStoppedScrolling() const { return m_touchStoppedScrolling; }

    CGFloat minimumZoomScale() const { return m_minimumZoomScale; }
    void setMinimumZoomScale(CGFloat scale);
    CGFloat maximumZoomScale() const { return m_maximumZoomScale; }
    void setMaximumZoomScale(CGFloat scale);
    CGFloat zoomScale() const { return m_zoomScale; }
    void setZoomScale(CGFloat scale);
    void setZoomScale_animated(CGFloat scale, bool animated);
    void zoomToRect_animated(const CGRect& rect, bool animated);
    bool bouncesZoom() const { return m_bouncesZoom; }
    void setBouncesZoom(bool bounces) { m_bouncesZoom = bounces; }

    const std::shared_ptr<UIPanGestureRecognizer>& panGestureRecognizer() const { return m_pan; }
    const std::shared_ptr<UIPinchGestureRecognizer>& pinchGestureRecognizer() const { return m_pinch; }

    // A mouse wheel or trackpad step, in points of offset.
    void scrollByWheel(CGFloat dx, CGFloat dy);
    // A tap on the status bar: scrolls to the top when scrollsToTop is on
    // and the delegate agrees; answers whether it does. Ends with
    // didScrollToTop.
    bool scrollToTop();

    void layoutSubviews() override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

protected:
    // The delegate was set; subclasses look at its other protocols.
    virtual void delegateDidChange() { }

    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

private:
    void setTracking(bool tracking);
    // The offset moved by the view itself: a drag, a motion, a zoom, a wheel.
    void moveContentOffset(CGPoint offset);
    enum class MotionKind {
        None,
        Deceleration,
        ScrollAnimation,
        ScrollToTop,
        ZoomAnimation,
        ZoomBounce,
    };

    void handlePan();
    void handlePinch();
    void touchDown();
    void touchUp();
    void beginDrag();
    void dragTo(CGPoint translation);
    void endDrag(CGPoint velocity);
    CGFloat dragTarget(CGFloat position, CGFloat velocity, CGFloat minimum, CGFloat maximum, CGFloat page) const;
    void planMotion(ScrollMotion& motion, CGFloat position, CGFloat velocity, CGFloat proposed, CGFloat chosen,
        const ScrollMotion::Limits& limits) const;
    bool motionPlanned() const;
    void beginDeceleration();
    void startMotion(MotionKind kind);
    void stopMotion();
    void stopFrames();
    void tick();
    void finishMotion();
    void settle();
    void clampOffsetWhenIdle();
    ScrollMotion::Limits limitsX() const;
    ScrollMotion::Limits limitsY() const;
    CGPoint fingerOffset(CGPoint offset) const;
    CGPoint rubberBand(CGPoint fingerOffset) const;

    UIView* zoomingView();
    bool canZoom();
    void applyZoom(CGFloat scale, CGPoint offset);
    CGPoint offsetKeeping(CGPoint anchor, CGFloat toScale);
    CGPoint zoomedOffset(CGPoint offset, CGFloat scale);
    CGFloat limitedScale(CGFloat scale) const;
    CGPoint visibleMiddle() const;
    CGPoint clampedOffset(CGPoint offset) const;
    CGPoint clampedOffsetFor(CGPoint offset, CGSize contentSize) const;
    CGPoint maximumContentOffsetFor(CGSize contentSize) const;
    void animateZoom(CGFloat scale, CGPoint offset, MotionKind kind);
    CGFloat rubberBandScale(CGFloat raw) const;
    void endZoom();

    void endWheelBurst();
    void showIndicators();
    void hideIndicators();
    void layoutIndicators();

    std::weak_ptr<UIScrollViewDelegate> m_delegate;
    CGSize m_contentSize;
    UIEdgeInsets m_contentInset;
    UIEdgeInsets m_scrollIndicatorInsets;
    bool m_bounces { true };
    bool m_alwaysBounceVertical { false };
    bool m_alwaysBounceHorizontal { false };
    bool m_pagingEnabled { false };
    bool m_scrollEnabled { true };
    bool m_directionalLockEnabled { false };
    double m_decelerationRate { UIScrollViewDecelerationRateNormal };
    bool m_scrollsToTop { true };
    bool m_showsHorizontalIndicator { true };
    bool m_showsVerticalIndicator { true };
    UIScrollViewIndicatorStyle m_indicatorStyle { UIScrollViewIndicatorStyle::Default };

    std::shared_ptr<UIPanGestureRecognizer> m_pan;
    std::shared_ptr<UIPinchGestureRecognizer> m_pinch;
    bool m_tracking { false };
    bool m_dragging { false };
    bool m_touchStoppedScrolling { false };
    bool m_touchDragged { false };
    CGPoint m_dragStart;
    // Directional lock: 0 undecided, 1 horizontal, 2 vertical.
    int m_lockedAxis { 0 };

    MotionKind m_motionKind { MotionKind::None };
    ScrollMotion m_motionX;
    ScrollMotion m_motionY;
    ScrollMotion m_motionZoom;
    std::shared_ptr<CADisplayLink> m_displayLink;
    double m_lastTick { 0 };

    CGFloat m_minimumZoomScale { 1 };
    CGFloat m_maximumZoomScale { 1 };
    CGFloat m_zoomScale { 1 };
    bool m_bouncesZoom { true };
    bool m_zooming { false };
    CGFloat m_pinchStartScale { 1 };

    std::shared_ptr<Timer> m_wheelTimer;
    std::shared_ptr<UIView> m_horizontalIndicator;
    std::shared_ptr<UIView> m_verticalIndicator;
    bool m_indicatorsShown { false };
};
