/*
 * Checks where the shared toast appears, how long it stays and which window it belongs to.
 * ToastView is a single shared instance that outlives each test, so the fixture gives it a fresh
 * window through a provider and lets it finish before taking that window away. Messages are
 * followed by a run of the main loop, or by advance, which moves the test clock and then runs the
 * loop, before the result is read.
 */
#include "UIHelper/ToastView.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/ui/NativeWidgetHost.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ToastViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test clock goes in before a toast can be shown, so that the toast's times are driven
        // by advance and not by real time.
        Clock::setCurrent(clock);
        UIScreen::mainScreen().setBounds(CGRectMake(0, 0, 320, 568));
        mainWindow->makeKeyAndVisible();
        ToastView::setMainWindowProvider([this] { return mainWindow; });
    }

    void TearDown() override
    {
        // Lets the shared toast finish and return to its window.
        advance(2);
        // The provider captures this fixture. Left installed, it would point at a destroyed object
        // when the next caller asks for the window.
        ToastView::setMainWindowProvider({});
        UIWindow::hideAllWindows();
        UIScreen::mainScreen().reset();
        Clock::setCurrent(nullptr);
    }

    void advance(double seconds)
    {
        clock->advance(seconds);
        RunLoop::main().runUntilIdle();
    }

    static ToastOverlayView& hud() { return *ToastView::sharedInstance().hud(); }
    // Needs both the shown flag and a finished fade-in; the slack below 1 keeps rounding in the
    // fade from mattering.
    static bool visible() { return hud().alpha() > 0.99 && hud().isShown(); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    std::shared_ptr<UIWindow> mainWindow = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
};

} // namespace

TEST_F(ToastViewTest, AOneLineMessageSitsAboveTheBottom)
{
    ToastView::showMessage("加载完成");
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(visible());
    EXPECT_EQ(hud().superview(), mainWindow.get());
    // The overlay covers the entire window, so it must not take touches, or the screen under it
    // would be blocked while a message shows.
    EXPECT_FALSE(hud().isUserInteractionEnabled());
    EXPECT_EQ(hud().frame(), CGRectMake(0, 0, 320, 568));

    CGRect text = hud().label().frame();
    CGRect box = hud().box().frame();
    EXPECT_GT(text.size.width, 0);
    // The box leaves 12 points around the text on every side. Its bottom edge is 62 points above
    // the window's, at 506, which puts the text's bottom at 506 - 12 = 494, or 568 - 74.
    EXPECT_EQ(box.size.width, text.size.width + 24);
    EXPECT_EQ(box.size.height, text.size.height + 24);
    EXPECT_EQ(box.origin.x, std::round((320 - box.size.width) / 2));
    EXPECT_EQ(box.origin.y + box.size.height, 568 - 62);
    EXPECT_EQ(text.origin.y, 568 - 74 - text.size.height);
    EXPECT_EQ(hud().box().cornerRadius(), 4);
}

TEST_F(ToastViewTest, OverAWebPageInTheWindowOnlyTheBoxHidesThePage)
{
    // A view standing for a page under the toast.
    auto page = std::make_shared<UIImageView>(CGRectMake(0, 0, 320, 568));
    // Index 0 puts the page at the bottom of the window's views, so the toast lies over it.
    mainWindow->insertSubview_atIndex(page, 0);
    ToastView::showMessage("收藏成功");
    advance(0.5);
    ASSERT_TRUE(visible());
    std::vector<CGRect> covered = NativeWidgetHost::coveringRects(*page, page->frame());
    // The overlay's own frame fills the window but must not be reported. If it were, the full page
    // would count as covered and not just the box and its label. The order of the two rectangles
    // matters in this comparison.
    std::vector<CGRect> expected { hud().box().frame(), hud().label().frame() };
    EXPECT_EQ(covered, expected);
    page->removeFromSuperview();
}

TEST_F(ToastViewTest, ANewMessageReplacesTheTextAndRestartsTheTime)
{
    ToastView::showMessage("first");
    advance(0.5);
    ToastView::showMessage("second");
    EXPECT_EQ(hud().message(), "second");
    // Now 1.5 seconds after the first message but 1.0 after the second. The toast is still up
    // because its time was restarted; after 0.3 more it is gone.
    advance(1.0);
    EXPECT_TRUE(visible());
    advance(0.3);
    EXPECT_FALSE(hud().isShown());
    EXPECT_EQ(hud().alpha(), 0);
    // Hidden, it stays on its window.
    EXPECT_EQ(hud().superview(), mainWindow.get());
}

TEST_F(ToastViewTest, AnEmptyTextLeavesTheToastAlone)
{
    ToastView::showMessage("kept");
    advance(0.5);
    ToastView::showMessage("");
    EXPECT_EQ(hud().message(), "kept");
    // That makes 1.3 seconds since "kept". Had the empty text restarted the time, just 0.8 would
    // have passed and the toast would still be showing.
    advance(0.8);
    EXPECT_FALSE(hud().isShown());
}

TEST_F(ToastViewTest, ATooLongMessageStartsBelowTheTop)
{
    std::string text;
    for (int line = 0; line < 80; ++line)
        text += "很长的一段提示文字，";
    ToastView::showMessage(text);
    RunLoop::main().runUntilIdle();
    CGRect label = hud().label().frame();
    // The label is held between 74 points from the top and 74 from the bottom, 420 points in all,
    // however long the text is. The box starts 12 points higher, at 62.
    EXPECT_EQ(label.origin.y, 74);
    EXPECT_EQ(label.size.height, 568 - 148);
    EXPECT_EQ(hud().box().frame().origin.y, 62);
}

TEST_F(ToastViewTest, AKeyboardToastStandsAboveTheMiddleOfTheKeyWindow)
{
    // Becomes the key window after mainWindow, so the two showing methods have different windows
    // to choose from.
    auto keyboardWindow = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    keyboardWindow->makeKeyAndVisible();
    ToastView::showMessageOverKeyboard("请输入验证码");
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(hud().superview(), keyboardWindow.get());
    CGRect box = hud().box().frame();
    // The box ends 12 points above the window's middle, at 284 - 12 = 272.
    EXPECT_EQ(box.origin.y + box.size.height, 568 / 2 - 12);

    advance(1.5);
    // The toast goes back to the provider's window by itself once its time is over, before another
    // message is shown. The next message then uses the bottom position again, so nothing of the
    // keyboard placement is left behind.
    EXPECT_EQ(hud().superview(), mainWindow.get());
    ToastView::showMessage("back at the bottom");
    RunLoop::main().runUntilIdle();
    box = hud().box().frame();
    EXPECT_EQ(box.origin.y + box.size.height, 568 - 62);
}
