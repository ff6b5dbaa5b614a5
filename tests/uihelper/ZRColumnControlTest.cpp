/*
 * Checks the bar of column names: how it places its labels, when it scrolls, and how a selection
 * shows and is reported. Columns plays both data source and delegate, so a test fills items,
 * builds the bar with makeBar, and reads selections afterwards. Labels are found by tag, counted
 * up from ColumnBarItems::kItemTagBase, whether they sit on the bar or inside its scroll view.
 * Changes to items after makeBar need another reloadColumnData to be asked for.
 */
#include "WidgetTestCase.h"

#include "UIHelper/ColumnBarItems.h"
#include "UIHelper/ZRColumnControl.h"
#include "UIHelper/ZRColumnLabel.h"
#include "foundation/Category/UIColor+Extension.h"

namespace {

// Supplies the names and records selections in the order they arrive. The index is used unchecked,
// so it must stay below the count given by numberOfItemsForColumnControl.
class Columns : public ZRColumnControlDataSource, public ZRColumnControlDelegate {
public:
    long numberOfItemsForColumnControl(ZRColumnControl&) override { return static_cast<long>(items.size()); }
    ZRColumnControlItem columnControl_itemDataAtIndex(ZRColumnControl&, long index) override { return items[static_cast<size_t>(index)]; }
    void columnControl_didSelectedItemAtIndex(ZRColumnControl&, long index) override { selections.push_back(index); }

    std::vector<ZRColumnControlItem> items;
    std::vector<long> selections;
};

// Counts direct children alone. Called on the bar it sees a pinned label but not those inside the
// scroll view.
long labelsTagged(const UIView& view, long tag)
{
    long count = 0;
    for (const auto& subview : view.subviews())
        count += subview->tag() == tag;
    return count;
}

}

class ZRColumnControlTest : public WidgetTestCase {
protected:
    // The order matters: the data source has to be set before reloadColumnData, which builds the
    // labels from it.
    std::shared_ptr<ZRColumnControl> makeBar(int32_t state)
    {
        auto bar = ZRColumnControl::loadFromXibWithStats(state);
        bar->setFrame(CGRectMake(0, 64, 320, 35));
        bar->setDataSource(columns);
        bar->setDelegate(columns);
        window->addSubview(bar);
        bar->reloadColumnData();
        return bar;
    }

    // The index must belong to a label that has been built, since the result of the tag search is
    // dereferenced. A view of another type under that tag makes the cast throw.
    ZRColumnLabel& label(ZRColumnControl& bar, long index)
    {
        return dynamic_cast<ZRColumnLabel&>(*bar.viewWithTag(ColumnBarItems::kItemTagBase + index));
    }

    std::shared_ptr<Columns> columns = std::make_shared<Columns>();
};

TEST_F(ZRColumnControlTest, NamesSitSideBySideAndAShortStripDoesNotScroll)
{
    UIScreen::mainScreen().setBounds(CGRectMake(0, 0, 320, 568));
    // Two names leave their colour open and one brings its own, which covers both ways a selected
    // label gets its colour.
    columns->items = { { "热门", std::nullopt }, { "新游推荐", std::nullopt }, { "独家攻略", UIColor::blueColor() } };
    auto bar = makeBar(ZRColumnControl::AllColumnsScroll);
    EXPECT_EQ(bar->itemCount(), 3);
    // -1 stands for no selection; loading the names does not select the first one.
    EXPECT_EQ(bar->selectIndex(), -1);
    EXPECT_EQ(bar->line()->frame(), CGRectMake(0, 34.5, 320, 0.5));

    CGFloat x = 0;
    for (long i = 0; i < 3; ++i) {
        // Each label is as wide as its measured name plus 24 points, and the next one starts right
        // where it ends. The running x is therefore also the expected content width.
        CGFloat width = ColumnBarItems::nameWidth(columns->items[static_cast<size_t>(i)].name, 35) + 24;
        EXPECT_EQ(label(*bar, i).frame(), CGRectMake(x, 0, width, 35));
        EXPECT_EQ(label(*bar, i).superview(), bar->scrollView().get());
        x += width;
    }
    EXPECT_EQ(bar->scrollView()->contentSize(), CGSizeMake(x, 35));
    // Guards the check after it: scrolling is off because these three names fit into 320 points.
    EXPECT_LT(x, 320);
    EXPECT_FALSE(bar->scrollView()->isScrollEnabled());
    // The frame handed out for an item is 100 points wider than the label itself, so it can't
    // stand in for the label's own frame.
    EXPECT_EQ(bar->frameForItemAtIndex(1).size.width, label(*bar, 1).frame().size.width + 100);

    EXPECT_TRUE(driver.tap(driver.findByText("新游推荐")));
    EXPECT_EQ(columns->selections, (std::vector<long> { 1 }));
    EXPECT_EQ(label(*bar, 1).textColor(), colorWithHexString("ff9308"));
    EXPECT_TRUE(driver.tap(driver.findByText("独家攻略")));
    EXPECT_EQ(label(*bar, 2).textColor(), UIColor::blueColor());
    // Selecting another name must put the previous label back to its plain colour, or two names
    // would look selected.
    EXPECT_EQ(label(*bar, 1).textColor(), colorWithHexString("5d5d5d"));
    EXPECT_EQ(columns->selections, (std::vector<long> { 1, 2 }));

    // On a wider screen strip and hairline follow the bar's width.
    bar->setFrame(CGRectMake(0, 64, 375, 35));
    EXPECT_EQ(bar->scrollView()->frame().size.width, 375);
    EXPECT_EQ(bar->line()->frame(), CGRectMake(0, 34.5, 375, 0.5));
}

TEST_F(ZRColumnControlTest, ThePinnedFirstNameStaysWhileTheOthersScroll)
{
    for (const char* name : { "全部", "角色扮演", "动作冒险", "休闲益智", "策略塔防", "体育竞技" })
        columns->items.push_back({ name, std::nullopt });
    auto bar = makeBar(ZRColumnControl::FirstColumnPinned);
    ZRColumnLabel& pinned = label(*bar, 0);
    ASSERT_EQ(pinned.superview(), bar.get());
    CGFloat pinnedWidth = pinned.frame().size.width;
    // The strip begins where the pinned label ends and takes the rest of the 320 points. Positions
    // inside it start from 0 again, so the second name has x 0 although it stands to the right of
    // the first on screen.
    EXPECT_EQ(bar->scrollView()->frame(), CGRectMake(pinnedWidth, 0, 320 - pinnedWidth, 35));
    EXPECT_EQ(label(*bar, 1).frame().origin.x, 0);
    EXPECT_EQ(label(*bar, 2).frame().origin.x, CGRectGetMaxX(label(*bar, 1).frame()));
    ASSERT_TRUE(bar->scrollView()->isScrollEnabled());

    // Taken in window coordinates before the drag, so the later comparison shows that the label
    // did not move on screen.
    CGRect pinnedOnScreen = pinned.convertRect_toView(pinned.bounds(), nullptr);
    // The drag runs at y 80, inside the bar's 64 to 99. The two seconds after it let the motion
    // settle, and the limit of 50 is loose because the exact end point is not the matter here.
    driver.drag({ 300, 80 }, { 150, 80 });
    advance(2);
    EXPECT_GT(bar->scrollView()->contentOffset().x, 50);
    EXPECT_EQ(pinned.convertRect_toView(pinned.bounds(), nullptr), pinnedOnScreen);

    // Selecting the last name scrolls it into view with room beside it.
    bar->selectItemAtIndex(5);
    advance(1);
    UIScrollView& strip = *bar->scrollView();
    // Content width less visible width is the furthest the strip can scroll, so the last name ends
    // at the right edge.
    EXPECT_EQ(strip.contentOffset().x, strip.contentSize().width - strip.bounds().size.width);

    bar->reloadColumnData();
    // A second load must remove the old pinned label, which sits on the bar and would be missed by
    // clearing the scroll view alone. It also drops the selection.
    EXPECT_EQ(labelsTagged(*bar, ColumnBarItems::kItemTagBase), 1);
    EXPECT_EQ(bar->selectIndex(), -1);
}

TEST_F(ZRColumnControlTest, WithoutADataSourceTheStripIsEmpty)
{
    // No state is given here, so the last check also pins down the default.
    auto bar = ZRColumnControl::loadFromXib();
    bar->reloadColumnData();
    EXPECT_EQ(bar->itemCount(), 0);
    EXPECT_TRUE(bar->scrollView()->subviews().empty());
    EXPECT_EQ(bar->state(), ZRColumnControl::AllColumnsScroll);
}
