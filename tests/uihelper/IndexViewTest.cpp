/*
 * Drives a vertical strip of index letters with simulated fingers and checks its layout, the
 * sections it selects and the large letter tip. The strip sits at the right edge of a parent that
 * starts 64 points down, and a callback collects each selected index. Points are given along the
 * strip and turned into window coordinates before they are sent. The parent counts touches, which
 * shows whether the strip passes them on.
 */
#include "WidgetTestCase.h"

#include "UIHelper/IndexView.h"

namespace {

// Counts the touches that its subviews pass up.
class TouchCountingView : public UIView {
public:
    using UIView::UIView;
    // Does not call the base class, so the touch ends its way up here and is counted once.
    void touchesBegan_withEvent(const UITouchSet&, const UIEvent*) override { ++began; }
    int began { 0 };
};

// Gives A to Z and then "#" for each further place, so 27 titles make a full index.
std::vector<std::string> letters(int count)
{
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i)
        titles.push_back(i < 26 ? std::string(1, static_cast<char>('A' + i)) : "#");
    return titles;
}

}

class IndexViewTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        parent = std::make_shared<TouchCountingView>(CGRectMake(0, 64, 375, 600));
        window->addSubview(parent);
        strip = std::make_shared<IndexView>(CGRectMake(355, 0, 20, 540));
        strip->setSelectSectionAtIndex([this](long index) { selections.push_back(index); });
        parent->addSubview(strip);
    }

    // A point of the strip in window coordinates.
    CGPoint onStrip(CGFloat y) const { return { 365, 64 + y }; }

    std::shared_ptr<TouchCountingView> parent;
    std::shared_ptr<IndexView> strip;
    std::vector<long> selections;
};

TEST_F(IndexViewTest, LabelsFillTheStripFromTopToBottom)
{
    strip->setIndexWithArray(letters(27));
    strip->layoutIfNeeded();
    EXPECT_EQ(strip->itemHeight(), 19);
    // 27 labels of 19 points use 513 of the 540, and the 27 points left are spread over the 26
    // gaps.
    EXPECT_NEAR(strip->margin(), 27.0 / 26, 1e-6);
    ASSERT_TRUE(strip->labelAtIndex(26));
    // 26 steps of 19 + 27/26 points come to 494 + 27 = 521, so the last label ends at 540, the
    // bottom of the strip.
    EXPECT_NEAR(strip->labelAtIndex(26)->frame().origin.y, 521, 1e-3);
    EXPECT_EQ(strip->labelAtIndex(26)->text(), "#");
    EXPECT_EQ(strip->labelAtIndex(0)->frame(), CGRectMake(0, 0, 20, 19));

    strip->setIndexWithArray({ "热" });
    strip->layoutIfNeeded();
    EXPECT_EQ(strip->itemHeight(), 540);
    // A single label has no gaps, so there is no spare height to divide between them.
    EXPECT_EQ(strip->margin(), 0);
    EXPECT_EQ(strip->labelAtIndex(0)->text(), "热");

    // The same list again asks for no layout.
    strip->setIndexWithArray({ "热" });
    EXPECT_FALSE(strip->needsLayout());
}

TEST_F(IndexViewTest, AFingerSelectsEachLetterOnceAndTheLiftClearsTheTip)
{
    strip->setIndexWithArray(letters(27));
    strip->layoutIfNeeded();
    // Slowly within the first label, then on into the second.
    driver.drag(onStrip(2), onStrip(17), 15, 0.5);
    // Many moves fall within the first label, but only a change of label is reported.
    EXPECT_EQ(selections, (std::vector<long> { 0 }));
    EXPECT_EQ(strip->selectedItemIndex(), -1);
    ASSERT_TRUE(strip->selectedItemTipView());
    EXPECT_TRUE(strip->selectedItemTipView()->isHidden());

    selections.clear();
    driver.drag(onStrip(5), onStrip(45), 10, 0.5);
    // Labels repeat about every 20.04 points, so y 45 falls in the third one, and the moves of 4
    // points are too small to skip a label.
    EXPECT_EQ(selections, (std::vector<long> { 0, 1, 2 }));
    EXPECT_EQ(strip->labelAtIndex(2)->alpha(), 1);
    // One touch down from each of the two drags. The count was not cleared along with the
    // selections.
    EXPECT_EQ(parent->began, 2);
}

TEST_F(IndexViewTest, TouchesOutsideTheRowsShowTheTipButSelectNothing)
{
    strip->setIndexWithArray(letters(4));
    strip->layoutIfNeeded();
    UIWindow& w = *window;
    w.sendTouch(UITouchPhase::Began, 1, onStrip(10));
    EXPECT_EQ(selections, (std::vector<long> { 0 }));
    EXPECT_EQ(strip->selectedItemTipView()->text(), "A");
    EXPECT_FALSE(strip->selectedItemTipView()->isHidden());
    // The frame is in the strip's coordinates: x is -204.5, and adding the strip's 355 puts the
    // tip at 150.5 on screen.
    EXPECT_EQ(strip->selectedItemTipView()->frame(), CGRectMake(20 - 187.5 - 37, (540 - 75) / 2.0 - 20, 75, 75));
    EXPECT_EQ(strip->labelAtIndex(0)->alpha(), 0.6);

    // Above the strip by more than one row, then below its last row.
    w.sendTouch(UITouchPhase::Moved, 1, onStrip(-200));
    w.sendTouch(UITouchPhase::Moved, 1, onStrip(560));
    EXPECT_EQ(selections, (std::vector<long> { 0 }));
    EXPECT_FALSE(strip->selectedItemTipView()->isHidden());
    w.sendTouch(UITouchPhase::Ended, 1, onStrip(560));
    EXPECT_TRUE(strip->selectedItemTipView()->isHidden());
}

TEST_F(IndexViewTest, WithoutTitlesOrHeightTouchesDoNothing)
{
    // With no titles there is nothing to select, the touch is not passed up, and the tip is not
    // even created.
    driver.drag(onStrip(10), onStrip(200));
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(parent->began, 0);
    EXPECT_FALSE(strip->selectedItemTipView());

    strip->setFrame(CGRectMake(355, 0, 20, 0));
    strip->setIndexWithArray(letters(3));
    strip->layoutIfNeeded();
    EXPECT_EQ(strip->itemHeight(), 0);
    EXPECT_EQ(strip->margin(), 0);
    // Called directly because a finger cannot hit a view without height. Label height and gap are
    // both 0 here, so they cannot serve as a divisor for finding the row.
    strip->handleTouchedAtPoint({ 5, 0 });
    strip->handleTouchedAtPoint({ 5, 30 });
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(strip->selectedItemIndex(), -1);
}

TEST_F(IndexViewTest, AFingerOnTheStripDrawsTheLetterTip)
{
    strip->setIndexWithArray(letters(27));
    strip->layoutIfNeeded();
    // The tint is 255, 228, 66. The limits leave room for small drawing differences but keep out
    // white and black.
    auto isYellow = [](CGPixel pixel) { return pixel.red > 240 && pixel.green > 215 && pixel.green < 240 && pixel.blue < 100; };
    auto isLetterGrey = [](CGPixel pixel) { return pixel.red < 235 && pixel.red > 120; };
    CGRect stripOnScreen = strip->convertRect_toView(strip->bounds(), nullptr);

    fingerDown(onStrip(100));
    // Label 4 starts near 80.2 and label 5 near 100.2, so y 100 still counts as index 4, although
    // it lies in the gap between them.
    ASSERT_EQ(selections, (std::vector<long> { 4 }));
    auto held = renderedScreen("index-strip-tip");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->CGImage()->width(), 750);
    CGRect tip = strip->selectedItemTipView()->convertRect_toView(strip->selectedItemTipView()->bounds(), nullptr);
    // On a strip at the screen's right edge the tip stands in the middle of
    // the screen's width, yellow around its black letter.
    EXPECT_NEAR(CGRectGetMidX(tip), 188, 0.5);
    EXPECT_GT(countPixels(*held, CGRectInset(tip, 2, 2), isYellow), 2000);
    // The larger inset keeps to the middle of the tip, where the letter is, so dark pixels near
    // its edge are not counted.
    EXPECT_GT(countPixels(*held, CGRectInset(tip, 15, 10), [](CGPixel pixel) { return pixel.red < 60 && pixel.blue < 60; }), 50);
    EXPECT_GT(countPixels(*held, stripOnScreen, isLetterGrey), 100);

    fingerUp(onStrip(100));
    auto lifted = renderedScreen("index-strip-lifted");
    ASSERT_TRUE(lifted);
    // The same rectangle as before, measured while the finger was down, must now hold no yellow.
    EXPECT_EQ(countPixels(*lifted, CGRectInset(tip, 2, 2), isYellow), 0);
}
