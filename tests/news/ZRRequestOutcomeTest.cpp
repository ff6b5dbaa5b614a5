/*
 * Checks how a finished request becomes a single success or failure for its delegate, and which
 * code and message a failure carries. Most tests add a route to the test portal, run a real
 * request against it and read what the recording delegate collected; one passes hand-made
 * responses directly to ZRBaseRequest::outcomeOfResponse. An HTTP failure is numbered 991000 plus
 * its status and a timeout 993000 plus its URL error number, while a body that cannot be read gets
 * a code from 992000 up and a service error keeps its own code.
 */
#include "tests/news/CommentTestSupport.h"

#include "Controller/ZRSDK/ZRGetRequest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr const char* testPath = "/comment/api/2/test/answer";

// Takes the body as raw bytes, so it can hold text that is not valid UTF-8. A status of 0 goes
// with an error for an exchange that brought no answer.
HttpResponse responseOf(long status, std::string_view body, HttpError error = HttpError::None)
{
    HttpResponse response;
    response.status = status;
    response.body.assign(body.begin(), body.end());
    response.error = error;
    return response;
}

}

class ZRRequestOutcomeTest : public CommentClientTest {
protected:
    // Loops call this repeatedly with the same route name and path and rely on the latest answer
    // being the one served. A failed assertion here leaves this helper only, not the test that
    // called it.
    void answerWith(int status, std::string_view body, std::string_view contentType = "application/json; charset=utf-8")
    {
        Value route = Value::dictionary({ { "name", "test.answer" }, { "path", testPath }, { "status", status }, { "body", std::string(body) },
            { "contentType", std::string(contentType) } });
        std::string error;
        ASSERT_TRUE(portal().addRoute(route, error)) << error;
    }

    // The delegate is shared by all runs within a test and is not cleared, so tests that loop look
    // at the last entry. EXPECT is used because an ASSERT cannot appear in a function that returns
    // a value.
    RecordingZRDelegate& runTestRequest()
    {
        auto request = ZRGetRequest::createWithSecureUrl_PostParams(url(testPath), {});
        request->delegate = m_delegate;
        EXPECT_TRUE(run(request, *m_delegate));
        return *m_delegate;
    }

    std::shared_ptr<RecordingZRDelegate> m_delegate = std::make_shared<RecordingZRDelegate>();
};

TEST_F(ZRRequestOutcomeTest, AnErrorCodeOfZeroNullOrTextZeroOrNoneIsASuccess)
{
    // The field "a" is checked as well, to show that the answer itself reaches the delegate.
    for (const char* body : { R"({"error_code": 0, "a": 1})", R"({"error_code": null, "a": 1})", R"({"error_code": "0", "a": 1})", R"({"a": 1})" }) {
        answerWith(200, body);
        auto& delegate = runTestRequest();
        ASSERT_EQ(delegate.events.back(), "success") << body;
        EXPECT_EQ(delegate.answers.back()["a"].intValue(), 1) << body;
    }
}

TEST_F(ZRRequestOutcomeTest, AServiceErrorCodeFailsWithTheAnswerInItsInformation)
{
    // The HTTP status is 200, so the error_code alone makes this a failure. The answer's fields
    // are copied into userInfo, but the client's own user_friendly_msg replaces the one the
    // service sent.
    answerWith(200, R"({"error_code": 10101, "error": "topic not found", "user_friendly_msg": "别的"})");
    auto& delegate = runTestRequest();
    ASSERT_THAT(delegate.events, ElementsAre("failure"));
    const NSError& error = delegate.errors[0];
    EXPECT_EQ(error.domain, "API Failed");
    EXPECT_EQ(error.code, 10101);
    EXPECT_EQ(error.userInfo["user_friendly_msg"].stringValue(), "数据请求错误");
    EXPECT_EQ(error.userInfo["sdkerror_info"].stringValue(), "server returned error");
    EXPECT_EQ(error.userInfo["error"].stringValue(), "topic not found");
    EXPECT_TRUE(delegate.onMainThread);
}

TEST_F(ZRRequestOutcomeTest, HttpFailuresAndUnreadableAnswersGetTheirCodes)
{
    struct Case {
        int status;
        const char* body;
        long code;
        const char* message;
    };
    // "[1, 2]" is valid JSON, yet it fails like plain words do because an answer has to be an
    // object. With a failing status the status decides the code, so 503 with an HTML page gives
    // 991503.
    const Case cases[] = {
        { 503, "<html><body>Service Unavailable</body></html>", 991503, "服务器出了点问题" },
        { 404, "not here", 991404, "连接请求失败，请重试" },
        { 500, "", 991500, "服务器出了点问题" },
        { 200, "[1, 2]", 992002, "数据获取失败，请重试" },
        { 200, "plain words", 992002, "数据获取失败，请重试" },
    };
    for (const auto& test : cases) {
        answerWith(test.status, test.body, "text/html; charset=utf-8");
        auto& delegate = runTestRequest();
        ASSERT_EQ(delegate.events.back(), "failure") << test.body;
        EXPECT_EQ(delegate.errors.back().code, test.code) << test.body;
        EXPECT_EQ(delegate.errors.back().userInfo["user_friendly_msg"].stringValue(), test.message) << test.body;
    }
    // One delegate gathers the errors in the order of the cases, so index 3 is the "[1, 2]" answer
    // and index 0 the 503.
    EXPECT_EQ(m_delegate->errors[3].userInfo["sdkerror_info"].stringValue(), "error with response : [1, 2]");
    EXPECT_EQ(m_delegate->errors[3].domain, "json Error");
    EXPECT_EQ(m_delegate->errors[0].domain, "HTTP Error");
}

TEST_F(ZRRequestOutcomeTest, NoAnswerAtAllIs991000)
{
    // Nothing is expected to listen on port 1, so the connection fails without any status and the
    // code stays at 991000.
    auto request = ZRGetRequest::createWithSecureUrl_PostParams("http://127.0.0.1:1/api/2/topic/count", {});
    request->delegate = m_delegate;
    ASSERT_TRUE(run(request, *m_delegate));
    ASSERT_THAT(m_delegate->events, ElementsAre("failure"));
    EXPECT_EQ(m_delegate->errors[0].code, 991000);
    EXPECT_EQ(m_delegate->errors[0].userInfo["user_friendly_msg"].stringValue(), "连接请求失败，请重试");
}

TEST_F(ZRRequestOutcomeTest, BoundaryStatusesAndUnreadableBodies)
{
    // The bytes 0xFF and 0xFE cannot occur anywhere in UTF-8, so decoding is sure to fail.
    const std::string notUTF8 = "\xff\xfe\xfd";
    struct Case {
        HttpResponse response;
        long code;
        const char* message;
    };
    // The server message covers statuses up to 599, and 600 already gets the connection message. A
    // timeout is recognised before the body is looked at, giving 994001. For 502 the undecodable
    // body decides the code, 992000 instead of 991502, while the message still follows the status.
    const Case cases[] = {
        { responseOf(599, "busy"), 991599, "服务器出了点问题" },
        { responseOf(600, "odd"), 991600, "连接请求失败，请重试" },
        { responseOf(0, notUTF8, HttpError::Timeout), 993000 + 1001, "连接请求失败，请重试" },
        { responseOf(502, notUTF8), 992000, "服务器出了点问题" },
        { responseOf(200, notUTF8), 992002, "数据获取失败，请重试" },
    };
    for (const auto& test : cases) {
        auto outcome = ZRBaseRequest::outcomeOfResponse(test.response);
        ASSERT_TRUE(outcome.error) << test.code;
        EXPECT_EQ(outcome.error->code, test.code);
        EXPECT_EQ(outcome.error->userInfo["user_friendly_msg"].stringValue(), test.message) << test.code;
    }
    EXPECT_EQ(ZRBaseRequest::outcomeOfResponse(responseOf(0, notUTF8, HttpError::Timeout)).error->domain, NSURLErrorDomain);
    EXPECT_EQ(ZRBaseRequest::outcomeOfResponse(responseOf(200, notUTF8)).error->userInfo["sdkerror_info"].stringValue(), "jsonData decoding error");
}

TEST_F(ZRRequestOutcomeTest, ACancelledOperationTellsNothing)
{
    addRoute(R"({"name": "test.slow", "path": "/comment/api/2/test/slow", "body": {"a": 1}, "fault": {"kind": "hold"}})");
    auto request = ZRGetRequest::createWithSecureUrl_PostParams(url("/comment/api/2/test/slow"), {});
    request->delegate = m_delegate;
    m_queue.addOperation(request);
    // The request must have reached the portal before it is cancelled, and the reply is released
    // only after that. In any other order the answer would not arrive for an operation already
    // cancelled.
    ASSERT_TRUE(runUntil([&] { return portal().requestCount() > 0; }));
    m_queue.cancelAllOperations();
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_TRUE(m_delegate->events.empty());
}

TEST_F(ZRRequestOutcomeTest, ATimedOutExchangeIsTriedOnceMore)
{
    // The first answer never comes; the second comes at once, within a
    // time-out that a busy machine's local answer keeps.
    addRoute(R"({"name": "test.late", "path": "/comment/api/2/test/late", "body": {"a": 1}, "fault": {"kind": "hold", "times": 1}})");
    // The fault applies once, so the first exchange runs into the timeout and the second is
    // answered. The delegate hears of the final result only: two requests, one event.
    auto request = ZRGetRequest::createWithSecureUrl_PostParams(url("/comment/api/2/test/late"), {});
    request->delegate = m_delegate;
    request->timeout = 2;
    ASSERT_TRUE(run(request, *m_delegate));
    EXPECT_THAT(m_delegate->events, ElementsAre("success"));
    EXPECT_EQ(requestsTo("/comment/api/2/test/late").size(), 2u);
}

TEST_F(ZRRequestOutcomeTest, ADroppedConnectionIsNotRetried)
{
    // This fault has no limit on its use, so a retry would show up as a second request. Unlike a
    // timeout, a dropped connection fails after the first.
    addRoute(R"({"name": "test.drop", "path": "/comment/api/2/test/drop", "body": {"a": 1}, "fault": {"kind": "drop"}})");
    auto request = ZRGetRequest::createWithSecureUrl_PostParams(url("/comment/api/2/test/drop"), {});
    request->delegate = m_delegate;
    ASSERT_TRUE(run(request, *m_delegate));
    ASSERT_THAT(m_delegate->events, ElementsAre("failure"));
    EXPECT_EQ(m_delegate->errors[0].code, 991000);
    EXPECT_EQ(requestsTo("/comment/api/2/test/drop").size(), 1u);
}
