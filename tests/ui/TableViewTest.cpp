/*
 * Drives a UITableView in a shown window with scripted touches and checks its geometry, cell
 * reuse, selection, editing and drawing. Typically a test fills the list, which is both data
 * source and delegate, calls makeTable, then scrolls, taps or edits and compares the outcome with
 * numbers worked out by hand. Delegate calls leave entries in a shared log and cell calls raise
 * counters, so the order of callbacks can be checked as well as the end state. Rows must change in
 * the list before the table is told of the change, because the table takes its counts and cells
 * from there. The last tests look at single cells and at rendered pixels.
 */
#include "GeometryPrinters.h"
#include "TouchScript.h"
#include "TestImages.h"
#include "UITestCase.h"

#include "platform/render/Renderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// A table's data source and delegate over sections of texts, writing down
// what the table asks and tells.
class TestList : public UITableViewDataSource, public UITableViewDelegate {
public:
    bool respondsToSelector(std::string_view selector) const override
    {
        // Only the commit method is reported, and only while commitsEdits is set; this is what
        // turns swipe-to-delete on. The selection and highlight methods are called even though the
        // answer for them is false, as the tap logs show.
        return commitsEdits && selector == "tableView_commitEditingStyle_forRowAtIndexPath";
    }

    long numberOfSectionsInTableView(UITableView&) override { return static_cast<long>(sections.size()); }
    long tableView_numberOfRowsInSection(UITableView&, long section) override
    {
        return static_cast<long>(sections[static_cast<size_t>(section)].size());
    }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override
    {
        ++cellRequests;
        // The identifier must be the same here and in the constructor below, or no cell would be
        // found for reuse and cellsMade would grow with each request.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "row");
            ++cellsMade;
        }
        // Set on each request, because a reused cell still carries the text of the row it showed
        // before.
        cell->textLabel()->setText(sections[static_cast<size_t>(path.section())][static_cast<size_t>(path.row())]);
        return cell;
    }
    std::string tableView_titleForHeaderInSection(UITableView&, long section) override
    {
        // Sections past the end of titles get an empty title, which the table treats as no header,
        // so a test may leave titles empty.
        return section < static_cast<long>(titles.size()) ? titles[static_cast<size_t>(section)] : std::string();
    }
    CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override
    {
        return rowHeight ? rowHeight(path) : UITableViewAutomaticDimension;
    }
    CGFloat tableView_heightForFooterInSection(UITableView&, long section) override
    {
        return section == footerSection ? footerHeight : UITableViewAutomaticDimension;
    }
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView&, long section) override
    {
        // Only section 0 can have a custom header view; for the others null lets the table fall
        // back to the title.
        return section == 0 ? header : nullptr;
    }
    CGFloat tableView_heightForHeaderInSection(UITableView&, long section) override
    {
        // The height is taken from the view's own frame, so a test sets it by the rectangle it
        // builds the header with.
        return section == 0 && header ? header->frame().size.height : UITableViewAutomaticDimension;
    }
    void tableView_commitEditingStyle_forRowAtIndexPath(UITableView& table, UITableViewCellEditingStyle, const NSIndexPath& path) override
    {
        // The text is read before the erase; afterwards the same path would name the following
        // row, r4 instead of r3.
        log.push_back("commit " + text(path));
        sections[static_cast<size_t>(path.section())].erase(sections[static_cast<size_t>(path.section())].begin() + path.row());
        // The data has already lost the row at this point, so the counts agree when the table
        // compares them with the deletion.
        table.deleteRowsAtIndexPaths_withRowAnimation({ path }, UITableViewRowAnimation::Automatic);
    }
    std::string tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override
    {
        return "删除";
    }

    std::optional<NSIndexPath> tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override
    {
        log.push_back("willSelect " + text(path));
        // With redirect set, its answer decides: nullopt refuses the selection and another path
        // moves it there. Unset, the touched row itself is accepted.
        if (redirect)
            return redirect(path);
        return path;
    }
    std::optional<NSIndexPath> tableView_willDeselectRowAtIndexPath(UITableView&, const NSIndexPath& path) override
    {
        log.push_back("willDeselect " + text(path));
        return path;
    }
    void tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override { log.push_back("didSelect " + text(path)); }
    void tableView_didDeselectRowAtIndexPath(UITableView&, const NSIndexPath& path) override { log.push_back("didDeselect " + text(path)); }
    void tableView_didHighlightRowAtIndexPath(UITableView&, const NSIndexPath& path) override { log.push_back("highlight " + text(path)); }
    void tableView_didUnhighlightRowAtIndexPath(UITableView&, const NSIndexPath& path) override
    {
        log.push_back("unhighlight " + text(path));
    }
    // Counted rather than logged, so that the exact log comparisons hold only selection, highlight
    // and editing events.
    void tableView_willDisplayCell_forRowAtIndexPath(UITableView&, UITableViewCell&, const NSIndexPath&) override { ++displayed; }
    void tableView_willBeginEditingRowAtIndexPath(UITableView&, const NSIndexPath& path) override { log.push_back("willEdit " + text(path)); }
    void tableView_didEndEditingRowAtIndexPath(UITableView&, const std::optional<NSIndexPath>&) override { log.push_back("didEndEdit"); }

    // Names a row by its current text, so log entries follow the data at the time of the call. A
    // path past the end gives "?" instead of reading outside the vectors.
    std::string text(const NSIndexPath& path) const
    {
        if (path.section() >= static_cast<long>(sections.size()) || path.row() >= static_cast<long>(sections[static_cast<size_t>(path.section())].size()))
            return "?";
        return sections[static_cast<size_t>(path.section())][static_cast<size_t>(path.row())];
    }

    // Gives prefix0 up to prefix(count - 1); numbered(3, "a") is a0, a1, a2. A text therefore
    // tells which row it started as, even after inserts and deletes move it.
    static std::vector<std::string> numbered(int count, const std::string& prefix = "r")
    {
        std::vector<std::string> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(prefix + std::to_string(i));
        return rows;
    }

    std::vector<std::vector<std::string>> sections;
    std::vector<std::string> titles;
    // Left empty, the rows get the automatic height, which comes out as 44 in these tests.
    std::function<CGFloat(const NSIndexPath&)> rowHeight;
    std::function<std::optional<NSIndexPath>(const NSIndexPath&)> redirect;
    std::shared_ptr<UIView> header;
    // -1 matches no section, so no section gets a footer height of its own until a test picks one.
    long footerSection { -1 };
    CGFloat footerHeight { 0 };
    bool commitsEdits { false };
    std::vector<std::string> log;
    // Requests count each cell handed to the table, cellsMade only those newly built; the
    // difference is the number of reuses.
    int cellRequests { 0 };
    int cellsMade { 0 };
    int displayed { 0 };
};

// A button at `frame` that counts its taps into `taps`.
std::shared_ptr<UIButton> countingButton(const CGRect& frame, int& taps)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    // The counter is captured by reference, so the caller's int must still exist whenever the
    // button can be tapped.
    button->addTarget_action_forControlEvents(nullptr, [&taps](UIControl&) { ++taps; }, UIControlEventTouchUpInside);
    return button;
}

// Follows the order of visibleCells, which the tests rely on to be top to bottom when they compare
// whole lists or take front and back.
std::vector<std::string> texts(UITableView& table)
{
    std::vector<std::string> result;
    for (const auto& cell : table.visibleCells())
        result.push_back(cell->textLabel()->text());
    return result;
}

}

class TableViewTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        window = shownWindow();
        // The touch script needs the window, so it can be built only here; that is why the member
        // is optional.
        finger.emplace(window);
    }

    // Fill the list before calling this: the layout at the end already asks for counts, heights
    // and cells. With the default frame at the window's origin, a finger at y touches content at y
    // plus the scroll offset.
    std::shared_ptr<UITableView> makeTable(UITableViewStyle style = UITableViewStyle::Plain, CGRect frame = CGRectMake(0, 0, 375, 667))
    {
        table = std::make_shared<UITableView>(frame, style);
        table->setDataSource(list);
        table->setDelegate(list);
        window->addSubview(table);
        table->layoutIfNeeded();
        return table;
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITableView> table;
    std::shared_ptr<TestList> list = std::make_shared<TestList>();
    std::optional<TouchScript> finger;
};

// A long table holds only the cells on screen, however far it scrolls.
TEST_F(TableViewTest, ThousandRowsReuseCellsThatFitOnScreenPlusTwo)
{
    list->sections = { TestList::numbered(1000) };
    makeTable();
    // A row is 44 high, so 667 / 44 gives 15 whole rows, and the 7 points left over show part of a
    // sixteenth: 16 cells at offset 0. Off a row edge the screen can touch 17 rows: at offset 40
    // it covers 40 to 707, which is rows 0 to 16.
    const int onScreen = static_cast<int>(667 / UITableView::kDefaultRowHeight);
    EXPECT_EQ(list->cellsMade, onScreen + 1);
    EXPECT_EQ(table->contentSize(), CGSizeMake(375, 44000));

    for (int flick = 0; flick < 5; ++flick) {
        finger->drag({ 200, 600 }, { 200, 100 }, 5, 0.05);
        // Two seconds of frames follow each flick, with a layout after each, so the bound on
        // visible cells is checked during the slowing scroll and not just where it stops.
        for (int frame = 0; frame < 120; ++frame) {
            finger->wait(1.0 / 60);
            table->layoutIfNeeded();
            EXPECT_LE(table->visibleCells().size(), static_cast<size_t>(onScreen + 2));
        }
    }
    EXPECT_GT(table->contentOffset().y, 5000);
    // A step of 97 is a little over two rows but far less than a screen, so no row is skipped. The
    // walk ends at or before 43333, the last offset that still fills the screen.
    for (CGFloat y = table->contentOffset().y; y <= 44000 - 667; y += 97) {
        table->setContentOffset({ 0, y });
        table->layoutIfNeeded();
    }
    table->setContentOffset({ 0, 44000 - 667 });
    // No layout call stands between the new offset and this read, so the visible cells must
    // already be those of the new offset.
    EXPECT_EQ(texts(*table).back(), "r999");

    EXPECT_LE(list->cellsMade, onScreen + 2);
    // Many hundreds of requests against at most 17 cells show that the rows are served by reuse.
    EXPECT_GT(list->cellRequests, 900);
    EXPECT_EQ(list->displayed, list->cellRequests);
    for (const auto& cell : table->visibleCells())
        EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(*table->indexPathForCell(*cell)));
}

// Lays sections with uneven rows, a missing header and one footer below each other, then asks for
// the same positions in both directions: from path to rectangle and from point to path.
TEST_F(TableViewTest, RowRectsFollowHeightsHeadersAndFooters)
{
    list->sections = { { "a0", "a1" }, { "b0", "b1", "b2" }, { "c0" } };
    list->titles = { "A", "", "C" };
    // Heights depend on the row alone: row 0 is 30, row 1 is 40, row 2 is 50.
    list->rowHeight = [](const NSIndexPath& path) { return 30.0 + 10 * path.row(); };
    list->footerSection = 1;
    list->footerHeight = 5;
    makeTable();
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, 100, 50));
    // The header is set after the first layout, so the sections already placed must move down by
    // its 50 points. Its width of 100 is stretched to the table's 375.
    table->setTableHeaderView(header);

    // Table header 50; A: header 22, rows 30 + 40; B: no header, rows 30 +
    // 40 + 50, footer 5; C: header 22, row 30.
    EXPECT_EQ(header->frame(), CGRectMake(0, 0, 375, 50));
    EXPECT_EQ(table->rectForHeaderInSection(0), CGRectMake(0, 50, 375, 22));
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 1 }), CGRectMake(0, 102, 375, 40));
    // A section's rectangle includes its footer: 30 + 40 + 50 + 5 = 125, with nothing added for
    // the empty title.
    EXPECT_EQ(table->rectForSection(1), CGRectMake(0, 142, 375, 125));
    EXPECT_EQ(table->rectForRowAtIndexPath({ 1, 2 }), CGRectMake(0, 212, 375, 50));
    EXPECT_EQ(table->rectForFooterInSection(1), CGRectMake(0, 262, 375, 5));
    EXPECT_EQ(table->rectForHeaderInSection(2), CGRectMake(0, 267, 375, 22));
    EXPECT_EQ(table->rectForRowAtIndexPath({ 2, 0 }), CGRectMake(0, 289, 375, 30));
    EXPECT_EQ(table->contentSize(), CGSizeMake(375, 319));
    // There are three sections, so section 5 does not exist; the answer is an empty rectangle and
    // not a failure.
    EXPECT_EQ(table->rectForRowAtIndexPath({ 5, 0 }), CGRectZero);

    struct Probe {
        CGFloat y;
        std::optional<NSIndexPath> row;
    };
    // The points fall in turn on the table header, the header of A, the first edge of a0, just
    // before its end, the first edge of a1, the footer of B, row c0 and the end of the content. A
    // row owns its top edge but not its bottom one: 102 belongs to a1 and 319 to no row.
    const Probe probes[] = {
        { 10, std::nullopt },
        { 60, std::nullopt },
        { 72, NSIndexPath(0, 0) },
        { 101.5, NSIndexPath(0, 0) },
        { 102, NSIndexPath(0, 1) },
        { 262, std::nullopt },
        { 300, NSIndexPath(2, 0) },
        { 319, std::nullopt },
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(table->indexPathForRowAtPoint({ 100, probe.y }), probe.row) << probe.y;
    // The rectangle runs from 100 to 220. It catches the last 2 points of a0, which ends at 102,
    // and the first 8 of b2, which starts at 212; partly covered rows count.
    EXPECT_EQ(table->indexPathsForRowsInRect(CGRectMake(0, 100, 375, 120)),
        (std::vector<NSIndexPath> { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 }, { 1, 2 } }));
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(1), 3);
}

// In the plain style a header stays at the top of the visible area while its section is there, and
// gives way once less than its own height of the section is left.
TEST_F(TableViewTest, PlainHeadersStickUntilTheNextSectionPushesThem)
{
    list->sections = { TestList::numbered(20, "a"), TestList::numbered(20, "b") };
    list->titles = { "A", "B" };
    makeTable(UITableViewStyle::Plain, CGRectMake(0, 0, 375, 400));
    UIView* first = table->headerViewForSection(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame(), CGRectMake(0, 0, 375, 22));

    struct Case {
        CGFloat offset;
        CGFloat firstHeaderY;
    };
    // Section A ends at 22 + 20 x 44 = 902.
    const Case cases[] = { { 300, 300 }, { 870, 870 }, { 890, 880 } };
    for (const Case& c : cases) {
        table->setContentOffset({ 0, c.offset });
        UIView* header = table->headerViewForSection(0);
        ASSERT_NE(header, nullptr) << c.offset;
        EXPECT_EQ(header->frame().origin.y, c.firstHeaderY) << c.offset;
    }
    table->setContentOffset({ 0, 1000 });
    // At offset 1000 section A, which ended at 902, is wholly above the screen, so its header view
    // is gone and B's is pinned instead.
    EXPECT_EQ(table->headerViewForSection(0), nullptr);
    EXPECT_EQ(table->headerViewForSection(1)->frame().origin.y, 1000);
    auto* titled = dynamic_cast<UITableViewHeaderFooterView*>(table->headerViewForSection(1));
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->textLabel()->text(), "B");

    // Under a content inset the header stops below it.
    table->setContentInset(UIEdgeInsetsMake(64, 0, 0, 0));
    // The offset is set again after the inset, so the result does not depend on what the inset
    // alone does to it. The header then sits at 1000 + 64.
    table->setContentOffset({ 0, 1000 });
    EXPECT_EQ(table->headerViewForSection(1)->frame().origin.y, 1064);
}

TEST_F(TableViewTest, GroupedHeadersScrollWithTheRows)
{
    list->sections = { TestList::numbered(20, "a"), TestList::numbered(20, "b") };
    list->titles = { "A", "B" };
    makeTable(UITableViewStyle::Grouped, CGRectMake(0, 0, 375, 400));
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, 38);
    EXPECT_EQ(table->rectForFooterInSection(0).size.height, 10);
    table->setContentOffset({ 0, 20 });
    // A pinned header would be at 20 here; staying at 0 in content coordinates means that it moves
    // up with the rows.
    EXPECT_EQ(table->headerViewForSection(0)->frame().origin.y, 0);
}

// Checks by pointer that a cell follows its row through changes above it, and that the selection
// moves with the row rather than staying at its index. All rows fit on the screen, so no cell is
// lost to scrolling.
TEST_F(TableViewTest, InsertDeleteAndReloadKeepTheCellsOfOtherRows)
{
    list->sections = { TestList::numbered(10) };
    makeTable();
    auto r1 = table->cellForRowAtIndexPath({ 0, 1 });
    auto r5 = table->cellForRowAtIndexPath({ 0, 5 });
    table->selectRowAtIndexPath_animated_scrollPosition(NSIndexPath(0, 5), false, UITableViewScrollPosition::None);

    list->sections[0].insert(list->sections[0].begin() + 1, { "n1", "n2" });
    // Inserted paths count in the list as it is after the insert: n1 and n2 take 1 and 2, so r1
    // moves from 1 to 3 and r5 from 5 to 7.
    table->insertRowsAtIndexPaths_withRowAnimation({ { 0, 1 }, { 0, 2 } }, UITableViewRowAnimation::Automatic);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 3 }), r1);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 7 }), r5);
    EXPECT_EQ(r5->frame(), CGRectMake(0, 7 * 44, 375, 44));
    EXPECT_EQ(table->indexPathForSelectedRow(), NSIndexPath(0, 7));
    EXPECT_TRUE(r5->isSelected());
    EXPECT_EQ(texts(*table), (std::vector<std::string> { "r0", "n1", "n2", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9" }));

    table->beginUpdates();
    list->sections[0].erase(list->sections[0].begin(), list->sections[0].begin() + 3);
    table->deleteRowsAtIndexPaths_withRowAnimation({ { 0, 0 } }, UITableViewRowAnimation::Fade);
    // Inside one batch, deleted paths count in the list as it was before the batch, so 0, 1 and 2
    // over two calls mean r0, n1 and n2. Applied one after the other, the second call would hit n2
    // and r1 instead.
    table->deleteRowsAtIndexPaths_withRowAnimation({ { 0, 1 }, { 0, 2 } }, UITableViewRowAnimation::Fade);
    table->endUpdates();
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 0 }), r1);
    EXPECT_EQ(table->contentSize().height, 9 * 44);
    EXPECT_EQ(texts(*table).front(), "r1");

    list->sections[0][2] = "changed";
    int requests = list->cellRequests;
    table->reloadRowsAtIndexPaths_withRowAnimation({ { 0, 2 } }, UITableViewRowAnimation::None);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 2 })->textLabel()->text(), "changed");
    // Exactly one more request: the reload fetches the one named row and leaves the other cells
    // alone.
    EXPECT_EQ(list->cellRequests, requests + 1);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 0 }), r1);

    list->sections.push_back({ "s0", "s1" });
    table->insertSections_withRowAnimation({ 1 }, UITableViewRowAnimation::Fade);
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(texts(*table).back(), "s1");
    list->sections.erase(list->sections.begin());
    table->deleteSections_withRowAnimation({ 0 }, UITableViewRowAnimation::Fade);
    EXPECT_EQ(texts(*table), (std::vector<std::string> { "s0", "s1" }));
    // The selected r5 was in the deleted section, so the selection goes with it and does not pass
    // to a row of the section that takes its index.
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

// The platform stops the program when the counts do not add up; the table
// reloads instead.
TEST_F(TableViewTest, UpdateThatDoesNotMatchTheDataReloadsEverything)
{
    list->sections = { TestList::numbered(5) };
    makeTable();
    list->sections[0].push_back("extra");
    list->sections[0].push_back("more");
    // The data grew from 5 rows to 7 but only one insert is reported, so 5 + 1 does not match. The
    // table ends up with what the data source says, 7 rows.
    table->insertRowsAtIndexPaths_withRowAnimation({ { 0, 5 } }, UITableViewRowAnimation::None);
    EXPECT_EQ(table->numberOfRowsInSection(0), 7);
    EXPECT_EQ(texts(*table).back(), "more");
    // Row 40 does not exist and the data has not changed; the call must leave the 7 rows as they
    // are.
    table->deleteRowsAtIndexPaths_withRowAnimation({ { 0, 40 } }, UITableViewRowAnimation::None);
    EXPECT_EQ(table->numberOfRowsInSection(0), 7);
}

TEST_F(TableViewTest, TapsSelectAndDeselectInThePlatformsOrder)
{
    list->sections = { TestList::numbered(10) };
    makeTable();
    finger->tap({ 100, 2 * 44 + 10 });
    // The highlight is over before the selection starts, even for a quick tap.
    EXPECT_EQ(list->log, (std::vector<std::string> { "highlight r2", "unhighlight r2", "willSelect r2", "didSelect r2" }));
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 2 })->isSelected());

    list->log.clear();
    finger->tap({ 100, 5 * 44 + 10 });
    // The new row is asked about first, then the old one is let go, and didSelect comes last.
    EXPECT_EQ(list->log, (std::vector<std::string> { "highlight r5", "unhighlight r5", "willSelect r5", "willDeselect r2", "didDeselect r2",
                             "didSelect r5" }));
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 2 })->isSelected());

    list->log.clear();
    // Row 7 is refused, so the selection stays on row 5; a tap on any other row selects row 0. The
    // last entry then names r0, the row really selected, not the tapped r8.
    list->redirect = [](const NSIndexPath& path) -> std::optional<NSIndexPath> {
        if (path.row() == 7)
            return std::nullopt;
        return NSIndexPath(0, 0);
    };
    finger->tap({ 100, 7 * 44 + 10 });
    EXPECT_EQ(table->indexPathForSelectedRow(), NSIndexPath(0, 5));
    finger->tap({ 100, 8 * 44 + 10 });
    EXPECT_EQ(table->indexPathForSelectedRow(), NSIndexPath(0, 0));
    EXPECT_EQ(list->log.back(), "didSelect r0");

    // The list reloads under a finger already on a row (an answer came in)
    // and takes the touched cell off screen: lifting still selects the row.
    list->redirect = nullptr;
    finger->down({ 100, 3 * 44 + 10 });
    // The reload happens between down and up with no layout in between, so the touch has to be
    // tied to the row and not to the cell it began on.
    table->reloadData();
    finger->up({ 100, 3 * 44 + 10 });
    EXPECT_EQ(table->indexPathForSelectedRow(), NSIndexPath(0, 3));

    // Selecting from code tells nobody.
    list->log.clear();
    table->selectRowAtIndexPath_animated_scrollPosition(NSIndexPath(0, 3), false, UITableViewScrollPosition::None);
    table->deselectRowAtIndexPath_animated({ 0, 3 }, true);
    EXPECT_TRUE(list->log.empty());
}

// A control in a row keeps its tap when the list reloads under the finger
// and the lift comes before the list has laid its rows out again (scrolled,
// so the row's cell is not simply the first one handed out again).
TEST_F(TableViewTest, AButtonInARowKeepsItsTapThroughAReload)
{
    list->sections = { TestList::numbered(20) };
    makeTable();
    table->setContentOffset({ 0, 100 });
    table->layoutIfNeeded();
    int taps = 0;
    table->cellForRowAtIndexPath({ 0, 4 })->contentView()->addSubview(countingButton(CGRectMake(10, 5, 40, 30), taps));
    // Row 4 starts at 176 in the content and at 76 on screen after scrolling by 100. Adding 20
    // lands inside the button, which covers 5 to 35 of the row.
    const CGPoint onButton { 30, 4 * 44 - 100 + 20 };
    finger->down(onButton);
    table->reloadData();
    finger->up(onButton);
    EXPECT_EQ(taps, 1);
}

// The same for a control in a section's header view, which a reload takes
// out of the table until its next layout (scrolled, so that the header
// pinned to the top is not where the table's origin is).
TEST_F(TableViewTest, AButtonInASectionHeaderKeepsItsTapThroughAReload)
{
    list->sections = { TestList::numbered(20) };
    // Must be set before makeTable, whose layout already asks for the header view and its height.
    list->header = std::make_shared<UIView>(CGRectMake(0, 0, 375, 60));
    int taps = 0;
    list->header->addSubview(countingButton(CGRectMake(10, 10, 80, 40), taps));
    makeTable();
    table->setContentOffset({ 0, 100 });
    table->layoutIfNeeded();
    // The header is pinned to the top of the screen, so its button covers 10 to 50 there, and y 30
    // hits it although the content is scrolled by 100.
    finger->down({ 50, 30 });
    table->reloadData();
    finger->up({ 50, 30 });
    EXPECT_EQ(taps, 1);
}

TEST_F(TableViewTest, MultipleSelectionTogglesRows)
{
    list->sections = { TestList::numbered(10) };
    makeTable();
    table->setAllowsMultipleSelection(true);
    // The second tap on row 1 takes it out again, which leaves row 3 alone selected.
    for (int row : { 1, 3, 1 })
        finger->tap({ 100, row * 44 + 10.0 });
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<NSIndexPath> { { 0, 3 } }));
    EXPECT_EQ(list->log.back(), "didDeselect r1");
}

TEST_F(TableViewTest, DragOrCatchingAScrollSelectsNothing)
{
    list->sections = { TestList::numbered(100) };
    makeTable();
    // The finger moves on at once, so no row lights up and the log stays empty. Holding at the end
    // keeps the table from coasting, so the offset is settled for the next step.
    finger->dragAndHold({ 100, 300 }, { 100, 200 });
    EXPECT_TRUE(list->log.empty());
    EXPECT_FALSE(table->indexPathForSelectedRow());

    // Held still first, the row lights up; the drag then takes it back.
    finger->down({ 100, 300 });
    finger->wait(0.2);
    // With the table scrolled by about 100, y 300 is about 400 in the content, inside row 9, which
    // runs from 396 to 440.
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 9 })->isHighlighted());
    finger->move({ 100, 250 });
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 9 })->isHighlighted());
    finger->up({ 100, 250 });
    EXPECT_EQ(list->log, (std::vector<std::string> { "highlight r9", "unhighlight r9" }));

    finger->drag({ 100, 600 }, { 100, 300 }, 5, 0.05);
    finger->wait(0.1);
    // The table must still be coasting, or the next tap would be an ordinary one and select a row.
    // Here it just stops the scroll.
    ASSERT_TRUE(table->isDecelerating());
    finger->tap({ 100, 300 });
    EXPECT_FALSE(table->indexPathForSelectedRow());

    table->setAllowsSelection(false);
    finger->tap({ 100, 300 });
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(TableViewTest, ScrollToRowPositions)
{
    list->sections = { TestList::numbered(50, "a"), TestList::numbered(50, "b") };
    list->titles = { "A", "B" };
    makeTable(UITableViewStyle::Plain, CGRectMake(0, 0, 375, 400));
    // Row b10 spans 22 + 50 x 44 + 22 + 10 x 44 = 2684 to 2728.
    struct Case {
        UITableViewScrollPosition position;
        CGFloat startOffset;
        CGFloat expectedOffset;
    };
    // Top subtracts 22 so that the pinned header of B does not cover the row. Middle puts the
    // row's centre, 2706, at half of 400. None moves as little as needed: from 0 the row comes in
    // at the bottom, from 3000 at the top, and from 2500 it already shows between 2500 and 2900,
    // so nothing moves.
    const Case cases[] = {
        { UITableViewScrollPosition::Top, 0, 2684 - 22 },
        { UITableViewScrollPosition::Middle, 0, 2706 - 200 },
        { UITableViewScrollPosition::Bottom, 0, 2728 - 400 },
        { UITableViewScrollPosition::None, 0, 2728 - 400 },
        { UITableViewScrollPosition::None, 3000, 2684 - 22 },
        { UITableViewScrollPosition::None, 2500, 2500 },
    };
    for (const Case& c : cases) {
        table->setContentOffset({ 0, c.startOffset });
        table->scrollToRowAtIndexPath_atScrollPosition_animated({ 1, 10 }, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.expectedOffset) << static_cast<int>(c.position) << " from " << c.startOffset;
    }
    table->scrollToRowAtIndexPath_atScrollPosition_animated({ 1, 49 }, UITableViewScrollPosition::Top, false);
    // Row b49 starts at 4400, so Top would ask for 4378, but the content is 4444 high and the
    // offset stops at 4444 - 400 = 4044.
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 400);

    table->scrollToRowAtIndexPath_atScrollPosition_animated({ 0, 0 }, UITableViewScrollPosition::Top, true);
    // The animated scroll needs time to run; the offset is read only after it has ended.
    finger->wait(1);
    EXPECT_EQ(table->contentOffset().y, 0);
}

// Follows a swipe from the open row to the deleted one, checking that editing is announced at the
// start and ended after the commit.
TEST_F(TableViewTest, SwipeOpensTheDeleteButtonThatCommitsTheDelete)
{
    list->sections = { TestList::numbered(10) };
    list->commitsEdits = true;
    makeTable();
    finger->drag({ 300, 3 * 44 + 20 }, { 150, 3 * 44 + 22 });
    auto cell = table->cellForRowAtIndexPath({ 0, 3 });
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    auto button = cell->deleteButton();
    EXPECT_EQ(button->currentTitle(), "删除");
    EXPECT_EQ(cell->contentView()->frame().origin.x, -cell->deleteButtonWidth());
    EXPECT_EQ(list->log, (std::vector<std::string> { "willEdit r3" }));

    // The frame is converted to window coordinates, which the finger uses, since the button lies
    // inside a cell that is inside the table.
    CGRect frame = button->convertRect_toView(button->bounds(), nullptr);
    finger->tap({ CGRectGetMidX(frame), CGRectGetMidY(frame) });
    EXPECT_EQ(list->log, (std::vector<std::string> { "willEdit r3", "commit r3", "didEndEdit" }));
    EXPECT_EQ(texts(*table), (std::vector<std::string> { "r0", "r1", "r2", "r4", "r5", "r6", "r7", "r8", "r9" }));
    EXPECT_FALSE(table->indexPathForSelectedRow());

    // A short swipe springs back; a tap elsewhere closes an open row.
    list->log.clear();
    finger->drag({ 300, 20 }, { 280, 20 });
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 0 })->showingDeleteConfirmation());
    // y 64 lies in row 1, from 44 to 88. The tap at 300 falls in row 6 and is used up by closing
    // the open row, so nothing is selected.
    finger->drag({ 300, 64 }, { 100, 64 });
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 1 })->showingDeleteConfirmation());
    finger->tap({ 100, 300 });
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 1 })->showingDeleteConfirmation());
    EXPECT_FALSE(table->indexPathForSelectedRow());
    // The short swipe of 20 points also begins and ends editing, although the button does not stay
    // open.
    EXPECT_EQ(list->log, (std::vector<std::string> { "willEdit r0", "didEndEdit", "willEdit r1", "didEndEdit" }));
}

TEST_F(TableViewTest, NoSwipeDeleteWithoutACommittingDataSource)
{
    list->sections = { TestList::numbered(10) };
    makeTable();
    finger->drag({ 300, 20 }, { 100, 20 });
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 0 })->showingDeleteConfirmation());
    // Without the commit method the swipe does not even begin editing, so not a single delegate
    // entry is written.
    EXPECT_TRUE(list->log.empty());
}

TEST_F(TableViewTest, EditingModeShowsControlsAndSelectsSeveralRows)
{
    list->sections = { TestList::numbered(10) };
    list->commitsEdits = true;
    makeTable();
    table->selectRowAtIndexPath_animated_scrollPosition(NSIndexPath(0, 0), false, UITableViewScrollPosition::None);
    table->setEditing_animated(true, true);
    // Entering editing mode drops the selection made before it.
    EXPECT_FALSE(table->indexPathForSelectedRow());
    auto cell = table->cellForRowAtIndexPath({ 0, 2 });
    EXPECT_TRUE(cell->isEditing());
    EXPECT_EQ(cell->contentView()->frame().origin.x, UITableViewCell::kEditingIndent);

    // The delete control opens the delete button.
    finger->tap(cell->convertPoint_toView({ UITableViewCell::kEditingIndent / 2, 22 }, nullptr));
    EXPECT_TRUE(cell->showingDeleteConfirmation());
    finger->tap({ 200, 400 });

    table->setEditing(false);
    // Multiple selection is allowed while editing is off, then editing is entered anew. Taps at 64
    // and 196 now select rows 1 and 4 instead of acting as delete controls, and leaving the mode
    // clears them.
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true);
    finger->tap({ 200, 1 * 44 + 20 });
    finger->tap({ 200, 4 * 44 + 20 });
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<NSIndexPath> { { 0, 1 }, { 0, 4 } }));
    table->setEditing(false);
    EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
}

TEST_F(TableViewTest, CellStylesPlaceTheirViews)
{
    // 40 pixels at scale 2 make a picture of 20 points. In a cell 60 high it is centred at y (60 -
    // 20) / 2 = 20, and the text starts at 15 + 20 + 15 = 50.
    auto image = std::make_shared<UIImage>(CGImage::create(40, 40, false), 2, UIImageOrientation::Up);
    struct Case {
        UITableViewCellStyle style;
        CGFloat textX;
        bool detailRightAligned;
    };
    const Case cases[] = {
        { UITableViewCellStyle::Default, 50, false },
        { UITableViewCellStyle::Value1, 50, true },
        { UITableViewCellStyle::Subtitle, 50, false },
    };
    for (const Case& c : cases) {
        auto cell = std::make_shared<UITableViewCell>(c.style, "cell");
        cell->setFrame(CGRectMake(0, 0, 375, 60));
        cell->imageView()->setImage(image);
        cell->textLabel()->setText("标题");
        // The Default style has no detail label and returns null, as checked after the loop.
        if (cell->detailTextLabel())
            cell->detailTextLabel()->setText("detail");
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->imageView()->frame(), CGRectMake(15, 20, 20, 20));
        EXPECT_EQ(cell->textLabel()->frame().origin.x, c.textX);
        if (c.detailRightAligned) {
            EXPECT_EQ(CGRectGetMaxX(cell->detailTextLabel()->frame()), 375 - 15);
        }
        if (c.style == UITableViewCellStyle::Subtitle) {
            EXPECT_EQ(cell->detailTextLabel()->frame().origin.y, CGRectGetMaxY(cell->textLabel()->frame()));
        }
    }
    EXPECT_EQ(UITableViewCell(UITableViewCellStyle::Default, "x").detailTextLabel(), nullptr);

    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->layoutIfNeeded();
    // This cell is given no frame, so the bound is worked from a width of 320: the content must
    // end before the right margin of 15 and the indicator's width of 8.
    EXPECT_LT(CGRectGetMaxX(cell->contentView()->frame()), 320 - 15 - 8);
}

// A picture taller than its row shows whole within the row, smaller, its
// shape kept: nothing of it reaches the rows around.
TEST_F(TableViewTest, ARowsPictureStaysWithinItsRow)
{
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    cell->setFrame(CGRectMake(0, 100, 375, 80));
    cell->imageView()->setImage(std::make_shared<UIImage>(TestImages::solid(300, 200, { 255, 0, 0, 255 }), 1, UIImageOrientation::Up));
    cell->textLabel()->setText("相册里的图片");
    window->addSubview(cell);
    cell->layoutIfNeeded();
    // The 300 by 200 picture is scaled by 80 / 200 = 0.4 to fit the height, which gives 120 by 80.
    EXPECT_EQ(cell->imageView()->frame(), CGRectMake(15, 0, 120, 80));
    EXPECT_EQ(cell->textLabel()->frame().origin.x, 15 + 120 + 15);
    Renderer renderer;
    const CGImage& frame = renderer.renderFrame();
    int redOutside = 0;
    for (int y = 0; y < frame.height(); y += 2) {
        // The frame has two pixels to a point, so the cell at 100 to 180 covers pixel rows 200 to
        // 359. Those are skipped and red is looked for in the rest, on every second pixel.
        if (y >= 200 && y < 360)
            continue;
        for (int x = 0; x < frame.width(); x += 2) {
            CGPixel pixel = frame.pixelAt(x, y);
            redOutside += pixel.red > 200 && pixel.green < 60 ? 1 : 0;
        }
    }
    EXPECT_EQ(redOutside, 0);
}

// Separators, the drawn accessories and the selected background reach the
// rendered picture.
TEST_F(TableViewTest, RendersSeparatorsAccessoriesAndSelection)
{
    list->sections = { TestList::numbered(20) };
    makeTable();
    table->cellForRowAtIndexPath({ 0, 1 })->setAccessoryType(UITableViewCellAccessoryType::Checkmark);
    table->cellForRowAtIndexPath({ 0, 2 })->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    table->selectRowAtIndexPath_animated_scrollPosition(NSIndexPath(0, 3), false, UITableViewScrollPosition::None);
    Renderer renderer;
    const CGImage& frame = renderer.renderFrame();
    // Takes points and reads the pixel there, at two pixels to a point.
    auto at = [&](CGFloat x, CGFloat y) { return frame.pixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)); };

    // 43.75 becomes pixel row 87, the last one of row 0, so the separator is half a point thick at
    // the row's lower edge. At x 5 the same line is still white, because the separator starts
    // further in.
    CGPixel separator = at(200, 44 - 0.25);
    EXPECT_EQ(separator.red, 200);
    EXPECT_EQ(separator.blue, 204);
    EXPECT_EQ(at(5, 44 - 0.25).red, 255);
    EXPECT_EQ(at(200, 40).red, 255);
    // Steps by half a point, so it reads every pixel of the area and returns the lowest red value.
    // A thin stroke is found without knowing exactly where it runs.
    auto darkest = [&](CGRect area) {
        int lowest = 255;
        for (CGFloat y = area.origin.y; y < CGRectGetMaxY(area); y += 0.5) {
            for (CGFloat x = area.origin.x; x < CGRectGetMaxX(area); x += 0.5)
                lowest = std::min(lowest, static_cast<int>(at(x, y).red));
        }
        return lowest;
    };
    // The checkmark is looked for in a 14 by 11 box, 15 from the right edge and 16 below the top
    // of row 1.
    EXPECT_LT(darkest(CGRectMake(375 - 15 - 14, 44 + 16, 14, 11)), 100);
    // The indicator's box is 8 by 13 in row 2, which starts at 88. Its limit is higher than the
    // checkmark's because anything clearly darker than the white background is enough.
    EXPECT_LT(darkest(CGRectMake(375 - 15 - 8, 88 + 15, 8, 13)), 230);
    // Row 3 is selected, so its background is grey where an unselected row reads 255.
    EXPECT_EQ(at(200, 3 * 44 + 10).red, 217);
}
