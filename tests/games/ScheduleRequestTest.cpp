#include "GameRequestTest.h"

#include "Protocol/QGGame/QGClassifyRequest.h"
#include "Protocol/QGGame/ServerTestListRequest.h"

namespace {

class ScheduleRequestTest : public GameRequestTest {
protected:
    void SetUp() override
    {
        GameRequestTest::SetUp();
        delegate = recorder();
        request = std::make_shared<ServerTestListRequest>(delegate);
    }

    // The outcomes a call caused, waiting for one when `waits`.
    size_t run(const std::function<void()>& call, bool waits = true)
    {
        // Counted before the call, because a kept answer arrives inside it; a count taken
        // afterwards would wait for one outcome too many.
        size_t before = delegate->outcomes();
        call();
        if (waits) {
            EXPECT_TRUE(waitForOutcomes(*delegate, before + 1));
        }
        // With `waits` false this counts only what arrived before the call returned, so a result
        // of 1 shows the answer came synchronously.
        return delegate->outcomes() - before;
    }

    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<ServerTestListRequest> request;
};

} // namespace

TEST_F(ScheduleRequestTest, SchedulesKeepTheirFirstPageForHalfAnHour)
{
    addGameRoute("service.today", "rank/service", R"({"errno": 0, "data": {"pageInfo": {"page": 1, "pageCount": 3}, "list": [{"serverName": "一区"}]}})");
    run([&] { request->queryGameServerList_andPage_andTime(true, 1, "today"); });
    auto sent = requestsTo("/mgame/qg/v1/rank/service");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("queryType"), "4");
    EXPECT_EQ(sent[0].queryValue("pageSize"), "20");
    EXPECT_EQ(sent[0].queryValue("time"), "today");
    EXPECT_EQ(request->pageCount(), 3);
    // The key ends in the page and the time word of the request, here 1 and today.
    EXPECT_EQ(request->refreshCacheKey(), "qg_game_service_list_cache_refresh_1_today");

    // 29 minutes on, still inside the half hour: the outcome comes within the call and the request
    // count stays at 1.
    clock->setWallTime(clock->wallTime() + 29 * 60);
    EXPECT_EQ(run([&] { request->queryGameServerList_andPage_andTime(true, 1, "today"); }, false), 1u);
    EXPECT_EQ(delegate->results.back().value[0]["serverName"], Value("一区"));
    EXPECT_EQ(requestsTo("/mgame/qg/v1/rank/service").size(), 1u);

    // Now 31 minutes after the first answer, so the same call goes out again.
    clock->setWallTime(clock->wallTime() + 2 * 60);
    run([&] { request->queryGameServerList_andPage_andTime(true, 1, "today"); });
    EXPECT_EQ(requestsTo("/mgame/qg/v1/rank/service").size(), 2u);

    // Without the cache flag the server is always asked.
    run([&] { request->queryGameServerList_andPage_andTime(false, 1, "today"); });
    EXPECT_EQ(requestsTo("/mgame/qg/v1/rank/service").size(), 3u);
}

TEST_F(ScheduleRequestTest, LaterPagesAndEmptyAnswers)
{
    addGameRoute("test.p2", "rank/test", R"({"errno": 0, "data": {"pageInfo": {"page": 2, "pageCount": 2}, "list": [{"testID": "t9"}]}})",
        R"(, "query": {"page": "2"})");
    addGameRoute("test.p1", "rank/test", R"({"errno": 0, "data": {"list": []}})", R"(, "query": {"page": "1"})");
    run([&] { request->queryGameTestList_andPage_andTime(true, 1, "yesterday"); });
    // The empty list reaches the delegate as null, and without pageInfo in the answer both page
    // numbers read 1.
    EXPECT_TRUE(delegate->results.back().value.isNull());
    EXPECT_EQ(request->currentPage(), 1);
    EXPECT_EQ(request->pageCount(), 1);
    // An empty first page leaves nothing to answer from.
    run([&] { request->queryGameTestList_andPage_andTime(true, 1, "yesterday"); });
    EXPECT_EQ(requestsTo("/mgame/qg/v1/rank/test").size(), 2u);

    run([&] { request->queryGameTestList_andPage_andTime(true, 2, "yesterday"); });
    EXPECT_EQ(delegate->results.back().value[0]["testID"], Value("t9"));
    EXPECT_EQ(request->currentPage(), 2);

    addRoute(R"({"name": "test.null", "path": "/mgame/qg/v1/rank/test", "query": {"page": "5"}, "body": "null"})");
    request->queryGameTestList_andPage_andTime(false, 5, "yesterday");
    // The target is read after the call, which works only while an uncached request delivers its
    // outcome later and not inside the call.
    ASSERT_TRUE(waitForOutcomes(*delegate, delegate->outcomes() + 1));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ScheduleRequestTest, FailureToastsDependOnTheRequest)
{
    addRoute(R"({"name": "service.drop", "path": "/mgame/qg/v1/rank/service", "body": {}, "fault": {"kind": "drop"}})");
    run([&] { request->queryGameServerList_andPage_andTime(false, 1, "today"); });
    EXPECT_EQ(delegate->codes.back(), 0);
    EXPECT_TRUE(toasts.empty());

    auto classify = std::make_shared<QGClassifyRequest>(delegate);
    addRoute(R"({"name": "classify.drop", "path": "/mgame/qg/v1/classify/newTypes", "method": "*", "body": {}, "fault": {"kind": "drop"}})");
    run([&] { classify->startRequest(); });
    // The whole list is compared, so classify must add exactly one toast and the dropped schedule
    // request before it none.
    EXPECT_EQ(toasts, std::vector<std::string> { "您想要看的东西暂时不知道被我们的攻城狮放哪里去了 %>_<%" });
}

TEST_F(ScheduleRequestTest, TheCategoryTreeIsKeptWhenItHasAList)
{
    addRoute(R"({"name": "classify", "method": "*", "path": "/mgame/qg/v1/classify/newTypes", "body": {"errno": 0, "data": {"list": [{"id": 1, "title": "休闲"}]}}})");
    auto classify = std::make_shared<QGClassifyRequest>(delegate);
    run([&] { classify->startRequest(); });
    EXPECT_EQ(delegate->results.back().value[0]["title"], Value("休闲"));
    EXPECT_EQ(run([&] { classify->startRequest(); }, false), 1u);
    EXPECT_EQ(requestsTo("/mgame/qg/v1/classify/newTypes").size(), 1u);
    // enLoad asks the server even though startRequest was just answered from the kept tree.
    run([&] { classify->enLoad(); });
    EXPECT_EQ(requestsTo("/mgame/qg/v1/classify/newTypes").size(), 2u);
}
