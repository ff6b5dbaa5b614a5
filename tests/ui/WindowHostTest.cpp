#include "WindowTestCase.h"

#include "platform/ui/CADisplayLink.h"
#include "platform/ui/HeadlessAnimator.h"
#include "platform/ui/RealtimeAnimator.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"

class WindowHostTest : public WindowTestCase { };

TEST_F(WindowHostTest, OpensAPhoneSizedWindowThatDrawsOnlyWhenAsked)
{
    EXPECT_EQ(gtk_widget_get_allocated_width(host->drawingArea()), 375);
    EXPECT_EQ(gtk_widget_get_allocated_height(host->drawingArea()), 667);

    idle(0.2);
    long frames = host->framesDrawn();
    idle(0.2);
    EXPECT_EQ(host->framesDrawn(), frames);

    // Many changes in one turn of the loop make one frame.
    auto view = std::make_shared<UIView>(CGRectMake(10, 10, 50, 50));
    window->addSubview(view);
    view->setBackgroundColor(UIColor::redColor());
    view->setAlpha(0.5);
    EXPECT_TRUE(waitUntil([&] { return host->framesDrawn() > frames; }));
    idle(0.2);
    EXPECT_EQ(host->framesDrawn(), frames + 1);
}

TEST_F(WindowHostTest, AClickIsATapThatReachesAButtonsAction)
{
    auto button = std::make_shared<UIButton>(CGRectMake(100, 300, 120, 44));
    int taps = 0;
    button->addTarget_action_forControlEvents(nullptr, [&](UIControl&) { ++taps; }, UIControlEventTouchUpInside);
    window->addSubview(button);

    press(CGPointMake(160, 320));
    release(CGPointMake(160, 320));
    EXPECT_TRUE(waitUntil([&] { return taps == 1; }));

    // Pressed on the button, released far away: no tap.
    press(CGPointMake(160, 320));
    moveTo(CGPointMake(160, 600));
    release(CGPointMake(160, 600));
    idle(0.2);
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowHostTest, ADragAndTheWheelScrollTheScrollViewUnderThePointer)
{
    auto pager = std::make_shared<UIScrollView>(CGRectMake(0, 0, 375, 667));
    pager->setContentSize(CGSizeMake(375 * 2, 667));
    auto list = std::make_shared<UIScrollView>(CGRectMake(0, 100, 375, 400));
    list->setContentSize(CGSizeMake(375, 2000));
    pager->addSubview(list);
    window->addSubview(pager);

    press(CGPointMake(180, 450));
    for (int y = 440; y >= 200; y -= 20)
        moveTo(CGPointMake(180, y));
    release(CGPointMake(180, 200));
    EXPECT_TRUE(waitUntil([&] { return !list->isTracking() && list->contentOffset().y > 200; }));
    EXPECT_EQ(pager->contentOffset().x, 0);

    waitUntil([&] { return !list->isDecelerating(); });
    list->setContentOffset(CGPointMake(0, 0));
    wheelNotch(CGPointMake(180, 300), GDK_SCROLL_DOWN);
    wheelNotch(CGPointMake(180, 300), GDK_SCROLL_DOWN);
    EXPECT_TRUE(waitUntil([&] { return list->contentOffset().y == 2 * WindowHost::kWheelStep; }));
    EXPECT_EQ(pager->contentOffset(), CGPointMake(0, 0));
}

TEST_F(WindowHostTest, AnimationsPlayOverFramesAndDisplayLinksTickInTheWindow)
{
    EXPECT_NE(dynamic_cast<RealtimeAnimator*>(&UIViewAnimator::current()), nullptr);
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 50, 50));
    window->addSubview(view);
    idle(0.1);
    long frames = host->framesDrawn();
    bool done = false;
    UIView::animateWithDuration_animations_completion(0.3, [&] { view->setCenter(CGPointMake(300, 300)); },
        [&](bool finished) { done = finished; });
    EXPECT_TRUE(waitUntil([&] { return done; }));
    EXPECT_GT(host->framesDrawn(), frames + 3);

    int ticks = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) { ++ticks; });
    link->addToRunLoop();
    EXPECT_TRUE(waitUntil([&] { return ticks >= 5; }));
    link->invalidate();

    host->close();
    EXPECT_NE(dynamic_cast<HeadlessAnimator*>(&UIViewAnimator::current()), nullptr);
}

TEST_F(WindowHostTest, ClosingTheWindowCallsTheCloseHandler)
{
    bool closed = false;
    host->setCloseHandler([&] { closed = true; });
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(host->gtkWindow())));
    gtk_main_do_event(event);
    gdk_event_free(event);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(host->isShown());
}

class ZoomedWindowHostTest : public WindowTestCase {
protected:
    int zoom() const override { return 2; }
};

TEST_F(ZoomedWindowHostTest, AZoomOfTwoShowsEveryPixelOfTheScreenAndScalesInput)
{
    EXPECT_EQ(gtk_widget_get_allocated_width(host->drawingArea()), 750);
    EXPECT_EQ(gtk_widget_get_allocated_height(host->drawingArea()), 1334);
    auto button = std::make_shared<UIButton>(CGRectMake(300, 600, 60, 44));
    int taps = 0;
    button->addTarget_action_forControlEvents(nullptr, [&](UIControl&) { ++taps; }, UIControlEventTouchUpInside);
    window->addSubview(button);
    press(CGPointMake(330, 620));
    release(CGPointMake(330, 620));
    EXPECT_TRUE(waitUntil([&] { return taps == 1; }));
}
