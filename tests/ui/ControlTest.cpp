/*
 * Tests the basic controls by sending touches to a window and checking the events, states, frames
 * and images that result. The fixture shows a window before each test; record subscribes to a
 * control and appends event names to one shared list, so a test clears that list before it checks
 * a new step. Buttons are tested for touch tracking, precedence over tap recognizers, fallback
 * between states and layout. Labels, image views, switches, sliders, page controls and spinners
 * are tested for measuring, animation timing and value changes.
 */
#include "TestImages.h"
#include "UITestCase.h"

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace {

// Width and height are in pixels; the size in points is that divided by the scale, so 40 pixels at
// scale 2 make 20 points.
std::shared_ptr<UIImage> solidImage(int width, int height, CGPixel color, CGFloat scale = 1)
{
    return std::make_shared<UIImage>(TestImages::solid(width, height, color), scale, UIImageOrientation::Up);
}

// The names that record writes into events. An event type absent from this table leaves no trace
// in the list.
const std::vector<std::pair<unsigned, std::string>> kEventNames = {
    { UIControlEventTouchDown, "down" },
    { UIControlEventTouchDragInside, "dragInside" },
    { UIControlEventTouchDragOutside, "dragOutside" },
    { UIControlEventTouchDragEnter, "enter" },
    { UIControlEventTouchDragExit, "exit" },
    { UIControlEventTouchUpInside, "upInside" },
    { UIControlEventTouchUpOutside, "upOutside" },
    { UIControlEventTouchCancel, "cancel" },
    { UIControlEventValueChanged, "changed" },
};

}

class ControlTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        window = shownWindow();
    }

    void record(UIControl& control)
    {
        for (const auto& [event, name] : kEventNames) {
            // One handler per event, so that each knows its own name. Passing the fixture as
            // target lets a test remove a single event's handler later. The init-capture gives the
            // lambda its own copy of the string, as a structured binding cannot be captured
            // plainly before C++20.
            control.addTarget_action_forControlEvents(this, [this, name = name](UIControl&) { events.push_back(name); }, event);
        }
    }

    // A press and release at one point, with no move between them, so no drag events are recorded.
    void tap(CGPoint point)
    {
        window->sendTouch(UITouchPhase::Began, 1, point);
        window->sendTouch(UITouchPhase::Ended, 1, point);
    }

    std::shared_ptr<UIWindow> window;
    std::vector<std::string> events;
};

TEST_F(ControlTest, TouchUpInsideOrOutsideWithTheSlop)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(100, 100, 100, 40));
    window->addSubview(button);
    record(*button);

    window->sendTouch(UITouchPhase::Began, 1, { 150, 120 });
    EXPECT_TRUE(button->isHighlighted());
    // The button ends at y = 140. At 200, 60 points below, the touch still counts as inside; at
    // 230, 90 points below, it has left, and the highlight goes with it.
    window->sendTouch(UITouchPhase::Moved, 1, { 150, 200 });
    EXPECT_TRUE(button->isHighlighted());
    window->sendTouch(UITouchPhase::Moved, 1, { 150, 230 });
    EXPECT_FALSE(button->isHighlighted());
    window->sendTouch(UITouchPhase::Ended, 1, { 150, 230 });
    // On leaving, the outside drag is reported before the exit, and a release out there gives
    // upOutside in place of upInside.
    EXPECT_EQ(events, (std::vector<std::string> { "down", "dragInside", "dragOutside", "exit", "upOutside" }));

    events.clear();
    tap({ 110, 110 });
    EXPECT_EQ(events, (std::vector<std::string> { "down", "upInside" }));
    EXPECT_FALSE(button->isHighlighted());

    events.clear();
    // Takes away the handler for touch down and nothing else, so the last tap of this test reports
    // upInside alone.
    button->removeTarget_action_forControlEvents(this, UIControlEventTouchDown);
    button->setEnabled(false);
    tap({ 110, 110 });
    EXPECT_TRUE(events.empty());
    button->setEnabled(true);
    tap({ 110, 110 });
    EXPECT_EQ(events, (std::vector<std::string> { "upInside" }));
}

TEST_F(ControlTest, ButtonsWinOverTheirAncestorsSingleTaps)
{
    auto panel = std::make_shared<UIView>(CGRectMake(0, 0, 300, 300));
    int panelTaps = 0;
    panel->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([&](UIGestureRecognizer&) { ++panelTaps; }));
    auto button = std::make_shared<UIButton>(CGRectMake(10, 10, 100, 40));
    panel->addSubview(button);
    window->addSubview(panel);
    record(*button);

    // The point lies in both the button and the panel. The button gets its events and the panel's
    // recognizer stays silent, whereas at (200, 200) there is just the panel.
    tap({ 20, 20 });
    EXPECT_EQ(events, (std::vector<std::string> { "down", "upInside" }));
    EXPECT_EQ(panelTaps, 0);
    tap({ 200, 200 });
    EXPECT_EQ(panelTaps, 1);
    // A disabled button lets the tap through to the panel.
    button->setEnabled(false);
    tap({ 20, 20 });
    EXPECT_EQ(panelTaps, 2);
}

TEST_F(ControlTest, ButtonStatesFallBackToNormal)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    auto normal = solidImage(20, 20, { 255, 0, 0, 255 });
    auto selected = solidImage(20, 20, { 0, 255, 0, 255 });
    button->setTitle_forState("标题", UIControlStateNormal);
    button->setTitleColor_forState(UIColor::redColor(), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::blueColor(), UIControlStateDisabled);
    button->setImage_forState(normal, UIControlStateNormal);
    // The image called selected is set for the disabled state here.
    button->setImage_forState(selected, UIControlStateDisabled);

    button->setHighlighted(true);
    // Nothing is set for the highlighted state, so title and colour come from the normal one.
    EXPECT_EQ(button->currentTitle(), "标题");
    EXPECT_EQ(button->currentTitleColor(), UIColor::redColor());
    // Highlighted without an image of its own: the normal one, darkened.
    ASSERT_TRUE(button->imageView()->image());
    EXPECT_NE(button->imageView()->image(), normal);
    // The full red of 255 drops to about 70 percent: 255 * 0.7 = 178.5, rounded to 179.
    EXPECT_EQ(button->imageView()->image()->CGImage()->pixelAt(5, 5).red, 179);
    button->setHighlighted(false);
    // Compares pointers: the darkened picture was a separate object, and the original comes back
    // untouched.
    EXPECT_EQ(button->imageView()->image(), normal);

    button->setEnabled(false);
    EXPECT_EQ(button->currentTitleColor(), UIColor::blueColor());
    EXPECT_EQ(button->imageView()->image(), selected);
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::blueColor());
}

TEST_F(ControlTest, ButtonLaysOutImageThenTitle)
{
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 200, 60));
    button->setImage_forState(solidImage(40, 40, { 0, 0, 0, 255 }, 2), UIControlStateNormal);
    button->setTitle_forState("Play", UIControlStateNormal);
    window->addSubview(button);
    button->layoutIfNeeded();
    CGRect image = button->imageView()->frame();
    CGRect title = button->titleLabel()->frame();
    CGSize titleSize = button->titleLabel()->sizeThatFits(CGSizeZero);
    EXPECT_EQ(image.size, CGSizeMake(20, 20));
    EXPECT_DOUBLE_EQ(title.origin.x, CGRectGetMaxX(image));
    // Image and title are centred as one block with no gap: the 200 points less both widths are
    // split evenly. Vertically the image gets (60 - 20) / 2 = 20.
    EXPECT_DOUBLE_EQ(image.origin.x, (200 - 20 - titleSize.width) / 2);
    EXPECT_DOUBLE_EQ(image.origin.y, 20);

    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
    button->layoutIfNeeded();
    // A left inset of 10 widens the centred block by 10, so the title moves by half of that.
    EXPECT_DOUBLE_EQ(button->titleLabel()->frame().origin.x, title.origin.x + 5);

    button->setTitle_forState(std::nullopt, UIControlStateNormal);
    button->setContentVerticalAlignment(UIControlContentVerticalAlignment::Bottom);
    button->setContentEdgeInsets(UIEdgeInsetsMake(0, 0, 4, 0));
    button->layoutIfNeeded();
    EXPECT_TRUE(button->titleLabel()->isHidden());
    // Without a title the image is centred alone at (200 - 20) / 2 = 90, and the bottom inset puts
    // it at 60 - 4 - 20 = 36. The title inset set above no longer counts, neither here nor in the
    // fitting width of 20.
    EXPECT_EQ(button->imageView()->frame(), CGRectMake(90, 36, 20, 20));
    EXPECT_EQ(button->sizeThatFits(CGSizeZero), CGSizeMake(20, 24));
}

TEST_F(ControlTest, LabelMeasuresAndShrinksItsText)
{
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 20));
    EXPECT_EQ(label->sizeThatFits(CGSizeZero), CGSizeZero);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setText("测试测试测试测试测试测试");
    // A single line is measured at its full width even though 100 was offered, and the height of 0
    // sets no limit.
    CGSize oneLine = label->sizeThatFits(CGSizeMake(100, 0));
    EXPECT_GT(oneLine.width, 150);
    EXPECT_EQ(oneLine.height, std::ceil(label->font().lineHeight()));

    // Zero means any number of lines, so the same text now wraps into two.
    label->setNumberOfLines(0);
    CGSize wrapped = label->sizeThatFits(CGSizeMake(100, 0));
    EXPECT_LE(wrapped.width, 100);
    // Rounded up once for the whole block, not line by line.
    EXPECT_EQ(wrapped.height, std::ceil(label->font().lineHeight() * 2));
    EXPECT_EQ(label->textRectForBounds_limitedToNumberOfLines(CGRectMake(0, 0, 100, 1000), 1).size.height, oneLine.height);

    label->sizeToFit();
    EXPECT_EQ(label->frame().size, CGSizeMake(wrapped.width, wrapped.height));

    label->setNumberOfLines(1);
    label->setFrame(CGRectMake(0, 0, 100, 20));
    label->setAdjustsFontSizeToFitWidth(true);
    // Shrinking is allowed, but until a minimum scale is set the font keeps its size. With 0.5 it
    // may go down to 14 * 0.5 = 7.
    EXPECT_EQ(label->fontForDrawing().pointSize(), 14);
    label->setMinimumScaleFactor(0.5);
    EXPECT_LT(label->fontForDrawing().pointSize(), 14);
    EXPECT_GE(label->fontForDrawing().pointSize(), 7);
    // One point of tolerance over the label's width of 100.
    EXPECT_LE(sizeWithFont(label->text(), label->fontForDrawing()).width, 101);
}

TEST_F(ControlTest, ImageViewPlacesAndAnimatesFrames)
{
    CGRect bounds = CGRectMake(0, 0, 100, 50);
    // Fit takes the smaller ratio, 50 / 20 = 2.5, for 50 by 50 centred at x = 25. Fill takes the
    // larger, 100 / 20 = 5, for 100 by 100 that overhangs 25 points above and below.
    EXPECT_EQ(contentRectForMode(UIViewContentMode::ScaleAspectFit, CGSizeMake(20, 20), bounds), CGRectMake(25, 0, 50, 50));
    EXPECT_EQ(contentRectForMode(UIViewContentMode::ScaleAspectFill, CGSizeMake(20, 20), bounds), CGRectMake(0, -25, 100, 100));
    EXPECT_EQ(contentRectForMode(UIViewContentMode::Center, CGSizeMake(20, 20), bounds), CGRectMake(40, 15, 20, 20));
    EXPECT_EQ(contentRectForMode(UIViewContentMode::BottomRight, CGSizeMake(20, 20), bounds), CGRectMake(80, 30, 20, 20));

    auto imageView = std::make_shared<UIImageView>(solidImage(8, 6, { 0, 0, 0, 255 }));
    EXPECT_EQ(imageView->frame().size, CGSizeMake(8, 6));
    EXPECT_FALSE(imageView->isUserInteractionEnabled());
    window->addSubview(imageView);

    std::vector<std::shared_ptr<UIImage>> frames = { solidImage(1, 1, { 1, 0, 0, 255 }), solidImage(1, 1, { 2, 0, 0, 255 }),
        solidImage(1, 1, { 3, 0, 0, 255 }) };
    imageView->setAnimationImages(frames);
    // Three frames in 0.3 seconds give 0.1 each, and two rounds end at 0.6. The checks fall at
    // 0.125 in frame 1, at 0.375, which is 0.075 into the second round and so frame 0, and at
    // 0.625, after the end, when the view's own image is back.
    imageView->setAnimationDuration(0.3);
    imageView->setAnimationRepeatCount(2);
    imageView->startAnimating();
    EXPECT_EQ(imageView->displayedImage(), frames[0]);
    advance(0.125);
    EXPECT_EQ(imageView->displayedImage(), frames[1]);
    advance(0.25);
    EXPECT_EQ(imageView->displayedImage(), frames[0]);
    EXPECT_TRUE(imageView->isAnimating());
    advance(0.25);
    EXPECT_FALSE(imageView->isAnimating());
    EXPECT_EQ(imageView->displayedImage(), imageView->image());

    // An animated image plays without startAnimating; after 0.2 seconds the third frame is due.
    auto animated = UIImage::animatedImageWithImages_duration(frames, 0.3);
    imageView->setImage(animated);
    advance(0.2);
    EXPECT_EQ(imageView->displayedImage(), frames[2]);
}

TEST_F(ControlTest, SwitchSliderPageControlAndSpinner)
{
    // The size passed in is ignored, as a switch keeps its fixed size.
    auto toggle = std::make_shared<UISwitch>(CGRectMake(10, 10, 100, 100));
    EXPECT_EQ(toggle->frame().size, UISwitch::kSize);
    window->addSubview(toggle);
    record(*toggle);
    tap({ 20, 20 });
    EXPECT_TRUE(toggle->isOn());
    // The value changes before the touch up is reported.
    EXPECT_EQ(events, (std::vector<std::string> { "down", "changed", "upInside" }));

    events.clear();
    auto slider = std::make_shared<UISlider>(CGRectMake(0, 100, 228, 31));
    window->addSubview(slider);
    record(*slider);
    // The thumb is 28 wide: 200 points of travel. A tap on the track does nothing.
    tap({ 150, 115 });
    EXPECT_EQ(slider->value(), 0);
    // At value 0 the thumb's centre is at x = 14, so the value is (x - 14) / 200: 0.25 at 64 and
    // 0.5 at 114. Each of the two moves reports a change, and the release adds none.
    window->sendTouch(UITouchPhase::Began, 1, { 14, 115 });
    window->sendTouch(UITouchPhase::Moved, 1, { 64, 115 });
    window->sendTouch(UITouchPhase::Moved, 1, { 114, 115 });
    window->sendTouch(UITouchPhase::Ended, 1, { 114, 115 });
    EXPECT_FLOAT_EQ(slider->value(), 0.5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "changed"), 2);
    // When not continuous, the two moves stay quiet and the release reports one change, at (164 -
    // 14) / 200 = 0.75.
    slider->setContinuous(false);
    events.clear();
    window->sendTouch(UITouchPhase::Began, 1, { 114, 115 });
    window->sendTouch(UITouchPhase::Moved, 1, { 134, 115 });
    window->sendTouch(UITouchPhase::Moved, 1, { 164, 115 });
    window->sendTouch(UITouchPhase::Ended, 1, { 164, 115 });
    EXPECT_FLOAT_EQ(slider->value(), 0.75);
    EXPECT_EQ(std::count(events.begin(), events.end(), "changed"), 1);
    // Values beyond the maximum of 1 are clamped.
    slider->setValue(7);
    EXPECT_EQ(slider->value(), 1);

    auto pages = std::make_shared<UIPageControl>(CGRectMake(0, 200, 100, 37));
    pages->setNumberOfPages(3);
    EXPECT_EQ(pages->sizeForNumberOfPages(3), CGSizeMake(39, 37));
    window->addSubview(pages);
    int changes = 0;
    pages->addTarget_action_forControlEvents(nullptr, [&](UIControl&) { ++changes; }, UIControlEventValueChanged);
    // A tap at x = 80, right of the middle at 50, goes one page forward. The third tap is already
    // on the last page, so it changes nothing and reports nothing.
    tap({ 80, 210 });
    tap({ 80, 210 });
    tap({ 80, 210 });
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(changes, 2);
    // Pages count from zero, so with three pages 9 is clamped to 2.
    pages->setCurrentPage(9);
    EXPECT_EQ(pages->currentPage(), 2);

    UIActivityIndicatorView spinner(UIActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(spinner.frame().size, CGSizeMake(37, 37));
    // The spinner is hidden unless it is running, including before its first start.
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_FALSE(spinner.isHidden());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
}
