/*
 * Tests a reorderable grid that makes cells only for the part of it that shows, and that sits in a
 * row of a scrolling outer table. On each layout pass the table works out which part of the grid
 * is inside its bounds and hands that rectangle over; the grid then asks the data source for the
 * cells it lacks. Some tests pass such rectangles directly, while the drag tests use a real table
 * so that touches and scrolling go through both views. The data source records requests and moves,
 * and applies the moves to its names.
 */
#include "WidgetTestCase.h"

#include "UIHelper/CustomCollectionView.h"
#include "UIHelper/CustomCollectionViewOuterList.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

namespace {

constexpr long kGridTag = 101;

// The outer list of the subscribed-games screen, as far as the grid needs
// it: on every layout it hands each row's grid (tagged 101) the part of it
// that shows.
class OuterTable : public UITableView, public CustomCollectionViewOuterList {
public:
    using UITableView::UITableView;

    void setIsReload(bool reload) override
    {
        isReload = reload;
        // The layout pass asked for here is what hands the grid its visible part again after a
        // reload.
        setNeedsLayout();
    }

    void layoutSubviews() override
    {
        // The base class goes first, so that the visible cells and their frames are current when
        // the grid's part is computed.
        UITableView::layoutSubviews();
        for (const auto& cell : visibleCells()) {
            // A row without a tagged view, or with a tagged view of another type, gives null and
            // is skipped.
            auto* grid = dynamic_cast<CustomCollectionView*>(cell->contentView()->viewWithTag(kGridTag));
            if (!grid)
                continue;
            // The part is cut out in table coordinates, whose bounds begin at the scroll offset,
            // and then converted back to the grid's own. With the grid starting at y = 40 in an
            // unscrolled 200-point table, the grid receives 0 to 160.
            CGRect shown = CGRectIntersection(grid->convertRect_toView(grid->bounds(), this), bounds());
            grid->customLayoutSubviewsWithRect(grid->convertRect_fromView(shown, this));
        }
    }

    bool isReload { false };
};

class Games : public CustomCollectionViewDataSource, public CustomCollectionViewDelegate, public UITableViewDataSource {
public:
    // Only the size method counts as implemented; other optional methods asked about are reported
    // as missing.
    bool respondsToSelector(std::string_view selector) const override { return selector == "sizeForItemInCollectionView"; }

    long numberOfColumnInCollectionView(CustomCollectionView&) override { return columns; }
    long numberOfItemInCollectionView(CustomCollectionView&) override { return static_cast<long>(names.size()); }
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index) override
    {
        // Each request is logged, whether the cell is then reused or new, which is how tests see
        // what the grid asked for.
        asked.push_back(index);
        auto cell = grid.dequeueReusableCellWithIdentifier("game");
        if (!cell)
            cell = std::make_shared<CollectionViewCell>("game");
        cell->setTitle_forState(names[static_cast<size_t>(index)], UIControlStateNormal);
        return cell;
    }
    bool collectionView_canMoveItemAtIndex(CustomCollectionView&, long index) override
    {
        // The last index follows the current number of names, so the fixed item stays the last one
        // when names are added.
        return !fixedLast || index < static_cast<long>(names.size()) - 1;
    }
    void collectionView_moveItemFromIndex_toIndex(CustomCollectionView&, long from, long to) override
    {
        moves.push_back({ from, to });
        auto name = names[static_cast<size_t>(from)];
        names.erase(names.begin() + from);
        names.insert(names.begin() + to, name);
    }
    CGSize sizeForItemInCollectionView(CustomCollectionView&) override { return { 100, 80 }; }

    long tableView_numberOfRowsInSection(UITableView&, long) override { return 1; }
    // Returns the same cell each time, so the grid the fixture holds is the one the table shows.
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return row; }

    std::vector<std::string> names { "元灵", "荒岛精锐", "王座争锋", "明日方舟", "符灵师", "蛋仔派对", "崩坏：星穹铁道" };
    long columns { 3 };
    bool fixedLast { false };
    std::vector<long> asked;
    std::vector<std::pair<long, long>> moves;
    std::shared_ptr<UITableViewCell> row;
};

}

class CustomCollectionViewTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        grid = std::make_shared<CustomCollectionView>(CGRectMake(0, 0, 360, 100));
        grid->setTag(kGridTag);
        grid->setCollectionDataSource(games);
        grid->setCollectionDelegate(games);
        games->row = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "grid");
        // The row is put together here, but the grid is in no window until showInTable is called.
        games->row->contentView()->addSubview(grid);
    }

    // Puts the grid's row into a 200-point outer table, under its 40-point
    // header, and lets the table hand the grid its visible part.
    void showInTable()
    {
        table = std::make_shared<OuterTable>(CGRectMake(0, 64, 375, 200));
        table->setTableHeaderView(std::make_shared<UIView>(CGRectMake(0, 0, 375, 40)));
        // With the 40-point header the content is 370 points high, more than the table's 200, so
        // the table can scroll. The 310-point grid fits into its row.
        table->setRowHeight(330);
        table->setDataSource(games);
        // The grid has to know its outer table before the reload, because the reload asks that
        // table for a new layout.
        grid->setSuperScorllView(table);
        window->addSubview(table);
        grid->reloadData();
        // Runs the layout at once, so the cells exist when this returns.
        table->layoutIfNeeded();
    }

    CGPoint slot(long index) const
    {
        CGRect frame = grid->frameForItemAtIndex(index);
        return grid->convertPoint_toView({ CGRectGetMidX(frame), CGRectGetMidY(frame) }, nullptr);
    }

    std::vector<std::string> titlesBySlot() const
    {
        std::vector<std::string> titles;
        for (long i = 0; i < grid->itemCount(); ++i) {
            CollectionViewCell* cell = grid->cellAtIndex(i);
            // Slots outside the visible part have no cell and give an empty title, which some
            // tests expect.
            titles.push_back(cell ? cell->titleForState(UIControlStateNormal).value_or("") : "");
        }
        return titles;
    }

    std::shared_ptr<Games> games = std::make_shared<Games>();
    std::shared_ptr<CustomCollectionView> grid;
    std::shared_ptr<OuterTable> table;
};

TEST_F(CustomCollectionViewTest, OnlyTheRowsInTheVisiblePartAreMade)
{
    grid->reset();
    EXPECT_EQ(grid->itemSize(), CGSizeMake(100, 80));
    EXPECT_EQ(grid->frame().size.height, 100 * 3 + 10);
    EXPECT_TRUE(games->asked.empty());

    grid->customLayoutSubviewsWithRect(CGRectMake(0, 150, 360, 100));
    // The rectangle covers y from 150 to 250 and so touches rows 1 and 2, which would be items 3
    // to 8. Only seven items exist, so the range is cut to 3 to 6.
    EXPECT_EQ(grid->visibleRange(), NSMakeRange(3, 4));
    EXPECT_EQ(games->asked, (std::vector<long> { 3, 4, 5, 6 }));
    // Slots are 360 / 3 = 120 wide and 100 high with a 10-point margin: item 4 is at 120 + 10 and
    // 100 + 10.
    EXPECT_EQ(grid->cellAtIndex(4)->frame(), CGRectMake(130, 110, 100, 80));

    // The same part again asks for nothing; a reload asks for every item.
    grid->customLayoutSubviewsWithRect(CGRectMake(0, 150, 360, 100));
    EXPECT_EQ(games->asked.size(), 4u);
    grid->reloadData();
    grid->customLayoutSubviewsWithRect(CGRectMake(0, 150, 360, 100));
    EXPECT_EQ(games->asked, (std::vector<long> { 3, 4, 5, 6, 3, 4, 5, 6 }));
    ASSERT_TRUE(grid->cellAtIndex(3));
    EXPECT_EQ(grid->cellAtIndex(3)->titleForState(UIControlStateNormal), "明日方舟");

    // Rows that scroll out give their cells back for reuse.
    grid->customLayoutSubviewsWithRect(CGRectMake(0, 0, 360, 100));
    // A rectangle that ends at exactly 100 only touches the start of row 1, which does not count
    // as visible.
    EXPECT_EQ(grid->visibleRange(), NSMakeRange(0, 3));
    EXPECT_EQ(grid->subviews().size(), 3u);
}

// A row holds as many items as the data source has columns, so every item
// of a visible row is made, also with other than three.
TEST_F(CustomCollectionViewTest, VisibleRowsFollowTheColumnsOfTheDataSource)
{
    struct Case {
        long columns;
        CGRect shown;
        std::vector<long> made;
    };
    // With four columns, 150 to 250 covers rows 1 and 2, but the seven items end with 6 in row 1.
    // With two columns the same part holds items 2 to 5.
    for (const auto& [columns, shown, made] : std::vector<Case> {
             { 3, CGRectMake(0, 0, 480, 100), { 0, 1, 2 } },
             { 4, CGRectMake(0, 0, 480, 100), { 0, 1, 2, 3 } },
             { 4, CGRectMake(0, 150, 480, 100), { 4, 5, 6 } },
             { 2, CGRectMake(0, 150, 480, 100), { 2, 3, 4, 5 } },
         }) {
        SCOPED_TRACE(columns);
        games->columns = columns;
        // The log is shared by the cases, so each one starts with it empty.
        games->asked.clear();
        grid->reloadData();
        grid->customLayoutSubviewsWithRect(shown);
        EXPECT_EQ(games->asked, made);
        for (long index : made)
            EXPECT_EQ(grid->cellAtIndex(index)->frame(), grid->frameForItemAtIndex(index));
    }
}

TEST_F(CustomCollectionViewTest, ALongPressDragShiftsTheItemsAndReportsOneMove)
{
    showInTable();
    EXPECT_TRUE(table->isReload);
    // The 160 visible points reach into row 1, which makes two rows of three.
    ASSERT_EQ(grid->visibleRange(), NSMakeRange(0, 6));

    fingerDown(slot(0));
    advance(0.3);
    ASSERT_NE(grid->sortMovingItem(), nullptr);
    EXPECT_EQ(grid->sortMovingItem()->transform(), CGAffineTransformMakeScale(1.2, 1.2));
    fingerMove(slot(0), slot(4), 12, 0.3);
    // Items 1 to 4 have each moved back one slot. Slot 6 is in the third row, which is not
    // visible, so it has no cell.
    EXPECT_EQ(titlesBySlot(), (std::vector<std::string> { "荒岛精锐", "王座争锋", "明日方舟", "符灵师", "元灵", "蛋仔派对", "" }));
    EXPECT_TRUE(games->moves.empty());
    advance(0.1);
    fingerUp(slot(4));
    advance(0.5);
    EXPECT_EQ(games->moves, (std::vector<std::pair<long, long>> { { 0, 4 } }));
    EXPECT_EQ(grid->cellAtIndex(4)->frame(), grid->frameForItemAtIndex(4));
    EXPECT_EQ(grid->cellAtIndex(4)->transform(), CGAffineTransformIdentity);
    EXPECT_EQ(grid->sortMovingItem(), nullptr);

    // Back onto its own slot: no move.
    pressAndDrag(slot(2), { slot(2).x + 20, slot(2).y + 10 });
    advance(0.5);
    EXPECT_EQ(games->moves.size(), 1u);
}

TEST_F(CustomCollectionViewTest, TheFixedLastItemStaysWhereItIs)
{
    games->names.push_back("添加");
    games->fixedLast = true;
    grid->setFixedLastItem(true);
    showInTable();
    // Item 7 is in the third row. Scrolled by 100, the table shows the grid from 60 to 260, which
    // reaches that row; without this the item would have no cell to fetch.
    table->setContentOffset({ 0, 100 });
    table->layoutIfNeeded();
    CollectionViewCell* last = grid->cellAtIndex(7);
    ASSERT_TRUE(last);

    pressAndDrag(slot(7), slot(4));
    advance(0.5);
    EXPECT_TRUE(games->moves.empty());
    EXPECT_EQ(last->frame(), grid->frameForItemAtIndex(7));

    pressAndDrag(slot(5), slot(7));
    advance(0.5);
    // The fixed item keeps slot 7, so the dragged one gets no further than slot 6.
    EXPECT_EQ(games->moves, (std::vector<std::pair<long, long>> { { 5, 6 } }));
    EXPECT_EQ(grid->cellAtIndex(7), last);
    EXPECT_EQ(last->frame(), grid->frameForItemAtIndex(7));
}

TEST_F(CustomCollectionViewTest, DraggingToTheBottomScrollsTheOuterTableTenPointsAStep)
{
    showInTable();
    CGRect rowInTable = games->row->frame();
    // The row's end must lie below the table's 200 points, or there would be nothing to scroll to.
    ASSERT_GT(CGRectGetMaxY(rowInTable), 200);
    CollectionViewCell* item = grid->cellAtIndex(1);

    fingerDown(slot(1));
    advance(0.3);
    // Five points above the table's lower edge, which is at 64 + 200 in the window.
    CGPoint bottom { slot(1).x, 64 + 195 };
    fingerMove(slot(1), bottom, 10, 0.2);
    ASSERT_EQ(grid->scrollDirection(), CustomCollectionView::Down);
    CGFloat start = table->contentOffset().y;
    CGRect itemOnScreen = item->convertRect_toView(item->bounds(), nullptr);
    playFrames(4.0 / 60);
    // Four frames bring 20 points, which is one 10-point step every second frame.
    EXPECT_EQ(table->contentOffset().y, start + 20);
    // The item has to move through the grid by as much as the table scrolls, or it would slip away
    // from the resting finger.
    EXPECT_EQ(item->convertRect_toView(item->bounds(), nullptr), itemOnScreen);

    // Three seconds are 180 frames, far more than the distance left needs, so the scrolling must
    // have ended by its own limit.
    playFrames(3);
    // It stops once the row's bottom is in view.
    EXPECT_GE(table->contentOffset().y + 200, CGRectGetMaxY(rowInTable));
    EXPECT_LT(table->contentOffset().y + 200, CGRectGetMaxY(rowInTable) + 20);
    CGFloat settled = table->contentOffset().y;
    playFrames(0.5);
    EXPECT_EQ(table->contentOffset().y, settled);
    fingerUp(bottom);
    advance(0.5);
    ASSERT_EQ(games->moves.size(), 1u);
    EXPECT_EQ(games->moves[0].first, 1);
    // Where the item lands depends on where the scrolling stopped, so the test looks for its title
    // in the reported slot and names no fixed one.
    EXPECT_EQ(titlesBySlot()[static_cast<size_t>(games->moves[0].second)], "荒岛精锐");
}
