/*
 * Shows a navigation controller in a real window and checks which screens may rotate, how swipes
 * and the back item move through the stack, where the bar sits, and how the older tab bar reports
 * taps. The clock, screen, device and application are shared objects, so set-up puts them in a
 * known state before the window is built and tear-down resets most of them. Tests change the stack
 * through push or simulated touches, let the run loop settle or advance the clock, then read the
 * top screen.
 */
#include "foundation/ClassName.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/BaseUIViewController.h"
#include "shell/CustomTabbar.h"
#include "shell/NavigationController.h"
#include "shell/Window.h"

#include <gtest/gtest.h>

// Screens the navigation controller recognises by their class names.
class PhotoViewController : public UIViewController { };
class NewsVideoViewController : public UIViewController { };
// Has a mask of its own, unlike the two classes above, so the test can see that the controller
// passes on what the screen says.
class VideoPlayerViewController : public UIViewController {
public:
    unsigned long supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskLandscapeRight; }
};

namespace {

// Counts the left swipes that reach the screen's hook; swipes to the right are seen through the
// stack instead.
class SwipedScreen : public BaseUIViewController {
public:
    void gesturesSwipeLeftAction() override { ++leftSwipes; }
    int leftSwipes { 0 };
};

} // namespace

class NavigationFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the window and controller exist, so nothing they do in set-up runs against
        // another clock.
        Clock::setCurrent(clock);
        UIScreen::mainScreen().reset();
        UIDevice::currentDevice().setOrientation(UIDeviceOrientation::Portrait);
        UIApplication::sharedApplication().setStatusBarHidden(false);
        window = std::make_shared<Window>(UIScreen::mainScreen().bounds());
        navigation = std::make_shared<NavigationController>(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.runUntilIdle();
    }

    void TearDown() override
    {
        UIWindow::hideAllWindows();
        UIApplication::sharedApplication().setStatusBarHidden(false);
        UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
        UIScreen::mainScreen().reset();
        // Work still queued runs while the test clock is current; the clock is taken away only
        // after that.
        RunLoop::main().runUntilIdle();
        Clock::setCurrent(nullptr);
    }

    // Pushes without animation and drains the run loop, so the screen is in place when this
    // returns.
    void push(const std::shared_ptr<UIViewController>& screen)
    {
        navigation->pushViewController_animated(screen, false);
        driver.runUntilIdle();
    }

    // A quick swipe across the middle of the screen.
    void swipe(CGFloat from, CGFloat to) { driver.drag(CGPointMake(from, 300), CGPointMake(to, 300), 6, 0.15); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'700'000'000, 1000);
    std::shared_ptr<SwipedScreen> root = std::make_shared<SwipedScreen>();
    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;
    UITestDriver driver;
};

TEST_F(NavigationFrameTest, OnlyThePlayersThePictureViewerAndTheNewsVideoTurn)
{
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
    // Set-up put the device at Portrait, so reading Unknown shows that bringing the window and
    // controller up changed it.
    EXPECT_EQ(UIDevice::currentDevice().orientation(), UIDeviceOrientation::Unknown);

    struct Case {
        std::shared_ptr<UIViewController> screen;
        unsigned long orientations;
    };
    // In UIKit's mask bits portrait is 2, landscape right 8 and landscape left 16. The picture
    // viewer gets 2 + 8 + 16 = 26, and the news video gets 8 + 16 = 24, without portrait.
    for (const Case& c : { Case { std::make_shared<PhotoViewController>(), 26 }, Case { std::make_shared<NewsVideoViewController>(), 24 },
             Case { std::make_shared<VideoPlayerViewController>(), UIInterfaceOrientationMaskLandscapeRight } }) {
        push(c.screen);
        EXPECT_EQ(navigation->supportedInterfaceOrientations(), c.orientations) << ClassName::of(*c.screen);
        // Takes the screen off again, so the next case is pushed onto the root alone.
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(NavigationFrameTest, ItTurnsTheInterfaceBackToPortraitWhenItAppears)
{
    // Hiding the window first makes showing it below a new appearance, which is what triggers the
    // turn.
    window->setHidden(true);
    UIDevice::currentDevice().setOrientation(UIDeviceOrientation::LandscapeRight);
    // In UIKit a device turned to landscape right goes with an interface in landscape left; the
    // two names are mirrored.
    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::LandscapeLeft);
    window->makeKeyAndVisible();
    driver.runUntilIdle();
    EXPECT_EQ(UIApplication::sharedApplication().statusBarOrientation(), UIInterfaceOrientation::Portrait);
}

TEST_F(NavigationFrameTest, ASwipeToTheRightGoesBackOneScreenAndToTheLeftAsksTheScreen)
{
    auto pushed = std::make_shared<SwipedScreen>();
    push(pushed);
    // From x = 200 to 100 is a left swipe: the screen's hook runs and the stack stays as it is.
    swipe(200, 100);
    EXPECT_EQ(pushed->leftSwipes, 1);
    swipe(100, 250);
    // Gives the animated pop time to finish before the stack is read.
    driver.advance(1);
    EXPECT_EQ(navigation->topViewController(), root.get());

    // The root has nowhere to go back to.
    swipe(100, 250);
    driver.advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    auto still = std::make_shared<SwipedScreen>();
    // Set before the push, so the view comes up without gesture recognisers.
    still->setDisableGesturesSwiple(true);
    push(still);
    EXPECT_TRUE(still->view()->gestureRecognizers().empty());
    // This screen was already shown once with gestures enabled, so here the flag is changed on a
    // used screen. Neither swipe may then act: it stays on top and its count stays at 1 from the
    // first part.
    pushed->setDisableGesturesSwiple(true);
    push(pushed);
    swipe(100, 250);
    swipe(200, 100);
    driver.advance(1);
    EXPECT_EQ(navigation->topViewController(), pushed.get());
    EXPECT_EQ(pushed->leftSwipes, 1);
}

TEST_F(NavigationFrameTest, TheBackItemPopsTheScreen)
{
    auto pushed = std::make_shared<SwipedScreen>();
    push(pushed);
    pushed->showBackBarButtonItem();
    auto item = pushed->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item);
    auto button = std::dynamic_pointer_cast<UIButton>(item->customView());
    ASSERT_TRUE(button);
    // Sends the control event straight to the button, so the result does not depend on where it
    // lies on screen.
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    driver.advance(1);
    EXPECT_EQ(navigation->topViewController(), root.get());
}

TEST_F(NavigationFrameTest, TheBarSitsUnderTheStatusBarOrAtTheTopWithoutIt)
{
    auto barY = [&] {
        // Hiding the status bar alone need not move the bar at once; a forced layout makes the
        // frame current.
        navigation->view()->setNeedsLayout();
        navigation->view()->layoutIfNeeded();
        return navigation->navigationBar()->frame().origin.y;
    };
    EXPECT_EQ(barY(), 20);
    UIApplication::sharedApplication().setStatusBarHidden(true);
    EXPECT_EQ(barY(), 0);
}

TEST_F(NavigationFrameTest, TheWindowAnnouncesEveryHitTest)
{
    int hitTests = 0;
    auto observer = NSNotificationCenter::defaultCenter().addObserver(Window::hitTestNotification, nullptr, [&](const NSNotification&) { ++hitTests; });
    driver.tapAt(CGPointMake(100, 400), window.get());
    // One tap may run more than one hit test, so only a lower bound is checked.
    EXPECT_GE(hitTests, 1);
}

TEST_F(NavigationFrameTest, TheOlderTabBarSelectsByTagFrom200On)
{
    auto bar = std::make_shared<CustomTabbar>(CGRectMake(0, 618, 375, 49));
    window->addSubview(bar);
    std::vector<long> tapped;
    bar->onItemSelected = [&tapped](UIButton& button) { tapped.push_back(button.tag()); };

    auto stray = UIButton::buttonWithType(UIButtonType::Custom);
    // 199 is one below the first accepted tag. It is passed directly to the handler and must not
    // be reported, so 202 is the only entry.
    stray->setTag(199);
    bar->btItemTap(*stray);
    ASSERT_TRUE(driver.tap(bar->strategyButton()));
    EXPECT_EQ(tapped, std::vector<long> { 202 });

    // 201 belongs to the game button. The selected button is disabled and takes the highlight
    // colour, while the others stay enabled for a change of tab.
    bar->setSelectedWithTag(201);
    EXPECT_FALSE(bar->gameButton()->isEnabled());
    EXPECT_TRUE(bar->headButton()->isEnabled());
    EXPECT_EQ(bar->gameButton()->currentTitleColor(), UIColor(1.0, 0xd7 / 255.0, 0x44 / 255.0, 1));
    // Fails only if the driver reports a tap on the disabled button and a second tag was recorded
    // as well.
    EXPECT_FALSE(driver.tap(bar->gameButton()) && tapped.size() > 1);
}
