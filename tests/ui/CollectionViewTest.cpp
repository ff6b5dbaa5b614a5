/*
 * Tests a collection view with a flow layout: where items, headers and footers go, how cells are
 * reused while scrolling, how batch updates carry cells and selection along, and what taps report.
 * One object is both data source and delegate; it answers from nested string vectors and keeps
 * logs that the tests compare. A test sets the layout's metrics and fills the sections first, then
 * calls makeGrid, which registers the classes, connects that object and lays out at once. Expected
 * frames are worked out in points from those metrics, so changing one metric shifts the numbers
 * that follow from it.
 */
#include "GeometryPrinters.h"
#include "TouchScript.h"
#include "UITestCase.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewDelegateFlowLayout.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Counts constructions and reuses, so that the scrolling test can tell recycled cells from new
// ones. The counters are static and outlive a single test, which is why SetUp clears them.
class TextCell : public UICollectionViewCell {
public:
    TextCell()
    {
        // The label already exists here, because default member initializers run before the
        // constructor body.
        label->setFrame(contentView()->bounds());
        contentView()->addSubview(label);
        ++made;
    }
    void prepareForReuse() override
    {
        UICollectionViewCell::prepareForReuse();
        ++reused;
    }

    std::shared_ptr<UILabel> label = std::make_shared<UILabel>();
    static inline int made = 0;
    static inline int reused = 0;
};

// A grid of numbered items, sized per item when asked to, writing down the
// collection view's calls.
class TestGrid : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    long numberOfSectionsInCollectionView(UICollectionView&) override { return static_cast<long>(sections.size()); }
    long collectionView_numberOfItemsInSection(UICollectionView&, long section) override
    {
        // The section must be a valid index into sections; operator[] does not check it.
        return static_cast<long>(sections[static_cast<size_t>(section)].size());
    }
    std::shared_ptr<UICollectionViewCell> collectionView_cellForItemAtIndexPath(UICollectionView& view, const NSIndexPath& path) override
    {
        // The unchecked cast holds because makeGrid registers TextCell under "item". Registering
        // an unrelated class there would make this undefined behaviour.
        auto cell = std::static_pointer_cast<TextCell>(view.dequeueReusableCellWithReuseIdentifier_forIndexPath("item", path));
        // Set on each dequeue, since a recycled cell may still carry the text of the item it
        // showed before.
        cell->label->setText(text(path));
        return cell;
    }
    std::shared_ptr<UICollectionReusableView> collectionView_viewForSupplementaryElementOfKind_atIndexPath(UICollectionView& view,
        const std::string& kind, const NSIndexPath& path) override
    {
        // An entry is the kind, a space and the section, such as
        // "UICollectionElementKindSectionFooter 2".
        supplementaryAsked.push_back(kind + " " + std::to_string(path.section()));
        // Both kinds share the identifier "title", so makeGrid registers it once for headers and
        // once for footers.
        return view.dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(kind, "title", path);
    }
    CGSize collectionView_layout_sizeForItemAtIndexPath(UICollectionView& view, UICollectionViewFlowLayout& layout, const NSIndexPath& path) override
    {
        // With no function set, the base class answers, and the items come out at the layout's own
        // item size.
        return itemSize ? itemSize(path) : UICollectionViewDelegateFlowLayout::collectionView_layout_sizeForItemAtIndexPath(view, layout, path);
    }
    bool collectionView_shouldSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& path) override
    {
        log.push_back("shouldSelect " + text(path));
        return true;
    }
    void collectionView_didSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& path) override { log.push_back("didSelect " + text(path)); }
    void collectionView_didDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath& path) override
    {
        log.push_back("didDeselect " + text(path));
    }
    void collectionView_didHighlightItemAtIndexPath(UICollectionView&, const NSIndexPath& path) override
    {
        log.push_back("highlight " + text(path));
    }
    void collectionView_didUnhighlightItemAtIndexPath(UICollectionView&, const NSIndexPath& path) override
    {
        log.push_back("unhighlight " + text(path));
    }

    // Reads the sections as they stand at the time of the call, so the log names items by content,
    // not by position. The path must lie inside sections, as neither index is checked.
    std::string text(const NSIndexPath& path) const { return sections[static_cast<size_t>(path.section())][static_cast<size_t>(path.item())]; }

    // numbered(2, "j") gives j0 and j1; a count of zero gives an empty list.
    static std::vector<std::string> numbered(int count, const std::string& prefix = "i")
    {
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i)
            items.push_back(prefix + std::to_string(i));
        return items;
    }

    std::vector<std::vector<std::string>> sections;
    std::function<CGSize(const NSIndexPath&)> itemSize;
    std::vector<std::string> supplementaryAsked;
    std::vector<std::string> log;
};

// Takes the frames from the layout attributes and not from cells, so an item need not be on screen
// to be measured.
std::vector<CGRect> itemFrames(UICollectionView& view, long section)
{
    std::vector<CGRect> frames;
    for (long item = 0; item < view.numberOfItemsInSection(section); ++item)
        frames.push_back(view.layoutAttributesForItemAtIndexPath({ section, item })->frame);
    return frames;
}

}

class CollectionViewTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        window = shownWindow();
        // The touch script needs a window, and there is none before this point; that is why finger
        // is an optional filled in here.
        finger.emplace(window);
        TextCell::made = TextCell::reused = 0;
    }

    // Call this after the layout's metrics and source->sections are set, because the closing
    // layout pass already asks for counts, sizes and cells. The fixture keeps its own reference to
    // the source, so it lives as long as the grid member does.
    std::shared_ptr<UICollectionView> makeGrid(CGRect frame)
    {
        grid = std::make_shared<UICollectionView>(frame, layout);
        grid->registerClass_forCellWithReuseIdentifier<TextCell>("item");
        grid->registerClass_forSupplementaryViewOfKind_withReuseIdentifier<UICollectionReusableView>(UICollectionElementKindSectionHeader, "title");
        grid->registerClass_forSupplementaryViewOfKind_withReuseIdentifier<UICollectionReusableView>(UICollectionElementKindSectionFooter, "title");
        grid->setDataSource(source);
        grid->setDelegate(source);
        window->addSubview(grid);
        // Laying out now means visible cells and the supplementary log are ready when the test
        // reads them.
        grid->layoutIfNeeded();
        return grid;
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UICollectionViewFlowLayout> layout = std::make_shared<UICollectionViewFlowLayout>();
    std::shared_ptr<UICollectionView> grid;
    std::shared_ptr<TestGrid> source = std::make_shared<TestGrid>();
    std::optional<TouchScript> finger;
};

TEST_F(CollectionViewTest, VerticalFlowPlacesRowsWithInsetsSpacingAndSupplementaryViews)
{
    layout->setItemSize({ 90, 50 });
    layout->setSectionInset(UIEdgeInsetsMake(10, 10, 10, 10));
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(5);
    layout->setHeaderReferenceSize({ 0, 30 });
    layout->setFooterReferenceSize({ 0, 20 });
    // A row of three needs 3 * 90 + 2 * 10 = 290 of the 300 points; a fourth item would bring it
    // to 390. The spare 30 over two gaps makes each 15, which gives x = 10, 115 and 220.
    source->sections = { TestGrid::numbered(7), TestGrid::numbered(1, "j"), {} };
    makeGrid(CGRectMake(0, 0, 320, 480));

    // Three items fit the 300 points inside the insets; the spare 30 goes
    // between them. The last row keeps that spacing from the left.
    EXPECT_EQ(itemFrames(*grid, 0), (std::vector<CGRect> { { { 10, 40 }, { 90, 50 } }, { { 115, 40 }, { 90, 50 } }, { { 220, 40 }, { 90, 50 } },
                                         { { 10, 95 }, { 90, 50 } }, { { 115, 95 }, { 90, 50 } }, { { 220, 95 }, { 90, 50 } },
                                         { { 10, 150 }, { 90, 50 } } }));
    // Section 0 downwards: header to 30, top inset to 40, three rows of 50 with two gaps of 5 to
    // 200, bottom inset to 210, footer to 230.
    EXPECT_EQ(grid->layoutAttributesForSupplementaryElementOfKind_atIndexPath(UICollectionElementKindSectionHeader, { 0, 0 })->frame,
        CGRectMake(0, 0, 320, 30));
    EXPECT_EQ(grid->layoutAttributesForSupplementaryElementOfKind_atIndexPath(UICollectionElementKindSectionFooter, { 0, 0 })->frame,
        CGRectMake(0, 210, 320, 20));
    // A lone item stands in the middle.
    EXPECT_EQ(itemFrames(*grid, 1), (std::vector<CGRect> { { { 115, 270 }, { 90, 50 } } }));
    // An empty section is its header and footer only.
    EXPECT_EQ(grid->layoutAttributesForSupplementaryElementOfKind_atIndexPath(UICollectionElementKindSectionFooter, { 2, 0 })->frame,
        CGRectMake(0, 380, 320, 20));
    // Section 1 ends at 350. The empty section adds a header to 380 and a footer to 400; the
    // section insets add nothing there.
    EXPECT_EQ(grid->contentSize(), CGSizeMake(320, 400));

    // Sorted so that the test does not depend on the order of the requests, while a missing or
    // repeated one still fails.
    std::sort(source->supplementaryAsked.begin(), source->supplementaryAsked.end());
    EXPECT_EQ(source->supplementaryAsked, (std::vector<std::string> { "UICollectionElementKindSectionFooter 0",
                                              "UICollectionElementKindSectionFooter 1", "UICollectionElementKindSectionFooter 2",
                                              "UICollectionElementKindSectionHeader 0", "UICollectionElementKindSectionHeader 1",
                                              "UICollectionElementKindSectionHeader 2" }));
    // Item 4 covers x from 115 to 205 and y from 95 to 145. The next point, x = 108, falls in the
    // gap after item 3, which ends at 100, so there is no item to return.
    EXPECT_EQ(grid->indexPathForItemAtPoint({ 120, 100 }), NSIndexPath(0, 4));
    EXPECT_EQ(grid->indexPathForItemAtPoint({ 108, 100 }), std::nullopt);
}

TEST_F(CollectionViewTest, ItemsOfDifferentHeightsShareTheMiddleOfTheirRow)
{
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    source->sections = { TestGrid::numbered(4) };
    source->itemSize = [](const NSIndexPath& path) { return CGSizeMake(100, path.item() == 1 ? 80 : 40); };
    makeGrid(CGRectMake(0, 0, 300, 480));
    // The tallest item makes the row 80 high, so the 40 point items start at (80 - 40) / 2 = 20.
    // The fourth item opens a second row at y = 80 and stays at the left.
    EXPECT_EQ(itemFrames(*grid, 0), (std::vector<CGRect> { { { 0, 20 }, { 100, 40 } }, { { 100, 0 }, { 100, 80 } },
                                         { { 200, 20 }, { 100, 40 } }, { { 0, 80 }, { 100, 40 } } }));
}

TEST_F(CollectionViewTest, HorizontalFlowFillsColumnsAndPlacesSectionsSideBySide)
{
    // In this direction the roles swap: interitem spacing runs down a column, line spacing
    // separates columns, and a header takes its width from the reference size and its height from
    // the view.
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    layout->setItemSize({ 50, 40 });
    layout->setSectionInset(UIEdgeInsetsMake(10, 20, 10, 20));
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(15);
    layout->setHeaderReferenceSize({ 30, 0 });
    source->sections = { TestGrid::numbered(5), TestGrid::numbered(2, "j") };
    makeGrid(CGRectMake(0, 0, 320, 200));

    // Three items fit the 180 points between the insets.
    EXPECT_EQ(itemFrames(*grid, 0), (std::vector<CGRect> { { { 50, 10 }, { 50, 40 } }, { { 50, 80 }, { 50, 40 } }, { { 50, 150 }, { 50, 40 } },
                                         { { 115, 10 }, { 50, 40 } }, { { 115, 80 }, { 50, 40 } } }));
    EXPECT_EQ(grid->layoutAttributesForSupplementaryElementOfKind_atIndexPath(UICollectionElementKindSectionHeader, { 1, 0 })->frame,
        CGRectMake(185, 0, 30, 200));
    // Two items in a section's one column are pushed to both ends: 180 - 80 leaves a gap of 100,
    // so the second starts at 150.
    EXPECT_EQ(itemFrames(*grid, 1), (std::vector<CGRect> { { { 235, 10 }, { 50, 40 } }, { { 235, 150 }, { 50, 40 } } }));
    EXPECT_EQ(grid->contentSize(), CGSizeMake(305, 200));

    // The content is 305 wide in a view of 320, so there is nowhere to scroll and the offset stays
    // at zero.
    grid->scrollToItemAtIndexPath_atScrollPosition_animated({ 1, 1 }, UICollectionViewScrollPositionRight, false);
    EXPECT_EQ(grid->contentOffset(), CGPointMake(0, 0));
    // At a width of 100 the item's right edge, 285, can meet the view's right edge: 285 - 100 =
    // 185.
    grid->setFrame(CGRectMake(0, 0, 100, 200));
    grid->scrollToItemAtIndexPath_atScrollPosition_animated({ 1, 1 }, UICollectionViewScrollPositionRight, false);
    EXPECT_EQ(grid->contentOffset(), CGPointMake(185, 0));
}

TEST_F(CollectionViewTest, ThousandItemsReuseTheCellsOfARowThatLeft)
{
    layout->setItemSize({ 100, 100 });
    layout->setMinimumLineSpacing(10);
    source->sections = { TestGrid::numbered(1000) };
    makeGrid(CGRectMake(0, 0, 320, 480));
    size_t onScreen = grid->visibleCells().size();
    // Rows start every 110 points, so those at 0, 110, 220, 330 and 440 touch the 480 point view:
    // five rows of three.
    EXPECT_EQ(onScreen, 15u);

    // A step of 77 is less than a row, so no row is skipped. Between two row starts a sixth row
    // can show, hence the allowance of three more cells. The content is 334 rows, 36730 points
    // high, and the last step at 36729 still touches the final row, which holds item 999 alone.
    for (CGFloat y = 0; y < grid->contentSize().height; y += 77) {
        grid->setContentOffset({ 0, y });
        grid->layoutIfNeeded();
        EXPECT_LE(grid->visibleCells().size(), onScreen + 3);
    }
    EXPECT_EQ(grid->indexPathsForVisibleItems().back(), NSIndexPath(0, 999));
    EXPECT_LE(TextCell::made, static_cast<int>(onScreen) + 3);
    // With at most 18 cells made for 1000 items, at least 982 showings must come from reuse; 900
    // leaves some room.
    EXPECT_GT(TextCell::reused, 900);
}

TEST_F(CollectionViewTest, BatchUpdatesKeepTheCellsOfItemsThatStay)
{
    layout->setItemSize({ 100, 100 });
    source->sections = { TestGrid::numbered(9) };
    makeGrid(CGRectMake(0, 0, 320, 480));
    auto i2 = grid->cellForItemAtIndexPath({ 0, 2 });
    auto i8 = grid->cellForItemAtIndexPath({ 0, 8 });
    grid->selectItemAtIndexPath_animated_scrollPosition(NSIndexPath(0, 8), false, UICollectionViewScrollPositionNone);

    bool completed = false;
    grid->performBatchUpdates_completion([&] {
        // The model changes inside the block, together with the calls that describe it. Deletions
        // and move sources count in the old order, insertions and move targets in the new one.
        // Untouched items fill the free places in their old order: i2, i3, i4, i5, i6 and i8 go to
        // 1, 2, 4, 5, 7 and 8.
        source->sections[0] = { "i7", "i2", "i3", "new", "i4", "i5", "i1", "i6", "i8" };
        grid->deleteItemsAtIndexPaths({ { 0, 0 } });
        grid->insertItemsAtIndexPaths({ { 0, 3 } });
        grid->moveItemAtIndexPath_toIndexPath({ 0, 7 }, { 0, 0 });
        grid->moveItemAtIndexPath_toIndexPath({ 0, 1 }, { 0, 6 });
    }, [&](bool finished) { completed = finished; });
    // The new arrangement can be read straight away, but the completion waits until the run loop
    // has run.
    EXPECT_FALSE(completed);

    EXPECT_EQ(grid->cellForItemAtIndexPath({ 0, 1 }), i2);
    EXPECT_EQ(grid->cellForItemAtIndexPath({ 0, 8 }), i8);
    EXPECT_EQ(grid->indexPathsForSelectedItems(), (std::vector<NSIndexPath> { { 0, 8 } }));
    std::vector<std::string> shown;
    for (const auto& cell : grid->visibleCells())
        shown.push_back(std::static_pointer_cast<TextCell>(cell)->label->text());
    EXPECT_EQ(shown, (std::vector<std::string> { "i7", "i2", "i3", "new", "i4", "i5", "i1", "i6", "i8" }));
    EXPECT_EQ(grid->cellForItemAtIndexPath({ 0, 3 })->frame(), CGRectMake(0, 110, 100, 100));
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(completed);

    // Counts that do not add up reload everything.
    source->sections[0].push_back("x");
    // The view knew nine items, so one deletion should leave eight, yet the source now has ten.
    // The reload takes the source's count and drops the selection.
    grid->deleteItemsAtIndexPaths({ { 0, 0 } });
    EXPECT_EQ(grid->numberOfItemsInSection(0), 10);
    EXPECT_TRUE(grid->indexPathsForSelectedItems().empty());
}

TEST_F(CollectionViewTest, TapsHighlightAndSelect)
{
    layout->setItemSize({ 100, 100 });
    source->sections = { TestGrid::numbered(9) };
    makeGrid(CGRectMake(0, 0, 320, 480));
    finger->tap({ 50, 50 });
    finger->tap({ 160, 50 });
    // Selection follows the release: the highlight is gone before the delegate is asked, and in
    // single selection the old item is deselected before the new one is reported.
    EXPECT_EQ(source->log, (std::vector<std::string> { "highlight i0", "unhighlight i0", "shouldSelect i0", "didSelect i0", "highlight i1",
                               "unhighlight i1", "shouldSelect i1", "didDeselect i0", "didSelect i1" }));
    EXPECT_TRUE(grid->cellForItemAtIndexPath({ 0, 1 })->isSelected());
    EXPECT_FALSE(grid->cellForItemAtIndexPath({ 0, 0 })->isSelected());

    source->log.clear();
    grid->setAllowsMultipleSelection(true);
    // i1 is still selected from before. Tapping i3 adds to the selection, and tapping i1 again
    // takes it out, leaving item 3.
    finger->tap({ 50, 160 });
    finger->tap({ 160, 50 });
    EXPECT_EQ(grid->indexPathsForSelectedItems(), (std::vector<NSIndexPath> { { 0, 3 } }));
    EXPECT_EQ(source->log.back(), "didDeselect i1");
}
