/*
 * Checks how the status page lays out its picture and text, when its frames play, and how its
 * retry page passes a tap to a delegate. The layout and animation tests build a page without a
 * window and call layoutIfNeeded themselves before reading frames. The retry and drawing tests put
 * a LoadingView on the fixture's window, because taps and rendering go through that window. Time
 * moves by the fixture's test clock, so an animation stands at a known frame when it is read.
 */
#include "WidgetTestCase.h"

#include "UIHelper/LoadingView.h"
#include "UIHelper/StatusView.h"

namespace {

// Counts retry taps. It answers yes to the one selector the retry page needs, so a tap that
// reaches the delegate shows up as exactly one more in taps.
class RetryListener : public LoadingViewDelegate {
public:
    bool respondsToSelector(std::string_view selector) const override { return selector == "refreshButtonClicked"; }
    void refreshButtonClicked(LoadingView&) override { ++taps; }
    int taps { 0 };
};

// Answers nothing: taps on its retry page go nowhere.
class SilentListener : public LoadingViewDelegate { };

// Looks at direct children alone, not deeper levels. The cast also matches subclasses of UIButton,
// and each match adds 1 because the comparison's bool converts to a number.
long buttonsIn(const UIView& view)
{
    long count = 0;
    for (const auto& subview : view.subviews())
        count += dynamic_cast<UIButton*>(subview.get()) != nullptr;
    return count;
}

}

class StatusViewTest : public WidgetTestCase { };

// Runs the same page at a height on either side of the limit. In both cases the container is
// centred: (400 - 180) / 2 = 110 and (200 - 100) / 2 = 50. The small layout divides the picture's
// 82 by 74 points by 1.5 and takes a lower label and a smaller font.
TEST_F(StatusViewTest, PagesUnder250PointsUseTheSmallLayout)
{
    struct Case {
        CGFloat height;
        CGRect container;
        CGRect picture;
        CGFloat labelHeight;
        CGFloat fontSize;
    };
    const Case cases[] = {
        { 200, CGRectMake(0, 50, 320, 100), CGRectMake((320 - 82 / 1.5) / 2, 5, 82 / 1.5, 74 / 1.5), 36, 12 },
        { 400, CGRectMake(0, 110, 320, 180), CGRectMake(119, 5, 82, 74), 60, 15 },
    };
    for (const Case& c : cases) {
        auto page = std::make_shared<StatusView>(CGRectMake(0, 0, 320, c.height));
        page->setTipImages_withTipMessage(StatusView::imagesNamed({ StatusView::kFailedImageName }), "空");
        page->layoutIfNeeded();
        SCOPED_TRACE(c.height);
        EXPECT_EQ(page->containerView()->frame(), c.container);
        // 82 / 1.5 has no exact binary value, so the picture's derived numbers are compared with a
        // tolerance, while the fixed margins are compared exactly.
        CGRect picture = page->tipImageView()->frame();
        EXPECT_NEAR(picture.origin.x, c.picture.origin.x, 1e-9);
        EXPECT_EQ(picture.origin.y, 5);
        EXPECT_NEAR(picture.size.width, c.picture.size.width, 1e-9);
        EXPECT_NEAR(picture.size.height, c.picture.size.height, 1e-9);
        CGRect label = page->tipLabel()->frame();
        // The label hangs from the picture's bottom edge, so a change in picture height moves it
        // too. Its 290 points are the page's 320 less a margin of 15 on both sides.
        EXPECT_NEAR(label.origin.y, CGRectGetMaxY(picture), 1e-9);
        EXPECT_EQ(label.origin.x, 15);
        EXPECT_EQ(label.size.width, 290);
        EXPECT_EQ(label.size.height, c.labelHeight);
        EXPECT_EQ(page->tipLabel()->font().pointSize(), c.fontSize);
    }
}

TEST_F(StatusViewTest, TheLabelOffsetMovesTheLabelOnLargePagesOnly)
{
    auto page = std::make_shared<StatusView>(CGRectMake(0, 0, 320, 400));
    // Expected frames below add this offset to the normal place: x is 15 + 4 = 19, and y is 5 + 6
    // = 11 without a picture or 5 + 30 + 6 = 41 under the 30 point picture.
    page->setLabelOffset(UIOffsetMake(4, 6));
    page->layoutIfNeeded();
    // Without a picture the label starts where the picture would.
    EXPECT_EQ(page->tipLabel()->frame(), CGRectMake(19, 11, 290, 60));
    page->setTipImages_size_withTipMessage(StatusView::imagesNamed({ StatusView::kFailedImageName }), CGSizeMake(40, 30), "x");
    page->layoutIfNeeded();
    EXPECT_EQ(page->tipImageView()->frame(), CGRectMake(140, 5, 40, 30));
    EXPECT_EQ(page->tipLabel()->frame(), CGRectMake(19, 41, 290, 60));

    // Shrinking the same page must switch it to the small layout. The given 30 point height
    // becomes 30 / 1.5 = 20, and the vertical offset of 6 is no longer added, so the label starts
    // at 25.
    page->setFrame(CGRectMake(0, 0, 320, 200));
    page->layoutIfNeeded();
    EXPECT_EQ(page->tipLabel()->frame().origin.y, 5 + 20);
}

TEST_F(StatusViewTest, FramesPlayOnlyAfterStartLoadingAndAStillImageNever)
{
    auto page = std::make_shared<StatusView>(CGRectMake(0, 0, 320, 400));
    // Setting several images prepares the animation but must not start it; startLoading does that.
    page->setTipImages_withTipMessage(StatusView::imagesNamed({ "loadState1", "loadState2" }), "两帧");
    EXPECT_FALSE(page->isAnimating());
    EXPECT_DOUBLE_EQ(page->tipImageView()->animationDuration(), 0.2);
    page->startLoading();
    EXPECT_TRUE(page->isAnimating());
    // Two frames share 0.2 seconds, 0.1 each, so 0.15 falls in the middle of the second one and
    // well away from a frame change.
    advance(0.15);
    EXPECT_EQ(page->tipImageView()->displayedImage(), UIImage::imageNamed("loadState2"));

    page->setTipImages_duration_size_withTipMessage(StatusView::loadingImages(), 2.7, CGSizeZero, "九帧");
    EXPECT_DOUBLE_EQ(page->tipImageView()->animationDuration(), 2.7);
    EXPECT_EQ(page->tipImageView()->animationImages().size(), 9u);

    // Stops the running animation first, so that the later isAnimating check speaks for the single
    // image and not for the nine frames before it.
    page->stopLoading();
    page->setTipImages_withTipMessage(StatusView::imagesNamed({ "loadState1" }), "一帧");
    page->startLoading();
    EXPECT_FALSE(page->isAnimating());
    EXPECT_EQ(page->tipImageView()->image(), UIImage::imageNamed("loadState1"));

    // Stopping also empties the page: still image, frames and text all go, so a caller has to set
    // them again before the next start.
    page->stopLoading();
    EXPECT_FALSE(page->tipImageView()->image());
    EXPECT_TRUE(page->tipImageView()->animationImages().empty());
    EXPECT_EQ(page->tipLabel()->text(), "");
}

TEST_F(StatusViewTest, TheRetryPageAsksItsDelegateOnATap)
{
    auto listener = std::make_shared<RetryListener>();
    auto page = std::make_shared<LoadingView>(window->bounds());
    page->setDelegate(listener);
    window->addSubview(page);

    page->ShowRetryMessage("网络不给力");
    EXPECT_TRUE(driver.findByText("网络不给力"));
    // A second message on a page that already shows one must reuse or replace its button. With two
    // stacked buttons the count would be 2.
    page->ShowRetryMessage("再试一次");
    EXPECT_EQ(buttonsIn(*page), 1);
    EXPECT_TRUE(driver.findByText("再试一次"));
    EXPECT_FALSE(page->isAnimating());

    driver.tapAt({ 187, 500 });
    EXPECT_EQ(listener->taps, 1);

    // Going back to loading takes the retry button away, so the same tap that counted before now
    // leaves taps at 1.
    page->ShowLoading();
    EXPECT_TRUE(driver.findByText(StatusView::kLoadingText));
    EXPECT_TRUE(page->isAnimating());
    EXPECT_EQ(buttonsIn(*page), 0);
    driver.tapAt({ 187, 500 });
    EXPECT_EQ(listener->taps, 1);

    page->ShowRetry();
    EXPECT_TRUE(driver.findByText(StatusView::kFailedText));
    EXPECT_EQ(page->tipImageView()->image(), UIImage::imageNamed(StatusView::kFailedImageName));
    // Swapping the delegate while the retry page is up shows two things at once: the old listener
    // hears nothing more, and a delegate that does not answer the selector is tolerated.
    auto silent = std::make_shared<SilentListener>();
    page->setDelegate(silent);
    driver.tapAt({ 187, 500 });
    EXPECT_EQ(listener->taps, 1);
}

TEST_F(StatusViewTest, AFailedPageDrawsItsPictureAndText)
{
    auto page = std::make_shared<LoadingView>(window->bounds());
    window->addSubview(page);
    page->ShowRetry();

    // The picture is null when rendering fails, so it is asserted before it is read. Its size is
    // the default 375 by 667 point screen at scale 2.
    auto screen = renderedScreen("state-page-failed");
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->CGImage()->width(), 750);
    ASSERT_EQ(screen->CGImage()->height(), 1334);
    // The page's own grey background.
    EXPECT_EQ(pixelAt(*screen, 10, 10), (CGPixel { 245, 245, 245, 255 }));
    // The grey face of the picture, in the middle of the container.
    CGRect picture = page->tipImageView()->convertRect_toView(page->tipImageView()->bounds(), nullptr);
    // The colour test leaves out the page's background of 245. countPixels steps by half a point,
    // which is one pixel at scale 2, so more than 100 matches means a real patch of drawing and
    // not a stray edge.
    EXPECT_GT(countPixels(*screen, picture, [](CGPixel p) { return p.red < 200 && p.red == p.green; }), 100);
    // Dark grey text under it.
    CGRect label = page->tipLabel()->convertRect_toView(page->tipLabel()->bounds(), nullptr);
    EXPECT_GT(countPixels(*screen, label, [](CGPixel p) { return p.red < 180; }), 100);
}
