/*
 * Builds the comment client's models from JSON text and checks what their constructors read. Each
 * answer goes through JSON::parseOrNull into a model whose public fields are then compared, so no
 * server, screen or stored state takes part and the tests need no particular order. Together they
 * fix what a missing, null or wrongly typed value turns into.
 */
#include "Controller/ZRSDK/ZRAccessToken.h"
#include "Controller/ZRSDK/ZRComment.h"
#include "Controller/ZRSDK/ZRCommentListResponse.h"
#include "Controller/ZRSDK/ZRLoadResponse.h"
#include "Controller/ZRSDK/ZRUserReplyResponse.h"
#include "platform/foundation/JSON.h"

#include <gtest/gtest.h>

TEST(ZRModels, MissingAndNullValuesGiveTheReadersDefaults)
{
    // A null count reads like an absent one: both counts give -1, which stays distinct from a real
    // count of 0, while the identifier falls back to 0.
    ZRComment bare(JSON::parseOrNull(R"({"support_count": null, "content": null})"));
    EXPECT_EQ(bare.supportCount, -1);
    EXPECT_EQ(bare.opposeCount, -1);
    EXPECT_EQ(bare.commentId, 0);
    EXPECT_FALSE(bare.content);
    EXPECT_FALSE(bare.passport);
    EXPECT_TRUE(bare.comments.empty());
    EXPECT_FALSE(bare.nextCmt);

    // Numbers sent as text are converted, so "7" becomes 7 and "3" becomes 3. The creation time
    // does not fit in 32 bits.
    ZRComment full(JSON::parseOrNull(R"({"comment_id": 5, "create_time": 1400000000000, "support_count": "7", "content": "好",
        "passport": {"nickname": "甲", "platform_id": "3"}})"));
    EXPECT_EQ(full.commentId, 5);
    EXPECT_EQ(full.createTime, 1400000000000);
    EXPECT_EQ(full.supportCount, 7);
    EXPECT_EQ(full.content, "好");
    ASSERT_TRUE(full.passport);
    EXPECT_EQ(full.passport->nickName, "甲");
    EXPECT_EQ(full.passport->platformId, 3);

    // Elements that are not objects are dropped without leaving a gap, so "b", fourth in the
    // array, ends up at index 1.
    ZRLoadResponse load(JSON::parseOrNull(R"({"comments": [{"content": "a"}, "junk", 3, {"content": "b"}]})"));
    EXPECT_EQ(load.cmtSum, -1);
    EXPECT_EQ(load.topicId, 0);
    ASSERT_EQ(load.comments.size(), 2u);
    EXPECT_EQ(load.comments[1]->content, "b");
}

TEST(ZRModels, AttachmentsAreAListOnlyWhenTheAnswerHasAnArray)
{
    // An object in place of the array leaves the list unset, whereas an empty array gives a list
    // that is set but has no elements. Callers can therefore tell "no list" from "nothing
    // attached".
    EXPECT_FALSE(ZRComment(JSON::parseOrNull(R"({"attachments": {"url": "x"}})")).attachments);
    auto empty = ZRComment(JSON::parseOrNull(R"({"attachments": []})")).attachments;
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    auto listed = ZRComment(JSON::parseOrNull(R"({"attachments": [{"type": 1, "url": "u", "description": "d"}, {}]})")).attachments;
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ((*listed)[0]->type, 1);
    EXPECT_EQ((*listed)[1]->type, -1);
}

TEST(ZRModels, QuotedCommentsAreListedAndChainedInOrder)
{
    // The quotes are reachable in two ways: through the comments list, and through nextCmt, which
    // leads from the comment to its first quote and from there to each following sibling.
    ZRComment comment(JSON::parseOrNull(R"({"content": "top", "comments": [
        {"content": "c1"}, {"content": "c2"}, {"content": "c3", "comments": [{"content": "c3q"}]}]})"));
    ASSERT_EQ(comment.comments.size(), 3u);
    ASSERT_TRUE(comment.nextCmt);
    EXPECT_EQ(comment.nextCmt->content, "c1");
    EXPECT_EQ(comment.nextCmt->nextCmt->content, "c2");
    EXPECT_EQ(comment.nextCmt->nextCmt->nextCmt->content, "c3");
    // The last keeps the link its own quotes gave it.
    EXPECT_EQ(comment.comments[2]->nextCmt->content, "c3q");
}

TEST(ZRModels, RepliesAndListsSkipWhatIsNotAnObject)
{
    // The same skipping applies at both levels here: "x" is no reply and 42 is no comment, which
    // leaves one reply with two comments.
    ZRUserReplyResponse replies(JSON::parseOrNull(R"({"userReplies": [{"topic_id": 9, "source": {"topicTitle": "题", "isvName": "v"},
        "comments": [{"content": "a"}, 42, {"content": "b"}]}, "x"]})"));
    ASSERT_EQ(replies.userReplies.size(), 1u);
    const auto& reply = *replies.userReplies[0];
    EXPECT_EQ(reply.topicId, 9);
    ASSERT_TRUE(reply.source);
    EXPECT_EQ(reply.source->topicTitle, "题");
    EXPECT_FALSE(reply.source->topicUrl);
    EXPECT_EQ(reply.comments.size(), 2u);

    // Text where the array belongs gives an empty list, but an empty object still counts as a
    // comment.
    EXPECT_TRUE(ZRCommentListResponse(JSON::parseOrNull(R"({"comments": "none"})")).comments.empty());
    EXPECT_EQ(ZRCommentListResponse(JSON::parseOrNull(R"({"comments": [{}, {}]})")).comments.size(), 2u);
}

TEST(ZRModels, ATokenFromAnAnswerIsDatedAndAnEmptyOneIsNot)
{
    ZRAccessToken answered(JSON::parseOrNull(R"({"access_token": "t", "token_type": "bearer", "expires_in": 7200})"));
    EXPECT_EQ(answered.accessToken, "t");
    EXPECT_EQ(answered.tokenType, "bearer");
    EXPECT_EQ(answered.expiresIn.intValue(), 7200);
    EXPECT_TRUE(answered.createDate);
    EXPECT_FALSE(ZRAccessToken().createDate);
}
