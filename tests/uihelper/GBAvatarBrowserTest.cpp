/*
 * Opens pictures in the shared full-screen browser and checks growing, zooming, pinching and
 * closing. The fixture fixes the screen at 320 by 568 points, which all the expected frames rest
 * on, and puts a small avatar on the window as the starting view. Animations and gesture delays
 * pass only through advance, so each step is followed by enough time for it to finish. The browser
 * is one shared object, so its state can carry over from one test to the next.
 */
#include "WidgetTestCase.h"

#include "UIHelper/GBAvatarBrowser.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"

namespace {

// At scale 1 the picture has as many pixels as points. The begin and end calls must stay paired,
// and the image has to be fetched before the context ends.
std::shared_ptr<UIImage> pictureOfSize(CGSize size)
{
    UIGraphicsBeginImageContextWithOptions(size, true, 1);
    UIRectFill(CGRectMake(0, 0, size.width, size.height));
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

}

class GBAvatarBrowserTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        // This has to follow the base SetUp, which provides the window, and precede the next line,
        // which copies the new bounds to it.
        UIScreen::mainScreen().setBounds(CGRectMake(0, 0, 320, 568));
        window->setFrame(UIScreen::mainScreen().bounds());
        avatar = std::make_shared<UIImageView>(CGRectMake(20, 100, 40, 80));
        avatar->setImage(pictureOfSize(CGSizeMake(50, 100)));
        avatar->setUserInteractionEnabled(true);
        window->addSubview(avatar);
    }

    GBAvatarBrowser& browser() { return *GBAvatarBrowser::shareInstance(); }
    // The scroll view object can exist while closed, so being open means that it hangs on this
    // test's window.
    bool isOpen() { return browser().mainScrollView() && browser().mainScrollView()->superview() == window.get(); }

    std::shared_ptr<UIImageView> avatar;
};

TEST_F(GBAvatarBrowserTest, APictureGrowsToTheScreenWidthAndShrinksBackOnATap)
{
    EXPECT_EQ(GBAvatarBrowser::shareInstance(), GBAvatarBrowser::shareInstance());
    browser().showImage(*avatar);
    ASSERT_TRUE(isOpen());
    advance(0.5);
    // The 50 by 100 picture widened to 320 becomes 640 high, and centring that on 568 gives y =
    // (568 - 640) / 2 = -36.
    EXPECT_EQ(browser().imageView()->frame(), CGRectMake(0, -36, 320, 640));
    EXPECT_EQ(browser().mainScrollView()->backgroundColor(), UIColor::blackColor());

    driver.tapAt({ 160, 284 });
    // Still open at the moment of the tap, because the shrinking has yet to play.
    EXPECT_TRUE(isOpen());
    advance(0.5);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(browser().imageView()->frame(), CGRectMake(20, 100, 40, 80));
}

TEST_F(GBAvatarBrowserTest, DoubleTapsZoomInAndOutInTurn)
{
    browser().showImage(*avatar);
    advance(0.5);
    UIScrollView& scroller = *browser().mainScrollView();
    const CGFloat scales[] = { 1.9, 1.0, 1.9 };
    for (CGFloat scale : scales) {
        driver.doubleTapAt({ 160, 284 });
        // Lets the zoom finish and keeps the next double tap from running together with this one.
        advance(0.6);
        EXPECT_NEAR(scroller.zoomScale(), scale, 1e-6);
        EXPECT_TRUE(isOpen());
    }
    // A single tap right after a double tap waits for the double tap to fail.
    driver.doubleTapAt({ 160, 284 });
    driver.tapAt({ 160, 284 });
    EXPECT_TRUE(isOpen());
    // The first step outlasts the wait for a further tap, and the second plays the closing that
    // the recognised tap starts.
    advance(0.4);
    advance(0.5);
    EXPECT_FALSE(isOpen());
}

TEST_F(GBAvatarBrowserTest, PinchingStaysBetweenOneAndTwoTimes)
{
    browser().showImage(*avatar);
    advance(0.5);
    UIScrollView& scroller = *browser().mainScrollView();
    // Moves two fingers evenly about the screen's middle, so the gap changes and the midpoint does
    // not. From 60 to 240 the gap grows by 18 a step: 78, 96 and so on. The last second lets any
    // overshoot settle before the scale is read.
    auto pinch = [&](CGFloat fromGap, CGFloat toGap) {
        CGPoint middle { 160, 284 };
        window->sendTouches(UITouchPhase::Began, { { 1, { middle.x - fromGap / 2, middle.y } }, { 2, { middle.x + fromGap / 2, middle.y } } });
        for (int step = 1; step <= 10; ++step) {
            advance(0.02);
            CGFloat gap = fromGap + (toGap - fromGap) * step / 10;
            window->sendTouches(UITouchPhase::Moved, { { 1, { middle.x - gap / 2, middle.y } }, { 2, { middle.x + gap / 2, middle.y } } });
        }
        window->sendTouches(UITouchPhase::Ended, { { 1, { middle.x - toGap / 2, middle.y } }, { 2, { middle.x + toGap / 2, middle.y } } });
        advance(1);
    };
    // The gap grows fourfold, yet the scale stops at 2. The pinch after it shrinks the gap to a
    // fifth, which would give 0.4, and stops at 1.
    pinch(60, 240);
    EXPECT_NEAR(scroller.zoomScale(), 2.0, 1e-6);
    pinch(200, 40);
    EXPECT_NEAR(scroller.zoomScale(), 1.0, 1e-6);
}

TEST_F(GBAvatarBrowserTest, AButtonWithoutAPictureOpensAtItsOwnProportions)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(100, 300, 80, 40));
    window->addSubview(button);
    browser().showImage(*button);
    advance(0.5);
    // An 80 by 40 button widened to 320 becomes 160 high, so centring on y 284 puts its top 80
    // above that.
    EXPECT_EQ(browser().imageView()->frame(), CGRectMake(0, 284 - 80, 320, 160));
    EXPECT_FALSE(browser().imageView()->image());
    driver.tapAt({ 160, 284 });
    advance(1);
    EXPECT_FALSE(isOpen());
}

TEST_F(GBAvatarBrowserTest, ZoomRectanglesAreCentredOnThePoint)
{
    UIScrollView scroller(CGRectMake(0, 0, 320, 568));
    // Scale 2 halves the 320 by 568 view to 160 by 284, and the origin is half of that back from
    // the centre: 100 - 80 = 20 and 200 - 142 = 58.
    EXPECT_EQ(GBAvatarBrowser::zoomRectForScale_withCenter_andScrollView(2, { 100, 200 }, scroller), CGRectMake(20, 58, 160, 284));
}

TEST_F(GBAvatarBrowserTest, TheOpenBrowserShowsThePictureOnBlack)
{
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(50, 100), true, 1);
    UIColor::redColor().setFill();
    UIRectFill(CGRectMake(0, 0, 50, 100));
    avatar->setImage(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsEndImageContext();

    browser().showImage(*avatar);
    advance(0.5);
    auto screen = renderedScreen("image-browser-open");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->CGImage()->width(), 640);
    EXPECT_EQ(screen->CGImage()->height(), 1136);
    // The picture fills the width and, twice as high, the whole height.
    EXPECT_EQ(pixelAt(*screen, 5, 5), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(*screen, 315, 560), (CGPixel { 255, 0, 0, 255 }));

    // A wide picture leaves black above and below it.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(100, 50), true, 1);
    UIColor::redColor().setFill();
    UIRectFill(CGRectMake(0, 0, 100, 50));
    avatar->setImage(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsEndImageContext();
    // Close the first picture before opening the next, so that the browser starts again from the
    // avatar.
    driver.tapAt({ 160, 284 });
    advance(0.5);
    browser().showImage(*avatar);
    advance(0.5);
    screen = renderedScreen("image-browser-wide");
    ASSERT_TRUE(screen);
    // The 100 by 50 picture becomes 320 by 160 and covers y from 204 to 364, so 50 is background
    // and 284 is picture.
    EXPECT_EQ(pixelAt(*screen, 160, 50), (CGPixel { 0, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(*screen, 160, 284), (CGPixel { 255, 0, 0, 255 }));
    driver.tapAt({ 160, 284 });
    advance(0.5);
}
