/*
 * Scrolls a table whose rows each hold up to three item views and checks that reuse, editing and
 * taps reach those items. The data source hands every row a factory for item views, then the row's
 * data and a callback that places each view. Since rows alternate between three and two items, a
 * reused row often has to change how many it shows. Counters for rows made, items made and items
 * reused reveal what the scrolling did.
 */
#include "WidgetTestCase.h"

#include "UIHelper/GridViewCell.h"
#include "UIHelper/GridViewRow.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

namespace {

// An item view as the list screens make them: a title over the tap button.
class TitleCell : public GridViewCell {
public:
    TitleCell()
        : GridViewCell(CGRectMake(0, 0, 125, 60))
        , m_title(std::make_shared<UILabel>(CGRectMake(5, 20, 115, 20)))
    {
        addSubview(m_title);
    }

    // The cast throws unless the value holds a std::string, so the items must be strings and not
    // character literals.
    void setData(const std::any& data) override { m_title->setText(std::any_cast<std::string>(data)); }
    // Stores the title shown at the time of the tap, which tells which data the item held.
    void handleTap(UIView&) override { tapped.push_back(m_title->text()); }
    void setEditing_animated(bool editing, bool) override { this->editing = editing; }
    void prepareForReuse() override { ++reuses; }

    std::vector<std::string> tapped;
    bool editing { false };
    int reuses { 0 };

private:
    std::shared_ptr<UILabel> m_title;
};

// Rows of three items, every other row two.
class GridRows : public UITableViewDataSource {
public:
    long tableView_numberOfRowsInSection(UITableView&, long) override { return 20; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override
    {
        // The cast is sound because only GridViewRow objects are made under this identifier.
        auto row = std::static_pointer_cast<GridViewRow>(table.dequeueReusableCellWithIdentifier("grid"));
        if (!row) {
            row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, "grid");
            ++rowsMade;
        }
        // Must be set before the row is given its data, as that is when missing item views are
        // made. Views that come back with a reused row do not pass through here, so cells grows
        // only by new ones.
        row->setCreateCellView([this] {
            auto cell = std::make_shared<TitleCell>();
            cells.push_back(cell);
            return cell;
        });
        std::vector<std::any> items;
        for (long i = 0; i < itemsInRow(path.row()); ++i)
            items.emplace_back("第" + std::to_string(path.row()) + "行" + std::to_string(i));
        // Three items of 125 points fill the 375-point row, and a two-item row leaves the last
        // third free.
        row->showRowCellWithData_handleCell(items, [](UIView& view, long index) {
            view.setFrame(CGRectMake(static_cast<CGFloat>(index) * 125, 0, 125, 60));
        });
        return row;
    }

    static long itemsInRow(long row) { return row % 2 == 0 ? 3 : 2; }

    int rowsMade { 0 };
    std::vector<std::shared_ptr<TitleCell>> cells;
};

// Hidden views are skipped because a row that goes from three items to two may keep its third view
// out of sight.
long shownItems(const GridViewRow& row)
{
    long count = 0;
    for (const auto& view : row.contentView()->subviews())
        count += !view->isHidden();
    return count;
}

}

class GridViewRowTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        table = std::make_shared<UITableView>(CGRectMake(0, 64, 375, 400));
        table->setRowHeight(60);
        table->setDataSource(rows);
        window->addSubview(table);
        // Builds the first visible rows now, so the tests can ask for cells straight away.
        table->layoutIfNeeded();
    }

    std::shared_ptr<GridRows> rows = std::make_shared<GridRows>();
    std::shared_ptr<UITableView> table;
};

TEST_F(GridViewRowTest, ReusedRowsShowAsManyItemsAsTheirData)
{
    driver.drag({ 187, 400 }, { 187, 100 }, 10, 0.3);
    // Time for the scrolling to run out after the finger lifts.
    advance(3);
    driver.drag({ 187, 400 }, { 187, 150 }, 10, 0.3);
    advance(3);
    // At 60 points a row, 400 means that at least six rows have left the top, so rows must have
    // been reused.
    ASSERT_GT(table->contentOffset().y, 400);
    EXPECT_LT(rows->rowsMade, 12);
    for (const NSIndexPath& path : table->indexPathsForVisibleRows()) {
        auto row = std::static_pointer_cast<GridViewRow>(table->cellForRowAtIndexPath(path));
        SCOPED_TRACE(path.row());
        EXPECT_EQ(shownItems(*row), GridRows::itemsInRow(path.row()));
        EXPECT_TRUE(driver.findByText("第" + std::to_string(path.row()) + "行1"));
    }
    // Each row made its item views once; reuse reached every one of them.
    EXPECT_LE(rows->cells.size(), static_cast<size_t>(rows->rowsMade) * 3);
    // The first item view belongs to the first row made, which scrolled away and came back with
    // other data.
    EXPECT_GT(rows->cells.front()->reuses, 0);
}

TEST_F(GridViewRowTest, EditingReachesTheItemsButNotTheRow)
{
    table->setEditing(true);
    auto row = std::static_pointer_cast<GridViewRow>(table->cellForRowAtIndexPath({ 0, 0 }));
    // The table is editing and the items are told so, but the row itself does not take on the
    // state.
    EXPECT_FALSE(row->isEditing());
    for (const auto& view : row->contentView()->subviews())
        EXPECT_TRUE(std::static_pointer_cast<TitleCell>(view)->editing);
}

TEST_F(GridViewRowTest, ATapAnywhereOnAnItemReachesItsHandler)
{
    auto row = std::static_pointer_cast<GridViewRow>(table->cellForRowAtIndexPath({ 0, 1 }));
    auto item = std::static_pointer_cast<TitleCell>(row->contentView()->subviews()[1]);
    CGRect onScreen = item->convertRect_toView(item->bounds(), nullptr);
    // The title starts at (5, 20) inside the item, so a point at (4, 4) misses it and tests the
    // bare area.
    driver.tapAt({ onScreen.origin.x + 4, onScreen.origin.y + 4 });
    // The title does not take touches: a tap on it reaches the item too.
    auto title = driver.findByText("第1行1");
    ASSERT_TRUE(title);
    driver.tapAt(title->convertPoint_toView({ 10, 10 }, nullptr));
    EXPECT_EQ(item->tapped, (std::vector<std::string> { "第1行1", "第1行1" }));
    EXPECT_EQ(item->btn()->frame(), item->bounds());

    // Turning taps off also removes the button, so the same touch adds nothing to the list.
    item->setTapEnable(false);
    driver.tapAt({ onScreen.origin.x + 4, onScreen.origin.y + 4 });
    EXPECT_EQ(item->tapped.size(), 2u);
    EXPECT_FALSE(item->btn());
}
