/*
 * Checks a handful of small controls by their geometry, their animations and their drawn pixels.
 * The fixture installs an animator that finishes animations without playing them and records what
 * they asked for, so timing can be read from the records. The test that needs positions in mid-run
 * swaps in a real-time animator and steps the clock. Expected text widths are measured with the
 * same font calls and not written as numbers.
 */
#include "RecordingAnimator.h"
#include "TestColumn.h"
#include "WidgetTestCase.h"

#include "UIHelper/HelpView.h"
#include "UIHelper/LampText.h"
#include "UIHelper/SectionButton.h"
#include "UIHelper/UICustomButton.h"
#include "UIHelper/YellowColorPageControl.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/RealtimeAnimator.h"
#include "platform/ui/UIApplication.h"

#include <cmath>

class SmallControlsTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        UIViewAnimator::setCurrent(animator);
    }

    void TearDown() override
    {
        // The orientation belongs to the shared application object and would carry over into the
        // next test. Restoring it here also works when an assertion ends a test early.
        UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
        WidgetTestCase::TearDown();
    }

    std::shared_ptr<RecordingAnimator> animator = std::make_shared<RecordingAnimator>();
};

TEST_F(SmallControlsTest, ALongTitleRunsEndlesslyAtFortyPointsASecond)
{
    auto lamp = std::make_shared<LampText>(CGRectMake(20, 100, 165, 24));
    window->addSubview(lamp);
    std::string title = "全新版本火热开启，登录即送限量礼包！";
    CGFloat width = sizeWithFont(title, UIFont::systemFontOfSize(18)).width;
    ASSERT_GT(width, 165);
    lamp->setText(title);
    EXPECT_EQ(lamp->text(), title);
    // The time is the text width over 40, so a text 320 points wide would take 8 seconds. The
    // frames below are the end of a pass: the first label has left to the left and the second
    // stands where the first began.
    EXPECT_FLOAT_EQ(lamp->animationTime(), static_cast<float>(width / 40));
    EXPECT_FALSE(lamp->label2()->isHidden());
    EXPECT_EQ(lamp->label1()->frame(), CGRectMake(-width, 0, width, 24));
    EXPECT_EQ(lamp->label2()->frame(), CGRectMake(0, 0, width, 24));

    auto runs = animator->recordsFor(*lamp->label1());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_DOUBLE_EQ(runs[0].duration, lamp->animationTime());
    EXPECT_EQ(runs[0].curve, UIViewAnimationCurve::Linear);
    EXPECT_FALSE(runs[0].autoreverses);
    EXPECT_TRUE(runs[0].repeatsForever());
    // Each pass starts with the text at the left edge and its copy behind it.
    EXPECT_EQ(std::get<CGPoint>(runs[0].changes[0].from).x, width / 2);

    // Setting the same title again starts a second run. The earlier list is a copy, so the records
    // are asked for anew.
    lamp->setText(title);
    EXPECT_EQ(animator->recordsFor(*lamp->label1()).size(), 2u);
}

TEST_F(SmallControlsTest, TheRunMovesWithTheClockAndStartsOverAfterEachPass)
{
    auto player = std::make_shared<RealtimeAnimator>();
    UIViewAnimator::setCurrent(player);
    auto lamp = std::make_shared<LampText>(CGRectMake(20, 100, 165, 24));
    window->addSubview(lamp);
    lamp->setText("全新版本火热开启，登录即送限量礼包！");
    CGFloat width = lamp->label1()->frame().size.width;
    double pass = lamp->animationTime();
    // The label's own frame already holds the end of the pass; the position on screen has to come
    // from the animator.
    auto shownX = [&](const UILabel& label) { return player->presentation(label).frame().origin.x; };

    advance(pass / 4);
    EXPECT_NEAR(shownX(*lamp->label1()), -width / 4, 0.5);
    EXPECT_NEAR(shownX(*lamp->label2()), width * 3 / 4, 0.5);
    advance(pass);
    EXPECT_NEAR(shownX(*lamp->label1()), -width / 4, 0.5);
    // The steps add up to 0.25 + 1 + 10.5 = 11.75 passes. Whole passes drop out, which leaves
    // three quarters of the width.
    advance(pass * 10.5);
    EXPECT_NEAR(shownX(*lamp->label1()), -width * 3 / 4, 0.5);
}

TEST_F(SmallControlsTest, AShortTitleStandsStillInTheMiddle)
{
    auto lamp = std::make_shared<LampText>(CGRectMake(20, 100, 165, 24));
    lamp->setText("礼包");
    EXPECT_EQ(lamp->label1()->frame(), CGRectMake(0, 0, 165, 24));
    EXPECT_EQ(lamp->label1()->textAlignment(), NSTextAlignment::Center);
    EXPECT_TRUE(lamp->label2()->isHidden());
    lamp->startLampAnimation();
    EXPECT_TRUE(animator->records.empty());
    EXPECT_FALSE(lamp->willAnimationForText("礼包"));
}

TEST_F(SmallControlsTest, AMarkedTileGetsABadgeSixteenPointsWiderThanItsName)
{
    struct Case {
        std::string name;
        bool marked;
    };
    const Case cases[] = { { "群英战盟手游专区合集", true }, { "赛事", true }, { "赛事", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = std::make_shared<UICustomButton>(*TestColumn::make(1, c.name, c.marked));
        CGFloat nameWidth = sizeWithFont_constrainedToSize(c.name, UIFont::systemFontOfSize(13), CGSizeMake(200, 33)).width;
        EXPECT_EQ(tile->imageView()->isHidden(), !c.marked);
        // The badge stops growing at 96, which a name reaches at 80 points. An unmarked tile's
        // badge gets its size too and is merely hidden.
        EXPECT_EQ(tile->imageView()->frame().size.width, std::min(nameWidth + 16, CGFloat(96)));
        EXPECT_EQ(tile->imageView()->center(), CGPointMake(53, 16));
        EXPECT_EQ(tile->button()->text(), c.name);
        EXPECT_EQ(tile->button()->frame(), CGRectMake(10, 5, 87, 23));
    }
    auto tile = std::make_shared<UICustomButton>(*TestColumn::make(1, "赛事"));
    EXPECT_EQ(tile->rLine()->frame(), CGRectMake(125 - 1, 5, 0.5, 23));
    EXPECT_TRUE(tile->bLine()->isHidden());
    // The same tile is renamed twice, so the badge has to appear for a marked column and go away
    // again for the next.
    tile->resetName(*TestColumn::make(2, "群英战盟手游专区合集", true));
    EXPECT_FALSE(tile->imageView()->isHidden());
    EXPECT_EQ(tile->imageView()->frame().size.width, 96);
    tile->resetName(*TestColumn::make(3, "新"));
    EXPECT_TRUE(tile->imageView()->isHidden());
    EXPECT_EQ(tile->button()->text(), "新");
}

TEST_F(SmallControlsTest, PageDotsAreDrawnFromTheirPicturesTenPointsApart)
{
    auto strip = std::make_shared<UIView>(CGRectMake(0, 100, 375, 20));
    strip->setBackgroundColor(UIColor::blackColor());
    window->addSubview(strip);
    auto dots = std::make_shared<YellowColorPageControl>(CGRectMake(10, 5, 27, 9));
    dots->setNumberOfPages(3);
    dots->setCurrentPage(1);
    strip->addSubview(dots);
    // The dots are painted by the control itself, so there are no subviews to inspect and the
    // pixels have to be read.
    EXPECT_TRUE(dots->subviews().empty());
    EXPECT_EQ(dots->sizeForNumberOfPages(2).width, UIPageControl().sizeForNumberOfPages(2).width);

    auto screen = renderedScreen("page-dots");
    ASSERT_TRUE(screen);
    // Dot i is at x = 10 + i x 10 of the strip, y = 1 inside the control.
    auto middleOfDot = [&](int index) { return pixelAt(*screen, 10 + index * 10 + 3.5, 100 + 5 + 1 + 3.5); };
    EXPECT_EQ(middleOfDot(1), (CGPixel { 255, 193, 0, 255 }));
    // The others are the light dot over the black strip.
    EXPECT_NEAR(middleOfDot(0).red, 204, 2);
    EXPECT_EQ(middleOfDot(0), middleOfDot(2));
    // 8.5 points in lies between the first dot and the second, which starts at 10, so the black
    // strip must show through.
    EXPECT_EQ(pixelAt(*screen, 10 + 8.5, 100 + 5 + 4.5), (CGPixel { 0, 0, 0, 255 }));

    dots->setNumberOfPages(1);
    dots->setHidesForSinglePage(true);
    screen = renderedScreen("page-dots-single");
    EXPECT_EQ(pixelAt(*screen, 10 + 3.5, 100 + 5 + 4.5), (CGPixel { 0, 0, 0, 255 }));
}

TEST_F(SmallControlsTest, ASectionButtonCarriesItsSection)
{
    auto button = std::make_shared<SectionButton>();
    EXPECT_EQ(button->section(), 0);
    // 2 to the power of 40 does not fit in 32 bits, so this fails if the section is ever stored in
    // a narrower type.
    button->setSection(int64_t(1) << 40);
    EXPECT_EQ(button->section(), int64_t(1) << 40);
}

TEST_F(SmallControlsTest, TheHelpPictureCoversTheWindowUntilTapped)
{
    // The picture is hung into the window's root view and not the window itself, so a root has to
    // exist first.
    auto root = std::make_shared<UIView>(window->bounds());
    window->addSubview(root);
    auto help = HelpView::showHelpImage("emptyOrFailState");
    ASSERT_EQ(help->superview(), root.get());
    EXPECT_EQ(help->frame(), CGRectMake(0, 0, 375, 667));
    EXPECT_EQ(help->helpImageView()->image(), UIImage::imageNamed("emptyOrFailState@2x"));

    EXPECT_TRUE(driver.tap(help));
    // The fade's end value is in place at once, but the view is only expected to be gone after 0.6
    // seconds.
    EXPECT_EQ(help->alpha(), 0);
    advance(0.6);
    EXPECT_EQ(help->superview(), nullptr);

    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::LandscapeLeft);
    auto turned = HelpView::showHelpImage("emptyOrFailState");
    EXPECT_EQ(turned->frame(), CGRectMake(0, 0, 667, 375));
}
