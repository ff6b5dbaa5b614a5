/*
 * Tests the news list view on a bare screen, without the news tab around it. A list gets a column,
 * loads its archived page and then refreshes from the portal; the answer is split into carousel
 * and list items, and the comment counts come from a request of their own. Taps and pulls without
 * a column go to the delegate, which is a recorder here. The last test opens an article through
 * the topic screen, which owns such a list.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/News/NewsDetialViewController.h"
#include "Controller/News/NewsListView.h"
#include "Controller/News/TopicViewViewController.h"
#include "Model/Video/Column.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UILabel.h"
#include "Controller/News/NewsOnePicCell.h"

#include <gmock/gmock.h>

namespace {

// Records what the list hands to its owner: the ids of tapped articles in order, and the number of
// refresh calls.
struct TapRecorder : NewsListViewDelegate {
    std::vector<int64_t> news;
    int refreshes = 0;
    void newsSelectedWithColumn(const std::shared_ptr<NewsDetail>& item) override { news.push_back(item->newsId); }
    void columnRefresh() override { ++refreshes; }
};

constexpr const char* kColumnPath = "/content/cms/v3/rest/ops/column/101/news";

std::shared_ptr<Column> column(int64_t id, std::string name)
{
    auto made = std::make_shared<Column>();
    made->columnId = id;
    made->name = std::move(name);
    return made;
}

// An item can hold something other than an article; that gives -1, so it shows up as a wrong id in
// a comparison.
int64_t idOf(const NewsListView::Item& item)
{
    auto* news = std::get_if<std::shared_ptr<NewsDetail>>(&item);
    return news ? (*news)->newsId : -1;
}

} // namespace

class NewsListViewTest : public NewsScreenTest {
protected:
    void SetUp() override
    {
        NewsScreenTest::SetUp();
        // The counts are keyed by article id, class and channel. 9006 has 12 comments and 9007 has
        // none.
        addRoute(R"({"name": "test.counts", "path": "/comment/api/2/topic/count", "body": {"result": {"9006_3_10": {"sum": 12}, "9007_3_10": {"sum": 0}}}})");
        screen = std::make_shared<UIViewController>();
        push(screen);
    }

    // Builds a list the way an owner would. The column is set before getNewsListCache, which fills
    // the list from the archive for that column; a null column gives a list that belongs to none.
    std::shared_ptr<NewsListView> makeList(std::shared_ptr<Column> shown)
    {
        auto list = std::make_shared<NewsListView>();
        list->setDelegate(recorder);
        list->setClickedColumn(std::move(shown));
        list->setIsColumn(true);
        list->setPlatName("手游");
        list->loadSubviewWithFrame(screen->view()->bounds());
        screen->view()->addSubview(list);
        list->getNewsListCache();
        return list;
    }

    std::shared_ptr<UIViewController> screen;
    std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();
    UITestDriver driver;
};

TEST_F(NewsListViewTest, TheFirstPageFillsTheCarouselAndTheListWithCommentCounts)
{
    auto list = makeList(column(101, "头条"));
    list->autoRefreshList();
    // The articles and their counts arrive in separate answers, so both are waited for.
    ASSERT_TRUE(runUntil([&] { return !list->listItems().empty() && list->commentSum("9006_3_10"); }));
    ASSERT_EQ(requestsTo(kColumnPath).size(), 1u);

    std::vector<int64_t> carousel;
    for (const auto& item : list->carouselItems())
        carousel.push_back(idOf(item));
    // 9004 is pinned and stays in the list.
    EXPECT_EQ(carousel, (std::vector<int64_t> { 9001, 9002, 9003 }));
    ASSERT_EQ(list->listItems().size(), 7u);
    EXPECT_EQ(idOf(list->listItems()[0]), 9004);
    // Seven list items and the carousel, which takes row 0 as a single row. List item n is
    // therefore at row n + 1.
    EXPECT_EQ(list->newsListTableView()->numberOfRowsInSection(0), 8);
    EXPECT_EQ(list->orderts(), 1432990990000.0);

    // Row 3 is 9006 with 12 comments.
    auto& table = *list->newsListTableView();
    auto row3 = std::dynamic_pointer_cast<NewsOnePicCell>(list->tableView_cellForRowAtIndexPath(table, NSIndexPath(0, 3)));
    ASSERT_NE(row3, nullptr);
    EXPECT_EQ(row3->timeLabel()->text(), "12");

    // A tap on a news row reaches the owner.
    list->tableView_didSelectRowAtIndexPath(*list->newsListTableView(), NSIndexPath(0, 1));
    EXPECT_EQ(recorder->news, std::vector<int64_t> { 9004 });

    // A second list of the same column shows the kept page and, refreshed
    // moments ago, asks for nothing.
    auto again = makeList(column(101, "头条"));
    EXPECT_EQ(again->carouselItems().size(), 3u);
    EXPECT_EQ(again->commentSum("9006_3_10"), 12);
    again->autoRefreshList();
    // Only after the portal has gone quiet does an unchanged count show that no request was sent.
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(requestsTo(kColumnPath).size(), 1u);
}

TEST_F(NewsListViewTest, AFailedRefreshKeepsWhatIsShown)
{
    auto list = makeList(column(101, "头条"));
    list->autoRefreshList();
    ASSERT_TRUE(runUntil([&] { return !list->listItems().empty(); }));
    // The fault applies to one request only, the refresh below.
    PortalFault failOnce;
    failOnce.kind = PortalFault::Kind::Status;
    failOnce.times = 1;
    ASSERT_TRUE(portal().setFault("content.newsColumnList", failOnce));
    // A pull is used because autoRefreshList would ask for nothing so soon after the first load.
    list->newsListTableView()->startRefreshing();
    // This turns true when the refresh has failed, so it marks the point from which the kept state
    // can be checked.
    ASSERT_TRUE(runUntil([&] { return list->tapPageToRefreshWhenTableIsEmpty(); }));
    EXPECT_EQ(list->listItems().size(), 7u);
    // The page and the cursor must stay with the rows on show, or the next load would continue
    // from the wrong place.
    EXPECT_EQ(list->pageIndex(), 1);
    EXPECT_EQ(list->orderts(), 1432990990000.0);
}

TEST_F(NewsListViewTest, WithoutAColumnAPullAsksTheOwner)
{
    auto list = makeList(nullptr);
    list->autoRefreshList();
    // Without a column the automatic refresh does nothing; only a pull by the user is passed on to
    // the owner.
    EXPECT_EQ(recorder->refreshes, 0);
    list->newsListTableView()->startRefreshing();
    EXPECT_EQ(recorder->refreshes, 1);
    EXPECT_TRUE(requestsTo(kColumnPath).empty());
}

TEST_F(NewsListViewTest, TheTopicScreenOpensArticlesFromItsList)
{
    auto topic = std::make_shared<TopicViewViewController>();
    topic->setTopicColumn(column(101, "专题"));
    push(topic);
    ASSERT_TRUE(runUntil([&] { return !topic->listView()->listItems().empty(); }));
    // Calls the delegate method directly in place of a tap on the row. std::get throws if the
    // first item is not an article.
    topic->newsSelectedWithColumn(std::get<std::shared_ptr<NewsDetail>>(topic->listView()->listItems()[0]));
    RunLoop::main().runUntilIdle();
    EXPECT_NE(dynamic_cast<NewsDetialViewController*>(top()), nullptr);
}
