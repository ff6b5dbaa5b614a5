/*
 * Drives the ranking screen from the links that open it, through its two segments and their lists,
 * to the game a row leads to. Much of it is about analytics: a test notes how many records exist,
 * acts, and compares exactly what was added since, so both the content and the order count. The
 * last test fills the store of one list first, to show that another list neither reads nor
 * displays it.
 */
#include "GameScreenTest.h"

#include "Controller/Game/GTopViewController.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/QGGameTopTableViewCell.h"
#include "Controller/Game/QGViewLogic.h"
#include "Controller/Game/SSGameSystemView.h"
#include "Controller/Game/SSHeadView.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"

namespace {

class GTopScreenTest : public GameScreenTest {
protected:
    GTopViewController* open(const std::string& link)
    {
        // EXPECT is used because ASSERT returns without a value and can't stand in a function that
        // returns one. A link that lands on another screen gives null from the cast, which callers
        // check.
        EXPECT_TRUE(UIApplication::sharedApplication().openURL(URL(link)));
        driver.runUntilIdle();
        driver.advance(1);
        layOut();
        return dynamic_cast<GTopViewController*>(topScreen());
    }

    // The records since `mark` records had been made.
    static std::vector<Value> recordsSince(size_t mark)
    {
        auto events = reportedEvents();
        // The mark is capped at the present size, so a log that has become shorter gives an empty
        // result instead of an iterator past the end.
        return std::vector<Value>(events.begin() + static_cast<long>(std::min(mark, events.size())), events.end());
    }

    // Whether an ad has been reported as shown at `position`.
    static bool carouselAdShown(const std::string& position)
    {
        auto records = reportedEvents();
        return std::any_of(records.begin(), records.end(), [&](const Value& record) {
            const Value& content = record["content"];
            // All three fields must agree in the same record; a click on the ad, or a display at
            // another position, does not count.
            return record["module"] == Value("distribute") && content["adpos"] == Value(position) && content["adact"] == Value("display");
        });
    }

    // This and event below build the whole record, so comparing against them also fails on an
    // unexpected extra field.
    static Value page(const std::string& name) { return Value::dictionary({ { "page", name } }); }
    static Value event(const std::string& name) { return Value::dictionary({ { "event", name } }); }

    void tapList(SSGameSystemView& tab, long index)
    {
        // A failed ASSERT here leaves only this helper and the calling test runs on; the
        // comparison after it then fails for want of a record.
        ASSERT_TRUE(driver.tap(tab.headView()->buttonAtIndex(index)->sharedView()));
        layOut();
    }
};

} // namespace

TEST_F(GTopScreenTest, TheGameLibraryEntryOpensOnTheExpectedGamesWithoutAListReport)
{
    auto* screen = open("app.orvik://gl/gamelibraryentry");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->index(), 1);
    auto& qg = *screen->qgView();
    EXPECT_EQ(qg.headView()->systemIndex(), 1);
    // The button of the list on show is disabled, so tapping it again can't report a second
    // switch.
    EXPECT_FALSE(qg.headView()->buttonAtIndex(1)->isEnabled());
    // The lists lie side by side, one page width each, so list 1 shows at an offset of one width.
    EXPECT_DOUBLE_EQ(qg.scrollView()->contentOffset().x, qg.scrollView()->frame().size.width);
    EXPECT_TRUE(qg.superview());
    EXPECT_FALSE(screen->pcView()->superview());
    auto& logic = screen->qgLogic();
    ASSERT_TRUE(waitFor([&] { return !logic->qgDataItemsIndex(1).empty(); }));
    EXPECT_EQ(logic->mainTableView()->tableRefreshID(), "qg_main_table_refresh_id_xxoo");
    // Starting on list 1 is not a switch made by the user, so none of the records may be a list
    // event.
    for (const Value& record : reportedEvents())
        EXPECT_FALSE(record["event"].stringValue().starts_with("3级tab-")) << record["event"].stringValue();
    EXPECT_EQ(screen->shangbaoKey(), "头条/排行榜/手游/期待排行榜");

    auto* rank = open("app.orvik://topic/rankentry");
    // A link builds a new screen rather than reusing the open one, and this entry starts at list
    // 0.
    ASSERT_TRUE(rank && rank != screen);
    EXPECT_EQ(rank->qgView()->headView()->systemIndex(), 0);
}

TEST_F(GTopScreenTest, TabAndListSwitchesReportInOrder)
{
    // The front page reports the ads of its carousel as it shows them, once
    // their answer has come: they are its records, not this screen's.
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return carouselAdShown("头条/轮播图广告1位") && carouselAdShown("头条/轮播图广告2位");
    }));
    auto* screen = open("app.orvik://gl/rankentry");
    ASSERT_TRUE(screen);
    auto& pc = *screen->pcView();
    // Checked once here so that the calls on button 1 below don't go through null. The view can be
    // read although its segment has not been shown yet.
    ASSERT_TRUE(pc.headView()->buttonAtIndex(1));
    EXPECT_EQ(pc.headView()->buttonAtIndex(0)->titleForState(UIControlStateNormal), "新游期待榜");
    EXPECT_EQ(pc.headView()->buttonAtIndex(1)->titleForState(UIControlStateNormal), "热门排行榜");
    EXPECT_EQ(screen->pcTableViewIndex(0)->tableRefreshID(), "pc_game_news_table_refresh_id_xxoo");
    EXPECT_EQ(screen->pcTableViewIndex(1)->tableRefreshID(), "pc_game_wang_table_refresh_id_xxoo");

    // The analytics keep one current page: ending a page after the next
    // one has started records nothing, so the quiet switches below show
    // that the new page starts before the old one ends.
    size_t mark = reportedEvents().size();
    ASSERT_TRUE(driver.tap(screen->segmentControl()->segmentAtIndex(1)));
    layOut();
    EXPECT_TRUE(pc.superview());
    EXPECT_FALSE(screen->qgView()->superview());
    EXPECT_EQ(screen->shangbaoKey(), "头条/排行榜/端游/新游期待榜");
    EXPECT_EQ(recordsSince(mark), std::vector<Value> {});

    // The mark is taken afresh before each action, so a comparison holds the records of that
    // action alone. A missing, doubled or misplaced record breaks the equality.
    mark = reportedEvents().size();
    tapList(pc, 1);
    EXPECT_EQ(recordsSince(mark), std::vector<Value> { event("3级tab-头条排行榜端游_热门排行榜") });
    EXPECT_DOUBLE_EQ(pc.scrollView()->contentOffset().x, pc.scrollView()->frame().size.width);
    mark = reportedEvents().size();
    tapList(pc, 0);
    EXPECT_EQ(recordsSince(mark), std::vector<Value> { event("3级tab-头条排行榜端游_新游期待榜") });

    mark = reportedEvents().size();
    // Going back to the first segment is quiet as well; only a change of list inside a segment
    // makes an event.
    ASSERT_TRUE(driver.tap(screen->segmentControl()->segmentAtIndex(0)));
    layOut();
    EXPECT_EQ(recordsSince(mark), std::vector<Value> {});
    mark = reportedEvents().size();
    tapList(*screen->qgView(), 2);
    EXPECT_EQ(recordsSince(mark), std::vector<Value> { event("3级tab-头条排行榜手游_上升最快") });
    mark = reportedEvents().size();
    tapList(*screen->qgView(), 0);
    EXPECT_EQ(recordsSince(mark), std::vector<Value> { event("3级tab-头条排行榜手游_99精品") });

    // Leaving ends the page of the list shown; the front page coming back
    // into view shows the ads it has shown before, and reports none again.
    mark = reportedEvents().size();
    navigation().popViewControllerAnimated(false);
    layOut();
    EXPECT_EQ(recordsSince(mark), std::vector<Value> { page("头条/排行榜/手游/99精品") });
}

TEST_F(GTopScreenTest, ARowOpensItsGameAndTheFirstTenReportTheirPlace)
{
    auto* screen = open("app.orvik://gl/rankentry");
    ASSERT_TRUE(screen);
    auto& logic = screen->qgLogic();
    // Waiting for all ten rows matters because row 9 is used further down.
    ASSERT_TRUE(waitFor([&] { return logic->qgDataItemsIndex(0).size() == 10; }));
    layOut();
    auto& table = *logic->nineTableView();
    auto row = table.cellForRowAtIndexPath(NSIndexPath(0, 0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.tap(row));
    layOut();
    auto* detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 1201);
    // The place counts from one: row 0 is reported as "第1位", and row 9 below as "第10位".
    EXPECT_TRUE(hasEvent(Value::dictionary({ { "event", "Top10-排行榜手游99精品" }, { "params", Value::dictionary({ { "具体位置", "第1位" } }) } })));
    navigation().popViewControllerAnimated(false);
    layOut();
    // The detail screen must be gone and the same ranking screen back on top, because the table
    // reference taken above is used again.
    ASSERT_EQ(topScreen(), screen);

    table.scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath(0, 9), UITableViewScrollPosition::Bottom, false);
    layOut();
    auto last = table.cellForRowAtIndexPath(NSIndexPath(0, 9));
    ASSERT_TRUE(last);
    ASSERT_TRUE(driver.tap(last));
    layOut();
    // The cast is repeated, since the pointer from the first tap belonged to a screen that has
    // been popped.
    detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 1210);
    EXPECT_TRUE(hasEvent(Value::dictionary({ { "event", "Top10-排行榜手游99精品" }, { "params", Value::dictionary({ { "具体位置", "第10位" } }) } })));
}

TEST_F(GTopScreenTest, TheExpectedGamesDoNotShowTheStoredTotalRank)
{
    // The library's total rank stores its first page first.
    auto delegate = recorder();
    auto total = std::make_shared<QGGameListRequest>(delegate);
    // Address and cache key are set before loading, so that the answer is stored under the total
    // rank's key.
    total->url = QGGameListRequest::addressForPath("rank/main");
    total->cacheKey = "qg_game_main_list_cache";
    total->loadMore(false);
    ASSERT_TRUE(waitForOutcomes(*delegate, 1));
    ASSERT_FALSE(total->forcedRefresh());

    auto* screen = open("app.orvik://gl/gamelibraryentry");
    ASSERT_TRUE(screen);
    auto& logic = screen->qgLogic();
    ASSERT_TRUE(waitFor([&] { return !logic->qgDataItemsIndex(1).empty(); }));
    // Each of the two lists needs a key of its own. With a shared one, the expected games would
    // open on the total rank stored above.
    EXPECT_EQ(logic->qgListRequestIndex(1)->cacheKey, "qg_game_await_list_cache");
    EXPECT_EQ(logic->qgDataItemsIndex(1)[0]["gameId"].longValue(), 1210);
    // A request to the list's own address shows that its rows did not come from the store filled
    // at the start.
    EXPECT_FALSE(requestsTo("/mgame/qg/v1/rank/await").empty());
}
