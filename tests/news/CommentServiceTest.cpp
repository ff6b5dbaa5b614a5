#include "tests/news/CommentTestSupport.h"

#include "Controller/Comment/CommentService.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "platform/foundation/FileSystem.h"

#include <gmock/gmock.h>

namespace {

class RecordingServiceOwner : public CommentServiceDelegate {
public:
    void getCommentDataSuccess(bool success) override { outcomes.push_back(success); }
    std::vector<bool> outcomes;
};

// The cast is unchecked, so the list must hold nothing but comments.
std::vector<std::string> serviceNicknames(const CommentList& list)
{
    std::vector<std::string> names;
    for (const auto& element : list)
        names.push_back(std::static_pointer_cast<Comment>(element)->nickname);
    return names;
}

}

class CommentServiceTest : public CommentClientTest {
protected:
    // The service is a member and so exists before this runs; it makes no request until a test
    // asks, when the base class has finished its set-up.
    void SetUp() override
    {
        CommentClientTest::SetUp();
        service->delegate = owner;
    }

    // Counts failures as well as successes, over the whole test, so a second ask waits for 2.
    bool waitForOutcomes(size_t count) { return runUntil([&] { return owner->outcomes.size() >= count; }); }

    // The stand-in stops answering: no answer at all, as without a network.
    void goOffline() { ServiceSettings::shared().setPortal("http://127.0.0.1:1"); }
    void goOnline() { ServiceSettings::shared().setPortal(portal().baseURL()); }

    // Declared before the service and so destroyed after it.
    std::shared_ptr<RecordingServiceOwner> owner = std::make_shared<RecordingServiceOwner>();
    std::shared_ptr<CommentService> service = std::make_shared<CommentService>();
};

TEST_F(CommentServiceTest, APageBecomesCommentsWithTheServicesNicknamesOrTheAnonymousOne)
{
    service->getCommentsRequest("7001");
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_THAT(owner->outcomes, testing::ElementsAre(true));
    EXPECT_THAT(serviceNicknames(*service->commentArray), testing::ElementsAre("风行者", "小鱼儿", "orvikapp用户"));
    EXPECT_EQ(service->total, 23);
    EXPECT_EQ(service->commendId, "7001");
    auto first = service->commentArray->objectAtIndex<Comment>(0);
    EXPECT_EQ(first->commentID, 880103);
    EXPECT_EQ(first->IPLocation, "广东省广州市");
    EXPECT_EQ(first->createTime, 1400000300000.0);

    auto sent = commentRequests("2/topic/comments");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("topic_id"), "7001");
    EXPECT_EQ(sent[0].queryValue("page_no"), "1");
    EXPECT_EQ(sent[0].queryValue("page_size"), "20");
}

TEST_F(CommentServiceTest, TheFirstPageIsArchivedPerTopicWithItsRefreshTime)
{
    service->getCommentsRequest("42");
    ASSERT_TRUE(waitForOutcomes(1));
    // The file name is the class name, a dash and the cache key, and the key ends in the topic id,
    // so topics don't overwrite one another.
    std::string file = ProtocolHelper::protocolCacheDir() + "/CommentService-zr_comment_list_cache_data_42";
    EXPECT_EQ(service->protocolCacheFileName() + "-" + service->dataCacheKey, file);
    EXPECT_TRUE(FileSystem::exists(file));
    EXPECT_TRUE(Config::lastRefreshDateForKey("zr_comment_list_cache_refresh_42"));

    service->getCommentsRequest("43");
    ASSERT_TRUE(waitForOutcomes(2));
    EXPECT_TRUE(FileSystem::exists(ProtocolHelper::protocolCacheDir() + "/CommentService-zr_comment_list_cache_data_43"));
    // Topic 42 is read back after 43 was stored, which shows that the second archive left the
    // first alone.
    auto archived = service->getProtocolCacheDataWithKey("zr_comment_list_cache_data_42");
    ASSERT_TRUE(archived);
    EXPECT_EQ((*archived)["cmt_sum"].intValue(), 23);
}

TEST_F(CommentServiceTest, AnEmptyFirstPageKeepsTheEarlierArchive)
{
    service->getCommentsRequest("44");
    ASSERT_TRUE(waitForOutcomes(1));
    // The answer has no cmt_sum, so the total falls to 0 along with the list. The archive keeps
    // its three comments, because an empty first page is not stored.
    addCommentRoute("test.emptyTopic", "GET", "2/topic/comments", R"("query": {"topic_id": "44"}, "body": {"topic_id": 44, "comments": []})");
    service->getCommentsRequest("44");
    ASSERT_TRUE(waitForOutcomes(2));
    EXPECT_EQ(service->commentArray->count(), 0u);
    EXPECT_EQ(service->total, 0);
    auto archived = service->getProtocolCacheDataWithKey("zr_comment_list_cache_data_44");
    ASSERT_TRUE(archived);
    EXPECT_EQ((*archived)["comments"].size(), 3u);
}

TEST_F(CommentServiceTest, WithoutAnyAnswerTheArchivedFirstPageStandsIn)
{
    service->getCommentsRequest("7001");
    ASSERT_TRUE(waitForOutcomes(1));
    goOffline();
    // Empties the list by hand, so the three comments found afterwards can only come from the
    // archive. The owner hears this as a success.
    service->commentArray->array.clear();
    service->getCommentsRequest("7001");
    ASSERT_TRUE(waitForOutcomes(2));
    EXPECT_THAT(owner->outcomes, testing::ElementsAre(true, true));
    EXPECT_EQ(service->commentArray->count(), 3u);
    EXPECT_EQ(service->total, 23);

    // A later page is not filled from the first one.
    service->pageIndex = 2;
    service->getCommentsRequest("7001");
    ASSERT_TRUE(waitForOutcomes(3));
    EXPECT_FALSE(owner->outcomes[2]);
    // The failed second page leaves the list at three; filling it from the archive would have
    // listed the first page twice.
    EXPECT_EQ(service->commentArray->count(), 3u);
    goOnline();
}

TEST_F(CommentServiceTest, OfflineWithoutAnArchiveOrAnyOtherFailureIsAFailure)
{
    goOffline();
    service->getCommentsRequest("7002");
    ASSERT_TRUE(waitForOutcomes(1));
    goOnline();
    addCommentRoute("test.broken", "GET", "2/topic/comments", R"("query": {"topic_id": "7003"}, "status": 503, "body": "down")");
    service->getCommentsRequest("7003");
    ASSERT_TRUE(waitForOutcomes(2));
    EXPECT_THAT(owner->outcomes, testing::ElementsAre(false, false));
    EXPECT_EQ(service->commentArray->count(), 0u);
}

// A lookup gives the first page along with the topic id, so the owner can go on to page 2 with the
// id the service has kept.
TEST_F(CommentServiceTest, ATopicLookupSendsTheSourceIdAndReadsTheFirstPage)
{
    service->getTopicIdRequest_andSourceId("http://www.orvik.example/pic/7001", 7001);
    ASSERT_TRUE(waitForOutcomes(1));
    auto sent = commentRequests("2/topic/load");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("topic_source_id"), "7001_1_10009");
    EXPECT_EQ(sent[0].queryValue("topic_url"), "http://www.orvik.example/pic/7001");
    EXPECT_EQ(sent[0].queryValue("page_size"), "20");
    // Searches the raw query, since the parameter must be absent and not merely empty.
    EXPECT_EQ(sent[0].query.find("topic_title"), std::string::npos);
    EXPECT_EQ(service->commendId, "7001");
    EXPECT_EQ(service->commentArray->count(), 3u);

    service->pageIndex = 2;
    service->getCommentsRequest(service->commendId);
    ASSERT_TRUE(waitForOutcomes(2));
    EXPECT_EQ(service->commentArray->count(), 6u);
}

// An answer that comes after the owner asked again would be read against
// the page asked since: here the held second page, answering after a
// refresh, would replace the first page. Only the latest ask is heard.
TEST_F(CommentServiceTest, AnAnswerToAnAskAskedAgainSinceIsNotRead)
{
    service->getCommentsRequest("7001");
    ASSERT_TRUE(waitForOutcomes(1));
    addRoute(R"({"name": "test.slowSecondPage", "path": "/comment/api/2/topic/comments", "query": {"topic_id": "7001", "page_no": "2"},
        "body": {"topic_id": 7001, "cmt_sum": 23, "comments": [{"comment_id": 1, "content": "第二页", "passport": {"nickname": "第二页"}}]},
        "fault": {"kind": "hold"}})");
    service->pageIndex = 2;
    service->getCommentsRequest("7001");
    ASSERT_TRUE(runUntil([&] { return commentRequests("2/topic/comments").size() == 2; }));

    service->pageIndex = 1;
    service->getCommentsRequest("7001");
    ASSERT_TRUE(waitForOutcomes(2));
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntilQuiet());
    // Still two outcomes after the release: the outdated answer is dropped without a word to the
    // owner, not reported as a failure.
    EXPECT_THAT(owner->outcomes, testing::ElementsAre(true, true));
    EXPECT_THAT(serviceNicknames(*service->commentArray), testing::ElementsAre("风行者", "小鱼儿", "orvikapp用户"));
}

TEST_F(CommentServiceTest, AnAnswerWithoutCountsReadsAsZero)
{
    service->getCommentListWithData(JSON::parseOrNull(R"({"comments": [{"content": "a", "passport": {}}]})"));
    EXPECT_EQ(service->total, 0);
    EXPECT_EQ(service->commendId, "0");
    EXPECT_THAT(serviceNicknames(*service->commentArray), testing::ElementsAre("orvikapp用户"));
}

TEST_F(CommentServiceTest, AServiceThatGoesAwayHearsNothingMore)
{
    addRoute(R"({"name": "test.slowComments", "path": "/comment/api/2/topic/comments", "query": {"topic_id": "7010"},
        "body": {"comments": []}, "fault": {"kind": "hold"}})");
    service->getCommentsRequest("7010");
    ASSERT_TRUE(runUntil([&] { return !commentRequests("2/topic/comments").empty(); }));
    // Drops the test's reference while the answer is held; the owner lives on, so a late callback
    // would still be recorded.
    service.reset();
    portal().releaseHeldReply();
    // Gives the released answer time to arrive, as an empty list checked at once would prove
    // nothing.
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_TRUE(owner->outcomes.empty());
}
