/*
 * Tests the HTTP client against the portal: answers and failures, decoding, bodies and uploads,
 * headers, redirects, cancelling and the shared queue. Requests run on worker threads, and their
 * callbacks are posted to the main loop, so a test has to run the loop to see them. A complete
 * answer ends in "finished" whatever its status, while a transport failure ends in "failed" with
 * status 0. Tests that change the queue's width or the default user agent must restore them, since
 * both are shared by all requests.
 */
#include "tests/net/NetTestSupport.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/MultipartFormData.h"
#include "tests/support/TestCertificate.h"

#include <httplib.h>
#include <zlib.h>

#include <atomic>
#include <thread>

namespace {

using HttpRequestTest = NetTest;

TEST_F(HttpRequestTest, EveryCompleteAnswerFinishesWithItsStatusHeadersAndBody)
{
    struct Case {
        int status;
        std::string body;
    };
    // Error statuses are included on purpose: for an ordinary request a 404 or 500 is a finished
    // answer, unlike for a download to a file.
    for (const auto& [status, body] : std::vector<Case> { { 200, R"({"result":[1,2]})" }, { 201, "{}" }, { 204, "" }, { 404, R"({"error":"x"})" }, { 500, "oops" } }) {
        SCOPED_TRACE(status);
        auto path = "/t/status/" + std::to_string(status);
        // The route is built from values and not from JSON text, so the quotes inside the body
        // need no escaping.
        auto route = Value::dictionary({ { "path", path }, { "status", status }, { "body", body }, { "headers", Value::dictionary({ { "X-Answer", "yes" } }) } });
        std::string error;
        ASSERT_TRUE(portal().addRoute(route, error)) << error;

        RequestLog log;
        run(request(path, log), log);
        EXPECT_EQ(log.events, (std::vector<std::string> { "started", "finished" }));
        EXPECT_EQ(log.response.status, status);
        EXPECT_EQ(log.response.text(), body);
        // Asking in lower case shows that header names are compared without regard to case.
        EXPECT_EQ(log.response.headers.value("x-answer"), "yes");
        EXPECT_EQ(log.response.error, HttpError::None);
    }
}

// Certificates are always checked: a server whose certificate no trusted
// authority signed never sees the request.
TEST_F(HttpRequestTest, HttpsRefusesAServerWithAnUntrustedCertificate)
{
    std::string certificatePath = Sandbox::temporaryDirectory() + "/server.crt";
    std::string keyPath = Sandbox::temporaryDirectory() + "/server.key";
    ASSERT_TRUE(TestCertificate(2048).writePEM(certificatePath, keyPath));
    httplib::SSLServer server(certificatePath.c_str(), keyPath.c_str());
    ASSERT_TRUE(server.is_valid());
    // Counted on the server's thread and read on the test's, hence atomic.
    std::atomic<int> answered = 0;
    server.Get("/secret", [&](const httplib::Request&, httplib::Response& response) {
        ++answered;
        response.set_content("{}", "application/json");
    });
    // Binding comes before the thread starts, so the port is known by the time the URL is built.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    // Waits until the server is serving, so that an unanswered request can be put down to the
    // certificate.
    while (!server.is_running())
        std::this_thread::yield();

    RequestLog log;
    auto secure = HttpRequest::create("https://127.0.0.1:" + std::to_string(port) + "/secret");
    log.watch(*secure);
    run(secure, log);
    server.stop();
    // A std::thread must be joined before it is destroyed, or the program terminates. Doing it
    // before the checks also means the count can no longer change.
    serving.join();

    EXPECT_EQ(log.events.back(), "failed");
    EXPECT_EQ(log.response.status, 0);
    EXPECT_EQ(log.response.error, HttpError::SecureConnectionFailed) << httpErrorName(log.response.error) << ": " << log.response.errorMessage;
    // The handler never ran, so the failure came before the request was handed over and not after
    // reading an answer.
    EXPECT_EQ(answered, 0);
}

TEST_F(HttpRequestTest, TransportFailuresReportStatusZeroWithTheirKind)
{
    addRoute(R"({"name": "drop", "path": "/t/drop", "fault": {"kind": "drop"}})");
    addRoute(R"({"name": "cut", "path": "/t/cut", "body": {"long": "enough to be cut in half"}, "fault": {"kind": "truncate"}})");

    // The url member hides the fixture's url() only inside the struct; the table below still calls
    // the fixture's function.
    struct Case {
        std::string url;
        HttpError error;
    };
    // Schemes other than http and https are refused, as are an empty address and one with a space.
    // The address with the space also points at port 1: it reports BadURL and not CannotConnect,
    // so the address is checked before any connection is tried.
    std::vector<Case> cases {
        // Port 1 needs privileges to bind, so no test server ever holds it; a
        // port freed by a stopped server may be taken by a parallel test.
        { "http://127.0.0.1:1/x", HttpError::CannotConnect },
        { url("/t/drop"), HttpError::ConnectionLost },
        { url("/t/cut"), HttpError::ConnectionLost },
        { "file:///etc/passwd", HttpError::BadURL },
        { "ftp://127.0.0.1/x", HttpError::BadURL },
        { "http://127.0.0.1:1/a b", HttpError::BadURL },
        { "", HttpError::BadURL },
    };
    for (const auto& [address, expected] : cases) {
        SCOPED_TRACE(address);
        RequestLog log;
        auto request = HttpRequest::create(address);
        log.watch(*request);
        run(request, log);
        EXPECT_EQ(log.events.back(), "failed");
        EXPECT_EQ(log.response.status, 0);
        EXPECT_EQ(log.response.error, expected) << httpErrorName(log.response.error) << ": " << log.response.errorMessage;
    }
}

TEST_F(HttpRequestTest, SilenceLongerThanTheTimeoutFails)
{
    // Nobody releases this reply, so only the client's own timeout can end the request.
    addRoute(R"({"name": "slow", "path": "/t/slow", "fault": {"kind": "hold"}})");
    RequestLog log;
    auto slow = request("/t/slow", log);
    slow->setTimeout(0.3);
    run(slow, log);
    EXPECT_EQ(log.events.back(), "failed");
    EXPECT_EQ(log.response.error, HttpError::Timeout);
    EXPECT_EQ(log.response.status, 0);
}

TEST_F(HttpRequestTest, GzipAndDeflateBodiesAreDecoded)
{
    std::string json = R"({"result": ")" + std::string(4000, 'a') + R"("})";
    // The JSON is inserted as a value and not as a string, so the portal serves the object itself.
    addRoute(R"({"path": "/t/json", "body": )" + json + "}");

    // compressBound gives the largest size the result can have. compress2 then writes the real
    // length into size, and the string is cut to it so that no padding is sent.
    uLongf size = compressBound(json.size());
    std::string deflated(size, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(json.data()), json.size(), 9), Z_OK);
    deflated.resize(size);
    // This body is compressed already, so the route is built directly and names its encoding
    // itself.
    PortalRoute route;
    route.pathPattern = "/t/deflate";
    route.contentType = "application/octet-stream";
    route.headers = { { "Content-Encoding", "deflate" } };
    route.body = deflated;
    portal().addRoute(route);

    for (const auto* path : { "/t/json", "/t/deflate" }) {
        SCOPED_TRACE(path);
        RequestLog log;
        run(request(path, log), log);
        // Parsed values are compared, because the spacing of the JSON does not matter here.
        EXPECT_EQ(JSON::parseOrNull(log.response.text()), JSON::parseOrNull(json));
    }
    EXPECT_EQ(portal().requests().front().header("Accept-Encoding"), "gzip, deflate");
}

TEST_F(HttpRequestTest, DataCallbacksTakeTheBodyPieceByPieceWithProgress)
{
    PortalRoute picture;
    picture.pathPattern = "/t/picture.jpg";
    picture.contentType = "image/jpeg";
    // Any 256 bytes in a row take all 256 values, zero included, so code that treats the body as
    // text would damage it.
    for (int i = 0; i < 100'000; ++i)
        picture.body += static_cast<char>(i * 31);
    portal().addRoute(picture);

    RequestLog log;
    auto fetch = request("/t/picture.jpg", log);
    std::string received;
    int64_t lastReceived = 0;
    int64_t expected = 0;
    fetch->setOnData([&](HttpRequest&, const Bytes& chunk) { received.append(chunk.begin(), chunk.end()); });
    fetch->setOnProgress([&](HttpRequest&, int64_t bytes, int64_t total) {
        lastReceived = bytes;
        expected = total;
    });
    run(fetch, log);
    EXPECT_EQ(received, picture.body);
    EXPECT_EQ(lastReceived, 100'000);
    EXPECT_EQ(expected, 100'000);
    // With a data callback set, the body is handed over in pieces and not collected in the
    // response as well.
    EXPECT_TRUE(log.response.body.empty());
}

TEST_F(HttpRequestTest, MethodsAndBodiesGoOutAsGiven)
{
    addRoute(R"({"method": "*", "path": "/t/echo"})");
    struct Case {
        std::string method;
        std::string body;
        // When there are form fields they become the body, and the text given to setBody is
        // dropped.
        std::vector<std::pair<std::string, std::string>> form;
        std::string expectedMethod;
        std::string expectedBody;
        std::string expectedType;
    };
    // The JSON text keeps its line breaks and spaces. A body without a stated type goes out as
    // form-urlencoded, and an empty one without any Content-Type. In the form, a space becomes
    // "+", "&" becomes "%26" and Chinese characters become their percent-encoded UTF-8 bytes.
    std::vector<Case> cases {
        { "POST", "{\n  \"a\" : 1\n}", {}, "POST", "{\n  \"a\" : 1\n}", "application/x-www-form-urlencoded" },
        { "GET", "", {}, "GET", "", "" },
        { "PUT", "raw", {}, "PUT", "raw", "application/x-www-form-urlencoded" },
        { "DELETE", "", {}, "DELETE", "", "" },
        { "POST", "ignored", { { "name", "张三 & co" }, { "page", "2" } }, "POST", "name=%E5%BC%A0%E4%B8%89+%26+co&page=2", "application/x-www-form-urlencoded; charset=utf-8" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.method + " " + test.body);
        // The cases share one route, so the record is emptied to make the count and the first
        // entry belong to this case.
        portal().clearRequests();
        RequestLog log;
        auto sent = request("/t/echo", log);
        sent->setMethod(test.method);
        sent->setBody(std::string_view(test.body));
        for (const auto& [name, value] : test.form)
            sent->addFormField(name, value);
        run(sent, log);
        ASSERT_EQ(portal().requestCount(), 1u);
        auto received = portal().requests().front();
        EXPECT_EQ(received.method, test.expectedMethod);
        EXPECT_EQ(received.bodyText(), test.expectedBody);
        EXPECT_EQ(received.header("Content-Type"), test.expectedType);
    }
}

TEST_F(HttpRequestTest, MultipartBodyHoldsFieldsAndFilesByteForByte)
{
    addRoute(R"({"method": "POST", "path": "/t/upload"})");
    // Holds a zero byte, a 0xff and a CR LF pair. The pair is also what separates lines in a
    // multipart body, so parts must be kept by the exact byte.
    Bytes picture { 0x89, 'P', 'N', 'G', 0x00, 0x0d, 0x0a, 0xff };
    auto path = Sandbox::documentsDirectory() + "/avatar.png";
    ASSERT_TRUE(FileSystem::writeFileAtomically(path, picture));

    RequestLog log;
    auto upload = request("/t/upload", log);
    upload->setMethod("POST");
    upload->addFormField("nickname", "小明");
    // No type is given for this file, yet it must arrive as image/png, under the last part of its
    // path as file name.
    upload->addFile("avatar", path);
    upload->addFileData("log", "log.txt", Bytes { 'o', 'k' }, "text/plain");
    run(upload, log);

    auto received = portal().requests().front();
    EXPECT_TRUE(received.header("Content-Type").starts_with("multipart/form-data; charset=utf-8; boundary="));
    // A plain field has neither a file name nor a type. The six bytes are the nickname in UTF-8.
    std::vector<RecordedRequest::Part> expected {
        { "nickname", "", "", Bytes { 0xe5, 0xb0, 0x8f, 0xe6, 0x98, 0x8e } },
        { "avatar", "avatar.png", "image/png", picture },
        { "log", "log.txt", "text/plain", Bytes { 'o', 'k' } },
    };
    EXPECT_EQ(received.parts, expected);
}

TEST(MultipartFormData, EncodesPartsWithEscapedNames)
{
    // A fixed boundary makes the encoded form predictable, so it can be compared byte for byte.
    MultipartFormData form("XyZ");
    form.addField("a\"b", "1");
    // Line breaks in a name become %0D%0A, just as a quote becomes %22; otherwise they would end
    // the header line or the quoted name. Without a type the part is sent as
    // application/octet-stream.
    form.addFile("f", "x\r\n.bin", Bytes { 0, 1 });
    auto body = form.encode();
    std::string expected = "--XyZ\r\nContent-Disposition: form-data; name=\"a%22b\"\r\n\r\n1\r\n"
                           "--XyZ\r\nContent-Disposition: form-data; name=\"f\"; filename=\"x%0D%0A.bin\"\r\n"
                           "Content-Type: application/octet-stream\r\n\r\n";
    // The length is given because a string made from the bare literal would end at its first zero
    // byte.
    expected += std::string("\0\1", 2) + "\r\n--XyZ--\r\n";
    EXPECT_EQ(std::string(body.begin(), body.end()), expected);
    EXPECT_EQ(form.contentType(), "multipart/form-data; charset=utf-8; boundary=XyZ");
}

TEST_F(HttpRequestTest, UnsendableRequestsFailBeforeAnythingIsSent)
{
    // The route accepts any method, so the count of zero at the end means that nothing was sent,
    // not that it was turned away.
    addRoute(R"({"method": "*", "path": "/t/any"})");
    RequestLog missingFile;
    auto upload = request("/t/any", missingFile);
    upload->addFile("avatar", Sandbox::documentsDirectory() + "/missing.png");
    run(upload, missingFile);
    EXPECT_EQ(missingFile.response.error, HttpError::FileNotReadable);

    RequestLog injected;
    auto header = request("/t/any", injected);
    // Sent as it is, this value would end its header line and begin a second header. The request
    // is refused as a whole.
    header->setHeader("X-Name", "a\r\nX-Injected: yes");
    run(header, injected);
    EXPECT_EQ(injected.response.error, HttpError::InvalidRequest);
    EXPECT_EQ(portal().requestCount(), 0u);
}

TEST_F(HttpRequestTest, HeadersAndUserAgentAreSent)
{
    addRoute(R"({"path": "/t/h"})");
    // The default applies to all requests in the process, so it is cleared again once both have
    // run.
    HttpRequest::setDefaultUserAgent("orvik-test/1.0");
    RequestLog first;
    auto plain = request("/t/h", first);
    plain->setHeader("v", "3.0");
    // Header names differing only in case are the same header: the second value replaces the
    // first.
    plain->setHeader("V", "3.1");
    run(plain, first);
    RequestLog second;
    auto own = request("/t/h", second);
    own->setUserAgent("own-agent");
    run(own, second);
    HttpRequest::setDefaultUserAgent("");

    auto received = portal().requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].header("v"), "3.1");
    EXPECT_EQ(received[0].header("User-Agent"), "orvik-test/1.0");
    EXPECT_EQ(received[1].header("User-Agent"), "own-agent");
}

TEST_F(HttpRequestTest, RedirectsAreFollowedOrHandedBack)
{
    addRoute(R"({"path": "/t/target", "body": {"arrived": true}})");
    addRoute(R"({"method": "POST", "path": "/t/moved", "status": 302, "headers": {"Location": "/t/target"}})");
    // After a 302 the POST is repeated as a GET at the new address, and the response reports the
    // address it finally came from.
    RequestLog followed;
    auto post = request("/t/moved", followed);
    post->setMethod("POST");
    post->setBody(std::string_view("data"));
    run(post, followed);
    EXPECT_EQ(followed.response.status, 200);
    EXPECT_EQ(followed.response.url, url("/t/target"));
    EXPECT_EQ(portal().requestsTo("/t/target").front().method, "GET");

    RequestLog handedBack;
    auto kept = request("/t/moved", handedBack);
    kept->setMethod("POST");
    // Without following, the 302 itself is the finished answer, with its Location left for the
    // caller.
    kept->setFollowRedirects(false);
    run(kept, handedBack);
    EXPECT_EQ(handedBack.response.status, 302);
    EXPECT_EQ(handedBack.response.headers.value("Location"), "/t/target");

    // The route points to itself, so only a limit on the number of redirects can end the request.
    addRoute(R"({"path": "/t/loop", "status": 302, "headers": {"Location": "/t/loop"}})");
    RequestLog looping;
    run(request("/t/loop", looping), looping);
    EXPECT_EQ(looping.response.error, HttpError::TooManyRedirects);
}

TEST_F(HttpRequestTest, CancelledRequestNeverCallsBackEvenWithItsAnswerInFlight)
{
    addRoute(R"({"path": "/t/fast"})");
    RequestLog log;
    auto fast = request("/t/fast", log);
    // The main loop is deliberately not run from here until after the cancel, so the callbacks
    // stay queued.
    fast->start();
    // The answer has arrived and its callback waits in the main loop.
    ASSERT_TRUE(waitWithoutLoop([&] { return fast->isFinished(); }));
    // The request has already finished, so cancelling has to silence callbacks that were posted
    // earlier. Even "started" must not arrive.
    fast->cancel();
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(log.events.empty());
}

TEST_F(HttpRequestTest, CancelStopsARunningRequestAndFreesItsPlace)
{
    addRoute(R"({"name": "slow", "path": "/t/slow", "fault": {"kind": "hold"}})");
    addRoute(R"({"path": "/t/fast"})");
    auto& queue = HttpRequest::sharedQueue();
    // With one place in the queue, held by the slow request, the fast one can finish only if the
    // cancel gives that place back.
    queue.setMaxConcurrentOperationCount(1);

    RequestLog slowLog;
    auto slow = request("/t/slow", slowLog);
    RequestLog fastLog;
    auto fast = request("/t/fast", fastLog);
    slow->start();
    fast->start();
    // The worker posts "started" before it sends the request, but the loop
    // may see the portal's count first; a cancel then would rightly swallow
    // the pending "started". Wait for both.
    ASSERT_TRUE(runUntil([&] { return portal().requestCount() == 1 && !slowLog.events.empty(); }));
    slow->cancel();
    ASSERT_TRUE(runUntil([&] { return fastLog.ended(); }));
    // Restored before the checks, since the queue is shared with the tests that follow.
    queue.setMaxConcurrentOperationCount(HttpRequest::sharedQueueWidth);
    EXPECT_EQ(fastLog.events, (std::vector<std::string> { "started", "finished" }));
    EXPECT_EQ(slowLog.events, (std::vector<std::string> { "started" }));
}

TEST_F(HttpRequestTest, CancelWithReportFailsOnceWithCancelled)
{
    addRoute(R"({"name": "slow", "path": "/t/slow", "fault": {"kind": "hold"}})");
    RequestLog log;
    auto slow = request("/t/slow", log);
    slow->start();
    ASSERT_TRUE(runUntil([&] { return portal().requestCount() == 1 && !log.events.empty(); }));
    slow->cancelWithReport();
    // The second call must not lead to a second report. Draining the loop below would bring it to
    // light.
    slow->cancelWithReport();
    ASSERT_TRUE(runUntil([&] { return log.ended(); }));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(log.events, (std::vector<std::string> { "started", "failed" }));
    EXPECT_EQ(log.response.error, HttpError::Cancelled);
    EXPECT_EQ(log.response.status, 0);
}

TEST_F(HttpRequestTest, CancellingAnOwnersRequestsLeavesTheOthers)
{
    addRoute(R"({"name": "slow", "path": "/t/slow", "fault": {"kind": "hold"}})");
    addRoute(R"({"path": "/t/fast"})");
    // Owners are told apart by address, so the value 0 in both does not matter.
    int owner = 0;
    int other = 0;
    // Sized in advance because the requests keep writing to these logs; growing the vector later
    // would move them.
    std::vector<RequestLog> ownersLogs(3);
    for (auto& log : ownersLogs) {
        auto owned = request("/t/slow", log);
        owned->setOwner(&owner);
        owned->start();
    }
    RequestLog othersLog;
    auto others = request("/t/fast", othersLog);
    others->setOwner(&other);
    others->start();

    HttpRequest::sharedQueue().cancelOperationsWithOwner(&owner);
    ASSERT_TRUE(runUntil([&] { return othersLog.ended(); }));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(othersLog.events.back(), "finished");
    // An owner's request may have reported "started" before the cancel, so only the absence of an
    // ending is checked.
    for (const auto& log : ownersLogs)
        EXPECT_FALSE(log.ended());
}

TEST_F(HttpRequestTest, WidthOneRunsRequestsOneAtATimeInOrder)
{
    // The body repeats the number in the path, which lets the finish callback tell which answer it
    // was given.
    addRoute(R"({"path": "/t/{n}", "body": "{{n}}"})");
    auto& queue = HttpRequest::sharedQueue();
    queue.setMaxConcurrentOperationCount(1);
    std::vector<std::string> events;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int n = 0; n < 4; ++n) {
        auto numbered = HttpRequest::create(url("/t/" + std::to_string(n)));
        // The number is captured by value, because the loop variable is gone by the time the
        // callback runs.
        numbered->setOnStarted([&events, n](HttpRequest&) { events.push_back("start " + std::to_string(n)); });
        numbered->setOnFinished([&events, n](HttpRequest& done) { events.push_back("end " + done.responseText()); });
        numbered->start();
        requests.push_back(numbered);
    }
    // Four requests with a start and an end each make eight events.
    ASSERT_TRUE(runUntil([&] { return events.size() == 8; }));
    queue.setMaxConcurrentOperationCount(HttpRequest::sharedQueueWidth);
    // With one place, no request may start before the one ahead of it has ended.
    EXPECT_EQ(events, (std::vector<std::string> { "start 0", "end 0", "start 1", "end 1", "start 2", "end 2", "start 3", "end 3" }));
    auto received = portal().requests();
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(received[n].path, "/t/" + std::to_string(n));
}

TEST_F(HttpRequestTest, WidthFourRunsFourAtOnceAndTheWidthChangesWhileRunning)
{
    addRoute(R"({"name": "slow", "path": "/t/slow/{n}", "fault": {"kind": "hold"}})");
    auto& queue = HttpRequest::sharedQueue();
    // Begins with a width of one, so a single held request reaches the portal and four wait in the
    // queue.
    queue.setMaxConcurrentOperationCount(1);
    std::vector<RequestLog> logs(5);
    for (size_t n = 0; n < logs.size(); ++n)
        request("/t/slow/" + std::to_string(n), logs[n])->start();
    ASSERT_TRUE(runUntil([&] { return portal().requestCount() == 1; }));

    // Nothing has finished, so the three further arrivals can come only from the wider queue
    // taking effect at once.
    queue.setMaxConcurrentOperationCount(4);
    // Four wait in the stand-in at the same time; the fifth waits its turn.
    ASSERT_TRUE(runUntil([&] { return portal().requestCount() == 4; }));
    // The count covers running and waiting requests alike: four held at the portal and one still
    // queued.
    EXPECT_EQ(queue.operationCount(), 5u);
    // The replies are never released, so the requests have to be cancelled or they would keep
    // their places in the shared queue.
    queue.cancelAllOperations();
    queue.setMaxConcurrentOperationCount(HttpRequest::sharedQueueWidth);
}

}
