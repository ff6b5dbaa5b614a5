/*
 * Sends QGRequestBase requests to the portal, and one to a raw socket listener, and checks both
 * what goes out and how the reply is read. Most tests go through run(), which hangs a recording
 * delegate on the request, starts it, waits for the outcome and returns the envelope. They then
 * examine that envelope or the requests the portal has noted, with their method, headers, cookies
 * and body. A route has to be added before the request that needs it is run.
 */
#include "RawHttpListener.h"
#include "RequestTest.h"

#include "foundation/Category/NSString+Extension.h"
#include "foundation/Protocol/QGRequestBase.h"
#include "platform/foundation/Base64.h"
#include "platform/net/ServiceSettings.h"

namespace {

class TestGameRequest : public QGRequestBase {
public:
    explicit TestGameRequest(const std::string& path)
    {
        // The path goes straight behind the service address, so it has no leading slash:
        // "test/body" arrives at /mgame/qg/v1/test/body.
        requestUrl = ServiceSettings::shared().serviceAddress("mobileGameApi") + path;
    }
};

class QGRequestTest : public RequestTest {
protected:
    void TearDown() override
    {
        // The provider is static and outlives a test. The one set in the cookie test refers to a
        // local variable, so it must not be called after that test ends.
        QGRequestBase::setCurrentUserCookieProvider({});
        RequestTest::TearDown();
    }

    // Runs a request and answers the envelope the delegate received.
    std::shared_ptr<QGServerResponse> run(const std::shared_ptr<QGRequestBase>& request)
    {
        RecordingDelegate delegate;
        // The delegate lives on the stack, so the shared pointer gets a deleter that does nothing.
        // run() waits for the outcome before it returns, which keeps the delegate alive while the
        // request answers.
        auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
        request->delegate = owner;
        request->startRequest();
        EXPECT_TRUE(waitForOutcomes(delegate));
        // No result means that the request failed or did not answer. Callers that read the
        // envelope have to check for null first.
        if (delegate.results.empty())
            return nullptr;
        EXPECT_EQ(delegate.results[0].model, request->response);
        return delegate.results[0].modelAs<QGServerResponse>();
    }

    void addEnvelopeRoute(const std::string& name, const std::string& body)
    {
        // Building the route as a Value lets the body hold quotes and braces without escaping. The
        // name is also the last part of the path, so two routes need different names.
        Value route = Value::dictionary({ { "name", name }, { "method", "*" }, { "path", "/mgame/qg/v1/test/" + name }, { "body", body } });
        std::string error;
        ASSERT_TRUE(portal().addRoute(route, error)) << error;
    }
};

} // namespace

TEST_F(QGRequestTest, ReadsTheEnvelope)
{
    struct Case {
        const char* body;
        bool success;
        int64_t resultCode;
        // Empty both when the reply has no message and when its message is an empty string.
        std::optional<std::string> message;
        Value data;
        Value pageInfo;
        Value list;
    };
    constexpr int64_t none = QGServerResponse::noResultCode;
    // errno may be a number or numeric text, so "5" gives 5. Null, "ok" or no errno gives
    // noResultCode, and a number too large for 64 bits stops at INT64_MAX. Success needs a code of
    // 0. Data that is not an object is dropped, and inside it a pageInfo of [1] or a null list
    // reads as null. When the reply as a whole is not an object, even an array holding a good
    // envelope, the message is the fixed error text.
    const Case cases[] = {
        { R"({"errno": 0, "data": {"list": [1, 2], "pageInfo": {"pageCount": 3}}})", true, 0, std::nullopt,
            JSON::parseOrNull(R"({"list": [1, 2], "pageInfo": {"pageCount": 3}})"), JSON::parseOrNull(R"({"pageCount": 3})"),
            Value::array({ 1, 2 }) },
        { R"({"errno": "5", "message": ""})", false, 5, std::nullopt, {}, {}, {} },
        { R"({"errno": 7, "message": "已领完", "data": {"list": null, "pageInfo": [1]}})", false, 7, "已领完",
            JSON::parseOrNull(R"({"list": null, "pageInfo": [1]})"), {}, {} },
        { R"({"data": [1]})", false, none, std::nullopt, {}, {}, {} },
        { R"({"errno": null, "data": "text"})", false, none, std::nullopt, {}, {}, {} },
        { R"({"errno": "ok"})", false, none, std::nullopt, {}, {}, {} },
        { R"({"errno": 99999999999999999999})", false, INT64_MAX, std::nullopt, {}, {}, {} },
        { R"([{"errno": 0}])", false, none, "数据错误", {}, {}, {} },
        { R"("just text")", false, none, "数据错误", {}, {}, {} },
        { "", false, none, "数据错误", {}, {}, {} },
    };
    int index = 0;
    for (const auto& expected : cases) {
        // Gives each case a route of its own, envelope0, envelope1 and so on, so that one body
        // cannot answer for another.
        std::string name = "envelope" + std::to_string(index++);
        addEnvelopeRoute(name, expected.body);
        auto envelope = run(std::make_shared<TestGameRequest>("test/" + name));
        ASSERT_NE(envelope, nullptr) << expected.body;
        EXPECT_EQ(envelope->success, expected.success) << expected.body;
        EXPECT_EQ(envelope->resultCode, expected.resultCode) << expected.body;
        EXPECT_EQ(envelope->message, expected.message) << expected.body;
        EXPECT_EQ(envelope->data, expected.data) << expected.body;
        EXPECT_EQ(envelope->pageInfo, expected.pageInfo) << expected.body;
        EXPECT_EQ(envelope->list, expected.list) << expected.body;
    }
}

TEST_F(QGRequestTest, SendsItsOwnHeadersWithoutTheUserIdStep)
{
    auto envelope = run(std::make_shared<TestGameRequest>("game/gameInfo?gameCode=1001"));
    ASSERT_NE(envelope, nullptr);
    EXPECT_TRUE(envelope->success);
    EXPECT_EQ(envelope->list[0]["gameName"], Value("测试游戏"));
    // No call to the activate address shows that the request went out without first fetching a
    // user id.
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/activate").empty());

    auto sent = requestsTo("/mgame/qg/v1/game/gameInfo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(sent[0].header("userFrom"), "2");
    EXPECT_EQ(sent[0].header("v"), "3.0");
    EXPECT_EQ(sent[0].header("i"), Config::connectionUserAgent());
    EXPECT_EQ(sent[0].header("User-Agent-Proxy"), "iPhone");
    EXPECT_FALSE(sent[0].hasHeader("k"));
    EXPECT_FALSE(sent[0].hasHeader("c"));
    EXPECT_NE(sent[0].header("Accept"), "application/json");
    EXPECT_NE(sent[0].header("Content-Type"), "application/json");

    // Up to here no uid was set, and the headers k and c were left out. With one set, the same
    // request carries both.
    Config::setCurrentUid(Config::generateUUID());
    run(std::make_shared<TestGameRequest>("game/gameInfo?gameCode=1001"));
    // The list covers the whole test, so the second request is at index 1.
    sent = requestsTo("/mgame/qg/v1/game/gameInfo");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].header("k").size(), 172u);
    EXPECT_EQ(sent[1].header("c").size(), 56u);
}

TEST_F(QGRequestTest, BodiesAndMethods)
{
    addEnvelopeRoute("body", R"({"errno": 0})");
    const std::string path = "/mgame/qg/v1/test/body";

    auto form = std::make_shared<TestGameRequest>("test/body");
    // Having form fields is enough to turn the request into a POST.
    form->postFormDataDictionary.set("gameCode", 1001);
    form->postFormDataDictionary.set("name", "a b&中");
    run(form);
    auto sent = requestsTo(path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // In form encoding a space becomes a plus, the ampersand becomes %26 so that it does not split
    // the field, and 中 becomes its three UTF-8 bytes.
    EXPECT_EQ(sent[0].bodyText(), "gameCode=1001&name=a+b%26%E4%B8%AD");

    // The stand-in's HTTP library reads no body of a GET.
    RawHttpListener listener;
    auto raw = std::make_shared<TestGameRequest>("");
    raw->requestUrl = listener.url("/qg/v1/test/raw");
    // With format 1 and postData set, the bytes go out unchanged and the method stays GET, unlike
    // the dictionary case further down.
    raw->postFormat = 1;
    raw->postData = Bytes { 'r', 'a', 'w' };
    run(raw);
    ASSERT_TRUE(listener.received());
    // rfind with position 0 tests for a prefix: the request line must stand at the very start.
    EXPECT_EQ(listener.request().rfind("GET /qg/v1/test/raw HTTP/1.1\r\n", 0), 0u) << listener.request();
    EXPECT_TRUE(listener.request().ends_with("\r\n\r\nraw")) << listener.request();

    auto encoded = std::make_shared<TestGameRequest>("test/body");
    encoded->postFormat = 1;
    encoded->postFormDataDictionary.set("code", "x");
    run(encoded);
    // The expected text passes through the same JSON writer, so the test does not depend on how
    // the writer lays out its output.
    std::string expected = base64Encode(JSON::write(JSON::parseOrNull(R"({"code": "x"})"), true).value());
    EXPECT_EQ(encoded->postRawString, expected);
    // The first run left its encoded body in postRawString, and the second run sends that again.
    // The changed field therefore does not reach the portal.
    encoded->postFormDataDictionary.set("code", "changed");
    run(encoded);
    sent = requestsTo(path);
    // One form request and two encoded ones; the raw request went to the listener and is not
    // counted here.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].bodyText(), expected);
    EXPECT_EQ(sent[2].bodyText(), expected);

    auto empty = std::make_shared<TestGameRequest>("test/body");
    // With neither fields nor data to send, the request falls back to a GET without a body.
    empty->postFormat = 2;
    run(empty);
    sent = requestsTo(path);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].method, "GET");
    EXPECT_TRUE(sent[3].body.empty());
}

TEST_F(QGRequestTest, UserCookiesGoOnlyToTheirDomain)
{
    addEnvelopeRoute("cookies", R"({"errno": 0})");
    const double inAnHour = Date::now().timeIntervalSince1970() + 3600;
    // Offers one cookie for the service's own domain and one for a foreign domain. Both are
    // unexpired, so the domain alone decides which one is sent.
    QGRequestBase::setCurrentUserCookieProvider([&] {
        return std::vector<HttpCookie> {
            HttpCookie { .name = "ppinforvik", .value = "token", .domain = ServiceSettings::shared().cookieDomain(), .expiresDate = inAnHour },
            HttpCookie { .name = "skey", .value = "elsewhere", .domain = "other.example", .expiresDate = inAnHour },
        };
    });
    run(std::make_shared<TestGameRequest>("test/cookies"));
    auto sent = requestsTo("/mgame/qg/v1/test/cookies");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cookie("ppinforvik"), "token");
    EXPECT_EQ(sent[0].cookie("skey"), "");
}

TEST_F(QGRequestTest, FailuresAndAMissingAddress)
{
    addRoute(R"({"name": "mgame.down", "method": "*", "path": "/mgame/qg/v1/test/down", "status": 503, "body": ""})");
    // One delegate serves both requests below, so its codes add up: first 503, then 503 and -300.
    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto failing = std::make_shared<TestGameRequest>("test/down");
    failing->delegate = owner;
    failing->startRequest();
    ASSERT_TRUE(waitForOutcomes(delegate));
    EXPECT_EQ(delegate.codes, std::vector<int32_t> { 503 });
    EXPECT_EQ(toasts, std::vector<std::string> { "数据加载异常，请稍后重试" });

    auto noAddress = std::make_shared<TestGameRequest>("");
    noAddress->requestUrl.clear();
    noAddress->delegate = owner;
    noAddress->startRequest();
    // Nothing is waited for, so the missing address has to be reported before startRequest()
    // returns.
    EXPECT_EQ(delegate.codes, (std::vector<int32_t> { 503, -300 }));

    // Offline, the request still goes (and the stand-in here answers it).
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    addEnvelopeRoute("offline", R"({"errno": 0})");
    EXPECT_NE(run(std::make_shared<TestGameRequest>("test/offline")), nullptr);
}
