/*
 * Exercises a row of title buttons on a window: titles go in, taps or direct calls move the
 * selection, and a recording delegate shows which changes were reported. The helper prepares each
 * control in a fixed order, look and delegate first and titles last, and the tests then read
 * frames, colours and fonts from the segment views. The last test draws the screen and samples
 * pixels instead of asking the views. The log belongs to the fixture, so every test starts with an
 * empty one.
 */
#include "WidgetTestCase.h"

#include "UIHelper/CustomSegmentedControl.h"
#include "foundation/Category/UIColor+Extension.h"

namespace {

// Keeps reported indexes in order and with repeats, so a second report of the same index can be
// told from no report.
class SelectionLog : public CustomSegmentedControlDelegate {
public:
    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index) override { indexes.push_back(index); }
    std::vector<long> indexes;
};

}

class CustomSegmentedControlTest : public WidgetTestCase {
protected:
    std::shared_ptr<CustomSegmentedControl> makeControl(bool noBorder, const Array& titles)
    {
        auto control = std::make_shared<CustomSegmentedControl>(CGRectMake(60, 100, 240, 30));
        control->setNoBorder(noBorder);
        control->setDelegate(log);
        window->addSubview(control);
        // The delegate is already set here, so a log that is still empty afterwards proves that
        // filling in titles reports nothing.
        control->setSegmentedItemTitles(titles);
        return control;
    }

    std::shared_ptr<SelectionLog> log = std::make_shared<SelectionLog>();
};

TEST_F(CustomSegmentedControlTest, TapsSelectSegmentsAndTheSelectedOneIgnoresTaps)
{
    auto bare = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, 100, 30));
    EXPECT_EQ(bare->selectedSegmentIndex(), -1);
    EXPECT_EQ(bare->numberOfSegments(), 0u);

    auto control = makeControl(false, { "手游", "端游", "礼包" });
    EXPECT_TRUE(log->indexes.empty());
    EXPECT_EQ(control->numberOfSegments(), 3u);
    // Three titles share 240 points, 80 each, so the third segment starts at 160.
    EXPECT_EQ(control->segmentAtIndex(2)->frame(), CGRectMake(160, 0, 80, 30));

    control->setSelectedSegmentIndex(0);
    // Selecting from code is reported on each call, even when the index is already selected.
    control->setSelectedSegmentIndex(0);
    EXPECT_EQ(log->indexes, (std::vector<long> { 0, 0 }));
    EXPECT_FALSE(control->segmentAtIndex(0)->isEnabled());

    // Segment 0 covers x from 60 to 140 in the window, so this tap lands on the selected, disabled
    // button and the log stays at two entries.
    driver.tapAt({ 100, 115 });
    EXPECT_EQ(log->indexes.size(), 2u);
    EXPECT_TRUE(driver.tap(driver.findByText("礼包")));
    EXPECT_EQ(log->indexes, (std::vector<long> { 0, 0, 2 }));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    EXPECT_TRUE(control->segmentAtIndex(0)->isEnabled());
    EXPECT_EQ(control->segmentAtIndex(0)->backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(control->segmentAtIndex(2)->backgroundColor(), colorWithHexString("#ffe442"));
    EXPECT_EQ(control->segmentAtIndex(2)->currentTitleColor(), UIColor::whiteColor());
    EXPECT_EQ(control->segmentAtIndex(0)->currentTitleColor(), UIColor::blackColor());

    // Setting the titles again reuses the buttons, each with one action.
    control->setSegmentedItemTitles({ "手游", "端游", "礼包" });
    EXPECT_EQ(control->numberOfSegments(), 3u);
    EXPECT_TRUE(driver.tap(control->segmentAtIndex(1)));
    EXPECT_EQ(log->indexes, (std::vector<long> { 0, 0, 2, 1 }));
}

TEST_F(CustomSegmentedControlTest, EntriesThatAreNotTextLeaveTheirThirdEmpty)
{
    auto control = makeControl(false, { "左", 7, "右" });
    // The count covers only segments that exist, while lookup goes by position in the title list:
    // there are two segments, yet the last one is found at index 2.
    EXPECT_EQ(control->numberOfSegments(), 2u);
    EXPECT_EQ(control->segmentAtIndex(0)->frame(), CGRectMake(0, 0, 80, 30));
    EXPECT_FALSE(control->segmentAtIndex(1));
    EXPECT_EQ(control->segmentAtIndex(2)->frame(), CGRectMake(160, 0, 80, 30));
    // A missing segment is simply not changed; the delegate still hears it.
    control->setSelectedSegmentIndex(1);
    EXPECT_EQ(log->indexes, (std::vector<long> { 1 }));
}

TEST_F(CustomSegmentedControlTest, TheBorderedLookTakesTheTintWhenNoBorderColourIsSet)
{
    auto control = makeControl(false, { "一", "二" });
    EXPECT_EQ(control->UIView::borderColor(), colorWithHexString("#ffe442"));
    EXPECT_EQ(control->borderWidth(), 1);
    EXPECT_EQ(control->cornerRadius(), 5);
    EXPECT_TRUE(control->clipsToBounds());
    EXPECT_EQ(control->segmentAtIndex(0)->borderWidth(), 0.5);

    auto framed = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, 100, 30));
    framed->setBorderColor(UIColor::redColor());
    // Here the corner and the width come from the arguments: no rounding gives radius 0, and the
    // width is 2 instead of the default 1.
    framed->setSegmentedItemTitles_withRoundCorner_borderWidth({ "一" }, false, 2);
    EXPECT_EQ(framed->UIView::borderColor(), UIColor::redColor());
    EXPECT_EQ(framed->borderWidth(), 2);
    EXPECT_EQ(framed->cornerRadius(), 0);
}

TEST_F(CustomSegmentedControlTest, TheBorderlessLookEnlargesTheSelectedTitleOverAHairline)
{
    auto control = makeControl(true, { "全部", "直播" });
    // Two title buttons and the hairline: the line is counted as a segment too.
    ASSERT_EQ(control->numberOfSegments(), 3u);
    const auto& line = control->subviews().back();
    // The line is half a point high and sits on the bottom edge of a 30-point control, hence 29.5.
    EXPECT_EQ(line->frame(), CGRectMake(0, 29.5, 240, 0.5));
    EXPECT_EQ(line->alpha(), 0.5);
    EXPECT_EQ(control->borderWidth(), 0);

    control->setSelectedSegmentIndex(1);
    EXPECT_EQ(control->segmentAtIndex(1)->titleLabel()->font().pointSize(), 17);
    EXPECT_TRUE(driver.tap(driver.findByText("全部")));
    EXPECT_EQ(control->segmentAtIndex(0)->titleLabel()->font().pointSize(), 17);
    EXPECT_EQ(control->segmentAtIndex(1)->titleLabel()->font().pointSize(), 12);
    EXPECT_EQ(control->segmentAtIndex(1)->backgroundColor(), UIColor::clearColor());

    // Every call adds another line.
    control->setSegmentedItemTitles({ "全部", "直播" });
    EXPECT_EQ(control->numberOfSegments(), 4u);
}

TEST_F(CustomSegmentedControlTest, TheSelectedSegmentIsDrawnInTheTint)
{
    auto control = makeControl(false, { "手游", "端游" });
    control->setSelectedSegmentIndex(1);
    auto screen = renderedScreen("segmented-bar");
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->CGImage()->width(), 750);
    // Segment 1 starts at x 180, so this point lies 5 in and 3 down, near the corner and away from
    // the title. The tint #ffe442 is 255, 228, 66.
    EXPECT_EQ(pixelAt(*screen, 185, 103), (CGPixel { 255, 228, 66, 255 }));
    EXPECT_TRUE(isWhite(pixelAt(*screen, 65, 103)));
    // Black title text on the white segment, white text on the yellow one.
    EXPECT_GT(countPixels(*screen, CGRectMake(60, 100, 120, 30), [](CGPixel p) { return p.red < 60; }), 30);
    // The yellow has a blue value of 66, so it cannot pass the 240 limit and only white text is
    // counted.
    EXPECT_GT(countPixels(*screen, CGRectMake(180, 100, 120, 30), [](CGPixel p) { return p.blue > 240; }), 30);
}
