/*
 * Runs requests against a local test portal and checks what is sent and what comes back. On a
 * fresh device a request first activates, which stores a device id, and then goes out with
 * credentials made from that id; requests started together share the activation. The tests cover
 * retries, result codes, toasts, cancelling, the choice of body and the building of query strings.
 * Outcomes reach a recording delegate or blocks, while the portal's log shows the requests that
 * arrived. Tests about other matters store an id first, so that no activation gets in the way.
 */
#include "RawHttpListener.h"
#include "RequestTest.h"

#include "foundation/Category/NSString+Extension.h"
#include "foundation/Protocol/PrtocolActive.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/TestClock.h"

namespace {

// The id that a pair of "k" and "c" carries, checked against the private
// key: "k" holds the one-time key and the id's digest, "c" the padded id
// under that key.
std::string idOfCredentials(const TestCertificate& certificate, const std::string& k, const std::string& c)
{
    // Each stage that fails returns its own text, so a failed comparison with the expected id
    // shows where decoding stopped.
    auto cipher = Base64::decode(k);
    if (!cipher)
        return "bad k";
    auto plain = certificate.decrypt(*cipher);
    // The 24 bytes are an 8-byte DES key followed by 16 characters of the digest.
    if (!plain || plain->size() != 24)
        return "bad k";
    std::string keyAndDigest(plain->begin(), plain->end());
    auto encrypted = Base64::decode(c);
    // Decrypts without removing padding, because the id was filled up with spaces, which must stay
    // in place for the digest check.
    auto padded = encrypted ? Crypto::desECBDecrypt(keyAndDigest.substr(0, 8), *encrypted, Crypto::Padding::None) : std::nullopt;
    if (!padded)
        return "bad c";
    std::string id(padded->begin(), padded->end());
    // The digest covers the id with its spaces, so it has to be compared before they are trimmed.
    // The first 16 characters of the MD5 text are used.
    if (md5DecodingString(id).substr(0, 16) != keyAndDigest.substr(8))
        return "digest differs";
    // Cuts the trailing spaces: for "abc  " the last other character is at index 2, so 3
    // characters are kept. With nothing but spaces, npos + 1 wraps to 0 and the result is empty.
    return id.substr(0, id.find_last_not_of(' ') + 1);
}

} // namespace

TEST_F(RequestTest, AFreshDeviceActivatesOnceAndThenSends)
{
    RecordingDelegate delegate;
    // The delegate is a local variable, so the shared pointer must not delete it; the empty
    // deleter sees to that here and in the tests below.
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<TestContentRequest>();
    request->delegate = owner;
    request->postDictionary.set("page", 1);
    request->startRequest();
    // Read straight after the start, before the activation has been answered: until then the queue
    // runs one operation at a time. It rises to 4 once activation succeeds.
    EXPECT_EQ(HttpRequest::sharedQueue().maxConcurrentOperationCount(), 1);
    ASSERT_TRUE(waitForOutcomes(delegate));

    EXPECT_EQ(delegate.events, std::vector<std::string> { "success" });
    EXPECT_EQ(delegate.results[0].value, JSON::parseOrNull(R"({"result": [1, 2]})"));
    EXPECT_TRUE(delegate.onMainThread);
    EXPECT_EQ(HttpRequest::sharedQueue().maxConcurrentOperationCount(), 4);

    auto activations = requestsTo("/content/cms/v3/rest/activate");
    ASSERT_EQ(activations.size(), 1u);
    Value body = JSON::parseOrNull(activations[0].bodyText());
    EXPECT_EQ(body["os"], Value("iOS-8.0"));
    EXPECT_EQ(body["ua"], Value("iPhone"));
    EXPECT_EQ(body["res"], Value("750x1334"));
    std::string uuid = Config::generateUUID();
    EXPECT_EQ(uuid.size(), 40u);
    // The activation call already carries the new id in its own credentials, and the same id is
    // the stored one afterwards.
    EXPECT_EQ(idOfCredentials(m_certificate, activations[0].header("k"), activations[0].header("c")), uuid);
    EXPECT_EQ(Config::currentUid(), uuid);
    EXPECT_TRUE(Config::isActivateSuccess());

    auto sent = requestsTo("/content/cms/v3/rest/test/list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(idOfCredentials(m_certificate, sent[0].header("k"), sent[0].header("c")), uuid);
    // Both requests carry the same id, yet "k" differs, because it is made anew for each request.
    EXPECT_NE(sent[0].header("k"), activations[0].header("k"));
    EXPECT_EQ(sent[0].header("v"), "3.0");
    EXPECT_EQ(sent[0].header("i"), Config::connectionUserAgent());
    EXPECT_EQ(sent[0].header("User-Agent-ProXY"), "iphone");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(JSON::parseOrNull(sent[0].bodyText()), JSON::parseOrNull(R"({"page": 1})"));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(RequestTest, ThreeFailedActivationsGiveMinus100AndNothingIsSent)
{
    // With a test clock the one-second pause between attempts passes only when the test advances
    // it.
    auto clock = std::make_shared<TestClock>();
    Clock::setCurrent(clock);
    // No count is given, and the fault has to last through all three attempts.
    ASSERT_TRUE(portal().setFault("content.activate", PortalFault { .kind = PortalFault::Kind::Status, .status = 500 }));

    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<TestContentRequest>();
    request->delegate = owner;
    request->startRequest();
    for (size_t attempt = 1; attempt <= 3; ++attempt) {
        // The toast is the sign that an attempt has failed, since the delegate hears nothing until
        // the attempts are used up.
        ASSERT_TRUE(runUntil([&] { return toasts.size() >= attempt; })) << attempt;
        EXPECT_EQ(delegate.outcomes(), 0u);
        // The next attempt waits a second.
        settle();
        // After settling, the count still equals the attempt number, which shows that the next one
        // waits for the clock.
        EXPECT_EQ(requestsTo("/content/cms/v3/rest/activate").size(), attempt);
        // After the first and second failures this releases the next attempt. After the third it
        // releases the final -100, which had not been reported before.
        clock->advance(1.0);
    }
    ASSERT_TRUE(waitForOutcomes(delegate));
    EXPECT_EQ(delegate.codes, std::vector<int32_t> { -100 });
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/activate").size(), 3u);
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/test/list").empty());
    // Each failed activation shows its own toast; -100 shows none.
    EXPECT_EQ(toasts, std::vector<std::string>(3, "数据加载异常，请稍后重试"));
    EXPECT_FALSE(Config::isActivateSuccess());
    // Without a successful activation the queue stays at its limit of one.
    EXPECT_EQ(HttpRequest::sharedQueue().maxConcurrentOperationCount(), 1);

    // Its attempts are used up: the next start fails at once.
    request->startRequest();
    // Checked without waiting, so the second -100 has to arrive inside startRequest itself.
    EXPECT_EQ(delegate.codes, (std::vector<int32_t> { -100, -100 }));
}

TEST_F(RequestTest, RequestsStartingTogetherOnAFreshDeviceShareOneActivation)
{
    constexpr size_t count = 5;
    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    std::vector<std::shared_ptr<TestContentRequest>> requests;
    for (size_t index = 0; index < count; ++index) {
        requests.push_back(std::make_shared<TestContentRequest>());
        // All requests report to one delegate, so its outcome count is the total for the group.
        requests.back()->delegate = owner;
        requests.back()->startRequest();
    }
    // One that gives up while waiting is neither sent nor reported; the
    // others still go.
    requests[1]->cancel();
    // Five were started and one cancelled, so four outcomes are due. Settling afterwards gives an
    // unwanted fifth time to show up.
    ASSERT_TRUE(waitForOutcomes(delegate, count - 1));
    settle();

    EXPECT_EQ(delegate.events, std::vector<std::string>(count - 1, "success"));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/activate").size(), 1u);
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/test/list").size(), count - 1);
    EXPECT_EQ(HttpRequest::sharedQueue().maxConcurrentOperationCount(), 4);
    EXPECT_TRUE(Config::isActivateSuccess());
}

TEST_F(RequestTest, RequestsWaitingForFailingActivationsAllGiveMinus100AfterThreeOfThem)
{
    auto clock = std::make_shared<TestClock>();
    Clock::setCurrent(clock);
    ASSERT_TRUE(portal().setFault("content.activate", PortalFault { .kind = PortalFault::Kind::Status, .status = 500 }));

    constexpr size_t count = 3;
    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    std::vector<std::shared_ptr<TestContentRequest>> requests;
    for (size_t index = 0; index < count; ++index) {
        // The requests wait on the same series of attempts, so three of them cause 3 activations
        // and 3 toasts in total, not 9.
        requests.push_back(std::make_shared<TestContentRequest>());
        requests.back()->delegate = owner;
        requests.back()->startRequest();
    }
    for (size_t attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(runUntil([&] { return toasts.size() >= attempt; })) << attempt;
        settle();
        // None of the waiting requests may report early; their failures come together after the
        // third pause.
        EXPECT_EQ(delegate.outcomes(), 0u);
        EXPECT_EQ(requestsTo("/content/cms/v3/rest/activate").size(), attempt);
        clock->advance(1.0);
    }
    ASSERT_TRUE(waitForOutcomes(delegate, count));
    settle();
    // Each of the three requests gets its own -100, although the attempts were shared.
    EXPECT_EQ(delegate.codes, std::vector<int32_t>(count, -100));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/activate").size(), 3u);
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/test/list").empty());
    EXPECT_EQ(toasts, std::vector<std::string>(3, "数据加载异常，请稍后重试"));
}

TEST_F(RequestTest, AStoredUnconfirmedIdIsConfirmedWithoutTheServer)
{
    Config::setCurrentUid("stored-device-id");
    // An id is stored but its activation is not marked as successful, the state this test is
    // about.
    Config::setIsActivateSuccess(false);

    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<TestContentRequest>();
    request->delegate = owner;
    request->startRequest();
    ASSERT_TRUE(waitForOutcomes(delegate));
    EXPECT_EQ(delegate.events, std::vector<std::string> { "success" });
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/activate").empty());
    auto sent = requestsTo("/content/cms/v3/rest/test/list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(idOfCredentials(m_certificate, sent[0].header("k"), sent[0].header("c")), "stored-device-id");
    // The flag was set along the way with no call to the activation route, as the empty log above
    // shows.
    EXPECT_TRUE(Config::isActivateSuccess());
}

TEST_F(RequestTest, WithoutTheStepNoCredentialsAreSent)
{
    addRoute(R"({"name": "test.open", "method": "POST", "path": "/content/cms/v3/rest/test/open", "body": {}})");
    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<TestContentRequest>("rest/test/open");
    // No id is stored here, yet switching this off skips the activation as well as the "k" and "c"
    // headers. The version header "v" is still sent.
    request->checkActive = false;
    request->delegate = owner;
    request->startRequest();
    ASSERT_TRUE(waitForOutcomes(delegate));
    EXPECT_EQ(delegate.events, std::vector<std::string> { "success" });
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/activate").empty());
    auto sent = requestsTo("/content/cms/v3/rest/test/open");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].hasHeader("k"));
    EXPECT_FALSE(sent[0].hasHeader("c"));
    EXPECT_EQ(sent[0].header("v"), "3.0");
}

TEST_F(RequestTest, WithoutTheCertificateKIsEmptyAndTheRequestStillGoes)
{
    // The stand-in's HTTP library drops header fields with empty values, so
    // these routes cannot insist on "k".
    addRoute(R"({"name": "test.activate", "method": "POST", "path": "/content/cms/v3/rest/activate", "body": {}})");
    addRoute(R"({"name": "test.list.noKey", "method": "*", "path": "/content/cms/v3/rest/test/list", "body": {}})");
    // Without this file the one-time key cannot be encrypted, which leaves "k" empty; "c" does not
    // depend on it.
    m_bundle.remove("public_key.der");
    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<TestContentRequest>();
    request->delegate = owner;
    request->startRequest();
    ASSERT_TRUE(waitForOutcomes(delegate));
    EXPECT_EQ(delegate.events, std::vector<std::string> { "success" });
    for (const char* path : { "/content/cms/v3/rest/activate", "/content/cms/v3/rest/test/list" }) {
        auto sent = requestsTo(path);
        ASSERT_EQ(sent.size(), 1u) << path;
        EXPECT_EQ(sent[0].header("k"), "") << path;
        // The id has 40 characters, a multiple of the 8-byte DES block, so it encrypts to 40
        // bytes. Base64 turns those into 14 groups of 4 characters, which makes 56.
        EXPECT_EQ(sent[0].header("c").size(), 56u) << path;
    }
}

TEST_F(RequestTest, OutcomesAndToastsByCode)
{
    Config::setCurrentUid("device");
    // One row of the table: the reply the portal gives and what the delegate and the user should
    // then see. For a failure the result stays null and is not compared; for a success the codes
    // are empty.
    struct Case {
        const char* route;
        std::vector<std::string> events;
        std::vector<int32_t> codes;
        Value result;
        std::vector<std::string> toasts;
    };
    // HTTP errors report their status as the code: 408 and 502 show the network toast, 404 and 503
    // the loading one. A body that is not valid JSON gives -1 without a toast, while an empty body
    // is a success with a null value. A dropped or cut-off connection gives code 0 and the network
    // toast.
    const Case cases[] = {
        { R"({"status": 404, "body": {"error": 1}})", { "failure" }, { 404 }, {}, { "数据加载异常，请稍后重试" } },
        { R"({"status": 408, "body": ""})", { "failure" }, { 408 }, {}, { "网络不太给力哦，一会再试试~" } },
        { R"({"status": 502, "body": ""})", { "failure" }, { 502 }, {}, { "网络不太给力哦，一会再试试~" } },
        { R"({"status": 503, "body": ""})", { "failure" }, { 503 }, {}, { "数据加载异常，请稍后重试" } },
        { R"({"body": "<html><body>Bad Gateway</body></html>", "contentType": "text/html"})", { "failure" }, { -1 }, {}, {} },
        { R"({"body": "{\"result\": [1, 2"})", { "failure" }, { -1 }, {}, {} },
        { R"({"body": ""})", { "success" }, {}, Value(), {} },
        { R"({"status": 204, "body": ""})", { "success" }, {}, Value(), {} },
        { R"({"body": "[1, 2]"})", { "success" }, {}, Value::array({ 1, 2 }), {} },
        { R"({"fault": {"kind": "drop"}, "body": {}})", { "failure" }, { 0 }, {}, { "网络不太给力哦，一会再试试~" } },
        { R"({"fault": {"kind": "truncate"}, "body": {"result": "a long enough body"}})", { "failure" }, { 0 }, {}, { "网络不太给力哦，一会再试试~" } },
    };
    int index = 0;
    for (const auto& [route, events, codes, result, expectedToasts] : cases) {
        // Each case gets its own path, such as "rest/test/case0", so that routes added for earlier
        // cases cannot answer for it.
        std::string path = "rest/test/case" + std::to_string(index++);
        Value routeValue = JSON::parseOrNull(route);
        routeValue.set("name", path);
        routeValue.set("method", "*");
        routeValue.set("path", std::string(contentPath) + path);
        std::string error;
        ASSERT_TRUE(portal().addRoute(routeValue, error)) << error;

        // The toasts are gathered in the fixture, so those of the previous case have to go before
        // the comparison below.
        toasts.clear();
        RecordingDelegate delegate;
        auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
        auto request = std::make_shared<TestContentRequest>(path);
        request->delegate = owner;
        request->startRequest();
        ASSERT_TRUE(waitForOutcomes(delegate)) << route;
        EXPECT_EQ(delegate.events, events) << route;
        EXPECT_EQ(delegate.codes, codes) << route;
        // Failures record no result, so indexing is allowed only when there is one.
        if (!delegate.results.empty()) {
            EXPECT_EQ(delegate.results[0].value, result) << route;
        }
        EXPECT_EQ(toasts, expectedToasts) << route;
        EXPECT_TRUE(delegate.onMainThread);
    }
}

TEST_F(RequestTest, NoAddressOrNoNetworkIsMinus300BeforeAnythingIsSent)
{
    Config::setCurrentUid("device");
    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<TestContentRequest>();
    request->requestUrl.clear();
    request->delegate = owner;
    request->startRequest();
    // Read directly after startRequest without running the loop, so the failure must be reported
    // during the call.
    EXPECT_EQ(delegate.codes, std::vector<int32_t> { -300 });
    EXPECT_TRUE(toasts.empty());

    // An empty address failed without a toast; having no network gives the same -300 but does tell
    // the user.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    auto offline = std::make_shared<TestContentRequest>();
    std::vector<std::string> failures;
    // The fail block receives the code as text, "-300", whereas the delegate gets a number.
    // Leaving out the success block is allowed.
    offline->requestWithSusessBlock_FailBlock(nullptr, [&](RequestHelper&, const std::string& code) { failures.push_back(code); });
    EXPECT_EQ(failures, std::vector<std::string> { "-300" });
    EXPECT_EQ(toasts, std::vector<std::string> { "当前网络不可用，请检查网络设置" });
    // Counts for both requests above: neither may have reached the portal.
    EXPECT_EQ(portal().requestCount(), 0u);
}

TEST_F(RequestTest, SilentRequestsShowNothingAndBlocksTakeOutcomesWithoutADelegate)
{
    Config::setCurrentUid("device");
    addRoute(R"({"name": "test.missing", "method": "*", "path": "/content/cms/v3/rest/test/missing", "status": 404, "body": ""})");
    auto silent = std::make_shared<TestContentRequest>("rest/test/missing");
    // The same 404 shows a toast in the table test; here the flag hides it, but the code still
    // reaches the block.
    silent->isSilenceRequest = true;
    std::vector<std::string> failures;
    silent->requestWithSusessBlock_FailBlock(nullptr, [&](RequestHelper&, const std::string& code) { failures.push_back(code); });
    ASSERT_TRUE(runUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<std::string> { "404" });
    EXPECT_TRUE(toasts.empty());

    std::vector<Value> successes;
    auto request = std::make_shared<TestContentRequest>();
    // Here the fail block is left out instead, and no delegate is set, so the success block is the
    // one way to learn the outcome.
    request->requestWithSusessBlock_FailBlock([&](RequestHelper&, const RequestResult& result) { successes.push_back(result.value); }, nullptr);
    ASSERT_TRUE(runUntil([&] { return !successes.empty(); }));
    EXPECT_EQ(successes[0]["result"], Value::array({ 1, 2 }));
}

TEST_F(RequestTest, OnlyAnExactGETGoesWithoutABody)
{
    Config::setCurrentUid("device");
    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<TestContentRequest>();
    request->requestMethod = "GET";
    // Set although a GET has no body, to prove that these parameters do not end up in one.
    request->postDictionary.set("q", "x");
    request->headerDictionary.set("Content-Type", "text/plain");
    request->delegate = owner;
    request->startRequest();
    ASSERT_TRUE(waitForOutcomes(delegate));
    auto sent = requestsTo("/content/cms/v3/rest/test/list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(sent[0].header("Accept"), "application/json");

    // Any other spelling sends the JSON body, with the JSON content type in
    // place of the caller's.
    RawHttpListener listener;
    auto lowerCase = std::make_shared<TestContentRequest>();
    lowerCase->requestUrl = listener.url("/cms/v3/rest/test/list");
    lowerCase->requestMethod = "get";
    lowerCase->postDictionary.set("q", "x");
    lowerCase->headerDictionary.set("Content-Type", "text/plain");
    lowerCase->delegate = owner;
    lowerCase->startRequest();
    // The GET above already gave this delegate one outcome, so the second belongs to the
    // lower-case request.
    ASSERT_TRUE(waitForOutcomes(delegate, 2));
    ASSERT_TRUE(listener.received());
    const std::string& raw = listener.request();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the request line and "get" is sent as spelled.
    EXPECT_EQ(raw.rfind("get /cms/v3/rest/test/list HTTP/1.1\r\n", 0), 0u) << raw;
    EXPECT_NE(raw.find("Content-Type: application/json\r\n"), std::string::npos) << raw;
    EXPECT_EQ(raw.find("text/plain"), std::string::npos) << raw;
    // The blank line that ends the headers is four characters long, "\r\n\r\n"; the body starts
    // right after it.
    EXPECT_EQ(JSON::parseOrNull(raw.substr(raw.find("\r\n\r\n") + 4)), JSON::parseOrNull(R"({"q": "x"})"));
}

TEST_F(RequestTest, StartingAgainReportsOnlyTheSecondRun)
{
    Config::setCurrentUid("device");
    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<TestContentRequest>();
    request->delegate = owner;
    request->startRequest();
    // The second start replaces the run in progress, so the first run must not report anything.
    request->startRequest();
    ASSERT_TRUE(waitForOutcomes(delegate));
    // Gives a late outcome of the first run time to arrive; without it the count below could be
    // read too early.
    settle();
    EXPECT_EQ(delegate.outcomes(), 1u);

    request->startRequest();
    // Cancelling right after a start silences that run, so the count stays at 1 from the earlier
    // success.
    request->cancel();
    settle();
    EXPECT_EQ(delegate.outcomes(), 1u);
}

TEST_F(RequestTest, ARequestLetGoMidRunReportsNothing)
{
    Config::setCurrentUid("device");
    // The portal holds this reply back, which keeps the request in progress until the test
    // releases it.
    addRoute(R"({"name": "test.slow", "method": "*", "path": "/content/cms/v3/rest/test/slow", "fault": {"kind": "hold"}, "body": {}})");
    RecordingDelegate delegate;
    auto owner = std::shared_ptr<RecordingDelegate>(&delegate, [](auto*) { });
    auto request = std::make_shared<TestContentRequest>("rest/test/slow");
    request->delegate = owner;
    request->startRequest();
    // Gives up the test's own reference while the reply is still held. Releasing the reply
    // afterwards checks that a late answer to a request nobody keeps does not reach the delegate.
    request.reset();
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(delegate.outcomes(), 0u);
}

TEST_F(RequestTest, QueryParametersAreEncodedOnce)
{
    // Nothing is started in this test; it only watches requestUrl change.
    TestContentRequest request;
    std::string base = request.requestUrl;
    request.AppendUrlByParams({});
    EXPECT_EQ(request.requestUrl, base);
    // The first parameter is joined with "?", and those added by later calls with "&", because the
    // address then already has a query.
    request.AppendUrlByParams({ { "page", 2 } });
    EXPECT_EQ(request.requestUrl, base + "?page=2");
    // Keys and values are both encoded: a space becomes %20, and 中 becomes its three UTF-8 bytes.
    // The "%" in "%41" is treated as plain text and turns into %25, giving "%2541".
    request.AppendUrlByParams({ { "key word", "a b&c=d/中" }, { "n", "%41" } });
    EXPECT_EQ(request.requestUrl, base + "?page=2&key%20word=a%20b%26c%3Dd%2F%E4%B8%AD&n=%2541");
}

TEST_F(RequestTest, LastRequestTimeIsKeptPerClass)
{
    // The first argument is the wall-clock time that must come back as the stored date.
    auto clock = std::make_shared<TestClock>(1'700'000'000.0, 1000.0);
    Clock::setCurrent(clock);
    TestContentRequest request;
    // The key begins with the class name, which is what separates the times of different request
    // classes.
    EXPECT_EQ(request.lastRequestStoreKey(), "TestContentRequest-lastRequestStoreKey-defadfwf");
    // Before anything is stored the answer is nullopt, not a date of zero.
    EXPECT_EQ(request.lastRequestTime(), std::nullopt);
    request.storeRequestTime();
    // Replaces the shared defaults object between writing and reading, so the time has to outlast
    // the object it was set on.
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(request.lastRequestTime(), Date(1'700'000'000.0));
}
