/*
 * Drives the comments tab of a gift's detail screen, from loading the thread to sending a comment
 * and seeing its post succeed or fail. openComments prepares the answers, pushes the screen and
 * opens the tab; compose needs that tab showing and types through the comment bar. A sent comment
 * enters the service's commentArray before its post is answered, so the tests look at the array
 * right after composing and again once the reply has been handled.
 */
#include "GiftScreenTest.h"

#include "Controller/Comment/CommentBarView.h"
#include "Controller/Comment/CommentService.h"
#include "Controller/Comment/CommentViewCell.h"
#include "Controller/Comment/PublicCommentView.h"
#include "Controller/Comment/ZRVariableHeightTextView.h"
#include "Controller/Gift/GiftDetailSegmentedControl.h"
#include "Controller/Gift/GiftDetailTextContentCell.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Model/Comment/Comment.h"
#include "Model/Comment/CommentList.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "tests/support/NeedsDisplay.h"

namespace {

// Writing a comment on a gift from its comments tab.
class GiftCommentsTest : public GiftScreenTest {
protected:
    void SetUp() override
    {
        GiftScreenTest::SetUp();
        // The gift's text is a web page, and its screen shows once the
        // page has loaded.
        SKIP_WITHOUT_DISPLAY();
    }

    // A gift whose thread holds `comments` (JSON array) and whose posts
    // answer `submitReply`.
    std::shared_ptr<GiftDetailViewController> openComments(const std::string& comments, const std::string& submitReply)
    {
        // Routes are added before the screen is pushed, so its first requests already find them.
        // The sum is 0 for exactly "[]" and 1 for any other text, so a thread passed in should
        // hold at most one comment.
        addRoute(R"({"name": "test.topicLoad", "path": "/comment/api/2/topic/load", "query": {"topic_source_id": "*"},
            "body": {"topic_id": 7001, "cmt_sum": )"
            + std::to_string(comments == "[]" ? 0 : 1) + R"(, "comments": )" + comments + "}}");
        addRoute(R"({"name": "test.submit", "method": "POST", "path": "/comment/api/2/comment/submit", )" + submitReply + "}");
        answerDetailWith(giftJson(70060, now() - 100, now() + 86400));
        auto detail = std::make_shared<GiftDetailViewController>();
        detail->setGiftId(70060);
        push(detail);
        // Waits for two separate things, the page that reveals the table and the comments request,
        // which may end as loaded or as empty.
        EXPECT_TRUE(waitForPage([&] {
            return !detail->detailTableView()->isHidden() && detail->commentsRequestState() != GiftDetailTextContentCell::kCommentsLoading;
        }));
        layOut();
        EXPECT_TRUE(driver.tap(detail->segmentedControl()->button(2)));
        layOut();
        return detail;
    }

    void compose(GiftDetailViewController& detail, const std::string& text)
    {
        EXPECT_FALSE(detail.commentTextFieldView()->isHidden());
        EXPECT_TRUE(driver.tap(detail.commentTextFieldView()->commentButton()));
        layOut();
        // The composer is looked for only after the bar's button was tapped. An ASSERT leaves just
        // this method, so the calling test goes on to its own checks.
        ASSERT_TRUE(detail.sendCommentView());
        EXPECT_TRUE(driver.typeText(text));
        EXPECT_TRUE(driver.tap(detail.sendCommentView()->variableHeightTextView()->sendButton()));
        layOut();
    }

    static std::string topComment(GiftDetailViewController& detail)
    {
        // Text and nickname are joined so that one comparison covers both; a null entry gives an
        // empty string.
        auto comment = detail.commentService()->commentArray->objectAtIndex<Comment>(0);
        return comment ? comment->content + " / " + comment->nickname : std::string();
    }
};

} // namespace

TEST_F(GiftCommentsTest, ASentCommentShowsTrimmedAtTheTopAtOnce)
{
    auto detail = openComments(R"([{"comment_id": 1, "create_time": 1400000100000, "content": "沙发！", "passport": {"nickname": "小鱼儿"}}])",
        R"("body": {"comment_id": 880301})");
    compose(*detail, "  好礼包  ");
    // Checked before any wait for the post, since the comment must show without the server's
    // answer.
    ASSERT_EQ(detail->commentsRequestState(), GiftDetailTextContentCell::kCommentsLoaded);
    EXPECT_EQ(topComment(*detail), "好礼包 / orvik手机用户");
    auto row = std::dynamic_pointer_cast<CommentViewCell>(detail->detailTableView()->cellForRowAtIndexPath(NSIndexPath(0, 0)));
    EXPECT_TRUE(row);
    // The post being recorded does not mean its reply was handled, hence the settle. The count is
    // then one loaded plus one sent, so the reply must not add a second copy.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/comment/api/2/comment/submit").empty(); }));
    settle();
    EXPECT_EQ(detail->commentService()->commentArray->count(), 2u);

    // Blanks alone add nothing.
    compose(*detail, "   ");
    EXPECT_EQ(detail->commentService()->commentArray->count(), 2u);
}

TEST_F(GiftCommentsTest, AFailedPostTakesItsCommentAwayAgain)
{
    // The failure is held back, so that the comment is seen before it goes.
    auto detail = openComments("[]", R"("status": 500, "body": {"error": "busy"}, "fault": {"kind": "hold"})");
    EXPECT_EQ(detail->commentsRequestState(), GiftDetailTextContentCell::kNoComments);
    compose(*detail, "发不出去");
    // The reply is still held here, so the comment seen is the one added on sending. After the
    // release the count must fall from 1 to 0 and the state must return to kNoComments.
    EXPECT_EQ(topComment(*detail), "发不出去 / orvik手机用户");
    portal().releaseHeldReply();
    ASSERT_TRUE(waitFor([&] { return detail->commentService()->commentArray->count() == 0; }));
    EXPECT_EQ(detail->commentsRequestState(), GiftDetailTextContentCell::kNoComments);
}
