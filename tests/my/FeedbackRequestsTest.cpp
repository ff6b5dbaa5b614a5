/*
 * Sends the feedback requests to the test portal and checks three things: the posted body, the
 * value handed to the delegate, and what the reply cache holds afterwards. The fixture's send
 * helper attaches a recorder, starts the request and waits for its outcome. Cached values are then
 * read through a newly made request object, so they cannot come from the memory of the one that
 * was sent. The final test needs no portal and only turns JSON into message models.
 */
#include "tests/games/GameRequestTest.h"

#include "tests/foundation/DatabaseTestSupport.h"

#include "Model/Personal/GetAllFeedBack.h"
#include "Model/Personal/GetAllFeedBackList.h"
#include "Model/Personal/Message.h"
#include "Model/Personal/MessageList.h"
#include "Protocol/Personal/FeedBackList.h"
#include "Protocol/Personal/FeedBackReply.h"
#include "Protocol/Personal/FeedbackRequest.h"
#include "Protocol/Personal/SendFeedBackRequest.h"

namespace {

constexpr const char* kSendPath = "/content/cms/v3/rest/sp/feedback";

// The feedback requests against the stand-in, each answer archived in the
// request reply cache of a fresh sandbox.
class FeedbackRequestsTest : public GameRequestTest {
protected:
    // The sandbox is reset before the base set-up, so whatever that starts already meets the empty
    // database.
    void SetUp() override
    {
        resetDatabaseSandbox();
        GameRequestTest::SetUp();
    }

    // Takes the start as a function because each request class begins with a method of its own.
    // The recorder has to be attached before the start, or an early outcome would be missed.
    template<typename Request>
    std::shared_ptr<RecordingDelegate> send(Request& request, const std::function<void()>& start)
    {
        // A new recorder for each call keeps the events of a reused request apart. Holding it here
        // also keeps it alive during the wait, whether or not the request does.
        auto delegate = recorder();
        request.delegate = delegate;
        start();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(waitForOutcomes(*delegate));
        return delegate;
    }
};

} // namespace

TEST_F(FeedbackRequestsTest, AMessageWithoutChannelOrContactSendsVersionContentAndPreIdOnly)
{
    auto request = std::make_shared<SendFeedBackRequest>();
    EXPECT_TRUE(request->getCatchId().isNull());
    // The empty channel and the absent contact are two forms of nothing given, and both must be
    // left out of the body.
    auto delegate = send(*request, [&] { request->sendFeedBackMessageToServer_channel_contact_content_preId("3.1.0", "", std::nullopt, "游戏很卡", "2001"); });
    ASSERT_EQ(delegate->events, std::vector<std::string> { "success" });
    EXPECT_EQ(delegate->results[0].value["id"].longValue(), 1001);
    auto sent = requestsTo(kSendPath);
    ASSERT_EQ(sent.size(), 1u);
    // Compares the whole body, so an extra key, such as a channel with an empty string, would fail
    // the test.
    EXPECT_EQ(JSON::parseOrNull(sent[0].bodyText()), Value::dictionary({ { "version", "3.1.0" }, { "content", "游戏很卡" }, { "preId", "2001" } }));

    // A later request object reads the id back from the archive.
    EXPECT_EQ(std::make_shared<SendFeedBackRequest>()->getCatchId(), Value(1001L));
}

TEST_F(FeedbackRequestsTest, RepliesAreHandedOnAndReadBackFromTheArchive)
{
    auto request = std::make_shared<FeedBackReply>();
    // With nothing archived yet the cache gives null, not an empty array.
    EXPECT_TRUE(request->getReplyCacheData().isNull());
    auto delegate = send(*request, [&] { request->getFeedBackReply(1001); });
    ASSERT_EQ(delegate->events, std::vector<std::string> { "success" });
    ASSERT_EQ(delegate->results[0].value.asArray().size(), 1u);
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/sp/feedback/1001/reply").size(), 1u);
    auto archived = std::make_shared<FeedBackReply>()->getReplyCacheData();
    ASSERT_EQ(archived.asArray().size(), 1u);
    EXPECT_EQ(archived[0]["content"].stringValue(), "感谢您的反馈，我们会尽快处理。");

    // An answer without a reply list still counts as success but hands on null, so receivers must
    // be ready for a null value.
    addRoute(R"({"name": "test.noList", "method": "POST", "path": "/content/cms/v3/rest/sp/feedback/7/reply", "body": {"code": "000000"}})");
    auto none = send(*request, [&] { request->getFeedBackReply(7); });
    ASSERT_EQ(none->events, std::vector<std::string> { "success" });
    EXPECT_TRUE(none->results[0].value.isNull());
}

TEST_F(FeedbackRequestsTest, TheHistoryHandsOnItsPagesAndKeepsThemForLater)
{
    // The list sits two levels deep, in content under result. The request hands on only that inner
    // array, and the same array goes into the archive.
    addRoute(R"({"name": "test.history", "method": "POST", "path": "/content/cms/v3/rest/sp/feedback/list",
        "body": {"result": {"content": [{"curPage": "1", "pageSize": "20", "rowCount": "2", "content": "第一页"}]}}})");
    auto request = std::make_shared<FeedBackList>();
    EXPECT_TRUE(request->getFeedBackListCatchData().isNull());
    auto delegate = send(*request, [&] { request->getFeedBackAllList(); });
    ASSERT_EQ(delegate->events, std::vector<std::string> { "success" });
    // Refers into the recorder's results, so delegate has to stay in scope, with nothing more
    // recorded, while pages is used.
    const Value& pages = delegate->results[0].value;
    ASSERT_EQ(pages.asArray().size(), 1u);
    EXPECT_EQ(std::make_shared<FeedBackList>()->getFeedBackListCatchData(), pages);

    auto list = ModelList::createWithArray<GetAllFeedBackList>(pages);
    ASSERT_EQ(list->count(), 1u);
    auto page = list->objectAtIndex<GetAllFeedBack>(0);
    ASSERT_TRUE(page);
    // The figures arrive as strings and stay strings in the model. The rowCount of 2 is the
    // server's own figure and does not follow from the one entry in the list.
    EXPECT_EQ(page->curPage, "1");
    EXPECT_EQ(page->rowCount, "2");
    EXPECT_EQ(page->content, "第一页");
}

TEST_F(FeedbackRequestsTest, TheBaseRequestHandsOnTheAnswerUnchanged)
{
    auto request = std::make_shared<FeedbackRequest>();
    // The base class is given its address directly and asks the same list path as FeedBackList.
    request->requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sp/feedback/list";
    auto delegate = send(*request, [&] { request->startRequest(); });
    ASSERT_EQ(delegate->events, std::vector<std::string> { "success" });
    // The outer result and content levels are still there, unlike with FeedBackList, which unwraps
    // them.
    EXPECT_EQ(delegate->results[0].value, Value::dictionary({ { "result", Value::dictionary({ { "content", Value::array() } }) } }));
}

TEST(FeedbackMessages, AConversationListKeepsItsLinesInOrder)
{
    // The models are built straight from parsed JSON, and each line keeps its own time and
    // content.
    auto list = ModelList::createWithArray<MessageList>(JSON::parseOrNull(
        R"([{"time": "2026-12-01 10:00:00", "content": "你好"}, {"time": "2026-12-01 10:01:00", "content": "在吗"}])"));
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->objectAtIndex<Message>(0)->time, "2026-12-01 10:00:00");
    EXPECT_EQ(list->objectAtIndex<Message>(1)->content, "在吗");
}
