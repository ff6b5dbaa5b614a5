/*
 * Builds a 375 by 667 point screen of controls in code, then checks it from two sides: by acting
 * on it through UITestDriver as a finger, keyboard or wheel would, and by rendering it and reading
 * pixels. SetUp lays the controls out at fixed frames, and the tests rely on those numbers for
 * their touch points and samples. Button and long press handlers count into the fixture, so a test
 * can tell an action that fired from one that did not.
 */
#include "TestImages.h"
#include "UITestCase.h"

#include "platform/foundation/Sandbox.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"

namespace {

std::shared_ptr<UIImage> solidImage(int width, int height, CGPixel color)
{
    // The scale of 2 makes a bitmap half as large in points: 160 by 160 pixels fills the 80 by 80
    // point avatar exactly.
    return std::make_shared<UIImage>(TestImages::solid(width, height, color), 2, UIImageOrientation::Up);
}

// A channel of 0.2 renders as 0.2 * 255 = 51, the value the PNG test expects in the bar.
const UIColor kBarColor(0.2, 0.2, 0.2, 1);

}

// A small screen of sample controls, driven and rendered like a real one.
class TestDriverTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        window = shownWindow();
        window->setBackgroundColor(UIColor::whiteColor());

        auto bar = std::make_shared<UIView>(CGRectMake(0, 0, 375, 64));
        bar->setBackgroundColor(kBarColor);
        auto title = std::make_shared<UILabel>(CGRectMake(0, 20, 375, 44));
        title->setText("游戏中心");
        title->setTextColor(UIColor::whiteColor());
        title->setTextAlignment(NSTextAlignment::Center);
        title->setFont(UIFont::boldSystemFontOfSize(18));
        bar->addSubview(title);
        window->addSubview(bar);

        checkIn = UIButton::buttonWithType(UIButtonType::Custom);
        checkIn->setFrame(CGRectMake(20, 100, 120, 44));
        // The picture is one flat colour, so stretching it over the button leaves exact pixel
        // values to compare.
        checkIn->setBackgroundImage_forState(solidImage(4, 4, { 230, 30, 30, 255 })->resizableImageWithCapInsets(UIEdgeInsetsMake(1, 1, 1, 1)),
            UIControlStateNormal);
        checkIn->setTitle_forState("签到", UIControlStateNormal);
        checkIn->addTarget_action_forControlEvents(this, [this](UIControl&) { ++checkIns; }, UIControlEventTouchUpInside);
        window->addSubview(checkIn);

        // The frame gives just the origin. The control brings its own size, which the tap and the
        // track sample at (305, 121) depend on.
        toggle = std::make_shared<UISwitch>(CGRectMake(300, 106, 0, 0));
        toggle->setOn(true);
        window->addSubview(toggle);

        slider = std::make_shared<UISlider>(CGRectMake(20, 180, 335, 31));
        slider->setValue(0.5);
        window->addSubview(slider);

        avatar = std::make_shared<UIImageView>(CGRectMake(20, 240, 80, 80));
        avatar->setImage(solidImage(160, 160, { 20, 60, 220, 255 }));
        avatar->setAccessibilityLabel("avatar");
        // An image view ignores touches by default, so without this the long press would not reach
        // the recognizer.
        avatar->setUserInteractionEnabled(true);
        // The handler can run for several states of one press. Counting Began alone gives one
        // count per press.
        avatar->addGestureRecognizer(std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer& r) {
            if (r.state() == UIGestureRecognizerState::Began)
                ++longPresses;
        }));
        window->addSubview(avatar);

        auto strip = std::make_shared<UIView>(CGRectMake(0, 340, 375, 37));
        strip->setBackgroundColor(kBarColor);
        // Bounds start at (0, 0), so the control fills the strip; the strip's frame would push it
        // 340 points down.
        pages = std::make_shared<UIPageControl>(strip->bounds());
        pages->setNumberOfPages(3);
        strip->addSubview(pages);
        window->addSubview(strip);
    }

    // Takes a position in points and reads the pixel at twice that, since the render has two
    // pixels per point: (25, 105) reads pixel (50, 210).
    CGPixel at(const CGImage& image, CGFloat x, CGFloat y) { return image.pixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)); }

    UITestDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIButton> checkIn;
    std::shared_ptr<UISwitch> toggle;
    std::shared_ptr<UISlider> slider;
    std::shared_ptr<UIImageView> avatar;
    std::shared_ptr<UIPageControl> pages;
    int checkIns { 0 };
    int longPresses { 0 };
};

TEST_F(TestDriverTest, FindsAndDrivesViewsLikeAFinger)
{
    // The search gives back the button itself, not a label inside it, so the result can be tapped
    // directly.
    EXPECT_EQ(driver.findByText("签到"), checkIn);
    EXPECT_TRUE(driver.findByText("游戏中心"));
    EXPECT_EQ(driver.findByAccessibilityLabel("avatar"), avatar);
    EXPECT_EQ(driver.find<UISwitch>(), toggle);
    EXPECT_EQ(driver.findAll<UIButton>().size(), 1u);

    EXPECT_TRUE(driver.tap(driver.findByText("签到")));
    EXPECT_EQ(checkIns, 1);
    EXPECT_TRUE(driver.tap(toggle));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(driver.longPress(avatar));
    EXPECT_EQ(longPresses, 1);
    // A short tap on the same view must leave the long press count at 1.
    EXPECT_TRUE(driver.tap(avatar));
    EXPECT_EQ(longPresses, 1);

    // The thumb sits in the middle of 307 points of travel.
    CGFloat thumb = 20 + 14 + 307 * 0.5;
    // The start is 20 + 14 + 153.5 = 187.5. Moving a quarter of the travel, 76.75 points, takes
    // the value from 0.5 to 0.75.
    driver.drag({ thumb, 195 }, { thumb + 307 * 0.25, 195 });
    EXPECT_NEAR(slider->value(), 0.75, 1e-6);
    // This point lies in the right half of the page control, where a tap steps forward one page,
    // from 0 to 1.
    driver.tapAt({ 300, 358 });
    EXPECT_EQ(pages->currentPage(), 1);

    // Covered or hidden views cannot be tapped.
    auto cover = std::make_shared<UIView>(CGRectMake(0, 90, 375, 60));
    // The cover spans y 90 to 150 and the button y 100 to 144, so a touch on the button lands on
    // the cover.
    window->addSubview(cover);
    EXPECT_FALSE(driver.tap(checkIn));
    // The cover goes before the button is hidden, so that hiding is the sole reason the next tap
    // fails.
    cover->removeFromSuperview();
    checkIn->setHidden(true);
    EXPECT_FALSE(driver.tap(checkIn));
    EXPECT_FALSE(driver.findByText("签到"));
    EXPECT_EQ(checkIns, 1);
}

// Keys type into the field that a tap made the first responder; the wheel
// scrolls the list under the pointer, not the screen beside it.
TEST_F(TestDriverTest, TypesIntoTheFirstResponderAndScrollsWithTheWheel)
{
    // Nothing is first responder yet, so both calls have no target and report false.
    EXPECT_FALSE(driver.typeText("abc"));
    EXPECT_FALSE(driver.deleteBackward());

    auto field = std::make_shared<UITextField>(CGRectMake(20, 400, 335, 40));
    window->addSubview(field);
    ASSERT_TRUE(driver.tap(field));
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(driver.typeText("攻略ab"));
    EXPECT_TRUE(driver.deleteBackward());
    EXPECT_EQ(field->text(), "攻略a");
    field->resignFirstResponder();
    EXPECT_FALSE(driver.typeText("c"));
    EXPECT_EQ(field->text(), "攻略a");

    auto list = std::make_shared<UIScrollView>(CGRectMake(0, 450, 375, 200));
    // With 1000 points of content in a 200 point view, the offset can reach 800 at most; the width
    // leaves no sideways room.
    list->setContentSize(CGSizeMake(375, 1000));
    auto row = std::make_shared<UIView>(CGRectMake(0, 0, 375, 44));
    list->addSubview(row);
    window->addSubview(list);
    // The pointer is 50 points into the list, just below the 44 point row, so the wheel also works
    // over the list's empty part.
    EXPECT_TRUE(driver.scrollWheelAt({ 100, 500 }, 0, 120, window.get()));
    EXPECT_EQ(list->contentOffset(), CGPointMake(0, 120));
    EXPECT_FALSE(list->isDragging());
    // Past the end the offset stops at the bottom; sideways it cannot move.
    EXPECT_TRUE(driver.scrollWheelAt({ 100, 500 }, 0, 2000, window.get()));
    EXPECT_EQ(list->contentOffset(), CGPointMake(0, 800));
    EXPECT_FALSE(driver.scrollWheelAt({ 100, 500 }, 120, 0, window.get()));
    // At y 420 the pointer is over the text field, above the list's top at 450, so nothing
    // scrolls.
    EXPECT_FALSE(driver.scrollWheelAt({ 100, 420 }, 0, 120, window.get()));
    EXPECT_EQ(list->contentOffset(), CGPointMake(0, 800));
}

TEST_F(TestDriverTest, RendersTheScreenToAPNG)
{
    std::string path = Sandbox::temporaryDirectory() + "/controls.png";
    ASSERT_TRUE(driver.renderPNG(path));
    // Reading the file back means the samples below check encoding and decoding as well as
    // drawing.
    auto screen = UIImage::imageWithContentsOfFile(path);
    ASSERT_TRUE(screen);
    const CGImage& pixels = *screen->CGImage();
    ASSERT_EQ(pixels.width(), 750);
    ASSERT_EQ(pixels.height(), 1334);

    EXPECT_EQ(at(pixels, 5, 5), (CGPixel { 51, 51, 51, 255 }));
    EXPECT_EQ(at(pixels, 25, 105), (CGPixel { 230, 30, 30, 255 }));
    EXPECT_EQ(at(pixels, 60, 280), (CGPixel { 20, 60, 220, 255 }));
    EXPECT_EQ(at(pixels, 200, 500), (CGPixel { 255, 255, 255, 255 }));
    // The switch is on: its track is green beside the thumb.
    CGPixel track = at(pixels, 305, 121);
    EXPECT_NEAR(track.red, 0.3 * 255, 1);
    EXPECT_NEAR(track.green, 0.85 * 255, 1);
    // The slider's filled part takes the tint colour.
    EXPECT_EQ(at(pixels, 60, 195), (CGPixel { 0, 122, 255, 255 }));
    // The current page's dot is white, the others dim.
    CGFloat firstDot = (375 - 39) / 2.0 + 3.5;
    // Three 7 point dots with 9 point gaps take 39 points, so the first centre is 168 + 3.5 =
    // 171.5 and the next is 16 further on.
    EXPECT_EQ(at(pixels, firstDot, 358), (CGPixel { 255, 255, 255, 255 }));
    EXPECT_LT(at(pixels, firstDot + 16, 358).red, 150);

    // White title text on the dark bar, and the button's white title.
    auto countWhite = [&](CGRect area) {
        int count = 0;
        for (CGFloat y = area.origin.y; y < CGRectGetMaxY(area); y += 0.5)
            for (CGFloat x = area.origin.x; x < CGRectGetMaxX(area); x += 0.5)
                count += at(pixels, x, y).red > 200 && at(pixels, x, y).blue > 200;
        return count;
    };
    EXPECT_GT(countWhite(CGRectMake(140, 25, 95, 34)), 100);
    EXPECT_GT(countWhite(CGRectMake(40, 105, 80, 34)), 50);
    // No white left of x 130 shows that the title is centred and not drawn from the left edge.
    EXPECT_EQ(countWhite(CGRectMake(0, 25, 130, 34)), 0);
}
