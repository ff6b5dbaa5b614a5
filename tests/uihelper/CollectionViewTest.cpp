/*
 * Drives a four-column reorderable grid inside a scroll view with simulated touches and checks its
 * slots, taps, drags, fixed first item, insertion, removal and drawing. One object is both data
 * source and delegate: the grid asks it for cells and reports taps and moves to it. It applies
 * each reported move to its own list of names, so that list can be compared with the titles the
 * grid shows. A recording animator is made the current one, which lets tests read back the delay
 * and duration of a cell's animations.
 */
#include "RecordingAnimator.h"
#include "WidgetTestCase.h"

#include "UIHelper/CollectionView.h"
#include "platform/ui/UIScrollView.h"

namespace {

class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    long numberOfColumnInCollectionView(CollectionView&) override { return 4; }
    long numberOfItemInCollectionView(CollectionView&) override { return static_cast<long>(names.size()); }
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndex(CollectionView&, long index) override
    {
        auto cell = std::make_shared<CollectionViewCell>("item");
        cell->setTitle_forState(names[static_cast<size_t>(index)], UIControlStateNormal);
        cell->setTitleColor_forState(UIColor::darkGrayColor(), UIControlStateNormal);
        cell->setBackgroundImage_forState(UIImage::imageNamed("item_bg"), UIControlStateNormal);
        return cell;
    }
    bool collectionView_canMoveItemAtIndex(CollectionView&, long index) override { return index >= firstMovable; }
    // The name is erased before it is inserted, so `to` counts in the list without the moved item.
    // Moving 5 to 2 takes "攻略" out and puts it in front of "图片".
    void collectionView_moveItemFromIndex_toIndex(CollectionView&, long from, long to) override
    {
        moves.push_back({ from, to });
        auto name = names[static_cast<size_t>(from)];
        names.erase(names.begin() + from);
        names.insert(names.begin() + to, name);
    }
    void collectionView_didTapItemAtIndex(CollectionView&, long index) override { taps.push_back(index); }

    std::vector<std::string> names { "头条", "视频", "图片", "手游", "端游", "攻略", "礼包", "直播", "电竞" };
    // Items below this index refuse to be moved: 0 frees all of them, 1 pins the first.
    long firstMovable { 0 };
    std::vector<std::pair<long, long>> moves;
    std::vector<long> taps;
};

}

class CollectionViewTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        UIViewAnimator::setCurrent(animator);
        scroller = std::make_shared<UIScrollView>(CGRectMake(0, 64, 375, 603));
        // Higher than the 603-point frame, so there is something to scroll and switching scrolling
        // off during a drag matters.
        scroller->setContentSize(CGSizeMake(375, 1000));
        window->addSubview(scroller);
        // The height of 100 is only a start value; after the reload the grid is as high as its
        // rows need.
        grid = std::make_shared<CollectionView>(CGRectMake(0, 0, 375, 100));
        grid->setItemEdgeInsets(UIEdgeInsetsMake(13, 13, 4, 4));
        grid->setCollectionDataSource(items);
        grid->setCollectionDelegate(items);
        scroller->addSubview(grid);
        grid->reloadData();
    }

    // The middle of item slot `index` in window coordinates.
    CGPoint slotCentre(long index) const
    {
        CGRect frame = grid->frameForItemAtIndex(index);
        return grid->convertPoint_toView({ CGRectGetMidX(frame), CGRectGetMidY(frame) }, nullptr);
    }

    // Reads as many slots as there are names, so a test that changes the grid directly must bring
    // names up to date before comparing. A slot without a cell gives an empty title, which makes
    // the comparison fail without touching a null cell.
    std::vector<std::string> titlesInSlotOrder() const
    {
        std::vector<std::string> titles;
        for (long i = 0; i < static_cast<long>(items->names.size()); ++i) {
            CollectionViewCell* cell = grid->cellAtIndex(i);
            titles.push_back(cell ? cell->titleForState(UIControlStateNormal).value_or("") : "");
        }
        return titles;
    }

    std::shared_ptr<RecordingAnimator> animator = std::make_shared<RecordingAnimator>();
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<UIScrollView> scroller;
    std::shared_ptr<CollectionView> grid;
};

TEST_F(CollectionViewTest, ItemsSitInSlotsOfTheirSizeAndInsets)
{
    ReorderGridGeometry geometry = grid->geometry();
    // A slot is the item plus its insets: 13 + 61 + 4 = 78 wide and 13 + 31 + 4 = 48 high. Item 5
    // is in row 1, column 1, so it starts at 78 + 13 = 91 and 48 + 13 = 61.
    EXPECT_EQ(geometry.slotSize(), CGSizeMake(78, 48));
    EXPECT_EQ(grid->frameForItemAtIndex(5), CGRectMake(91, 61, 61, 31));
    EXPECT_EQ(grid->cellAtIndex(5)->frame(), CGRectMake(91, 61, 61, 31));
    // Nine items in four columns need three rows, and the grid's height is 3 * 48 + 10 = 154.
    EXPECT_EQ(geometry.rows(), 3);
    EXPECT_EQ(grid->frame().size.height, 154);
    // x = 80 lies in the slot of column 1, which starts at 78, but before its item, which starts
    // at 91.
    EXPECT_EQ(grid->cellAtPoint({ 80, 30 }), nullptr);
    EXPECT_EQ(grid->cellAtPoint({ 100, 70 }), grid->cellAtIndex(5));
}

TEST_F(CollectionViewTest, ATapReportsItsItemButNotTheSpaceBetween)
{
    EXPECT_TRUE(driver.tap(driver.findByText("手游")));
    driver.tapAt(grid->convertPoint_toView({ 80, 30 }, nullptr));
    EXPECT_EQ(items->taps, (std::vector<long> { 3 }));

    // A press in the gap starts no drag either.
    pressAndDrag(grid->convertPoint_toView({ 80, 30 }, nullptr), slotCentre(6));
    EXPECT_TRUE(items->moves.empty());
    EXPECT_EQ(items->taps, (std::vector<long> { 3 }));
}

TEST_F(CollectionViewTest, DraggingAnItemMakesRoomAndReportsOneMoveAtTheDrop)
{
    // The cells are fetched before the drag, because cellAtIndex answers by current slot and would
    // return other cells once they have moved. The shifted ones are listed from the dragged item
    // outwards, the order in which their delays grow.
    CollectionViewCell* dragged = grid->cellAtIndex(5);
    std::vector<CollectionViewCell*> shifted { grid->cellAtIndex(4), grid->cellAtIndex(3), grid->cellAtIndex(2) };

    fingerDown(slotCentre(5));
    advance(0.3);
    ASSERT_EQ(grid->sortMovingItem(), dragged);
    EXPECT_EQ(grid->placeHolderView()->superview(), grid.get());
    EXPECT_EQ(grid->placeHolderView()->tag(), 5);
    EXPECT_EQ(dragged->transform(), CGAffineTransformMakeScale(1.2, 1.2));
    EXPECT_FALSE(scroller->isScrollEnabled());

    // A small move starts the pan within the item's own slot, then the
    // finger jumps over slot 2.
    CGPoint nudged { slotCentre(5).x + 12, slotCentre(5).y };
    fingerMove(slotCentre(5), nudged, 1);
    EXPECT_EQ(dragged->tag(), CollectionView::kItemTagBase + 5);
    fingerMove(nudged, slotCentre(2), 1);
    EXPECT_TRUE(dragged->isSelected());
    EXPECT_EQ(dragged->tag(), CollectionView::kItemTagBase + 2);
    const double delays[] = { 0.05, 0.1, 0.15 };
    for (size_t i = 0; i < shifted.size(); ++i) {
        SCOPED_TRACE(i);
        // Each passed cell moves one slot up: the cell from slot 4 gets 5, the one from 3 gets 4
        // and the one from 2 gets 3.
        EXPECT_EQ(shifted[i]->tag(), CollectionView::kItemTagBase + 5 - static_cast<long>(i));
        EXPECT_EQ(shifted[i]->frame(), grid->frameForItemAtIndex(5 - static_cast<long>(i)));
        auto records = animator->recordsFor(*shifted[i]);
        // One record per cell: a jump over several slots still moves each cell once.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_NEAR(records[0].delay, delays[i], 1e-9);
        EXPECT_EQ(records[0].duration, 0.25);
    }
    // Tags and frames already follow the drag, but the delegate hears nothing until the finger
    // lifts, so names still has its old order here.
    EXPECT_TRUE(items->moves.empty());

    advance(0.1);
    fingerUp(slotCentre(2));
    EXPECT_EQ(items->moves, (std::vector<std::pair<long, long>> { { 5, 2 } }));
    EXPECT_EQ(dragged->frame(), grid->frameForItemAtIndex(2));
    EXPECT_EQ(dragged->transform(), CGAffineTransformIdentity);
    EXPECT_FALSE(dragged->isSelected());
    EXPECT_EQ(grid->sortMovingItem(), nullptr);
    EXPECT_EQ(grid->placeHolderView()->superview(), nullptr);
    EXPECT_TRUE(scroller->isScrollEnabled());
    EXPECT_EQ(titlesInSlotOrder(), items->names);
}

TEST_F(CollectionViewTest, DroppingAnItemOnItsOwnSlotReportsNothing)
{
    // The finger stays within item 6: 15 points of the 30.5 from its middle to its side, and 5 of
    // the 15.5 to its lower edge.
    pressAndDrag(slotCentre(6), { slotCentre(6).x + 15, slotCentre(6).y + 5 });
    EXPECT_TRUE(items->moves.empty());
    EXPECT_EQ(grid->cellAtIndex(6)->frame(), grid->frameForItemAtIndex(6));
}

TEST_F(CollectionViewTest, AFixedItemIsNeitherDraggedNorDisplacedNorTapped)
{
    // The delegate's answer and the grid's own flag are set together, and before the reload, so
    // that the cell made for slot 0 is already a fixed one.
    items->firstMovable = 1;
    grid->setFixedFirstItem(true);
    grid->reloadData();
    CollectionViewCell* first = grid->cellAtIndex(0);
    EXPECT_FALSE(first->isEnabled());
    // The data source sets looks for the normal state only, so the disabled image and the grey
    // title do not come from it.
    EXPECT_EQ(first->backgroundImageForState(UIControlStateDisabled), UIImage::imageNamed("item_disable_bg"));
    EXPECT_EQ(first->currentTitleColor(), UIColor(0xA0 / 255.0, 0xA0 / 255.0, 0xA0 / 255.0, 1));

    driver.tapAt(slotCentre(0));
    EXPECT_TRUE(items->taps.empty());
    pressAndDrag(slotCentre(0), slotCentre(2));
    EXPECT_TRUE(items->moves.empty());

    pressAndDrag(slotCentre(3), slotCentre(0));
    EXPECT_EQ(first->frame(), grid->frameForItemAtIndex(0));
    EXPECT_EQ(first->tag(), CollectionView::kItemTagBase);
    // Slot 0 does not give way, so the item ends in slot 1, and the former items 1 and 2 each move
    // on by one.
    EXPECT_EQ(items->moves, (std::vector<std::pair<long, long>> { { 3, 1 } }));
    EXPECT_EQ(titlesInSlotOrder(), items->names);
}

TEST_F(CollectionViewTest, RemovalAndInsertionMoveTheFollowingItems)
{
    items->names.resize(5);
    grid->reloadData();
    CollectionViewCell* removed = grid->cellAtIndex(1);
    // Keeps the removed cell alive, since the raw pointer is still used after the grid has let go
    // of it.
    auto keep = removed->sharedView();
    grid->deleteCellAtIndex(1);
    // Deleting and inserting cells does not touch names, so the test makes the same change there
    // by hand.
    items->names.erase(items->names.begin() + 1);
    EXPECT_EQ(removed->superview(), nullptr);
    EXPECT_EQ(titlesInSlotOrder(), items->names);
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(grid->cellAtIndex(i)->frame(), grid->frameForItemAtIndex(i));

    auto cell = std::make_shared<CollectionViewCell>("item");
    cell->setTitle_forState("新", UIControlStateNormal);
    // A frame far from slot 0, so that the later frame check proves the grid placed the cell.
    cell->setFrame(CGRectMake(300, 300, 61, 31));
    grid->insertCell_AtIndex(cell, 0);
    items->names.insert(items->names.begin(), "新");
    EXPECT_EQ(titlesInSlotOrder(), items->names);
    EXPECT_EQ(cell->frame(), grid->frameForItemAtIndex(0));
    // The run moves from its far end: 3, 2, 1, 0.
    auto records = animator->recordsFor(*grid->cellAtIndex(4));
    ASSERT_FALSE(records.empty());
    // The last record is the one that counts, as this cell may already have been animated by the
    // deletion. With a step of 0.1 / 3 the farthest cell starts after one step, and the one now in
    // slot 1 after four.
    EXPECT_NEAR(records.back().delay, 0.1 / 3, 1e-9);
    records = animator->recordsFor(*grid->cellAtIndex(1));
    EXPECT_NEAR(records.back().delay, 4 * 0.1 / 3, 1e-9);
}

TEST_F(CollectionViewTest, AGridMidDragShowsTheLiftedItemAndThePlaceholder)
{
    fingerDown(slotCentre(5));
    advance(0.3);
    fingerMove(slotCentre(5), slotCentre(2));
    auto screen = renderedScreen("grid-mid-drag");
    // The finger is lifted before the assertions, so a failing one cannot leave the drag open.
    fingerUp(slotCentre(2));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->CGImage()->width(), 750);
    // The lifted item is drawn in its highlighted orange edge over slot 2.
    CGRect lifted = grid->convertRect_toView(grid->frameForItemAtIndex(2), nullptr);
    // Scaled by 1.2, the 61 by 31 item sticks out about 6 points at each side and 3 at top and
    // bottom. The rectangle is grown to take in that edge.
    EXPECT_GT(countPixels(*screen, CGRectInset(lifted, -6, -4), [](CGPixel p) { return p.red > 240 && p.green > 150 && p.blue < 80; }), 20);
    // Item titles are drawn.
    CGRect other = grid->convertRect_toView(grid->frameForItemAtIndex(7), nullptr);
    EXPECT_GT(countPixels(*screen, other, [](CGPixel p) { return p.red < 120; }), 20);
}
