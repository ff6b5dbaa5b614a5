/*
 * Tests two scrolling views that add pull to refresh and a status page: a collection view, which
 * also loads more and can show an index strip, and an older table view. Each owner acts as both
 * data source and pull delegate, and a set of selector names decides which optional methods it
 * claims to have. Tests change that set or the counts, reload, and look at the page, the strip or
 * the counters. The table differs in that a reload alone does not bring up its page.
 */
#include "WidgetTestCase.h"

#include "UIHelper/PullCollectionView.h"
#include "UIHelper/PullRefreshTableView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UITableViewCell.h"

#include <set>

namespace {

class GridOwner : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout, public PullCollectionViewDelegate {
public:
    // Optional methods are switched on by name. Having an override is not enough: the name must be
    // in the set and match to the letter.
    bool respondsToSelector(std::string_view selector) const override { return answered.contains(std::string(selector)); }

    long numberOfSectionsInCollectionView(UICollectionView&) override { return sections; }
    long collectionView_numberOfItemsInSection(UICollectionView&, long) override { return items; }
    std::shared_ptr<UICollectionViewCell> collectionView_cellForItemAtIndexPath(UICollectionView& grid, const NSIndexPath& path) override
    {
        // Relies on the fixture having registered a class under this identifier before the first
        // layout.
        return grid.dequeueReusableCellWithReuseIdentifier_forIndexPath("game", path);
    }
    CGSize collectionView_layout_sizeForItemAtIndexPath(UICollectionView&, UICollectionViewFlowLayout&, const NSIndexPath&) override
    {
        return { 100, 120 };
    }

    void pullCollectionViewDidTriggerRefresh(PullCollectionView&) override { ++refreshes; }
    void pullCollectionViewDidTriggerLoadMore(PullCollectionView&) override { ++loadMores; }
    std::vector<std::string> sectionIndexTitlesForPullCollectionView(PullCollectionView&) override { return { "A", "B" }; }

    // The section count and the index titles are left out, so the tests can add them one at a
    // time.
    std::set<std::string> answered { "pullCollectionViewDidTriggerRefresh", "pullCollectionViewDidTriggerLoadMore" };
    long sections { 1 };
    long items { 40 };
    int refreshes { 0 };
    int loadMores { 0 };
};

class OlderOwner : public UITableViewDataSource, public PullRefreshTableViewDelegate {
public:
    bool respondsToSelector(std::string_view selector) const override { return answered.contains(std::string(selector)); }
    long tableView_numberOfRowsInSection(UITableView&, long) override { return rows; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override
    {
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "row");
    }
    void pullTableViewDidTriggerRefresh(PullRefreshTableView&) override { ++refreshes; }
    std::vector<std::shared_ptr<UIImage>> tipIcon(PullRefreshTableView&) override { return icons; }

    std::set<std::string> answered { "pullTableViewDidTriggerRefresh" };
    // No rows by default, so the table is empty and has cause to show its page.
    long rows { 0 };
    std::vector<std::shared_ptr<UIImage>> icons;
    int refreshes { 0 };
};

}

class PullCollectionViewTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        screen = std::make_shared<UIView>(CGRectMake(0, 64, 375, 603));
        window->addSubview(screen);
        auto layout = std::make_shared<UICollectionViewFlowLayout>();
        grid = std::make_shared<PullCollectionView>(CGRectMake(0, 0, 375, 500), layout);
        // Registration, data source and delegates all come before the reload, which asks for cells
        // and sizes.
        grid->registerClass_forCellWithReuseIdentifier<UICollectionViewCell>("game");
        grid->setDataSource(owner);
        grid->setDelegate(owner);
        grid->setPullDelegate(owner);
        screen->addSubview(grid);
        grid->reloadData();
        grid->layoutIfNeeded();
    }

    // The page object may remain after it is taken down, so only one with a superview counts as
    // shown.
    bool pageShown() const { return grid->stateView() && grid->stateView()->superview(); }

    std::shared_ptr<GridOwner> owner = std::make_shared<GridOwner>();
    std::shared_ptr<UIView> screen;
    std::shared_ptr<PullCollectionView> grid;
};

TEST_F(PullCollectionViewTest, TheOwnersLayoutAnswersStillReachTheLayout)
{
    auto cell = grid->cellForItemAtIndexPath({ 0, 0 });
    ASSERT_TRUE(cell);
    // The size comes from the owner's layout method, so the pull view has not cut the layout off
    // from its delegate.
    EXPECT_EQ(cell->frame().size, CGSizeMake(100, 120));
}

TEST_F(PullCollectionViewTest, EmptinessFollowsTheDataSourcesSections)
{
    owner->items = 0;
    owner->sections = 0;
    grid->reloadData();
    EXPECT_TRUE(pageShown());

    // From here on the section count can be asked for. None of them shows the page, and a single
    // one removes it although it still holds no items.
    owner->answered.insert("numberOfSectionsInCollectionView");
    grid->reloadData();
    EXPECT_TRUE(pageShown());
    owner->sections = 1;
    grid->reloadData();
    EXPECT_FALSE(grid->isTableEmpty());
    EXPECT_FALSE(pageShown());
}

TEST_F(PullCollectionViewTest, OnlyItsOwnIndexMethodBringsTheStrip)
{
    // This is the table's name for the method, and the collection view must not take it for its
    // own.
    owner->answered.insert("sectionIndexTitlesForPullTableView");
    grid->reloadData();
    EXPECT_FALSE(grid->sectionIndexView());
    owner->answered.insert("sectionIndexTitlesForPullCollectionView");
    grid->reloadData();
    ASSERT_TRUE(grid->sectionIndexView());
    EXPECT_EQ(grid->sectionIndexView()->indexItemArray(), (std::vector<std::string> { "A", "B" }));
}

TEST_F(PullCollectionViewTest, APullDownRefreshesWhileALoadMoreRuns)
{
    // Puts the end of the content at the bottom of the 500-point view, so that any further upward
    // pull goes past it.
    grid->setContentOffset({ 0, grid->contentSize().height - 500 });
    fingerDown({ 187, 500 });
    fingerMove({ 187, 500 }, { 187, 340 }, 10);
    // The finger rests before lifting, still 160 points past the start, so the release comes from
    // a held pull and not a flick.
    advance(0.2);
    fingerUp({ 187, 340 });
    playFrames(1);
    ASSERT_EQ(owner->loadMores, 1);
    ASSERT_TRUE(grid->isLoadingMore());

    // Back to the top while loading more is still under way: the refresh must start without
    // waiting for it to finish.
    grid->setContentOffset({ 0, 0 });
    driver.drag({ 187, 150 }, { 187, 320 }, 10, 0.2);
    playFrames(1);
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_TRUE(grid->refreshView()->isLoading());
}

class PullRefreshTableViewTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        table = std::make_shared<PullRefreshTableView>(CGRectMake(0, 64, 375, 500));
        // The pull delegate is the same owner, and with zero rows the table stays empty in these
        // tests.
        table->setDataSource(owner);
        table->setPullDelegate(owner);
        window->addSubview(table);
    }

    std::shared_ptr<OlderOwner> owner = std::make_shared<OlderOwner>();
    std::shared_ptr<PullRefreshTableView> table;
};

TEST_F(PullRefreshTableViewTest, ReloadingLeavesThePageToRefreshTable)
{
    table->setRequestFailed(true);
    table->reloadData();
    // The reload neither builds the page nor clears the failure flag, so the flag is still there
    // for refreshTable to read.
    EXPECT_FALSE(table->stateView());
    EXPECT_TRUE(table->requestFailed());
    table->refreshTable();
    ASSERT_TRUE(table->stateView());
    EXPECT_EQ(table->stateView()->tipLabel()->text(), StatusView::kFailedText);
    EXPECT_EQ(table->stateView()->tipImageView()->image(), UIImage::imageNamed(StatusView::kFailedImageName));
    // Showing the failure uses the flag up, so a later call will not report the same failure
    // again.
    EXPECT_FALSE(table->requestFailed());

    // The point is inside the table, which covers y from 64 to 564, and so on the page. Tapping
    // the page starts a refresh just as a pull would.
    driver.tapAt({ 187, 300 });
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_TRUE(table->isRefreshing());
}

TEST_F(PullRefreshTableViewTest, TheDelegatesPicturesPlayAsFrames)
{
    // The colon is part of the name asked for here, unlike the other selectors in the set.
    owner->answered.insert("tipIcon:");
    owner->icons = StatusView::imagesNamed({ "loadState1", "loadState2", "loadState3" });
    table->reloadData();
    table->refreshTable();
    ASSERT_TRUE(table->stateView());
    EXPECT_EQ(table->stateView()->tipImageView()->animationImages().size(), 3u);
    EXPECT_TRUE(table->stateView()->isAnimating());
    // No failure was flagged, so the text is the one for an empty table, shown below the moving
    // pictures.
    EXPECT_EQ(table->stateView()->tipLabel()->text(), PullRefreshTableView::kEmptyText);
}
