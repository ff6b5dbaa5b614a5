/*
 * Checks the status page that a gift table lays over itself while it is empty, loading or failed.
 * One owner object supplies the rows and counts the refresh requests, and the table sits in a pane
 * between two sibling views so that the page's place in the stacking order can be measured. A test
 * sets the row count or the failed flag, reloads or starts a refresh, and then reads the page's
 * text, frame and position.
 */
#include "tests/uihelper/WidgetTestCase.h"

#include "Controller/Search/GiftSearchTableView.h"
#include "Controller/Search/SearchGiftTabelViewDelegate.h"
#include "UIHelper/StatusView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <algorithm>

namespace {

// A gift list's owner: rows, pull delegate and list owner in one.
class GiftListOwner : public UITableViewDataSource, public UITableViewDelegate, public PullTableViewDelegate, public SearchGiftTabelViewDelegate {
public:
    // Claims the refresh call alone, so a table that asks first learns that no other optional call
    // is handled here.
    bool respondsToSelector(std::string_view selector) const override { return selector == "pullTableViewDidTriggerRefresh"; }
    long numberOfSectionsInTableView(UITableView&) override { return 1; }
    long tableView_numberOfRowsInSection(UITableView&, long) override { return rows; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("gift");
        if (!cell)
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "gift");
        cell->textLabel()->setText("礼包 " + std::to_string(path.row()));
        return cell;
    }
    void pullTableViewDidTriggerRefresh(PullTableView&) override { ++refreshes; }

    // Read afresh whenever the table asks; a test that changes it has to call reloadData() for the
    // table to notice.
    long rows { 0 };
    int refreshes { 0 };
};

} // namespace

class SearchGiftTabelViewTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        // The pane's subviews are a top strip, the table and a bottom strip. With a sibling above
        // the table, a page put directly over the table (index 2) differs from one simply added on
        // top (index 3).
        pane = std::make_shared<UIView>(CGRectMake(0, 64, 375, 603));
        window->addSubview(pane);
        pane->addSubview(std::make_shared<UIView>(CGRectMake(0, 0, 375, 40)));
        table = std::make_shared<GiftSearchTableView>(CGRectMake(0, 40, 375, 500));
        table->setDataSource(owner);
        table->setDelegate(owner);
        table->setPullDelegate(owner);
        table->setSearchDelegate(owner);
        pane->addSubview(table);
        pane->addSubview(std::make_shared<UIView>(CGRectMake(0, 560, 375, 43)));
        table->layoutIfNeeded();
    }

    std::string pageText() const { return table->giftStatusView() ? table->giftStatusView()->tipLabel()->text() : ""; }
    // The button may exist without being on show, so it counts as tappable only while it sits in
    // the status page.
    bool pageTappable() const { return table->tapToRefreshButton() && table->tapToRefreshButton()->superview() == table->giftStatusView().get(); }
    // Where the page lies among its superview's subviews, relative to the
    // table's place.
    long placeAboveTable() const
    {
        // A view that is not in the pane gets the index one past the end. With the page absent
        // that gives 3 - 1 = 2, so the expected 1 cannot come about by accident.
        const auto& views = pane->subviews();
        auto at = [&](const UIView* view) {
            return std::find_if(views.begin(), views.end(), [&](const auto& shown) { return shown.get() == view; }) - views.begin();
        };
        return at(table->giftStatusView().get()) - at(table.get());
    }

    std::shared_ptr<GiftListOwner> owner = std::make_shared<GiftListOwner>();
    std::shared_ptr<UIView> pane;
    std::shared_ptr<GiftSearchTableView> table;
};

TEST_F(SearchGiftTabelViewTest, TheStatePageLiesDirectlyAboveTheTableWhateverTheTags)
{
    EXPECT_EQ(table->searchDelegate(), owner);
    for (long tag : { 0L, PullTableView::kPageInListTag, PullTableView::kPageBelowColumnsTag }) {
        SCOPED_TRACE(tag);
        pane->setTag(tag);
        // The table carries a list tag just in the round where the pane's tag is 0, so the page is
        // tried with the tag on either view.
        table->setTag(tag == 0 ? PullTableView::kListTagA : 0);
        table->reloadData();
        ASSERT_TRUE(table->giftStatusView());
        EXPECT_EQ(table->giftStatusView()->superview(), pane.get());
        EXPECT_EQ(placeAboveTable(), 1);
        EXPECT_EQ(table->giftStatusView()->frame(), table->frame());
        EXPECT_EQ(table->giftStatusView()->backgroundColor(), UIColor::colorWithRed_green_blue_alpha(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
        EXPECT_EQ(pageText(), PullTableView::kEmptyText);
        EXPECT_FALSE(pageTappable());
    }

    // Shown again after the table moved: laid afresh on the table's frame.
    table->setFrame(CGRectMake(0, 80, 375, 460));
    table->showLoadingView();
    EXPECT_EQ(table->giftStatusView()->frame(), table->frame());
    EXPECT_EQ(placeAboveTable(), 1);
    EXPECT_EQ(pageText(), StatusView::kLoadingText);
    EXPECT_TRUE(table->giftStatusView()->isAnimating());

    // Once there are rows, the page must leave the pane and its animation must stop as well.
    owner->rows = 3;
    table->reloadData();
    EXPECT_FALSE(table->giftStatusView()->superview());
    EXPECT_FALSE(table->giftStatusView()->isAnimating());
}

TEST_F(SearchGiftTabelViewTest, AFailedEmptyListRetriesOnATap)
{
    // Set before the reload, which is when the empty table picks between the empty and the failed
    // text.
    table->setRequestFailed(true);
    table->reloadData();
    EXPECT_EQ(pageText(), StatusView::kFailedText);
    ASSERT_TRUE(pageTappable());

    // The owner only counts the request and never finishes it, so the page stays in its loading
    // state for the checks that follow.
    ASSERT_TRUE(driver.tap(table->tapToRefreshButton()));
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_EQ(pageText(), StatusView::kLoadingText);
    EXPECT_FALSE(pageTappable()) << "the loading page takes no tap";
    EXPECT_EQ(placeAboveTable(), 1);

    // Takes the page out of the pane but keeps the object, which is why it can still be asked for
    // its superview.
    table->removeAllTipView();
    EXPECT_FALSE(table->giftStatusView()->superview());
}

TEST_F(SearchGiftTabelViewTest, StartRefreshingAsksAtOnceWhenEmptyAndPullsTheHeaderWhenNot)
{
    table->startRefreshing();
    EXPECT_EQ(owner->refreshes, 1) << "an empty list asks at once";
    EXPECT_EQ(pageText(), StatusView::kLoadingText);

    owner->rows = 30;
    table->reloadData();
    // Scrolled away from the top, so the header has to be brought into view before the refresh can
    // be triggered. The request therefore comes with the next frame, and the top inset of 60 holds
    // the header open.
    table->setContentOffset(CGPointMake(0, 300));
    table->startRefreshing();
    EXPECT_EQ(owner->refreshes, 1) << "a full list asks once its header is pulled";
    playFrames(1);
    EXPECT_EQ(owner->refreshes, 2);
    EXPECT_EQ(table->contentInset().top, 60);
    // The running refresh is ended first, so that the third request can be put down to the next
    // start alone.
    table->stopRefreshing();
    playFrames(1);

    // With the header hidden, a full list asks at once and shows no page.
    table->setRefreshViewHidden(true);
    table->startRefreshing();
    EXPECT_EQ(owner->refreshes, 3);
    EXPECT_FALSE(table->giftStatusView()->superview());
}
