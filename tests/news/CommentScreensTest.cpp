#include "tests/news/CommentTestSupport.h"

#include "Controller/Comment/CommentInputOverlay.h"
#include "Controller/Comment/CommentViewCell.h"
#include "Controller/Comment/CommentViewController.h"
#include "Controller/Comment/NewsCommentViewController.h"
#include "Protocol/Comment/ProtocolComment.h"
#include "platform/ui/UIButton.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::ElementsAre;

namespace {

// Keeps the pointers, so a test can check that the article gets the very object the screen lists.
class RecordingArticle : public NewsCommentSuccessDelegate {
public:
    void newsCommentSuccessWith(const std::shared_ptr<Comment>& comment) override { comments.push_back(comment); }
    std::vector<std::shared_ptr<Comment>> comments;
};

std::vector<std::string> nicknames(const std::vector<std::shared_ptr<Comment>>& comments)
{
    std::vector<std::string> names;
    for (const auto& comment : comments)
        names.push_back(comment->nickname);
    return names;
}

// A page of `count` comments of a topic with `total` comments.
std::string pageBody(int count, int total)
{
    // The count listed and the total claimed are independent: 20 comments with a total of 41 is
    // how a test says that more pages follow.
    std::string comments;
    for (int i = 0; i < count; ++i)
        comments += std::string(i ? ", " : "") + R"({"content": "评论)" + std::to_string(i) + R"(", "passport": {"nickname": "网友"}})";
    return R"({"topic_id": 9001, "cmt_sum": )" + std::to_string(total) + R"(, "comments": [)" + comments + "]}";
}

}

class NewsCommentScreenTest : public CommentScreenTest {
protected:
    // Without a topic the screen looks one up first; with one it asks for the comments directly.
    // The news id also ends the archive key, here newsComment31337, so tests can fill or read the
    // archive by name.
    std::shared_ptr<NewsCommentViewController> makeScreen(std::optional<std::string> topicId = std::nullopt)
    {
        auto screen = std::make_shared<NewsCommentViewController>();
        screen->newsId = 31337;
        screen->NewsTitle = "新版本上线：全新副本开放";
        screen->topicSourceId = "31337_news_2";
        screen->topicId = std::move(topicId);
        screen->delegate = article;
        return screen;
    }

    // Calling this again for a page changes its answer in mid-test, as the footer test does to
    // turn page 2's total from 41 into 40.
    void answerPage(int pageNo, int count, int total)
    {
        addCommentRoute("test.page" + std::to_string(pageNo), "GET", "2/topic/comments",
            R"("query": {"topic_id": "9001", "page_no": ")" + std::to_string(pageNo) + R"("}, "body": )" + pageBody(count, total));
    }

    bool waitForRequests(std::string_view apiPath, size_t count)
    {
        return runUntil([&] { return commentRequests(apiPath).size() >= count; });
    }

    // Waits for the answer to the screen's `count`-th request to be read.
    bool answered(NewsCommentViewController& screen, size_t count, size_t comments)
    {
        // A request is recorded before its answer is read, so the list size is waited for as well.
        // If the list already had that size, this would return too early; each step of a test must
        // therefore change the size, as in 20, 40, 20, 40, 0.
        return waitForRequests("2/topic/comments", count) && runUntil([&] { return screen.comments().size() == comments; });
    }

    std::shared_ptr<RecordingArticle> article = std::make_shared<RecordingArticle>();
};

// The title goes out both as topic_url and as topic_title. The answer brings the topic id, the
// total and the first page in one go, and the page is archived under the news id.
TEST_F(NewsCommentScreenTest, WithoutATopicItLooksTheTopicUpAndKeepsTheFirstPage)
{
    auto screen = makeScreen();
    push(screen);
    ASSERT_TRUE(waitForRequests("2/topic/load", 1));
    ASSERT_TRUE(runUntil([&] { return screen->comments().size() == 3; }));
    // The third comment has no nickname and stays nameless here, while CommentService fills in a
    // name for the same comment.
    EXPECT_THAT(nicknames(screen->comments()), ElementsAre("风行者", "小鱼儿", ""));
    EXPECT_EQ(screen->topicId, "7001");
    EXPECT_EQ(screen->totalCount(), 23);

    auto lookup = commentRequests("2/topic/load")[0];
    EXPECT_EQ(lookup.queryValue("topic_url"), "新版本上线：全新副本开放");
    EXPECT_EQ(lookup.queryValue("topic_title"), "新版本上线：全新副本开放");
    EXPECT_EQ(lookup.queryValue("topic_source_id"), "31337_news_2");
    EXPECT_EQ(lookup.queryValue("page_size"), "20");

    auto archived = ProtocolComment().getProtocolCacheDataWithKey("newsComment31337");
    ASSERT_TRUE(archived);
    // The archive holds the answer as text, so it has to be parsed before its topic can be read.
    EXPECT_EQ(JSON::parseOrNull(archived->stringValue())["topic_id"].intValue(), 7001);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
}

TEST_F(NewsCommentScreenTest, TheArchivedFirstPageShowsBeforeTheServiceAnswers)
{
    // Must be in place before the push, because the screen reads its archive while opening.
    ProtocolComment().cacheProtocol_withKey(Value(pageBody(2, 2)), "newsComment31337");
    // The held answer has no comments, so the list going from two to none proves that the answer
    // replaced the archived page.
    addRoute(R"({"name": "test.slowLoad", "path": "/comment/api/2/topic/load", "body": {"mode": 1, "topic_id": 7001, "cmt_sum": 0, "comments": []},
        "fault": {"kind": "hold"}})");
    auto screen = makeScreen();
    push(screen);
    EXPECT_EQ(screen->comments().size(), 2u);
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntil([&] { return screen->comments().empty(); }));
}

// With its archived page shown, the screen starts its refresh by scrolling
// the list to the pull distance; the quick answer ends it while the list
// is still there, and the first page is asked for once.
TEST_F(NewsCommentScreenTest, OpeningAsksTheFirstPageOnce)
{
    ProtocolComment().cacheProtocol_withKey(Value(pageBody(2, 2)), "newsComment31337");
    answerPage(1, 20, 20);
    auto screen = makeScreen("9001");
    push(screen);
    ASSERT_TRUE(answered(*screen, 1, 20));
    auto table = screen->tableView();
    // Waits for the refresh to end and the list to scroll back to the top, since a second ask set
    // off by that movement would come within this time.
    ASSERT_TRUE(runUntil([&] { return !table->isRefreshing() && table->contentOffset().y == 0; }));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(commentRequests("2/topic/comments").size(), 1u);
}

// The footer shows while fewer comments are listed than the topic has. After two pages 40 of 41
// are listed and it stays; once the total is 40 it hides. An empty topic, 0 of 0, hides it too.
TEST_F(NewsCommentScreenTest, TheLoadMoreFooterShowsWhileTheTopicHasMorePages)
{
    answerPage(1, 20, 41);
    answerPage(2, 20, 41);
    auto screen = makeScreen("9001");
    push(screen);
    ASSERT_TRUE(answered(*screen, 1, 20));
    EXPECT_FALSE(screen->tableView()->loadMoreViewHidden());
    // Calls the table's callback directly, so the test doesn't depend on scroll distances.
    screen->pullTableViewDidTriggerLoadMore(*screen->tableView());
    ASSERT_TRUE(answered(*screen, 2, 40));
    EXPECT_EQ(screen->pageIndex(), 2);
    EXPECT_FALSE(screen->tableView()->loadMoreViewHidden());

    // Only page 2 changes. The refresh reads page 1 with its total of 41 again, so the footer is
    // back before the next load brings the total down to 40.
    answerPage(2, 20, 40);
    screen->pullTableViewDidTriggerRefresh(*screen->tableView());
    ASSERT_TRUE(answered(*screen, 3, 20));
    screen->pullTableViewDidTriggerLoadMore(*screen->tableView());
    ASSERT_TRUE(answered(*screen, 4, 40));
    EXPECT_EQ(screen->totalCount(), 40);
    EXPECT_TRUE(screen->tableView()->loadMoreViewHidden());

    answerPage(1, 0, 0);
    screen->pullTableViewDidTriggerRefresh(*screen->tableView());
    ASSERT_TRUE(answered(*screen, 5, 0));
    EXPECT_TRUE(screen->tableView()->loadMoreViewHidden());
}

// Asking for page 3 raises the index to 3, and the failure takes it back to 2. Without that step
// the next try would ask for page 4 and the list would miss twenty comments.
TEST_F(NewsCommentScreenTest, AFailedPageStepsBackSoTheSamePageIsAskedAgain)
{
    answerPage(1, 20, 100);
    answerPage(2, 20, 100);
    addCommentRoute("test.page3", "GET", "2/topic/comments", R"("query": {"topic_id": "9001", "page_no": "3"}, "status": 500, "body": "oops")");
    auto screen = makeScreen("9001");
    push(screen);
    ASSERT_TRUE(answered(*screen, 1, 20));
    screen->pullTableViewDidTriggerLoadMore(*screen->tableView());
    ASSERT_TRUE(answered(*screen, 2, 40));
    screen->pullTableViewDidTriggerLoadMore(*screen->tableView());
    ASSERT_TRUE(waitForRequests("2/topic/comments", 3));
    ASSERT_TRUE(runUntil([&] { return screen->lastLoadFailed(); }));
    EXPECT_EQ(screen->pageIndex(), 2);
    EXPECT_EQ(screen->comments().size(), 40u);
    screen->pullTableViewDidTriggerLoadMore(*screen->tableView());
    ASSERT_TRUE(waitForRequests("2/topic/comments", 4));
    // Requests are indexed from zero, so this is the fourth: pages 1 and 2, the failed 3, and 3
    // again.
    EXPECT_EQ(commentRequests("2/topic/comments")[3].queryValue("page_no"), "3");
}

TEST_F(NewsCommentScreenTest, AFailedFirstLoadShowsTheFailedPageWhichRetriesOnATap)
{
    addCommentRoute("test.broken", "GET", "2/topic/comments", R"("query": {"topic_id": "9001"}, "status": 503, "body": "down", "fault": {"kind": "status", "status": 503, "times": 1})");
    auto screen = makeScreen("9001");
    push(screen);
    // The list is empty before and after a failed first load, so its size can't show that the
    // answer has come; the failure flag does.
    ASSERT_TRUE(runUntil([&] { return screen->lastLoadFailed(); }));
    EXPECT_TRUE(screen->tapPageToRefreshWhenTableIsEmpty());
    EXPECT_EQ(screen->tipMessage(), "加载失败，点击这里重新试试");
    EXPECT_FALSE(screen->tableView()->isRefreshing());
}

TEST_F(NewsCommentScreenTest, AWrittenCommentIsListedFirstAndHandedToTheArticle)
{
    auto screen = makeScreen();
    push(screen);
    // The input takes its topic from the screen, so the lookup has to be finished before the
    // button is pressed.
    ASSERT_TRUE(runUntil([&] { return screen->comments().size() == 3; }));
    screen->commentButtonClicked();
    driver.runUntilIdle();
    auto input = screen->sendCommentView();
    ASSERT_TRUE(input);
    EXPECT_TRUE(screen->isComment());
    EXPECT_EQ(input->topicId(), "7001");
    EXPECT_EQ(input->alpha(), 1);

    type(*input->variableHeightTextView()->textView()->internalTextView(), " 写得好 ");
    input->variableHeightTextView()->sendMessage();
    // The new comment is a local record, dated and named by the app, so it is listed without
    // waiting for the service to send it back. The submit request itself is waited for last.
    driver.runUntilIdle();
    ASSERT_EQ(screen->comments().size(), 4u);
    EXPECT_EQ(screen->comments()[0]->content, "写得好");
    EXPECT_EQ(screen->comments()[0]->nickname, "orvik手机用户");
    ASSERT_EQ(article->comments.size(), 1u);
    EXPECT_EQ(article->comments[0], screen->comments()[0]);
    EXPECT_FALSE(screen->isComment());
    ASSERT_TRUE(runUntil([&] { return !commentRequests("2/comment/submit").empty(); }));
}

// The comment list screen, counting the answers its service gave it.
class CountingCommentViewController : public CommentViewController {
public:
    // The base class handles the answer before it is counted, so a test woken by the count finds
    // the list already up to date.
    void getCommentDataSuccess(bool success) override
    {
        CommentViewController::getCommentDataSuccess(success);
        ++answers;
    }
    // Failed answers count too, which lets the same wait serve the tests of broken loads.
    size_t answers = 0;
};

class CommentListScreenTest : public CommentScreenTest {
protected:
    std::shared_ptr<CountingCommentViewController> makeScreen(const std::string& topicId)
    {
        auto screen = std::make_shared<CountingCommentViewController>();
        screen->commentId = topicId;
        return screen;
    }

    // The count is the total since the screen was made: after a refresh a test asks for 2, or the
    // first answer would end the wait at once.
    bool loaded(CountingCommentViewController& screen, size_t count = 1)
    {
        return runUntil([&] { return screen.answers >= count; });
    }
};

TEST_F(CommentListScreenTest, ItListsTheTopicsCommentsAndKeepsTheRefreshTime)
{
    auto screen = makeScreen("7001");
    push(screen);
    ASSERT_TRUE(loaded(*screen));
    EXPECT_EQ(screen->comments().size(), 3u);
    // The topic number is part of the id, so each topic keeps a refresh time of its own.
    EXPECT_EQ(screen->tableView()->tableRefreshID(), "Awzdkke_nway_vzpyaxj_yuzz_edl_7001-qajqldqsb");
    EXPECT_TRUE(Config::lastRefreshDateForKey(screen->refreshKey()));
    EXPECT_EQ(screen->description(), "评论列表页");
    // 23 comments, three listed: the next page is on offer.
    EXPECT_FALSE(screen->tableView()->loadMoreViewHidden());
    // Rows are only built by a layout pass, so one is forced before they are searched for.
    window->layoutIfNeeded();
    auto rows = driver.findAll<CommentViewCell>();
    ASSERT_EQ(rows.size(), 3u);
    // Doesn't rely on the order in which rows are found: the first row is the one with the
    // smallest y. The size check above makes sure there is a smallest one to dereference.
    auto top = *std::min_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->frame().origin.y < b->frame().origin.y; });
    EXPECT_EQ(top->nickNameLabel()->text(), "风行者");
    EXPECT_EQ(top->areaLabel()->text(), "【广东省广州市】");
}

// A comment without text must not collapse its row, which stays 96 points high. One listed of a
// total of one also means no further page.
TEST_F(CommentListScreenTest, AnEmptyCommentStillGetsARowOfTheFixedPart)
{
    addCommentRoute("test.emptyContent", "GET", "2/topic/comments", R"("query": {"topic_id": "8001"}, "body": {"topic_id": 8001, "cmt_sum": 1, "comments": [{"content": ""}]})");
    auto screen = makeScreen("8001");
    push(screen);
    ASSERT_TRUE(loaded(*screen));
    ASSERT_EQ(screen->comments().size(), 1u);
    EXPECT_EQ(screen->tableView_heightForRowAtIndexPath(*screen->tableView(), NSIndexPath::indexPathForRow_inSection(0, 0)), 96);
    EXPECT_TRUE(screen->tableView()->loadMoreViewHidden());
}

TEST_F(CommentListScreenTest, AWrittenCommentShowsAtOnceUntilTheNextRefresh)
{
    auto screen = makeScreen("7001");
    push(screen);
    ASSERT_TRUE(loaded(*screen));
    screen->commentBtnClick();
    driver.runUntilIdle();
    ASSERT_TRUE(screen->sendCommentView());
    EXPECT_TRUE(screen->isComment());
    // Calls the owner's callback without going through the input, so nothing is posted. The
    // comment lives only in this screen's list, which is why the refresh goes back from four to
    // the service's three.
    screen->sendButtonClickedWithString("  抢到沙发  ");
    ASSERT_EQ(screen->comments().size(), 4u);
    EXPECT_EQ(screen->comments()[0]->content, "抢到沙发");
    EXPECT_EQ(screen->comments()[0]->nickname, "orvik手机用户");
    EXPECT_FALSE(screen->isComment());

    screen->pullTableViewDidTriggerRefresh(*screen->tableView());
    ASSERT_TRUE(loaded(*screen, 2));
    EXPECT_EQ(screen->comments().size(), 3u);
}

// A failed answer must end the pull animation and leave a button in the empty table, or the user
// would have no way to load again.
TEST_F(CommentListScreenTest, AFailedFirstLoadStopsRefreshingAndATapLoadsAgain)
{
    addCommentRoute("test.broken", "GET", "2/topic/comments", R"("query": {"topic_id": "7001"}, "body": {"error_code": 10101}, "fault": {"kind": "status", "status": 502, "times": 1})");
    auto screen = makeScreen("7001");
    push(screen);
    ASSERT_TRUE(loaded(*screen));
    EXPECT_TRUE(screen->lastLoadFailed());
    EXPECT_FALSE(screen->tableView()->isRefreshing());
    EXPECT_TRUE(screen->comments().empty());
    EXPECT_EQ(screen->tipMessage(), "加载失败，点击这里重新试试");
    ASSERT_TRUE(screen->tableView()->tapToRefreshButton());
    screen->tableView()->tapToRefreshButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Only the second request is waited for; the test makes no claim about its answer.
    ASSERT_TRUE(runUntil([&] { return commentRequests("2/topic/comments").size() == 2; }));
}
