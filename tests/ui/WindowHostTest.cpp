/*
 * Checks how the GTK window carries the interface: when it draws, how its size follows orientation
 * and zoom, and how mouse, wheel, key and window events reach views and the application. Most
 * tests put GDK events on the queue through the fixture's helpers, then run the main loop with
 * waitUntil until the expected state shows, because handling and drawing happen in later turns of
 * the loop. Close and window-state events are instead handed straight to GTK, so their effects are
 * checked at once. Frame counts from the host tell a new drawing of the views from a mere repaint
 * of the window.
 */
#include "WindowTestCase.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/TestClock.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/HeadlessAnimator.h"
#include "platform/ui/RealtimeAnimator.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

#include <string>
#include <vector>

class WindowHostTest : public WindowTestCase { };

TEST_F(WindowHostTest, OpensAPhoneSizedWindowThatDrawsOnlyWhenAsked)
{
    EXPECT_EQ(gtk_widget_get_allocated_width(host->drawingArea()), 375);
    EXPECT_EQ(gtk_widget_get_allocated_height(host->drawingArea()), 667);

    // The window settles (its first frames), then nothing draws while
    // nothing changes.
    long frames = -1;
    // Starting from -1 makes the first round always run. The loop ends once a round of 0.3 seconds
    // passes without a new frame, or after 20 rounds, about 6 seconds, if the window never
    // settles.
    for (int round = 0; round < 20 && frames != host->framesDrawn(); ++round) {
        frames = host->framesDrawn();
        idle(0.3);
    }
    EXPECT_EQ(host->framesDrawn(), frames);

    // Many changes in one turn of the loop make one frame.
    auto view = std::make_shared<UIView>(CGRectMake(10, 10, 50, 50));
    // These three changes are made without running the loop in between, so they all fall in one
    // turn. The idle that follows the wait gives a second frame time to appear, which would make
    // the count frames + 2.
    window->addSubview(view);
    view->setBackgroundColor(UIColor::redColor());
    view->setAlpha(0.5);
    EXPECT_TRUE(waitUntil([&] { return host->framesDrawn() > frames; }));
    idle(0.2);
    EXPECT_EQ(host->framesDrawn(), frames + 1);
}

TEST_F(WindowHostTest, TheWindowTurnsWithTheInterface)
{
    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight);
    // The new size reaches the widget only while the loop runs, so the width is waited for; the
    // height is then read from the same allocation.
    EXPECT_TRUE(waitUntil([&] { return gtk_widget_get_allocated_width(host->drawingArea()) == 667; }));
    EXPECT_EQ(gtk_widget_get_allocated_height(host->drawingArea()), 375);

    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
    EXPECT_TRUE(waitUntil([&] { return gtk_widget_get_allocated_width(host->drawingArea()) == 375; }));
    EXPECT_EQ(gtk_widget_get_allocated_height(host->drawingArea()), 667);
}

TEST_F(WindowHostTest, UncoveringTheWindowShowsItsLastFrameWithoutDrawingTheViews)
{
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    view->setBackgroundColor(UIColor::redColor());
    window->addSubview(view);
    // Red has to be on the display before the other window comes, or the later wait for a pixel
    // that is not red would be met at once without any covering.
    ASSERT_TRUE(waitUntil([&] { return screenPixel(50, 50) == kRed; }));
    // The host's own handler ends the draw signal: a hook sees it first.
    struct Paints {
        GtkWidget* area;
        int count { 0 };
    } paints { host->drawingArea() };
    guint drawSignal = g_signal_lookup("draw", GTK_TYPE_WIDGET);
    // The hook sees the draw signal of every widget in the process. The first parameter is the
    // widget that emits it, so comparing it with the drawing area leaves out the covering window's
    // own paints. Returning TRUE keeps the hook installed for the next emission.
    gulong hook = g_signal_add_emission_hook(drawSignal, 0, +[](GSignalInvocationHint*, guint, const GValue* parameters, gpointer data) -> gboolean {
        auto* paints = static_cast<Paints*>(data);
        if (g_value_get_object(&parameters[0]) == paints->area)
            ++paints->count;
        return TRUE;
    }, &paints, nullptr);
    long frames = host->framesDrawn();

    // Another window over it, gone again: the X server asks for the
    // uncovered part.
    GtkWidget* cover = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(cover), 200, 200);
    gtk_window_move(GTK_WINDOW(cover), 0, 0);
    gtk_widget_show(cover);
    EXPECT_TRUE(waitUntil([&] { return screenPixel(50, 50) != kRed; })) << "the other window never covered this one";
    gtk_widget_destroy(cover);
    // The result is kept and asserted only after the hook is removed: a failing ASSERT returns
    // from the test, and a hook left behind would write to a `paints` that no longer exists.
    bool painted = waitUntil([&] { return paints.count > 0; });
    g_signal_remove_emission_hook(drawSignal, hook);
    ASSERT_TRUE(painted);
    EXPECT_TRUE(waitUntil([&] { return screenPixel(50, 50) == kRed; }));
    // The area was painted and is red again, yet the host's count stands still, so the pixels came
    // from the frame already drawn.
    EXPECT_EQ(host->framesDrawn(), frames);
}

TEST_F(WindowHostTest, AClickIsATapThatReachesAButtonsAction)
{
    // The button covers x 100 to 220 and y 300 to 344, so (160, 320) lies inside it and (160, 600)
    // is 256 points below its lower edge.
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
    // There is no change to wait for when input should do nothing. Draining the event queue first
    // makes sure the release has been handled before the count is read.
    handleInput();
    EXPECT_EQ(taps, 1);
}

namespace {

class Rows : public UITableViewDataSource {
public:
    long tableView_numberOfRowsInSection(UITableView&, long) override { return 50; }

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath&) override
    {
        // A cell scrolled out of view is used again when there is one; the identifier must be the
        // same here and in the new cell for that to work.
        auto cell = tableView.dequeueReusableCellWithIdentifier("row");
        return cell ? cell : std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "row");
    }
};

}

TEST_F(WindowHostTest, ADragAndTheWheelScrollTheTableUnderThePointer)
{
    // A table on the first page of a sideways pager.
    auto pager = std::make_shared<UIScrollView>(CGRectMake(0, 0, 375, 667));
    // Twice the screen's width leaves the pager 375 points to scroll sideways, so its staying at 0
    // during the drag means something.
    pager->setContentSize(CGSizeMake(375 * 2, 667));
    auto rows = std::make_shared<Rows>();
    auto table = std::make_shared<UITableView>(CGRectMake(0, 100, 375, 400));
    table->setDataSource(rows);
    pager->addSubview(table);
    window->addSubview(pager);
    table->reloadData();

    // The pointer goes up from 450 to 200 in 13 moves of 20 points or less, 250 points in all. The
    // table must follow for more than 200 of them, and the pager, which scrolls sideways, must not
    // take the drag.
    press(CGPointMake(180, 450));
    for (int y = 440; y >= 200; y -= 20)
        moveTo(CGPointMake(180, y));
    release(CGPointMake(180, 200));
    EXPECT_TRUE(waitUntil([&] { return !table->isTracking() && table->contentOffset().y > 200; }));
    EXPECT_EQ(pager->contentOffset().x, 0);

    // A table still slowing down from the drag would move on from the offset set next, and the
    // exact comparison after the wheel notches would fail.
    waitUntil([&] { return !table->isDecelerating(); });
    table->setContentOffset(CGPointMake(0, 0));
    wheelNotch(CGPointMake(180, 300), GDK_SCROLL_DOWN);
    wheelNotch(CGPointMake(180, 300), GDK_SCROLL_DOWN);
    // Each notch moves the table by one kWheelStep, so two notches from 0 give exactly two steps.
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset().y == 2 * WindowHost::kWheelStep; }));

    // Sideways, the wheel passes the table by for the pager.
    wheelNotch(CGPointMake(180, 300), GDK_SCROLL_RIGHT);
    EXPECT_TRUE(waitUntil([&] { return pager->contentOffset().x == WindowHost::kWheelStep; }));
    EXPECT_EQ(table->contentOffset().y, 2 * WindowHost::kWheelStep);
}

TEST_F(WindowHostTest, AnimationsPlayOverFramesAndDisplayLinksTickInTheWindow)
{
    // An open window plays animations in real time. Closing it, at the end of this test, puts the
    // headless animator back.
    EXPECT_NE(dynamic_cast<RealtimeAnimator*>(&UIViewAnimator::current()), nullptr);
    // The animation's time moves only when the test moves it, so that it is
    // still playing while the window draws its frames, however long a busy
    // machine takes to draw them.
    auto clock = std::make_shared<TestClock>();
    Clock::setCurrent(clock);
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 50, 50));
    window->addSubview(view);
    // The frame caused by adding the view is drawn here, before the count is taken, so that the
    // frames counted later belong to the animation.
    idle(0.1);
    long frames = host->framesDrawn();
    bool done = false;
    UIView::animateWithDuration_animations_completion(0.3, [&] { view->setCenter(CGPointMake(300, 300)); },
        [&](bool finished) { done = finished; });
    // More than three frames are drawn while the test's clock stands still, so the animation is
    // still at its start and cannot be done. Advancing by 0.3, its whole duration, is what
    // finishes it.
    EXPECT_TRUE(waitUntil([&] { return host->framesDrawn() > frames + 3; }));
    EXPECT_FALSE(done);
    clock->advance(0.3);
    EXPECT_TRUE(waitUntil([&] { return done; }));

    int ticks = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) { ++ticks; });
    link->addToRunLoop();
    EXPECT_TRUE(waitUntil([&] { return ticks >= 5; }));
    // The link's target refers to the local `ticks`, and TearDown runs the loop again after this
    // function has returned, so the link has to stop here.
    link->invalidate();

    // TearDown closes the host again, so close() has to bear a second call.
    host->close();
    EXPECT_NE(dynamic_cast<HeadlessAnimator*>(&UIViewAnimator::current()), nullptr);
}

TEST_F(WindowHostTest, ClosingTheWindowCallsTheCloseHandler)
{
    bool closed = false;
    host->setCloseHandler([&] { closed = true; });
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    // gdk_event_free releases the event's window, so the event needs a reference of its own;
    // without g_object_ref it would give up the one GTK holds.
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(host->gtkWindow())));
    gtk_main_do_event(event);
    gdk_event_free(event);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(host->isShown());
}

class ZoomedWindowHostTest : public WindowTestCase {
protected:
    // SetUp creates the host with this value, and the fixture's helpers multiply points by it to
    // get the drawing area's pixels.
    int zoom() const override { return 2; }
};

TEST_F(ZoomedWindowHostTest, AZoomOfTwoShowsEveryPixelOfTheScreenAndScalesInput)
{
    // The portrait screen of 375 by 667 points takes 750 by 1334 pixels at a zoom of 2.
    EXPECT_EQ(gtk_widget_get_allocated_width(host->drawingArea()), 750);
    EXPECT_EQ(gtk_widget_get_allocated_height(host->drawingArea()), 1334);
    auto button = std::make_shared<UIButton>(CGRectMake(300, 600, 60, 44));
    int taps = 0;
    button->addTarget_action_forControlEvents(nullptr, [&](UIControl&) { ++taps; }, UIControlEventTouchUpInside);
    window->addSubview(button);
    // The helper sends this press at pixel (660, 1240). The button spans x 300 to 360 and y 600 to
    // 644 in points, so the tap arrives only if the host divides by the zoom.
    press(CGPointMake(330, 620));
    release(CGPointMake(330, 620));
    EXPECT_TRUE(waitUntil([&] { return taps == 1; }));
}

TEST_F(WindowHostTest, KeysAndTheInputMethodTypeIntoTheFirstResponder)
{
    auto field = std::make_shared<UITextView>(CGRectMake(20, 100, 300, 100));
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());

    // BackSpace takes away the b and Return adds a line break, which leaves "a\n".
    typeKey(GDK_KEY_a);
    typeKey(GDK_KEY_b);
    typeKey(GDK_KEY_BackSpace);
    typeKey(GDK_KEY_Return);
    ASSERT_TRUE(waitUntil([&] { return field->text() == "a\n"; })) << field->text();

    // The input method's own entry of a character by its code point: the
    // code is pre-edit (marked text) until letting go of Shift and Control
    // commits the character.
    typeKey(GDK_KEY_U, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    for (unsigned key : { GDK_KEY_4, GDK_KEY_e, GDK_KEY_2, GDK_KEY_d })
        typeKey(key, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    // While the code is being entered it stands only in the marked text; text() keeps what was
    // committed before.
    ASSERT_TRUE(waitUntil([&] { return field->markedText() == "u4e2d"; })) << field->markedText();
    EXPECT_EQ(field->text(), "a\n");
    // The release still carries both modifiers in its state, because X reports the state as it was
    // just before the event.
    putKey(GDK_KEY_RELEASE, GDK_KEY_Shift_L, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_TRUE(waitUntil([&] { return field->text() == "a\n中"; })) << field->text();
    EXPECT_EQ(field->markedText(), "");
}

TEST_F(WindowHostTest, TheEditingKeysMoveSelectDeleteAndUseTheDesktopClipboard)
{
    auto field = std::make_shared<UITextField>(CGRectMake(20, 100, 300, 30));
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    for (unsigned key : { GDK_KEY_a, GDK_KEY_b, GDK_KEY_c, GDK_KEY_d })
        typeKey(key);
    ASSERT_TRUE(waitUntil([&] { return field->text() == "abcd"; })) << field->text();

    // One key and what the field must hold after it. The selection is a location and a length; a
    // length of 0 is a bare caret.
    struct Step {
        unsigned key;
        unsigned modifiers;
        const char* text;
        NSRange selection;
    };
    // Each step starts from the state the one before it left, so their order matters. From the
    // caret at 4, two Lefts lead to 2, where Delete removes the c ahead of the caret and leaves it
    // in place. Right without Shift collapses the selection (0, 2) to its end, 2, and does not go
    // on to 3. Delete at the end of the text changes nothing.
    const Step steps[] = {
        { GDK_KEY_Left, 0, "abcd", NSMakeRange(3, 0) },
        { GDK_KEY_Left, 0, "abcd", NSMakeRange(2, 0) },
        { GDK_KEY_Delete, 0, "abd", NSMakeRange(2, 0) },
        { GDK_KEY_Home, 0, "abd", NSMakeRange(0, 0) },
        { GDK_KEY_Right, GDK_SHIFT_MASK, "abd", NSMakeRange(0, 1) },
        { GDK_KEY_Right, GDK_SHIFT_MASK, "abd", NSMakeRange(0, 2) },
        { GDK_KEY_Right, 0, "abd", NSMakeRange(2, 0) },
        { GDK_KEY_End, 0, "abd", NSMakeRange(3, 0) },
        { GDK_KEY_Delete, 0, "abd", NSMakeRange(3, 0) },
        { GDK_KEY_a, GDK_CONTROL_MASK, "abd", NSMakeRange(0, 3) },
        { GDK_KEY_x, GDK_CONTROL_MASK, "", NSMakeRange(0, 0) },
    };
    for (const auto& step : steps) {
        typeKey(step.key, step.modifiers);
        ASSERT_TRUE(waitUntil([&] { return field->text() == step.text && field->selectedRange() == step.selection; }))
            << gdk_keyval_name(step.key) << ": " << field->text() << " " << field->selectedRange().location << "," << field->selectedRange().length;
    }

    // What was cut comes back twice through the desktop's clipboard.
    typeKey(GDK_KEY_v, GDK_CONTROL_MASK);
    ASSERT_TRUE(waitUntil([&] { return field->text() == "abd"; })) << field->text();
    typeKey(GDK_KEY_v, GDK_CONTROL_MASK);
    ASSERT_TRUE(waitUntil([&] { return field->text() == "abdabd"; })) << field->text();
    // Copying leaves the text as it is.
    typeKey(GDK_KEY_Left, GDK_SHIFT_MASK);
    typeKey(GDK_KEY_c, GDK_CONTROL_MASK);
    ASSERT_TRUE(waitUntil([&] {
        // The call gives null when the clipboard has no text. Otherwise the string belongs to the
        // caller, so it is freed on every poll; g_free accepts null.
        gchar* copied = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        bool done = copied && std::string(copied) == "d";
        g_free(copied);
        return done;
    }));
    EXPECT_EQ(field->text(), "abdabd");

    // Secure text never reaches the clipboard.
    field->setSecureTextEntry(true);
    typeKey(GDK_KEY_a, GDK_CONTROL_MASK);
    typeKey(GDK_KEY_c, GDK_CONTROL_MASK);
    typeKey(GDK_KEY_x, GDK_CONTROL_MASK);
    ASSERT_TRUE(waitUntil([&] { return field->selectedRange() == NSMakeRange(0, 6); }));
    EXPECT_EQ(field->text(), "abdabd");
}

// What the program copies (a gift's code) is on the desktop's clipboard for
// other programs: its text, else its address.
TEST_F(WindowHostTest, TheGeneralPasteboardCopiesToTheDesktopClipboard)
{
    auto clipboardShows = [&](const std::string& expected) {
        return waitUntil([&] {
            gchar* copied = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
            bool shows = copied && std::string(copied) == expected;
            g_free(copied);
            return shows;
        });
    };
    UIPasteboard::generalPasteboard()->setString("QG2TG64WNZTX");
    EXPECT_TRUE(clipboardShows("QG2TG64WNZTX"));
    UIPasteboard::generalPasteboard()->setURL(URL("https://example.com/gift"));
    // The address shows only if the second copy replaced the text set before it.
    EXPECT_TRUE(clipboardShows("https://example.com/gift"));
}

TEST_F(WindowHostTest, MinimisingRestoringAndClosingDriveTheApplicationsLifeCycle)
{
    UIApplication& application = UIApplication::sharedApplication();
    // The application is made active before the observer is added, so that `posted` starts empty
    // and iconifying has an active state to leave.
    application.becomeActive();
    std::vector<std::string> posted;
    auto observer = NSNotificationCenter::defaultCenter().addObserver("", &application,
        [&](const NSNotification& notification) { posted.push_back(notification.name); });

    // Without a window manager (as under Xvfb) iconifying changes no state,
    // so the window gets the state events a window manager would cause.
    auto changeState = [&](GdkWindowState state) {
        GdkEvent* event = gdk_event_new(GDK_WINDOW_STATE);
        event->window_state.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(host->gtkWindow())));
        // The changed mask says that the iconified bit is the one that changed; the new state says
        // whether it is now set. An empty new state therefore means that the window was restored.
        event->window_state.changed_mask = GDK_WINDOW_STATE_ICONIFIED;
        event->window_state.new_window_state = state;
        gtk_main_do_event(event);
        gdk_event_free(event);
    };
    changeState(GDK_WINDOW_STATE_ICONIFIED);
    EXPECT_EQ(application.applicationState(), UIApplicationState::Background);
    changeState(GdkWindowState(0));
    EXPECT_EQ(application.applicationState(), UIApplicationState::Active);
    // The whole list is compared, so the order counts and an extra or repeated notification fails
    // the test.
    EXPECT_EQ(posted, (std::vector<std::string> { UIApplicationWillResignActiveNotification, UIApplicationDidEnterBackgroundNotification,
                          UIApplicationWillEnterForegroundNotification, UIApplicationDidBecomeActiveNotification }));

    // Clearing the list leaves only what closing posts: the application passes through the same
    // two steps as when minimised before it terminates.
    posted.clear();
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(host->gtkWindow())));
    gtk_main_do_event(event);
    gdk_event_free(event);
    EXPECT_EQ(posted, (std::vector<std::string> { UIApplicationWillResignActiveNotification, UIApplicationDidEnterBackgroundNotification,
                          UIApplicationWillTerminateNotification }));
}
