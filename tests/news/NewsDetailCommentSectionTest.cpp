/*
 * Runs an article's comment section against the test portal and watches what it hands to its host.
 * The section learns its article from setArticle; loadComment then shows the stored copy, or a
 * null page, at once and updates it when the topic lookup answers. Three host callbacks record the
 * page scripts, the comment counts and the open state of the input. The lookup is asynchronous, so
 * tests that need the service's topic wait for its id before they write comments or compare stored
 * copies.
 */
#include "tests/news/CommentTestSupport.h"

#include "Controller/Comment/NewsCommentViewController.h"
#include "Controller/Comment/NewsDetailCommentSection.h"
#include "Controller/Comment/SendCommentView.h"
#include "Protocol/Comment/ProtocolComment.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

class NewsDetailCommentSectionTest : public CommentScreenTest {
protected:
    void SetUp() override
    {
        CommentScreenTest::SetUp();
        // The callbacks append to the fixture's vectors, so a test can check the order of the
        // reports as well as their values.
        section = std::make_shared<NewsDetailCommentSection>(NewsDetailCommentSection::Host {
            [this](const std::string& script) { scripts.push_back(script); },
            [this](int32_t count) { counts.push_back(count); },
            [this](bool open) { inputStates.push_back(open); },
        });
        // This has to come before loadComment: the id ends the cache key, newsDetailComment_31337,
        // and the title and source id go out with the lookup.
        section->setArticle(31337, "新版本上线：全新副本开放", "31337_news_2");
    }

    // Gives a null Value when nothing is stored under the key or the stored text does not parse,
    // so callers can compare copies without looking for a record first.
    Value storedCopy(const char* key = "newsDetailComment_31337") const
    {
        auto stored = ProtocolComment().getProtocolCacheDataWithKey(key);
        return stored ? JSON::parseOrNull(stored->stringValue()) : Value();
    }

    std::shared_ptr<NewsDetailCommentSection> section;
    std::vector<std::string> scripts;
    std::vector<int32_t> counts;
    std::vector<bool> inputStates;
};

TEST_F(NewsDetailCommentSectionTest, WithoutACopyThePageGetsNullThenTheServicesTopic)
{
    section->loadComment();
    // These checks run before the loop turns, so they see just what loadComment does by itself:
    // one script, a count of 0 and the topic id "0".
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0], "Comment.update(null,\"refresh\");");
    EXPECT_THAT(counts, ElementsAre(0));
    EXPECT_EQ(section->topicId(), "0");

    ASSERT_TRUE(runUntil([&] { return scripts.size() == 2; }));
    EXPECT_THAT(scripts[1], testing::StartsWith("Comment.update({"));
    EXPECT_THAT(scripts[1], testing::EndsWith("},\"refresh\");"));
    // The count is the service's total and not the size of the list: 23 is reported while three
    // comments are held.
    EXPECT_THAT(counts, ElementsAre(0, 23));
    EXPECT_EQ(section->topicId(), "7001");
    EXPECT_EQ(section->commentsArray().size(), 3u);
    EXPECT_EQ(storedCopy()["topic_id"].intValue(), 7001);

    auto lookup = commentRequests("2/topic/load");
    ASSERT_EQ(lookup.size(), 1u);
    // The topic_url parameter carries the article's title, the same text as topic_title, and not
    // an address.
    EXPECT_EQ(lookup[0].queryValue("topic_url"), "新版本上线：全新副本开放");
    EXPECT_EQ(lookup[0].queryValue("topic_title"), "新版本上线：全新副本开放");
    EXPECT_EQ(lookup[0].queryValue("topic_source_id"), "31337_news_2");
    EXPECT_EQ(lookup[0].queryValue("page_size"), "5");
}

TEST_F(NewsDetailCommentSectionTest, TheCachedCopyShowsFirst)
{
    ProtocolComment().cacheProtocol_withKey(Value(R"({"mode": 1, "topic_id": 7002, "cmt_sum": 9, "comments": [{"content": "旧评论"}]})"),
        "newsDetailComment_31337");
    // Holding the reply keeps the lookup open, so what is checked before the release can come from
    // the cached copy alone.
    addRoute(R"({"name": "test.slowLoad", "path": "/comment/api/2/topic/load", "body": {"error_code": 1}, "fault": {"kind": "hold"}})");
    section->loadComment();
    EXPECT_EQ(section->topicId(), "7002");
    EXPECT_THAT(counts, ElementsAre(9));
    ASSERT_EQ(section->commentsArray().size(), 1u);
    EXPECT_THAT(scripts[0], testing::HasSubstr("旧评论"));
    // A failed lookup changes nothing.
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(scripts.size(), 1u);
    EXPECT_EQ(section->topicId(), "7002");
}

// The list is newest first and capped at five. After writing 1 to 6, index 0 holds 6 and index 4
// holds 2; comment 1 and the service's three have dropped out, while the total still grows by 6.
TEST_F(NewsDetailCommentSectionTest, SixWrittenCommentsLeaveTheFiveNewestAndASixHigherCountButNotInTheCopy)
{
    section->loadComment();
    ASSERT_TRUE(runUntil([&] { return section->topicId() == "7001"; }));
    Value serviceCopy = storedCopy();
    ASSERT_EQ(serviceCopy["topic_id"].intValue(), 7001);
    size_t scriptsBefore = scripts.size();
    int32_t total = section->totalCount();

    for (int i = 1; i <= 6; ++i)
        section->sendButtonClickedWithString(" 第" + std::to_string(i) + "条 ");
    // Text of spaces alone is ignored: count and scripts grow by six, not seven. The spaces around
    // the other texts are trimmed, as the contents below show.
    section->sendButtonClickedWithString("   ");
    EXPECT_EQ(section->totalCount(), total + 6);
    ASSERT_EQ(section->commentsArray().size(), 5u);
    EXPECT_EQ(section->commentsArray()[0]->content, "第6条");
    EXPECT_EQ(section->commentsArray()[4]->content, "第2条");
    EXPECT_EQ(scripts.size(), scriptsBefore + 6);
    EXPECT_THAT(scripts.back(), testing::HasSubstr("第6条"));
    EXPECT_EQ(counts.back(), total + 6);
    // Unconfirmed comments never reach the stored copy.
    EXPECT_EQ(storedCopy(), serviceCopy);
}

TEST_F(NewsDetailCommentSectionTest, ARefusedPostShowsOnThePageButLeavesTheCopy)
{
    // The refusal concerns the submit path alone, so the lookup still succeeds and provides the
    // topic the post needs.
    addCommentRoute("test.submitRefused", "POST", "2/comment/submit", R"("status": 500, "body": {"error_code": 1})");
    section->loadComment();
    ASSERT_TRUE(runUntil([&] { return section->topicId() == "7001"; }));
    Value serviceCopy = storedCopy();
    auto screen = std::make_shared<UIView>(window->bounds());
    window->addSubview(screen);
    section->commentButtonClicked(*screen);
    driver.runUntilIdle();
    type(*section->sendCommentView()->variableHeightTextView()->textView()->internalTextView(), "没发出去的评论");
    driver.tap(section->sendCommentView()->variableHeightTextView()->sendButton());
    // The recorded request proves that the post went out, and the toast that its outcome was
    // handled. Checking earlier could pass before the refusal had any effect.
    ASSERT_TRUE(runUntil([&] { return commentRequests("2/comment/submit").size() == 1 && !toasts.empty(); }));
    driver.runUntilIdle();
    EXPECT_EQ(section->commentsArray()[0]->content, "没发出去的评论");
    EXPECT_THAT(scripts.back(), testing::HasSubstr("没发出去的评论"));
    EXPECT_EQ(storedCopy(), serviceCopy);
}

TEST_F(NewsDetailCommentSectionTest, TheCopysTimesAreNumbers)
{
    auto comment = ModelBase::createWithDictionary<Comment>(JSON::parseOrNull(
        R"({"content": "好", "nickname": "甲", "ip_location": "北京市", "create_time": 1400000000000, "comment_id": 12})"));
    // The total 3 and the id 12 are written as strings, but create_time stays a bare number. The
    // comparison is textual, so the order of the keys counts too.
    EXPECT_EQ(NewsDetailCommentSection::UpdateCommentsWithModelToJsonString({ comment }, 3),
        R"({"cmt_sum":"3","comments":[{"passport":{"nickname":"甲"},"ip_location":"北京市","content":"好","create_time":1400000000000,"comment_id":"12"}]})");
}

TEST_F(NewsDetailCommentSectionTest, AnAnswerWithoutModeUpdatesTheCountButNotThePage)
{
    section->setArticle(42, "别的文章", "42_news_2");
    auto request = ZRGetRequest::createWithSecureUrl_PostParams(url("/comment/api/2/topic/comments"), {});
    // The answer goes straight to the success handler. Without "mode" it still sets the count to 4
    // and fills the list, but runs no script, stores nothing and leaves the topic id at "0".
    section->onZRRequestSucceeded_JsonData(*request, JSON::parseOrNull(R"({"topic_id": 7001, "cmt_sum": 4, "comments": [{"content": "x"}]})"));
    EXPECT_TRUE(scripts.empty());
    EXPECT_THAT(counts, ElementsAre(4));
    EXPECT_EQ(section->commentsArray().size(), 1u);
    EXPECT_TRUE(storedCopy("newsDetailComment_42").isNull());
    EXPECT_EQ(section->topicId(), "0");
}

TEST_F(NewsDetailCommentSectionTest, TheInputAndTheListWorkOnTheSectionsTopic)
{
    auto screen = std::make_shared<UIView>(window->bounds());
    window->addSubview(screen);
    // The input is opened before any lookup, so it has no topic yet. It must pick up 7001 later,
    // while it is still open.
    section->commentButtonClicked(*screen);
    ASSERT_TRUE(section->sendCommentView());
    EXPECT_FALSE(section->sendCommentView()->topicId());
    EXPECT_THAT(inputStates, ElementsAre(true));
    auto early = section->makeCommentListScreen(nullptr, 3, 4);
    EXPECT_FALSE(early->topicId);

    section->loadComment();
    ASSERT_TRUE(runUntil([&] { return section->topicId() == "7001"; }));
    EXPECT_EQ(section->sendCommentView()->topicId(), "7001");
    section->sendCommentView()->cancelButtonClicked();
    EXPECT_THAT(inputStates, ElementsAre(true, false));

    auto list = section->makeCommentListScreen(nullptr, 3, 4);
    EXPECT_EQ(list->topicId, "7001");
    EXPECT_EQ(list->newsId, 31337);
    EXPECT_EQ(list->NewsTitle, "新版本上线：全新副本开放");
    EXPECT_EQ(list->topicSourceId, "31337_news_2");
    EXPECT_EQ(list->newsClientId, 3);
    EXPECT_EQ(list->newsColumnID, 4);
    // A comment written on the list comes back to the article.
    int32_t before = section->totalCount();
    // The list screen reports to the section through a weak delegate, so the section has to be
    // alive when the comment arrives.
    list->delegate.lock()->newsCommentSuccessWith(Comment::localCommentWithContent("列表里写的"));
    EXPECT_EQ(section->totalCount(), before + 1);
    EXPECT_EQ(section->commentsArray()[0]->content, "列表里写的");
}
