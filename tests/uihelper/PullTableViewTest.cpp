/*
 * Runs a whole pull table inside a window, with simulated fingers and a clock that the tests step
 * themselves. Touches and offsets set from code move the list, the table reacts to the scrolling,
 * and one owner object plays data source, table delegate and pull delegate while counting what it
 * is asked for. The tests then compare those counts with the table's flags, insets, header,
 * footer, state page and index strip. Frames have to be played after a lift or an animated scroll
 * before the resting position can be checked.
 */
#include "WidgetTestCase.h"

#include "UIHelper/PullTableView.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/UITableViewCell.h"

#include <set>

namespace {

// A list screen: data source, table delegate and pull delegate in one, with
// the optional pull methods it answers chosen by the test.
class ListOwner : public UITableViewDataSource, public UITableViewDelegate, public PullTableViewDelegate {
public:
    // The pull methods are overridden below whatever a test needs, so this set, not the overrides,
    // decides which ones count as answered. Names must match to the letter, including the colon of
    // "tipIcon:" and "tipMessage:".
    bool respondsToSelector(std::string_view selector) const override { return answered.contains(std::string(selector)); }

    long numberOfSectionsInTableView(UITableView&) override { return sections; }
    long tableView_numberOfRowsInSection(UITableView&, long) override { return rows; }
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell)
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "row");
        cell->textLabel()->setText("新闻 " + std::to_string(path.section()) + "-" + std::to_string(path.row()));
        return cell;
    }
    void tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override { selected.push_back(path.row()); }
    void scrollViewDidScroll(UIScrollView&) override { ++scrolls; }

    void pullTableViewDidTriggerRefresh(PullTableView& table) override
    {
        ++refreshes;
        // This stop runs inside the trigger callback, so the table is entered again before its own
        // handling of the pull has returned.
        if (answersAtOnce)
            table.stopRefreshing();
    }
    void pullTableViewDidTriggerLoadMore(PullTableView&) override { ++loadMores; }
    std::vector<std::string> sectionIndexTitlesForPullTableView(PullTableView&) override { return indexTitles; }
    bool tapPageToRefreshWhenTableIsEmpty() override { return tapPage; }
    std::shared_ptr<UIImage> tipIcon(PullTableView&) override { return icon; }
    std::string tipMessage(PullTableView&) override { return message; }

    std::set<std::string> answered { "pullTableViewDidTriggerRefresh", "pullTableViewDidTriggerLoadMore" };
    long sections { 1 };
    long rows { 30 };
    // The refresh ends as it is asked for, as a quick server's answer does.
    bool answersAtOnce { false };
    std::vector<std::string> indexTitles;
    bool tapPage { false };
    std::shared_ptr<UIImage> icon;
    std::string message;
    int refreshes { 0 };
    int loadMores { 0 };
    int scrolls { 0 };
    std::vector<long> selected;
};

}

class PullTableViewTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        // User defaults outlive a single test, so a date stored by an earlier one would be found
        // again. The keys are cleared before the table is given its refresh ID.
        for (const char* key : { "NewsList_RefreshDate_12", "NewsList_RefreshDate_13" })
            NSUserDefaults::standardUserDefaults()->removeObjectForKey(key);
        screen = std::make_shared<UIView>(CGRectMake(0, 64, 375, 603));
        window->addSubview(screen);
        table = std::make_shared<PullTableView>(CGRectMake(0, 0, 375, 500));
        table->setDataSource(owner);
        table->setDelegate(owner);
        table->setPullDelegate(owner);
        table->setTableRefreshID("NewsList_RefreshDate_12");
        screen->addSubview(table);
        table->reloadData();
        table->layoutIfNeeded();
    }

    // Pulls the list by `travel` points of finger (a rubber band gives half
    // of it past an edge), holds still and lifts; answers the offset at the
    // lift.
    CGFloat pullAndHold(CGFloat travel)
    {
        // The table covers window y 64 to 564, so both starting points lie on it with room to
        // move. A travel of 170 goes from 150 to 320 and gives offset -85; -160 goes from 550 to
        // 390, 80 points past the bottom.
        CGPoint from { 187, travel > 0 ? 150.0 : 550.0 };
        CGPoint to { from.x, from.y + travel };
        fingerDown(from);
        fingerMove(from, to, 12, 0.3);
        advance(0.2);
        // The offset is read after the hold and before the lift, because the list springs back
        // once the finger is gone.
        CGFloat atLift = offsetY();
        fingerUp(to);
        playFrames(1);
        return atLift;
    }

    CGFloat offsetY() const { return table->contentOffset().y; }
    std::string pageText() const { return table->stateView() ? table->stateView()->tipLabel()->text() : ""; }
    bool pageShown() const { return table->stateView() && table->stateView()->superview(); }
    bool pageTappable() const { return table->tapToRefreshButton() && table->tapToRefreshButton()->superview(); }

    std::shared_ptr<ListOwner> owner = std::make_shared<ListOwner>();
    std::shared_ptr<UIView> screen;
    std::shared_ptr<PullTableView> table;
};

TEST_F(PullTableViewTest, PullingDownPastSixtyPointsAndLettingGoRefreshes)
{
    // 170 points of finger reach -85, past the limit of -60. The list then settles at -60, held
    // there by the top inset, and not at 0.
    driver.drag({ 187, 150 }, { 187, 320 }, 10, 0.2);
    playFrames(1.0 / 60);
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_TRUE(table->isRefreshing());
    EXPECT_TRUE(table->refreshView()->isLoading());
    playFrames(2);
    EXPECT_EQ(table->contentInset().top, 60);
    EXPECT_EQ(offsetY(), -60);
    EXPECT_GT(owner->scrolls, 0);

    // A second pull while refreshing changes nothing.
    driver.drag({ 187, 150 }, { 187, 320 }, 10, 0.2);
    playFrames(2);
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_EQ(table->contentInset().top, 60);

    // The date is stamped when a refresh stops, not when it starts. The time is taken right after
    // the stop, before any frame moves the clock, so the two can be compared for equality.
    EXPECT_FALSE(table->lastRefreshDate());
    table->stopRefreshing();
    double stopped = Date::now().timeIntervalSince1970();
    playFrames(1);
    EXPECT_FALSE(table->isRefreshing());
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(offsetY(), 0);
    ASSERT_TRUE(table->lastRefreshDate());
    EXPECT_EQ(table->lastRefreshDate()->timeIntervalSince1970(), stopped);
    EXPECT_DOUBLE_EQ(NSUserDefaults::standardUserDefaults()->doubleForKey("NewsList_RefreshDate_12"), stopped);
    advance(30);
    EXPECT_NEAR(table->intervalFromlastRefreshDateToNow(), Date::now().timeIntervalSince1970() - stopped, 1e-6);
}

TEST_F(PullTableViewTest, OnePullAsksOnceThoughTheAnswerComesBeforeTheListSpringsBack)
{
    owner->answersAtOnce = true;
    // 250 points of finger reach -125, and the answer comes while the list is still beyond -60.
    // The spring back passes through offsets that would start a refresh if set from code, and none
    // of them may ask a second time.
    driver.drag({ 187, 150 }, { 187, 400 }, 10, 0.2);
    playFrames(2);
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_FALSE(table->isRefreshing());
    EXPECT_EQ(offsetY(), 0);

    // The next pull asks again.
    driver.drag({ 187, 150 }, { 187, 400 }, 10, 0.2);
    playFrames(2);
    EXPECT_EQ(owner->refreshes, 2);
}

// Screens start a refresh from code by scrolling the list to the pull
// distance, and a quick answer must not keep the next one from starting.
TEST_F(PullTableViewTest, EachRefreshFromCodeAsksOnceThoughAnsweredAtOnce)
{
    owner->answersAtOnce = true;
    // The counter runs on through both loops: refreshes 1 and 2 come from setting the offset
    // directly, 3 and 4 from startRefreshing. The return to 0 matters, since the next round has to
    // travel to -60 again.
    for (int refresh = 1; refresh <= 2; ++refresh) {
        table->setContentOffset(CGPointMake(0, -60));
        playFrames(2);
        EXPECT_EQ(owner->refreshes, refresh);
        EXPECT_EQ(offsetY(), 0);
    }
    for (int refresh = 3; refresh <= 4; ++refresh) {
        table->startRefreshing();
        playFrames(2);
        EXPECT_EQ(owner->refreshes, refresh);
        EXPECT_FALSE(table->isRefreshing());
    }
}

TEST_F(PullTableViewTest, ALetGoShortOfSixtyPointsDoesNotRefresh)
{
    // Half of 119 is 59.5, the nearest miss that a whole number of finger points can give.
    EXPECT_EQ(pullAndHold(119), -59.5);
    EXPECT_EQ(owner->refreshes, 0);
    EXPECT_EQ(offsetY(), 0);
    EXPECT_EQ(table->refreshView()->state(), PTRRefreshTableHeaderView::Normal);

    // The release rule also holds for scrolls from code.
    table->setContentOffset({ 0, -59.5 });
    EXPECT_EQ(owner->refreshes, 0);
    table->setContentOffset({ 0, -60 });
    EXPECT_EQ(owner->refreshes, 1);
}

TEST_F(PullTableViewTest, StopRefreshingStoresTheDateOnlyUnderAKey)
{
    // No refresh is running, yet the stop stamps a date under the key from SetUp. The loop shows
    // that this date no longer appears once the key has changed.
    table->stopRefreshing();
    EXPECT_TRUE(table->lastRefreshDate());
    for (const char* key : { "", "NewsList_RefreshDate_13" }) {
        table->setTableRefreshID("");
        table->stopRefreshing();
        table->setTableRefreshID(key);
        EXPECT_FALSE(table->lastRefreshDate());
    }
    // The table now has the key "NewsList_RefreshDate_13", so a date could be stored. That none
    // appears is the doing of this way of stopping.
    table->stopRefreshingUnRefreshDate();
    EXPECT_FALSE(table->lastRefreshDate());
}

TEST_F(PullTableViewTest, TheFooterFillsWithThePullAndLoadsMoreAtTheEnd)
{
    // 30 rows of 44 points make 1320; less the 500 of the view, 820 is the lowest resting offset,
    // and the footer starts right below the last row.
    table->setContentOffset({ 0, 820 });
    const auto& footer = *table->loadMoreView();
    EXPECT_EQ(footer.frame(), CGRectMake(0, 1320, 375, 60));

    CGPoint from { 187, 500 };
    fingerDown(from);
    // 70 points of finger: 35 past the bottom.
    fingerMove(from, { 187, 430 }, 7);
    EXPECT_NEAR(PTRLoadMoreTableFooterView::scrollViewDragOffsetFromBottom(*table), -35, 1e-9);
    // The fill is the pull divided by 70, so 35 points give 0.5.
    EXPECT_NEAR(footer.indicatorView()->percent(), 0.5, 1e-9);
    EXPECT_EQ(footer.statusLabel()->text(), "Pull up to load more...");
    // Four steps of 13.5 finger points add 6.75 each: 41.75, 48.5, 55.25 and 62 points past the
    // bottom. The last is the first beyond 60, so the fill at the crossing is 62 / 70, about
    // 0.886, which lies within the two bounds below.
    fingerMove({ 187, 430 }, { 187, 376 }, 4);
    EXPECT_EQ(footer.statusLabel()->text(), "Release to load more...");
    double atCrossing = footer.indicatorView()->percent();
    EXPECT_GE(atCrossing, 60.0 / 70);
    EXPECT_LE(atCrossing, 0.9);
    fingerMove({ 187, 376 }, { 187, 330 }, 4);
    // Past the crossing the ring no longer follows the finger: 85 points of pull would otherwise
    // be more than a full ring.
    EXPECT_EQ(footer.indicatorView()->percent(), atCrossing);
    advance(0.2);
    fingerUp({ 187, 330 });
    EXPECT_EQ(owner->loadMores, 1);
    EXPECT_TRUE(table->isLoadingMore());
    EXPECT_EQ(footer.statusLabel()->text(), "Loading...");
    playFrames(2);
    EXPECT_EQ(table->contentInset().bottom, 60);
    EXPECT_TRUE(footer.indicatorView()->isAnimating());

    table->stopLoadingMore();
    playFrames(1);
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(footer.statusLabel()->text(), "Pull up to load more...");
    EXPECT_FALSE(footer.indicatorView()->isAnimating());
}

TEST_F(PullTableViewTest, AShortListLoadsMoreWhenPulledUpFromTheTop)
{
    owner->rows = 3;
    table->reloadData();
    // Three rows are 132 points tall in a 500 point view, so the list rests at 0 and has no bottom
    // to scroll to. 140 points of finger move it 70 past that rest, which is enough to load.
    pullAndHold(-140);
    EXPECT_EQ(owner->loadMores, 1);
}

TEST_F(PullTableViewTest, RefreshAndLoadMoreExcludeEachOther)
{
    driver.drag({ 187, 150 }, { 187, 320 }, 10, 0.2);
    playFrames(2);
    ASSERT_TRUE(table->isRefreshing());
    table->setContentOffset({ 0, 820 });
    // This pull goes 80 points past the bottom and would load more if no refresh were running, as
    // the same pull does further down.
    pullAndHold(-160);
    EXPECT_EQ(owner->loadMores, 0);
    EXPECT_FALSE(table->loadMoreView()->isLoading());
    table->stopRefreshing();
    playFrames(1);

    // Loading more, a pull-down starts no refresh but marks the table.
    table->setContentOffset({ 0, 820 });
    pullAndHold(-160);
    ASSERT_TRUE(table->isLoadingMore());
    table->setContentOffset({ 0, 0 });
    pullAndHold(170);
    EXPECT_EQ(owner->refreshes, 1);
    // The table's flag and the header's state part here: the table counts as refreshing while the
    // header never entered loading and the owner was not asked. The flag stays up until a stop
    // call clears it.
    EXPECT_TRUE(table->isRefreshing());
    EXPECT_FALSE(table->refreshView()->isLoading());
    table->stopRefreshingUnRefreshDate();
    EXPECT_FALSE(table->isRefreshing());
}

TEST_F(PullTableViewTest, AFooterWithoutLoadMoreInTheDelegateStaysInItsLoadingLook)
{
    owner->answered.erase("pullTableViewDidTriggerLoadMore");
    table->setContentOffset({ 0, 820 });
    pullAndHold(-160);
    EXPECT_EQ(owner->loadMores, 0);
    EXPECT_FALSE(table->isLoadingMore());
    EXPECT_TRUE(table->loadMoreView()->isLoading());
    table->stopLoadingMore();
    playFrames(1);
    EXPECT_TRUE(table->loadMoreView()->isLoading());
}

TEST_F(PullTableViewTest, AFailedEmptyTableShowsATappablePageThatRefreshes)
{
    owner->rows = 0;
    // The flag has to be set before the reload, which uses it up: it reads false afterwards, and
    // the later reload shows the plain empty text with no button.
    table->setRequestFailed(true);
    table->reloadData();
    EXPECT_EQ(pageText(), StatusView::kFailedText);
    EXPECT_TRUE(pageTappable());
    EXPECT_FALSE(table->requestFailed());
    EXPECT_EQ(table->stateView()->tipImageView()->image(), UIImage::imageNamed(StatusView::kFailedImageName));
    EXPECT_EQ(table->stateView()->superview(), screen.get());
    EXPECT_EQ(table->stateView()->frame(), table->frame());

    driver.tapAt({ 187, 300 });
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_TRUE(table->isRefreshing());
    EXPECT_EQ(pageText(), StatusView::kLoadingText);
    EXPECT_EQ(table->stateView()->tipImageView()->animationImages().size(), 9u);
    EXPECT_TRUE(table->stateView()->isAnimating());
    EXPECT_FALSE(pageTappable());

    table->stopRefreshing();
    table->reloadData();
    EXPECT_EQ(pageText(), PullTableView::kEmptyText);
    EXPECT_FALSE(pageTappable());
}

TEST_F(PullTableViewTest, TheDelegateChoosesTappingPictureAndText)
{
    owner->rows = 0;
    owner->answered.insert({ "tapPageToRefreshWhenTableIsEmpty", "tipIcon:", "tipMessage:" });
    owner->tapPage = true;
    owner->message = "还没有收藏";
    table->reloadData();
    EXPECT_EQ(pageText(), "还没有收藏");
    EXPECT_TRUE(pageTappable());
    // An owner that answers the icon question with null gets no picture at all, neither a default
    // one nor frames.
    EXPECT_FALSE(table->stateView()->tipImageView()->image());
    EXPECT_TRUE(table->stateView()->tipImageView()->animationImages().empty());

    owner->icon = UIImage::imageNamed("loose");
    owner->tapPage = false;
    // A failed request made the page tappable in the test above. Here the owner answers the tap
    // question with false, and that answer wins over the failure.
    table->setRequestFailed(true);
    table->reloadData();
    EXPECT_FALSE(pageTappable());
    EXPECT_EQ(table->stateView()->tipImageView()->image(), owner->icon);
}

TEST_F(PullTableViewTest, StartRefreshingScrollsAFullTableAndCallsAtOnceForAnEmptyOne)
{
    table->startRefreshing();
    // The call waits for the animated scroll to reach the pull distance, so nothing has been asked
    // before frames are played.
    EXPECT_EQ(owner->refreshes, 0);
    playFrames(1);
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_EQ(table->contentInset().top, 60);
    table->stopRefreshing();
    playFrames(1);

    owner->rows = 0;
    table->reloadData();
    // An empty table has no scroll to wait for: the owner is called inside this very call and the
    // loading page stands in for the header, so neither the flag nor the inset changes.
    table->startRefreshing();
    EXPECT_EQ(owner->refreshes, 2);
    EXPECT_EQ(pageText(), StatusView::kLoadingText);
    EXPECT_FALSE(table->isRefreshing());
    EXPECT_EQ(table->contentInset().top, 0);

    // Refreshed a moment ago: no scroll, only the call.
    owner->rows = 30;
    table->reloadData();
    // The stop above stamped the date and one second of frames has played since, well inside the
    // interval of 20.
    table->startRefreshingWithInterval(20);
    EXPECT_EQ(owner->refreshes, 3);
    EXPECT_EQ(offsetY(), 0);
}

TEST_F(PullTableViewTest, ColumnHeightCountsAsEmptyUnderTheMagicTag)
{
    screen->setTag(PullTableView::kPageBelowColumnsTag);
    owner->rows = 0;
    table->setColumnHeight(40);
    // The limit is inclusive: a content height equal to the column height of 40 is still empty,
    // and one point more is not.
    for (CGFloat height : { 40.0, 41.0 }) {
        table->setTableHeaderView(std::make_shared<UIView>(CGRectMake(0, 0, 375, height)));
        table->reloadData();
        SCOPED_TRACE(height);
        EXPECT_EQ(table->contentSize().height, height);
        EXPECT_EQ(table->isTableEmpty(), height == 40);
        EXPECT_EQ(pageShown(), height == 40);
    }
    table->setTableHeaderView(std::make_shared<UIView>(CGRectMake(0, 0, 375, 40)));
    table->reloadData();
    EXPECT_EQ(table->stateView()->superview(), screen.get());
    // The page starts below the 40 points of columns and keeps the rest of the table's height, 500
    // - 40 = 460.
    EXPECT_EQ(table->stateView()->frame(), CGRectMake(0, 40, 375, 460));

    // Ignoring the header view, any header height counts as nothing.
    screen->setTag(0);
    table->setTableHeaderView(std::make_shared<UIView>(CGRectMake(0, 0, 375, 90)));
    table->setIgnoreHeaderView(true);
    EXPECT_TRUE(table->isTableEmpty());
}

TEST_F(PullTableViewTest, TheMagicTagsPlaceTheStatePage)
{
    struct Case {
        long screenTag;
        long tableTag;
        bool inTable;
        CGRect frame;
    };
    // An origin away from zero tells the cases apart. Below the columns the page takes its y from
    // the column height alone, 40 and not 20 + 40, while x and width come from the table.
    table->setFrame(CGRectMake(10, 20, 355, 500));
    table->setColumnHeight(40);
    const Case cases[] = {
        { PullTableView::kPageInListTag, 0, true, CGRectMake(10, 20, 355, 500) },
        { PullTableView::kPageBelowColumnsTag, 0, false, CGRectMake(10, 40, 355, 460) },
        { 0, PullTableView::kListTagA, true, CGRectMake(10, 40, 355, 460) },
        { 0, PullTableView::kListTagB, true, CGRectMake(10, 40, 355, 460) },
        { 0, 0, false, CGRectMake(10, 20, 355, 500) },
    };
    owner->rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenTag << " " << c.tableTag);
        screen->setTag(c.screenTag);
        table->setTag(c.tableTag);
        table->reloadData();
        ASSERT_TRUE(pageShown());
        EXPECT_EQ(table->stateView()->superview(), c.inTable ? static_cast<UIView*>(table.get()) : screen.get());
        EXPECT_EQ(table->stateView()->frame(), c.frame);
        table->removeAllTipView();
        // The state view lives on after its removal, so its frame is put back to the table's;
        // otherwise the next case would start from the frame the last one left.
        table->stateView()->setFrame(table->frame());
    }
}

TEST_F(PullTableViewTest, WithoutItsDelegateTheTableStopsHandlingScrolls)
{
    // The table starts at 64 and two rows take 88, so 20 more lands inside the third row, index 2.
    driver.tapAt({ 187, 64 + 44 * 2 + 20 });
    advance(0.5);
    EXPECT_EQ(owner->selected, (std::vector<long> { 2 }));
    table->setDelegate(std::weak_ptr<UIScrollViewDelegate>());
    int scrolls = owner->scrolls;
    pullAndHold(170);
    EXPECT_EQ(owner->scrolls, scrolls);
    EXPECT_EQ(owner->refreshes, 0);

    // Set as a plain scroll view's delegate, it still goes behind the
    // table's own handling.
    static_cast<UIScrollView&>(*table).setDelegate(owner);
    // The getter answers something other than the owner, yet the owner still receives the scrolls.
    // The pull delegate was never taken away, so the refresh reaches it again.
    EXPECT_NE(table->delegate(), owner);
    pullAndHold(170);
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_GT(owner->scrolls, scrolls);
}

TEST_F(PullTableViewTest, TheIndexStripTakesItsWidthFromTheTableAndSelectsSections)
{
    owner->sections = 2;
    // Two sections of 15 rows keep the content far taller than the view, so the second section can
    // be scrolled right to the top.
    owner->rows = 15;
    owner->answered.insert("sectionIndexTitlesForPullTableView");
    owner->indexTitles = { "A", "B" };
    table->reloadData();
    table->layoutIfNeeded();
    ASSERT_TRUE(table->sectionIndexView());
    EXPECT_EQ(table->sectionIndexView()->superview(), screen.get());
    EXPECT_EQ(table->frame().size.width, 355);
    // The strip takes 20 of the 375 points: the table shrinks to 355 and the strip starts where it
    // ends. The width comes back when the titles are gone.
    EXPECT_EQ(table->sectionIndexView()->frame(), CGRectMake(355, 0, 20, 500));

    // "B" is the lower half of the strip.
    driver.tapAt({ 365, 64 + 400 });
    EXPECT_EQ(offsetY(), table->rectForSection(1).origin.y);
    driver.tapAt({ 365, 64 + 100 });
    EXPECT_EQ(offsetY(), 0);

    owner->indexTitles = {};
    table->reloadData();
    EXPECT_FALSE(table->sectionIndexView());
    EXPECT_EQ(table->frame().size.width, 375);

    owner->sections = 1;
    owner->indexTitles = { "A" };
    table->reloadData();
    // Starting away from the top makes a jump to the first section visible. With a single section
    // the same tap leaves the offset alone.
    table->setContentOffset({ 0, 100 });
    driver.tapAt({ 365, 64 + 100 });
    EXPECT_EQ(offsetY(), 100);
}

TEST_F(PullTableViewTest, HoldingTheStateKeepsTheRowsButUpdatesPageAndStrip)
{
    table->setHoldTableState(true);
    owner->rows = 0;
    owner->answered.insert("sectionIndexTitlesForPullTableView");
    owner->indexTitles = { "热" };
    table->reloadData();
    // The owner now reports no rows, but the held table still answers with its old 30. It
    // therefore does not count as empty, which is why no page appears although the strip does.
    EXPECT_EQ(table->numberOfRowsInSection(0), 30);
    EXPECT_TRUE(table->sectionIndexView());
    EXPECT_FALSE(pageShown());
}

TEST_F(PullTableViewTest, AHalfPulledHeaderDrawsItsFrames)
{
    fingerDown({ 187, 150 });
    fingerMove({ 187, 150 }, { 187, 210 }, 6, 0.15);
    advance(0.5);
    EXPECT_EQ(offsetY(), -30);
    auto shot = renderedScreen("pull-header-half");
    fingerUp({ 187, 210 });
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->CGImage()->width(), 750);
    // The face of the last pull frame, in the uncovered 30 points above
    // the rows (the header's picture sits 20 points above its bottom).
    CGRect header = table->refreshView()->animationImageView()->convertRect_toView(
        table->refreshView()->animationImageView()->bounds(), nullptr);
    CGRect uncovered = CGRectIntersection(header, CGRectMake(0, 64, 375, 30));
    EXPECT_GT(countPixels(*shot, uncovered, [](CGPixel p) { return p.red > 240 && p.green > 170 && p.blue < 60; }), 100);
    // The table's own background around it.
    EXPECT_EQ(pixelAt(*shot, 10, 70), (CGPixel { 245, 245, 245, 255 }));
}
