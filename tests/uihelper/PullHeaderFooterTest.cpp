/*
 * Drives a pull header and a pull footer by hand against a plain scroll view, with no pull table
 * in between. The tests move the list's content offset and then call the scroll handlers
 * themselves. A let-go far enough past an edge puts the view into its loading state, widens the
 * list's content inset and reports to a shared log that counts the triggers. The last two tests
 * look at the ring alone: its fill, its spin and its drawing.
 */
#include "WidgetTestCase.h"

#include "UIHelper/PTRLoadMoreTableFooterView.h"
#include "UIHelper/PTRRefreshTableHeaderView.h"
#include "UIHelper/RefreshIndicatorView.h"
#include "platform/ui/UIScrollView.h"

namespace {

class TriggerLog : public PTRRefreshTableHeaderDelegate, public PTRLoadMoreTableFooterDelegate {
public:
    void ptrRefreshTableHeaderDidTriggerRefresh(PTRRefreshTableHeaderView&) override { ++refreshes; }
    void loadMoreTableFooterDidTriggerLoadMore(PTRLoadMoreTableFooterView&) override { ++loadMores; }
    int refreshes { 0 };
    int loadMores { 0 };
};

}

// A list of some other kind feeding a header and a footer from its own
// scroll handling, as one pull table of the app does.
class PullHeaderFooterTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        list->setContentSize(CGSizeMake(375, 1000));
        header->setDelegate(&log);
        footer->setDelegate(&log);
        list->addSubview(header);
        list->addSubview(footer);
        window->addSubview(list);
    }

    // With 1000 points of content in a 500 point view the list rests at offsets from 0 to 500. The
    // header fills the 60 points above the content and the footer the 60 below it.
    std::shared_ptr<UIScrollView> list = std::make_shared<UIScrollView>(CGRectMake(0, 0, 375, 500));
    std::shared_ptr<PTRRefreshTableHeaderView> header = std::make_shared<PTRRefreshTableHeaderView>(CGRectMake(0, -60, 375, 60));
    std::shared_ptr<PTRLoadMoreTableFooterView> footer = std::make_shared<PTRLoadMoreTableFooterView>(CGRectMake(0, 1000, 375, 60));
    TriggerLog log;
};

TEST_F(PullHeaderFooterTest, TheHeaderLoadsFromSixtyPointsAndShowsLooseShortOfThem)
{
    EXPECT_EQ(header->animationImageView()->frame(), CGRectMake((375 - 120) / 2.0, -20, 120, 90));
    EXPECT_EQ(header->backgroundColor(), UIColor(226 / 255.0, 231 / 255.0, 237 / 255.0, 1));

    header->ptrRefreshScrollViewWillBeginDragging(*list);
    EXPECT_EQ(header->animationImageView()->animationImages().size(), 10u);
    EXPECT_NEAR(header->animationImageView()->animationDuration(), 0.7, 1e-9);
    EXPECT_EQ(header->animationImageView()->animationRepeatCount(), 1);

    // Half a point short, both the scroll and the let-go must leave the header idle. The same two
    // calls at exactly -60 load, so the limit is inclusive.
    list->setContentOffset({ 0, -59.5 });
    header->ptrRefreshScrollViewDidScroll(*list);
    EXPECT_EQ(header->state(), PTRRefreshTableHeaderView::Normal);
    header->ptrRefreshScrollViewDidEndDragging(*list);
    EXPECT_FALSE(header->isLoading());
    EXPECT_EQ(header->animationImageView()->image(), UIImage::imageNamed("loose"));
    EXPECT_FALSE(header->animationImageView()->isAnimating());

    list->setContentOffset({ 0, -60 });
    header->ptrRefreshScrollViewDidScroll(*list);
    EXPECT_EQ(header->state(), PTRRefreshTableHeaderView::PullingPastThreshold);
    header->ptrRefreshScrollViewDidEndDragging(*list);
    EXPECT_TRUE(header->isLoading());
    EXPECT_EQ(header->state(), PTRRefreshTableHeaderView::Loading);
    EXPECT_EQ(log.refreshes, 1);
    EXPECT_EQ(header->animationImageView()->animationImages().size(), 8u);
    EXPECT_NEAR(header->animationImageView()->animationDuration(), 0.96, 1e-9);
    EXPECT_EQ(header->animationImageView()->animationRepeatCount(), 1000);
    EXPECT_EQ(list->contentInset().top, 60);

    // Loading, it ignores everything but the stop.
    header->ptrRefreshScrollViewDidEndDragging(*list);
    // A new drag put the ten pull frames in place at the start of this test. The count of eight
    // shows that it does not replace the loading frames.
    header->ptrRefreshScrollViewWillBeginDragging(*list);
    EXPECT_EQ(log.refreshes, 1);
    EXPECT_EQ(header->animationImageView()->animationImages().size(), 8u);
    header->ptrRefreshScrollViewDataSourceDidFinishedLoading(*list);
    EXPECT_FALSE(header->isLoading());
    EXPECT_EQ(header->state(), PTRRefreshTableHeaderView::Normal);
    EXPECT_EQ(list->contentInset().top, 0);
}

TEST_F(PullHeaderFooterTest, OutsideAPullTableTheFooterLoadsEvenWhileTheHeaderDoes)
{
    list->setContentOffset({ 0, -60 });
    header->ptrRefreshScrollViewDidEndDragging(*list);
    // 560 + 500 puts the view's lower edge at 1060, 60 points past the content. The header's top
    // inset of 60 must survive, so the footer may change only the bottom one.
    list->setContentOffset({ 0, 560 });
    footer->ptrRefreshScrollViewDidEndDragging(*list);
    EXPECT_EQ(log.loadMores, 1);
    EXPECT_TRUE(footer->isLoading());
    EXPECT_EQ(list->contentInset(), UIEdgeInsetsMake(60, 0, 60, 0));
    // A second let-go while loading does nothing.
    footer->ptrRefreshScrollViewDidEndDragging(*list);
    EXPECT_EQ(log.loadMores, 1);
}

TEST_F(PullHeaderFooterTest, TheRingKeepsItsFillWhileItSpins)
{
    auto ring = footer->indicatorView();
    ring->setPercent(0.4);
    EXPECT_EQ(ring->percent(), 0.4);
    ring->startRefreshAnimation();
    advance(0.1);
    ASSERT_TRUE(ring->isAnimating());
    ASSERT_TRUE(ring->animationForKey(RefreshIndicatorView::kAnimationKey));
    // While the spin runs a new fill is dropped and the getter still answers 0.4. After the stop,
    // setting 0 works again and leaves no turn behind in the transform.
    ring->setPercent(0.8);
    EXPECT_EQ(ring->percent(), 0.4);
    ring->stopRefreshAnimation();
    EXPECT_FALSE(ring->animationForKey(RefreshIndicatorView::kAnimationKey));
    ring->setPercent(0);
    EXPECT_EQ(ring->percent(), 0);
    EXPECT_EQ(ring->transform(), CGAffineTransformIdentity);
}

TEST_F(PullHeaderFooterTest, AHalfFullRingIsDrawnOnOneSide)
{
    auto ring = std::make_shared<RefreshIndicatorView>(CGRectMake(100, 100, 30, 30));
    ring->setPercent(0.5);
    window->addSubview(ring);
    auto screen = renderedScreen("refresh-ring-half");
    ASSERT_TRUE(screen);
    auto orange = [](CGPixel p) { return p.red > 200 && p.green > 150 && p.blue < 80; };
    // Turned a quarter, the band starts on the right and runs down and round
    // to the left: the lower half is drawn, the upper is not.
    EXPECT_GT(countPixels(*screen, CGRectMake(100, 116, 30, 14), orange), 10);
    // The ring spans y 100 to 130 with its middle at 115. Both counts leave out the strip from 113
    // to 116, where the ends of the band may cross the middle.
    EXPECT_EQ(countPixels(*screen, CGRectMake(100, 100, 30, 13), orange), 0);
}
