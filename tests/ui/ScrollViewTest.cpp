/*
 * Drives a scroll view with scripted touches and checks its offset, its zoom scale and the calls
 * its delegate gets. Touches enter through the window, the scroll view turns them into dragging,
 * bouncing, paging or zooming, and the ScrollLog set as its delegate writes down what it is told.
 * Whatever goes on after a touch moves only as the script waits, so a test has to wait before it
 * looks at where the content settles. The zoom tests add a view to zoom and a two-finger pinch to
 * the same fixture.
 */
#include "GeometryPrinters.h"
#include "TouchScript.h"
#include "UITestCase.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Writes down the scroll calls it gets, and the offsets of didScroll.
class ScrollLog : public UIScrollViewDelegate {
public:
    void scrollViewDidScroll(UIScrollView& view) override
    {
        record("didScroll");
        offsets.push_back(view.contentOffset());
    }
    void scrollViewWillBeginDragging(UIScrollView&) override { record("willBeginDragging"); }
    // The target goes in and out: the proposed one is written down first, then replaced if the
    // test has set movedTarget.
    void scrollViewWillEndDragging_withVelocity_targetContentOffset(UIScrollView&, CGPoint velocity, CGPoint& target) override
    {
        record("willEndDragging");
        releaseVelocity = velocity;
        proposedTarget = target;
        if (movedTarget)
            target = *movedTarget;
    }
    void scrollViewDidEndDragging_willDecelerate(UIScrollView& view, bool decelerate) override
    {
        record(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
        // Read inside the call, to show that dragging is already over when the delegate hears of
        // it.
        draggingAtEnd = view.isDragging();
    }
    void scrollViewWillBeginDecelerating(UIScrollView&) override { record("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(UIScrollView&) override { record("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { record("didEndScrollingAnimation"); }
    // Null until a test sets a view, which tells the scroll view that there is nothing to zoom.
    UIView* viewForZoomingInScrollView(UIScrollView&) override { return zoomed.get(); }
    void scrollViewWillBeginZooming_withView(UIScrollView&, UIView*) override { record("willBeginZooming"); }
    void scrollViewDidZoom(UIScrollView& view) override
    {
        record("didZoom");
        scales.push_back(view.zoomScale());
    }
    void scrollViewDidEndZooming_withView_atScale(UIScrollView&, UIView*, CGFloat) override { record("didEndZooming"); }
    bool scrollViewShouldScrollToTop(UIScrollView&) override { return allowsScrollToTop; }
    void scrollViewDidScrollToTop(UIScrollView&) override { record("didScrollToTop"); }

    // The calls without repeats of didScroll and didZoom.
    std::vector<std::string> sequence() const
    {
        std::vector<std::string> result;
        for (const auto& call : calls) {
            // Only neighbours are folded: didScroll, didScroll, didEndDragging, didScroll keeps
            // two didScroll entries. Other calls are kept even when repeated, so one sent twice by
            // mistake still shows.
            bool repeat = !result.empty() && result.back() == call && (call == "didScroll" || call == "didZoom");
            if (!repeat)
                result.push_back(call);
        }
        return result;
    }

    void record(const std::string& call) { calls.push_back(call); }

    std::vector<std::string> calls;
    // One entry for each didScroll; tests clear it to look at a later phase alone.
    std::vector<CGPoint> offsets;
    std::vector<CGFloat> scales;
    // In points per millisecond, not per second.
    CGPoint releaseVelocity;
    CGPoint proposedTarget;
    std::optional<CGPoint> movedTarget;
    std::shared_ptr<UIView> zoomed;
    // Starts as true, so a check for false also fails if the call never came.
    bool draggingAtEnd { true };
    bool allowsScrollToTop { true };
};

}

class ScrollViewTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        window = shownWindow();
        scrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 480));
        // In a view 480 high this lets the offset run from 0 to 1520.
        scrollView->setContentSize({ 320, 2000 });
        scrollView->setDelegate(log);
        window->addSubview(scrollView);
        // Optional because the script needs a window, which doesn't exist until this method has
        // made it.
        finger.emplace(window);
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<ScrollLog> log = std::make_shared<ScrollLog>();
    std::optional<TouchScript> finger;
};

TEST_F(ScrollViewTest, DragThatStopsBeforeLiftingDoesNotDecelerate)
{
    // The finger goes up 100 points, so the offset grows by 100. The hold takes the speed out,
    // which leaves the target where the content already is.
    finger->dragAndHold({ 160, 300 }, { 160, 200 });

    EXPECT_EQ(log->sequence(), (std::vector<std::string> { "willBeginDragging", "didScroll", "willEndDragging", "didEndDragging" }));
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 100));
    EXPECT_EQ(log->releaseVelocity, CGPointZero);
    EXPECT_EQ(log->proposedTarget, CGPointMake(0, 100));
    EXPECT_FALSE(log->draggingAtEnd);
    EXPECT_FALSE(scrollView->isTracking());
    EXPECT_FALSE(scrollView->isDecelerating());
}

TEST_F(ScrollViewTest, FlickDeceleratesToTheTargetItAnnounced)
{
    finger->drag({ 160, 400 }, { 160, 300 }, 5, 0.1);

    EXPECT_EQ(log->sequence(), (std::vector<std::string> { "willBeginDragging", "didScroll", "willEndDragging",
                                   "didEndDragging(decelerate)", "willBeginDecelerating" }));
    // 100 points in 0.1 s: 1 point per millisecond, which carries the
    // content 0.998 / 0.002 = 499 points further.
    EXPECT_NEAR(log->releaseVelocity.y, 1.0, 1e-9);
    EXPECT_NEAR(log->proposedTarget.y, 100 + 499, 1e-9);
    EXPECT_TRUE(scrollView->isDecelerating());

    // If the speed falls to 0.998 of itself each millisecond, about 0.37 of the 499 points are
    // left after 500 ms. That puts the offset near 416, between the two bounds.
    finger->wait(0.5);
    CGFloat halfway = scrollView->contentOffset().y;
    EXPECT_GT(halfway, 300);
    EXPECT_LT(halfway, 599);
    finger->wait(5);

    EXPECT_EQ(log->sequence().back(), "didEndDecelerating");
    // Compared exactly: the end must be the announced target itself, not a value close to it.
    EXPECT_EQ(scrollView->contentOffset(), log->proposedTarget);
    EXPECT_FALSE(scrollView->isDecelerating());
}

TEST_F(ScrollViewTest, DelegateMovesTheTarget)
{
    // Short of the 599 that this flick reaches by itself.
    log->movedTarget = CGPointMake(0, 480);
    finger->drag({ 160, 400 }, { 160, 300 }, 5, 0.1);
    finger->wait(5);

    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 480));
    EXPECT_EQ(log->sequence().back(), "didEndDecelerating");
}

// Pulling past an edge moves the content half as far as the finger->
TEST_F(ScrollViewTest, RubberBandHalvesTheTravelPastTheEdge)
{
    struct Case {
        UIEdgeInsets inset;
        CGFloat startOffset;
        CGFloat fingerTravel;
        CGFloat expectedOffset;
    };
    // Only the part past the edge is halved. From 40, a pull of 120 uses 40 to reach the top and
    // halves the other 80, ending at -40. An inset moves the edge: with 60 at the bottom it is
    // 1580, so 100 from 1520 gives 60 in full and 20 for the other 40, which makes 1600.
    const Case cases[] = {
        { UIEdgeInsetsZero, 0, 120, -60 },
        { UIEdgeInsetsZero, 0, 30, -15 },
        { UIEdgeInsetsMake(60, 0, 0, 0), -60, 40, -80 },
        { UIEdgeInsetsZero, 40, 120, -40 },
        { UIEdgeInsetsZero, 1520, -100, 1570 },
        { UIEdgeInsetsMake(0, 0, 60, 0), 1520, -100, 1600 },
    };
    for (const Case& c : cases) {
        scrollView->setContentInset(c.inset);
        scrollView->setContentOffset({ 0, c.startOffset });
        finger->press({ 160, 200 }, { 160, 200 + c.fingerTravel });
        EXPECT_DOUBLE_EQ(scrollView->contentOffset().y, c.expectedOffset) << c.startOffset << " " << c.fingerTravel;
        // Resting before the lift takes the speed out, and the 3 s after it let the bounce end, so
        // the next case starts from a still view.
        finger->wait(0.2);
        finger->up({ 160, 200 + c.fingerTravel });
        finger->wait(3);
    }
}

TEST_F(ScrollViewTest, BouncesBackAfterLettingGoPastTheTop)
{
    // The finger stays down after this: 120 points past the top show as 60.
    finger->press({ 160, 100 }, { 160, 220 });
    ASSERT_DOUBLE_EQ(scrollView->contentOffset().y, -60);
    finger->up({ 160, 220 });

    // Still moving down when it was let go: it goes a little further first.
    EXPECT_EQ(log->sequence(), (std::vector<std::string> { "willBeginDragging", "didScroll", "willEndDragging",
                                   "didEndDragging(decelerate)", "willBeginDecelerating" }));
    // The target is the edge itself, although the content is still moving away from it.
    EXPECT_EQ(log->proposedTarget, CGPointZero);
    // Drops the offsets of the drag, so that the first one left belongs to the bounce.
    log->offsets.clear();
    finger->wait(1.0 / 60);
    ASSERT_FALSE(log->offsets.empty());
    EXPECT_LT(log->offsets.front().y, -60);
    // A second in single frames, so that the log gets each step and the deepest point can be
    // found.
    for (int frame = 0; frame < 60; ++frame)
        finger->wait(1.0 / 60);

    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
    EXPECT_EQ(log->sequence().back(), "didEndDecelerating");
    CGFloat deepest = 0;
    for (const CGPoint& offset : log->offsets)
        deepest = std::min(deepest, offset.y);
    // It must go past -60, where it was let go, but by less than 30 points.
    EXPECT_LT(deepest, -60);
    EXPECT_GT(deepest, -90);
}

TEST_F(ScrollViewTest, BounceBackFromRestStartsTowardsTheEdge)
{
    // The same pull as above, but held still before the lift: with no speed left, the first frame
    // already has to go back.
    finger->dragAndHold({ 160, 100 }, { 160, 220 });
    log->offsets.clear();
    finger->wait(1.0 / 60);

    ASSERT_EQ(log->offsets.size(), 1u);
    EXPECT_GT(log->offsets[0].y, -60);
    finger->wait(2);
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
}

TEST_F(ScrollViewTest, WithoutBouncingTheOffsetStopsAtTheEdges)
{
    scrollView->setBounces(false);
    finger->press({ 160, 100 }, { 160, 220 });
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
    finger->up({ 160, 220 });
    scrollView->setContentOffset({ 0, 1400 });
    // 300 points from 1400 would lead to 1700, past the last offset of 1520.
    finger->drag({ 160, 400 }, { 160, 100 }, 5, 0.1);
    finger->wait(5);
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 1520));
}

TEST_F(ScrollViewTest, ShortContentBouncesOnlyWhenAskedTo)
{
    scrollView->setContentSize({ 320, 300 });
    finger->dragAndHold({ 160, 100 }, { 160, 220 });
    // Content of 300 in a view of 480 has nowhere to go, so the drag doesn't even begin and the
    // delegate hears nothing.
    EXPECT_TRUE(log->calls.empty());

    scrollView->setAlwaysBounceVertical(true);
    finger->press({ 160, 300 }, { 160, 180 });
    // The whole range is the single offset 0, so all 120 points count as past the edge and are
    // halved.
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y, 60);
}

TEST_F(ScrollViewTest, PagingSettlesOnPageBoundaries)
{
    scrollView->setContentSize({ 960, 480 });
    scrollView->setPagingEnabled(true);
    struct Case {
        CGFloat travel;
        bool flick;
        CGFloat expectedPage;
    };
    // Each case starts on the page where the one before ended. Held drags go to the nearest page:
    // 100 is less than half of 320 and falls back, 200 goes on. A flick moves one page its own way
    // even after 60 points, and the last one stays on page 2, the end of the content.
    const Case cases[] = {
        { -100, false, 0 },
        { -200, false, 1 },
        { -60, true, 2 },
        { 100, true, 1 },
        { -150, true, 2 },
        { -250, true, 2 },
    };
    for (const Case& c : cases) {
        CGPoint from { 200, 240 };
        CGPoint to { 200 + c.travel, 240 };
        if (c.flick)
            finger->drag(from, to, 3, 0.05);
        else
            finger->dragAndHold(from, to);
        finger->wait(3);
        EXPECT_EQ(scrollView->contentOffset(), CGPointMake(c.expectedPage * 320, 0)) << c.travel;
        // Settling on a page is reported as a deceleration, even when it goes back to the page it
        // came from.
        EXPECT_EQ(log->calls.back(), "didEndDecelerating");
    }
}

TEST_F(ScrollViewTest, TouchStopsDecelerationWhereItIs)
{
    finger->drag({ 160, 400 }, { 160, 300 }, 5, 0.1);
    finger->wait(0.2);
    finger->down({ 160, 240 });
    // Taken while the finger rests on the content; lifting it must not set the content going
    // again.
    CGPoint caught = scrollView->contentOffset();
    EXPECT_TRUE(scrollView->isTracking());
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_TRUE(scrollView->touchStoppedScrolling());
    finger->wait(0.1);
    finger->up({ 160, 240 });
    finger->wait(2);

    EXPECT_EQ(scrollView->contentOffset(), caught);
    // A deceleration that a touch cuts short isn't reported as having ended.
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), "didEndDecelerating"), 0);
}

// The content is moved under the finger (a row that puts its page back in
// its middle slot): the finger goes on from where the content now is.
TEST_F(ScrollViewTest, AnOffsetSetDuringADragCarriesTheDragAlong)
{
    finger->down({ 160, 300 });
    // Steps of 10, 20 and 20 points, which make the offset of 50 checked below; the first step
    // isn't lost.
    for (CGFloat y : { 290.0, 270.0, 250.0 }) {
        finger->wait(0.02);
        finger->move({ 160, y });
    }
    ASSERT_TRUE(scrollView->isDragging());
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 50));
    scrollView->setContentOffset({ 0, 500 });
    finger->wait(0.02);
    finger->move({ 160, 200 });
    // The last 50 points are added to the new 500. Measured from where the touch began, the offset
    // would have jumped back to 100.
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 550));
    finger->wait(0.5);
    finger->up({ 160, 200 });
    finger->wait(2);
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 550));
}

TEST_F(ScrollViewTest, AViewReleasedWhileTrackedAnnouncesTheEndOfTracking)
{
    size_t announced = 0;
    auto observer = NSNotificationCenter::defaultCenter().addObserver(UIScrollView::trackingDidChangeNotification, nullptr,
        [&](const NSNotification&) { ++announced; });
    finger->down({ 160, 300 });
    finger->move({ 160, 250 });
    ASSERT_TRUE(scrollView->isTracking());
    ASSERT_TRUE(UIScrollView::isAnyScrollViewTracking());
    // The touch may already have announced its start, so the test counts from here.
    size_t whileHeld = announced;

    // Both references have to go, the window's and the test's own, for the view to be destroyed
    // with the finger still down.
    scrollView->removeFromSuperview();
    scrollView = nullptr;
    // Gives work waiting in the main loop its turn before the announcements are counted.
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(UIScrollView::isAnyScrollViewTracking());
    EXPECT_EQ(announced, whileHeld + 1);
    finger->up({ 160, 250 });
}

TEST_F(ScrollViewTest, AnimatedOffsetScrollsOverTimeAndReportsItsEnd)
{
    scrollView->setContentOffset_animated({ 0, 300 }, true);
    // The call only starts the animation; the offset moves with time.
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
    // Ten frames are about 0.17 s, part of the way. The further 0.2 s must be enough to finish.
    for (int frame = 0; frame < 10; ++frame)
        finger->wait(1.0 / 60);
    CGFloat between = scrollView->contentOffset().y;
    EXPECT_GT(between, 0);
    EXPECT_LT(between, 300);
    finger->wait(0.2);

    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 300));
    // More than five steps on the way, so it was a movement and not a jump at the end.
    EXPECT_GT(log->offsets.size(), 5u);
    EXPECT_EQ(log->sequence(), (std::vector<std::string> { "didScroll", "didEndScrollingAnimation" }));
}

TEST_F(ScrollViewTest, StatusBarTapScrollsToTheTopWhenAllowed)
{
    scrollView->setContentInset(UIEdgeInsetsMake(64, 0, 0, 0));
    scrollView->setContentOffset({ 0, 900 });
    log->allowsScrollToTop = false;
    // False means that no scrolling was started, here because the delegate refused.
    EXPECT_FALSE(scrollView->scrollToTop());
    log->allowsScrollToTop = true;
    EXPECT_TRUE(scrollView->scrollToTop());
    finger->wait(1);
    // The top is minus the inset, not 0.
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, -64));
    EXPECT_EQ(log->calls.back(), "didScrollToTop");
    // The view's own switch refuses too, although the delegate still allows it.
    scrollView->setScrollsToTop(false);
    scrollView->setContentOffset({ 0, 900 });
    EXPECT_FALSE(scrollView->scrollToTop());
}

// The vertical bar shows at the right edge while the content moves, at the
// place of the offset, and goes when it stops.
TEST_F(ScrollViewTest, IndicatorIsDrawnWhileScrolling)
{
    scrollView->setBackgroundColor(UIColor::whiteColor());
    Renderer renderer;
    // Reads a pixel on the bar's centre line: 2.5 points in from the right edge, then half of a
    // width of 2.5. On the white background anything below 255 in red is the bar.
    auto barAt = [&](CGFloat y) { return renderer.renderFrame().pixelAt(static_cast<int>((320 - 2.5 - 1.25) * 2), static_cast<int>(y * 2)); };
    EXPECT_EQ(barAt(40).red, 255);

    finger->press({ 160, 400 }, { 160, 100 });
    // 480 of 2000 points seen: a bar of 480 x 475 / 2000 = 114 points,
    // 300 / 1520 of the way down the track.
    CGFloat top = 2.5 + (475 - 114) * 300 / 1520.0;
    // The bar's top comes to 2.5 + 361 x 300 / 1520 = 73.75, so 83.75 lies on it and 63.75 above
    // it.
    EXPECT_LT(barAt(top + 10).red, 200);
    EXPECT_EQ(barAt(top - 10).red, 255);
    finger->up({ 160, 100 });
    finger->wait(5);
    ASSERT_FALSE(scrollView->isDecelerating());
    // Steps of 10 points can't miss a bar 114 points long.
    for (CGFloat y = 0; y < 480; y += 10)
        EXPECT_EQ(barAt(y).red, 255) << y;
}

// An inset animated back to zero slides an offset above the top back in,
// as a finished pull-to-refresh does.
TEST_F(ScrollViewTest, InsetChangeWhileIdleBringsTheOffsetBackInside)
{
    scrollView->setContentInset(UIEdgeInsetsMake(60, 0, 0, 0));
    // Allowed while the inset is 60, but outside the range as soon as it is 0.
    scrollView->setContentOffset({ 0, -60 });
    UIView::animateWithDuration_animations(0.3, [&] { scrollView->setContentInset(UIEdgeInsetsZero); });
    // The offset holds its final value straight away, while the movement on screen takes 0.3 s.
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
}

TEST_F(ScrollViewTest, WheelBurstCountsAsADrag)
{
    for (int step = 0; step < 3; ++step)
        scrollView->scrollByWheel(0, 40);
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 120));
    EXPECT_TRUE(scrollView->isDragging());
    // From 120 this would lead to -380. The wheel stops at the edge and has no rubber band.
    scrollView->scrollByWheel(0, -500);
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);

    // A wheel has no lift to end the drag, so a pause of this length does. No speed is carried
    // over, hence no deceleration in the sequence.
    finger->wait(UIScrollView::kWheelPause);
    EXPECT_EQ(log->sequence(), (std::vector<std::string> { "willBeginDragging", "didScroll", "willEndDragging", "didEndDragging" }));
    EXPECT_FALSE(scrollView->isDragging());
}

// A vertical list inside a horizontal pager: each takes the drags along its
// own axis.
TEST_F(ScrollViewTest, NestedScrollViewsShareDragsByAxis)
{
    // The pager's content overflows only sideways and the list's only downwards, so just one of
    // them can follow each drag.
    auto pager = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 480));
    pager->setContentSize({ 960, 480 });
    scrollView->removeFromSuperview();
    pager->addSubview(scrollView);
    window->addSubview(pager);

    finger->dragAndHold({ 200, 300 }, { 200, 200 });
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 100));
    EXPECT_EQ(pager->contentOffset(), CGPointZero);

    finger->dragAndHold({ 200, 300 }, { 100, 300 });
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 100));
    // Paging isn't turned on here, so the pager stays at 100 and doesn't settle on a page.
    EXPECT_EQ(pager->contentOffset(), CGPointMake(100, 0));
}

TEST_F(ScrollViewTest, DirectionalLockFollowsTheFirstAxis)
{
    scrollView->setContentSize({ 960, 2000 });
    scrollView->setDirectionalLockEnabled(true);
    // 30 points left and 150 up: the larger part sets the axis, and the 30 are dropped.
    finger->dragAndHold({ 200, 300 }, { 170, 150 });
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 150));

    scrollView->setDirectionalLockEnabled(false);
    finger->dragAndHold({ 200, 300 }, { 170, 250 });
    // Without the lock both parts count, on top of the 150 from before: 0 + 30 and 150 + 50.
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(30, 200));
}

TEST_F(ScrollViewTest, DisabledScrollingIgnoresDrags)
{
    scrollView->setScrollEnabled(false);
    finger->dragAndHold({ 160, 300 }, { 160, 100 });
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
    EXPECT_TRUE(log->calls.empty());
}

class ZoomTest : public ScrollViewTest {
protected:
    void SetUp() override
    {
        ScrollViewTest::SetUp();
        log->zoomed = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
        // At scale 1 the content just fills the view, so an offset other than 0 comes from
        // zooming.
        scrollView->setContentSize({ 320, 480 });
        scrollView->addSubview(log->zoomed);
        scrollView->setMinimumZoomScale(1);
        scrollView->setMaximumZoomScale(2);
    }

    // Two fingers 100 points apart around (160, 240) spread to `spread`.
    void pinch(CGFloat spread, bool lift = true)
    {
        // The numbers 1 and 2 tell the touches apart and have to stay the same up to the lift.
        std::vector<UITouchPoint> start { { 1, { 110, 240 } }, { 2, { 210, 240 } } };
        window->sendTouches(UITouchPhase::Began, start);
        for (int step = 1; step <= 10; ++step) {
            finger->wait(0.02);
            // Half the distance, which grows evenly: for a spread of 200 the first step gives 55,
            // the tenth 100. The midpoint stays at x 160.
            CGFloat half = (100 + (spread - 100) * step / 10.0) / 2;
            window->sendTouches(UITouchPhase::Moved, { { 1, { 160 - half, 240 } }, { 2, { 160 + half, 240 } } });
        }
        // Without the lift both fingers stay down, and the caller can go on with the same two
        // touches.
        if (lift)
            window->sendTouches(UITouchPhase::Ended, { { 1, { 160 - spread / 2, 240 } }, { 2, { 160 + spread / 2, 240 } } });
    }
};

TEST_F(ZoomTest, PinchZoomsAroundTheFingersAndBouncesBackToTheLimit)
{
    // From 100 to 200 points apart asks for twice the scale, exactly the maximum.
    pinch(200, false);
    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), 2);
    EXPECT_EQ(scrollView->contentSize(), CGSizeMake(640, 960));
    // The point between the fingers stays between them.
    EXPECT_NEAR(scrollView->contentOffset().x, 160, 1e-9);
    // The content point (160, 240) moves to (320, 480) at scale 2. To stay under the fingers it
    // needs an offset of (160, 240).
    EXPECT_NEAR(scrollView->contentOffset().y, 240, 1e-9);
    EXPECT_EQ(log->zoomed->frame(), CGRectMake(0, 0, 640, 960));

    window->sendTouches(UITouchPhase::Moved, { { 1, { 10, 240 } }, { 2, { 310, 240 } } });
    // Three times the spread asks for 3, past the maximum of 2: sqrt of the way.
    EXPECT_NEAR(scrollView->zoomScale(), 2 * std::sqrt(1.5), 1e-9);
    window->sendTouches(UITouchPhase::Ended, { { 1, { 10, 240 } }, { 2, { 310, 240 } } });
    EXPECT_TRUE(scrollView->isZoomBouncing());
    finger->wait(1);

    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), 2);
    EXPECT_EQ(log->calls.front(), "willBeginZooming");
    EXPECT_EQ(log->calls.back(), "didEndZooming");
    // The pinch and the bounce back count as one zoom, whose end is announced once, after the
    // bounce.
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), "didEndZooming"), 1);
    // On the way the scale may pass 2 up to about 2.449, but the bounce must not swing down as far
    // as 1.
    for (CGFloat scale : log->scales) {
        EXPECT_GT(scale, 1);
        EXPECT_LE(scale, 2 * std::sqrt(1.5));
    }
    EXPECT_FALSE(scrollView->isZooming());
}

TEST_F(ZoomTest, ZoomScaleStaysWithinTheLimits)
{
    scrollView->setZoomScale(5);
    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), 2);
    scrollView->setZoomScale(0.2);
    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), 1);

    scrollView->setBouncesZoom(false);
    // 40 / 100 asks for 0.4, which is held at the minimum of 1. With no bounce to wait for, the
    // end is reported at the lift.
    pinch(40);
    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), 1);
    EXPECT_EQ(log->calls.back(), "didEndZooming");
}

TEST_F(ZoomTest, ZoomToRectFillsTheViewWithTheRectangle)
{
    scrollView->zoomToRect_animated(CGRectMake(100, 100, 200, 300), true);
    finger->wait(1);
    // 320 / 200 and 480 / 300 both give 1.6, so the rectangle fills the view exactly. Its centre
    // (200, 250) lands at (320, 400), and taking off half the view leaves an offset of (160, 160).
    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), 1.6);
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(200 * 1.6 - 160, 250 * 1.6 - 240));
    EXPECT_EQ(log->calls.back(), "didEndZooming");
}

TEST_F(ZoomTest, NoZoomingViewNoZoom)
{
    log->zoomed->removeFromSuperview();
    // From here on the delegate answers null, so the pinch must neither change the scale nor
    // announce a zoom.
    log->zoomed = nullptr;
    pinch(200);
    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), 1);
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), "willBeginZooming"), 0);
}
