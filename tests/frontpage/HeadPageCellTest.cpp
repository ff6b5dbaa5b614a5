#include "Controller/FrontPage/HeadPageCell.h"
#include "Controller/FrontPage/HeadPageCellDataSource.h"
#include "UIHelper/YellowColorPageControl.h"
#include "platform/foundation/TestClock.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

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

    // Five seconds on, the next page.
    driver.advance(5.4);
    driver.runUntilIdle();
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
