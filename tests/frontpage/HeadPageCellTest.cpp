#include "Controller/FrontPage/HeadPageCell.h"
#include "Controller/FrontPage/HeadPageCellDataSource.h"
#include "UIHelper/YellowColorPageControl.h"
#include "platform/foundation/TestClock.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/RealtimeAnimator.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pages of a colour each; odd pages are ad-server pages that show the ad
// mark and the badge.
class PageSource : public HeadPageCellDataSource, public HeadPageCellDelegate {
public:
    explicit PageSource(long count)
        : count(count)
    {
    }

    long numberOfPageInScrollView(HeadPageCell&) override { return count; }
    std::shared_ptr<UIView> pageView_cellForItemAtIndex(HeadPageCell&, long index) override
    {
        ++built;
        auto page = std::make_shared<UIView>(CGRectMake(0, 0, 320, 125));
        page->addSubview(std::make_shared<UIImageView>(CGRectMake(0, 0, 320, 125)));
        page->setTag(index);
        return page;
    }
    std::string pageImageURL_cellForItemAtIndex(HeadPageCell&, long) override { return {}; }
    bool pageAdMark_cellForItemAtIndex(HeadPageCell&, long index) override { return index % 2 == 0; }
    std::optional<std::string> pageSmallImageURL_cellForItemAtIndex(HeadPageCell&, long index) override
    {
        return index % 2 ? std::optional<std::string>("game_home_ad_tuiguang") : std::nullopt;
    }
    void pageCell_didSelectAtIndex(HeadPageCell&, long index) override { taps.push_back(index); }

    long count;
    int built = 0;
    std::vector<long> taps;
};

} // namespace

class HeadPageCellTest : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::setCurrent(clock);
        UIScreen::mainScreen().reset();
        UIScreen::mainScreen().setBounds(CGRectMake(0, 0, 320, 568));
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        cell = HeadPageCell::loadFromXib();
        cell->setFrame(CGRectMake(0, 0, 320, 125));
        cell->dataSource = source;
        cell->delegate = source;
        window->addSubview(cell);
        window->layoutIfNeeded();
    }

    void TearDown() override
    {
        UIViewAnimator::setCurrent(nullptr);
        UIWindow::hideAllWindows();
        cell.reset();
        Clock::setCurrent(nullptr);
        UIScreen::mainScreen().reset();
    }

    void swipe(double dx)
    {
        driver.drag(CGPointMake(160 - dx / 2, 60), CGPointMake(160 + dx / 2, 60), 10, 0.2);
        driver.advance(2);
        driver.runUntilIdle();
    }

    // A quick swipe across the row, `dx` points sideways; `whileHeld` runs
    // before the finger lifts.
    void fling(double dx, const std::function<void()>& whileHeld = {})
    {
        driver.drag(CGPointMake(160 - dx / 2, 60), CGPointMake(160 + dx / 2, 60), 4, 0.05, nullptr, whileHeld);
    }

    // Whether the row shows nothing but its three slots (what lies beyond
    // them is blank).
    bool showsOnlySlots() const
    {
        double offset = cell->pageScrollView()->contentOffset().x;
        return offset >= 0 && offset <= 2 * 320;
    }

    bool waitForRest()
    {
        return driver.waitUntil([&] { return !cell->pageScrollView()->isMoving(); }, 5);
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'450'000'000.0, 0.0);
    std::shared_ptr<PageSource> source = std::make_shared<PageSource>(5);
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<HeadPageCell> cell;
    UITestDriver driver;
};

TEST_F(HeadPageCellTest, RingOfPagesMovesByItselfAndBothWaysWithWrapAround)
{
    cell->pageCellLoadData();
    // The last, the first and the second page are built; the others wait.
    EXPECT_EQ(source->built, 3);
    EXPECT_TRUE(cell->isShowingPageForIndex(4));
    EXPECT_TRUE(cell->isShowingPageForIndex(0));
    EXPECT_TRUE(cell->isShowingPageForIndex(1));
    EXPECT_EQ(cell->pageScrollView()->contentOffset().x, 320);
    EXPECT_TRUE(cell->adMark()->isHidden());

    // Five seconds on, the row turns to the next page.
    driver.advance(HeadPageCell::kAutoScrollDelay);
    ASSERT_TRUE(cell->pageScrollView()->isMoving());
    ASSERT_TRUE(waitForRest());
    EXPECT_EQ(cell->currentIndex(), 1);
    EXPECT_EQ(cell->pageControl()->currentPage(), 1);
    EXPECT_FALSE(cell->adMark()->isHidden());
    // The "推广" badge fills its place at its own size, neither squeezed
    // nor cut.
    ASSERT_TRUE(cell->adMark()->image());
    EXPECT_EQ(cell->adMark()->image()->size(), cell->adMark()->frame().size);
    EXPECT_EQ(cell->pageScrollView()->contentOffset().x, 320);
    EXPECT_LE(cell->pageScrollView()->subviews().size(), 3u);

    // Backwards twice from page 1 lands on the last page.
    swipe(200);
    EXPECT_EQ(cell->currentIndex(), 0);
    swipe(200);
    EXPECT_EQ(cell->currentIndex(), 4);
    EXPECT_EQ(cell->pageControl()->currentPage(), 4);

    driver.tapAt(CGPointMake(160, 60));
    EXPECT_EQ(source->taps, (std::vector<long> { 4 }));

    // Binding again starts over at the first page.
    cell->pageCellLoadData();
    EXPECT_EQ(cell->currentIndex(), 0);
}

TEST_F(HeadPageCellTest, OnePageNeitherMovesNorScrolls)
{
    source->count = 1;
    cell->pageCellLoadData();
    EXPECT_FALSE(cell->pageScrollView()->isScrollEnabled());
    driver.advance(6);
    driver.runUntilIdle();
    EXPECT_EQ(cell->currentIndex(), 0);
    EXPECT_TRUE(cell->isShowingPageForIndex(0));
}

// The finger takes the row where the turn shows it and flings it one page
// on from there, never past the last slot.
TEST_F(HeadPageCellTest, AFlingDuringTheTurnGoesOnOnePage)
{
    UIViewAnimator::setCurrent(std::make_shared<RealtimeAnimator>());
    cell->pageCellLoadData();
    driver.advance(HeadPageCell::kAutoScrollDelay);
    driver.advance(0.1);
    ASSERT_TRUE(cell->pageScrollView()->isMoving());
    bool onlySlots = false;
    fling(-200, [&] { onlySlots = showsOnlySlots(); });
    EXPECT_TRUE(onlySlots);
    ASSERT_TRUE(waitForRest());
    EXPECT_EQ(cell->currentIndex(), 1);
    EXPECT_EQ(cell->pageControl()->currentPage(), 1);
    EXPECT_DOUBLE_EQ(cell->pageScrollView()->contentOffset().x, 320);
}

// A second fling before the first has come to rest goes one page further,
// either way.
TEST_F(HeadPageCellTest, TwoQuickFlingsGoTwoPages)
{
    for (double dx : { -200.0, 200.0 }) {
        cell->pageCellLoadData();
        fling(dx);
        driver.advance(0.1);
        ASSERT_TRUE(cell->pageScrollView()->isDecelerating()) << dx;
        bool onlySlots = false;
        fling(dx, [&] { onlySlots = showsOnlySlots(); });
        EXPECT_TRUE(onlySlots) << dx;
        ASSERT_TRUE(waitForRest()) << dx;
        EXPECT_EQ(cell->currentIndex(), dx < 0 ? 2 : 3) << dx;
        EXPECT_DOUBLE_EQ(cell->pageScrollView()->contentOffset().x, 320) << dx;
    }
}

// A touch on the turning row stops it and opens no page; the row settles
// on a page and turns on.
TEST_F(HeadPageCellTest, ATouchThatStopsTheTurnOpensNothing)
{
    UIViewAnimator::setCurrent(std::make_shared<RealtimeAnimator>());
    cell->pageCellLoadData();
    driver.advance(HeadPageCell::kAutoScrollDelay);
    driver.advance(0.05);
    driver.tapAt(CGPointMake(160, 60));
    ASSERT_TRUE(waitForRest());
    EXPECT_TRUE(source->taps.empty());
    EXPECT_EQ(cell->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(cell->pageScrollView()->contentOffset().x, 320);
    driver.advance(HeadPageCell::kAutoScrollDelay);
    ASSERT_TRUE(waitForRest());
    EXPECT_EQ(cell->currentIndex(), 1);
}
