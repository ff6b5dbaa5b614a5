/*
 * Exercises the strip of column names and the editor opened from it: laying out and selecting
 * names, moving columns between the editor's two grids, and rebuilding the strip afterwards. The
 * delegate writes the calls it gets into one log, so tests check their order as well as their
 * presence. The editor holds a subscribed and an available list; once it has been closed, the
 * bar's own lists hold the result, and the delegate is told of a change if there was one. Tests
 * open it with the edit button and close it with its finish button.
 */
#include "TestColumn.h"
#include "WidgetTestCase.h"

#include "UIHelper/ColumnBarItems.h"
#include "UIHelper/ColumnControl.h"
#include "platform/ui/UILabel.h"

#include <set>

namespace {

class ChannelScreen : public ColumnControlDelegate {
public:
    // Answers yes to whatever is not listed in silent. The copy into a std::string is needed
    // because a plain set of strings cannot look up a string_view.
    bool respondsToSelector(std::string_view selector) const override { return !silent.contains(std::string(selector)); }

    void didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems&) override { log.push_back("select " + std::to_string(index)); }
    void dicConfirmBtnClicked() override { log.push_back("edit"); }
    // The unchecked cast relies on every column here coming from TestColumn::make.
    bool isItemDisable(const ModelBase& column) override { return dropped.contains(static_cast<const TestColumn&>(column).columnId); }
    void didSelectFinished() override { log.push_back("finished"); }
    // The old selection is logged before a new one is made, because selecting calls back into this
    // object and adds a "select 0" entry. A log therefore shows "changed" first and the selection
    // after it.
    void subscribedItemChanged(const ColumnItems& subscribed) override
    {
        log.push_back("changed, selected " + std::to_string(bar->selectIndex()));
        saved = subscribed;
        bar->selectItemAtIndex(0);
    }

    // Not owned. It has to be set before an edit can be reported, as subscribedItemChanged uses it
    // without a check.
    ColumnControl* bar { nullptr };
    std::set<std::string> silent;
    std::set<long> dropped;
    std::vector<std::string> log;
    ColumnItems saved;
};

std::vector<std::string> names(const ColumnItems& columns)
{
    std::vector<std::string> found;
    for (const auto& column : columns)
        found.push_back(static_cast<const TestColumn&>(*column).name);
    return found;
}

}

class ColumnControlTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        bar = std::make_shared<ColumnControl>();
        bar->setFrame(CGRectMake(0, 64, 320, 35));
        screen->bar = bar.get();
        bar->setDelegate(screen);
        window->addSubview(bar);
        ColumnItems subscribed, available;
        const char* titles[] = { "推荐", "热门", "群英战盟", "王座争锋", "方块天地", "卡牌秘境" };
        // Ids equal the starting positions, so id 4 is "方块天地". Only the column with id 2 is marked
        // and gets a badge.
        for (long id = 0; id < 6; ++id)
            subscribed.push_back(TestColumn::make(id, titles[id], id == 2));
        available.push_back(TestColumn::make(10, "单机"));
        available.push_back(TestColumn::make(11, "电竞"));
        bar->setSubscibedColumns_andAvailableColumns(subscribed, available);
        // The button has to be in view, since openEditor reaches the editor by tapping it.
        bar->setConfirmButtonHidden(false);
    }

    // Finds a name by the tag of its position. The index must exist on the strip, because the
    // result is dereferenced at once, and a view of another type makes the cast throw.
    UILabel& label(long index) { return dynamic_cast<UILabel&>(*bar->scrollView()->viewWithTag(ColumnBarItems::kItemTagBase + index)); }

    std::shared_ptr<ColumnEditView> openEditor()
    {
        EXPECT_TRUE(driver.tap(bar->confirmBtn()));
        // Lets the opening run its course, so that the panel is at rest when slots are turned into
        // touch points.
        advance(0.5);
        return bar->openEditor();
    }

    // The middle of slot `index` of an editor grid, in window coordinates.
    CGPoint slot(const CollectionView& grid, long index)
    {
        CGRect frame = grid.frameForItemAtIndex(index);
        return grid.convertPoint_toView({ CGRectGetMidX(frame), CGRectGetMidY(frame) }, nullptr);
    }

    // The caller's pointer has to keep the editor alive, as tests go on reading its lists and
    // superview after it has closed.
    void finish(ColumnEditView& editor)
    {
        EXPECT_TRUE(driver.tap(editor.finishButton()));
        advance(0.5);
    }

    std::shared_ptr<ChannelScreen> screen = std::make_shared<ChannelScreen>();
    std::shared_ptr<ColumnControl> bar;
};

TEST_F(ColumnControlTest, NamesSitOnTheStripAndTheSelectedOneIsOrange)
{
    // -1 means no name is selected, which is how a newly filled bar starts.
    EXPECT_EQ(bar->selectIndex(), -1);
    // The button is 41 points wide: 320 - 41 = 279.
    EXPECT_EQ(bar->confirmBtn()->frame().origin.x, 279);
    CGFloat x = 0;
    for (long i = 0; i < 6; ++i) {
        // Names follow each other without gaps, each as wide as its text plus 24, so the running
        // sum is also the content width.
        CGFloat width = ColumnBarItems::nameWidth(label(i).text(), 35) + 24;
        EXPECT_EQ(label(i).frame(), CGRectMake(x, 0, width, 35));
        x += width;
    }
    EXPECT_EQ(bar->scrollView()->contentSize(), CGSizeMake(x, 35));

    // The marked column's badge lies 2 points in from the sides and 5 from
    // top and bottom of its name.
    CGRect marked = label(2).frame();
    // The labels fail the cast, so the first image view found is the badge.
    auto badge = std::find_if(bar->scrollView()->subviews().begin(), bar->scrollView()->subviews().end(),
        [](const auto& view) { return dynamic_cast<UIImageView*>(view.get()); });
    ASSERT_NE(badge, bar->scrollView()->subviews().end());
    EXPECT_EQ((*badge)->frame(), CGRectMake(marked.origin.x + 2, 5, marked.size.width - 4, 25));
    EXPECT_EQ(std::static_pointer_cast<UIImageView>(*badge)->image()->leftCapWidth(), 5);
    EXPECT_EQ(std::static_pointer_cast<UIImageView>(*badge)->image()->topCapHeight(), 10);

    EXPECT_TRUE(driver.tap(driver.findByText("热门")));
    EXPECT_EQ(screen->log, (std::vector<std::string> { "select 1" }));
    EXPECT_EQ(label(1).textColor(), ColumnBarItems::selectedNameColor());

    // The last name scrolls into view with as much room as the strip has.
    bar->selectItemAtIndex(5);
    advance(1);
    EXPECT_EQ(label(1).textColor(), ColumnBarItems::normalNameColor());
    UIScrollView& strip = *bar->scrollView();
    // The content's width less the visible width is the largest offset that leaves no empty space
    // behind the last name.
    EXPECT_EQ(strip.contentOffset().x, strip.contentSize().width - strip.bounds().size.width);
}

// A screen wider than the 320 points the bar is laid out at stretches the
// strip and the hairline and keeps the edit button at the right edge.
TEST_F(ColumnControlTest, OnAWiderScreenTheBarFillsItsWidth)
{
    bar->setFrame(CGRectMake(0, 64, 375, 35));
    bar->setConfirmButtonHidden(false);
    EXPECT_EQ(bar->confirmBtn()->frame(), CGRectMake(334, 0, 41, 35));
    EXPECT_EQ(bar->listView()->frame().size.width, 375);
    EXPECT_EQ(bar->scrollView()->frame().size.width, 375);
    EXPECT_EQ(bar->line()->frame(), CGRectMake(0, 34.5, 375, 0.5));
    bar->setConfirmButtonHidden(true);
    // Hiding moves the button just past the right edge, from 375 - 41 = 334 to 375.
    EXPECT_EQ(bar->confirmBtn()->frame().origin.x, 375);

    // A finger on the right edge reaches the edit button.
    bar->setConfirmButtonHidden(false);
    // The bar covers y from 64 to 99 and the button x from 334 to 375, so this point is inside the
    // button.
    driver.tapAt({ 370, 80 });
    advance(0.5);
    EXPECT_EQ(screen->log, (std::vector<std::string> { "edit" }));
    auto editor = bar->openEditor();
    ASSERT_TRUE(editor);
    finish(*editor);
}

TEST_F(ColumnControlTest, ClosingTheEditorWithoutChangesOnlyReportsTheClose)
{
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->superview(), window.get());
    EXPECT_EQ(editor->maskView()->alpha(), 0.5);
    EXPECT_EQ(editor->editView()->frame().origin.y, 0);
    // Six columns take two rows of 48 points, and with 10 more that makes 106, where the heading
    // begins.
    EXPECT_EQ(editor->subscribedView()->frame().size.height, 48 * 2 + 10);
    EXPECT_EQ(editor->headerView()->frame().origin.y, 106);
    finish(*editor);
    EXPECT_EQ(screen->log, (std::vector<std::string> { "edit", "finished" }));
    EXPECT_EQ(editor->superview(), nullptr);
}

TEST_F(ColumnControlTest, TapsMoveColumnsBetweenTheGridsAndTheBarIsRebuilt)
{
    // A selection is made first so that the -1 logged later shows that the rebuild cleared it. The
    // log is then emptied of this call's own entry.
    bar->selectItemAtIndex(3);
    screen->log.clear();
    screen->dropped = { 4 };
    auto editor = openEditor();
    CollectionView& subscribed = *editor->subscribedView();
    CollectionView& available = *editor->unSubscribedView();

    // The first column stays.
    driver.tapAt(slot(subscribed, 0));
    EXPECT_EQ(names(editor->selectedData()).front(), "推荐");
    // "热门" goes to the front of the available ones.
    driver.tapAt(slot(subscribed, 1));
    EXPECT_EQ(names(editor->unSelectedData()), (std::vector<std::string> { "热门", "单机", "电竞" }));
    EXPECT_EQ(available.cellAtIndex(0)->titleForState(UIControlStateNormal), "热门");
    // "方块天地" is no longer offered: it is dropped.
    driver.tapAt(slot(subscribed, 3));
    // Slots count in the current order: with "热门" gone, slot 3 holds "方块天地". Its id is in dropped,
    // so it leaves the subscribed list without joining the available one, which stays at three.
    EXPECT_EQ(names(editor->selectedData()), (std::vector<std::string> { "推荐", "群英战盟", "王座争锋", "卡牌秘境" }));
    EXPECT_EQ(editor->unSelectedData().size(), 3u);
    // "电竞" joins at the end.
    driver.tapAt(slot(available, 2));
    advance(0.5);
    EXPECT_EQ(names(editor->selectedData()).back(), "电竞");
    EXPECT_EQ(subscribed.cellAtIndex(4)->frame(), subscribed.frameForItemAtIndex(4));
    EXPECT_EQ(editor->headerView()->frame().origin.y, subscribed.frame().size.height);
    EXPECT_EQ(available.frame().origin.y, CGRectGetMaxY(editor->headerView()->frame()));

    finish(*editor);
    // The close is reported before the change. When the change arrives the bar has lost its
    // selection, and "select 0" comes from the delegate selecting the first name in reply.
    EXPECT_EQ(screen->log, (std::vector<std::string> { "edit", "finished", "changed, selected -1", "select 0" }));
    EXPECT_EQ(names(screen->saved), (std::vector<std::string> { "推荐", "群英战盟", "王座争锋", "卡牌秘境", "电竞" }));
    EXPECT_EQ(names(bar->subscribedColumnArray()), names(screen->saved));
    EXPECT_EQ(names(bar->availableColumnArray()), (std::vector<std::string> { "热门", "单机" }));
    EXPECT_EQ(label(4).text(), "电竞");
}

TEST_F(ColumnControlTest, ALongPressAndDragReordersTheSubscribedColumns)
{
    auto editor = openEditor();
    CollectionView& subscribed = *editor->subscribedView();
    pressAndDrag(slot(subscribed, 4), slot(subscribed, 1));
    advance(0.5);
    // The item from slot 4 lands in slot 1, and those from 1 to 3 each move on by one.
    EXPECT_EQ(names(editor->selectedData()), (std::vector<std::string> { "推荐", "方块天地", "热门", "群英战盟", "王座争锋", "卡牌秘境" }));
    // Nothing displaces the first column.
    pressAndDrag(slot(subscribed, 3), slot(subscribed, 0));
    advance(0.5);
    EXPECT_EQ(names(editor->selectedData()).front(), "推荐");
    EXPECT_EQ(subscribed.cellAtIndex(0)->titleForState(UIControlStateNormal), "推荐");
    // Nor can the first column itself be dragged away: it is still in front after this.
    pressAndDrag(slot(subscribed, 0), slot(subscribed, 2));
    advance(0.5);
    EXPECT_EQ(names(editor->selectedData()).front(), "推荐");
    EXPECT_TRUE(editor->subscribedColumnChanged());
    finish(*editor);
    EXPECT_EQ(names(bar->subscribedColumnArray()), names(editor->selectedData()));
}

TEST_F(ColumnControlTest, TheBarAndTheOpenEditorAreDrawn)
{
    // Ranges are used because the edges of drawn text blend with the background. Orange has a red
    // above 230 and so never counts as ink, which needs all three channels below 200.
    auto isOrange = [](CGPixel pixel) { return pixel.red > 230 && pixel.green > 110 && pixel.green < 190 && pixel.blue < 80; };
    auto isInk = [](CGPixel pixel) { return pixel.red < 200 && pixel.green < 200 && pixel.blue < 200; };
    auto onScreen = [](const UIView& view) { return view.convertRect_toView(view.bounds(), nullptr); };

    EXPECT_TRUE(driver.tap(driver.findByText("热门")));
    // This local hides the fixture's bar for the rest of the test; label and openEditor are member
    // functions and still use the fixture's.
    auto bar = renderedScreen("column-bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->CGImage()->width(), 750);
    EXPECT_EQ(bar->CGImage()->height(), 1334);
    EXPECT_GT(countPixels(*bar, onScreen(label(1)), isOrange), 20);
    EXPECT_EQ(countPixels(*bar, onScreen(label(0)), isOrange), 0);
    EXPECT_GT(countPixels(*bar, onScreen(label(0)), isInk), 20);

    auto editor = openEditor();
    auto open = renderedScreen("column-editor-open");
    ASSERT_TRUE(open);
    // Below the panel the screen shows through the half-dark mask.
    CGRect panel = onScreen(*editor->editView());
    // White under a black mask of alpha 0.5 comes out at about half of 255, hence 128.
    EXPECT_NEAR(pixelAt(*open, 187, CGRectGetMaxY(panel) + 40).red, 128, 4);
    EXPECT_TRUE(isWhite(pixelAt(*open, 250, panel.origin.y + 22)));
    // Items of both grids and the grey heading between them.
    EXPECT_GT(countPixels(*open, onScreen(*editor->subscribedView()->cellAtIndex(1)), isInk), 20);
    EXPECT_GT(countPixels(*open, onScreen(*editor->unSubscribedView()->cellAtIndex(0)), isInk), 20);
    CGRect heading = onScreen(*editor->headerView());
    CGPixel grey = pixelAt(*open, 300, CGRectGetMidY(heading));
    // The heading's grey is only about 10 below white, so the next check makes sure the two are
    // told apart.
    EXPECT_NEAR(grey.red, 245, 2);
    EXPECT_FALSE(isWhite(grey));
    finish(*editor);
}
