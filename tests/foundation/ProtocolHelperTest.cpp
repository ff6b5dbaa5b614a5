/*
 * Drives ProtocolHelper against the test portal and checks how requests share a limited number of
 * places, how they are cancelled by key, which callback a cached, empty or failed reply reaches,
 * and what the start log writes. Requests to /old/slow get no reply until release() lets one go,
 * so a test can start them, inspect the counts, release the replies and then run until the answers
 * are in. The counts and the limit belong to the class and not to a request, so TearDown has to
 * put them back. The last test turns to the cache that keeps fetched bytes in files.
 */
#include "RequestTest.h"

#include "foundation/Category/NSData+Extension.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/ServiceSettings.h"

namespace {

// Notes the order in which requests start.
class OrderedRequest : public ProtocolHelper {
public:
    std::string name;
    // Points at a list owned by the test, which has to outlive the request. With null, the start
    // is not noted.
    std::vector<std::string>* started = nullptr;

protected:
    void requestWillStart() override
    {
        if (started)
            started->push_back(name);
    }
};

// Answers from its cache before the network.
class CachedRequest : public ProtocolHelper {
public:
    int networkReplies = 0;

protected:
    // Setting cacheLParam in this hook is what supplies the cached answer; the test below sees
    // this very text in its success block.
    void dataFromCache() override { cacheLParam = "cached"; }
    Value handleSusessParam_Susess(const std::string& text, bool& success) override
    {
        // Counts the reply and then leaves the handling to the base class. The counter lets a test
        // see that the network answered even when no block is called for it.
        ++networkReplies;
        return ProtocolHelper::handleSusessParam_Susess(text, success);
    }
};

class ProtocolHelperTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // Held until the test lets its replies go, so requests stay running.
        addRoute(R"({"name": "old.slow", "method": "*", "path": "/old/slow", "fault": {"kind": "hold"}, "body": {"ok": 1}})");
        addRoute(R"({"name": "old.empty", "method": "*", "path": "/old/empty", "body": ""})");
        addRoute(R"({"name": "old.error", "method": "*", "path": "/old/error", "status": 500, "body": {"error": "busy"}})");
    }

    void TearDown() override
    {
        // Cancels before the limit goes back up, so that no request is left waiting when places
        // become free. The limit of 4 is the one the first test counts on.
        ProtocolHelper::cancelAllRequests();
        ProtocolHelper::setMaxExcutingRequestCount(4);
        RequestTest::TearDown();
    }

    // Turns the cache off so that the answer has to come from the portal; the test of cached
    // answers turns it on again.
    template<typename T = ProtocolHelper>
    std::shared_ptr<T> make(const std::string& path)
    {
        auto request = ProtocolHelper::protocol<T>();
        request->requestUrl = url(path);
        request->useCache = false;
        return request;
    }

    // Lets `count` held replies of /old/slow go.
    void release(int count)
    {
        for (int reply = 0; reply < count; ++reply)
            portal().releaseHeldReply();
    }

    // Starts the request and counts its answers.
    void start(const std::shared_ptr<ProtocolHelper>& request, int& answers)
    {
        // Both blocks raise the same counter, so a reply counts whether it succeeds or fails. They
        // hold a reference to the caller's variable, which must live until the request has
        // answered or been cancelled.
        request->requestWithSusessBlock_FailBlock([&answers](const Value&, ProtocolHelper&) { ++answers; },
            [&answers](const Value&, long) { ++answers; });
    }
};

} // namespace

TEST_F(ProtocolHelperTest, AFifthRequestWaitsForAPlace)
{
    int answers = 0;
    std::vector<std::shared_ptr<ProtocolHelper>> requests;
    for (int index = 0; index < 5; ++index) {
        requests.push_back(make("/old/slow"));
        start(requests.back(), answers);
    }
    EXPECT_EQ(ProtocolHelper::runningCount(), 4u);
    EXPECT_EQ(ProtocolHelper::waitingCount(), 1u);
    // Five releases are given although four requests are running. The fifth is meant for the
    // request that cannot start until an earlier reply frees a place.
    release(5);
    ASSERT_TRUE(runUntil([&] { return answers == 5; }));
    EXPECT_EQ(ProtocolHelper::runningCount(), 0u);
    EXPECT_EQ(ProtocolHelper::waitingCount(), 0u);
}

TEST_F(ProtocolHelperTest, WaitingRequestsStartByPriority)
{
    ProtocolHelper::setMaxExcutingRequestCount(1);
    std::vector<std::string> started;
    int answers = 0;
    // With one place, "busy" starts at once because nothing is ahead of it. Of the four left
    // waiting, 7 goes first and 1 last, and of the two with priority 5 the one queued later goes
    // first.
    const std::pair<const char*, int> queued[] = { { "busy", 5 }, { "first 5", 5 }, { "7", 7 }, { "second 5", 5 }, { "1", 1 } };
    for (const auto& [name, priority] : queued) {
        auto request = make<OrderedRequest>("/old/slow");
        request->name = name;
        request->started = &started;
        // Has to be set before start(), which already puts the request in the queue.
        request->requestPriority = priority;
        start(request, answers);
    }
    release(5);
    ASSERT_TRUE(runUntil([&] { return answers == 5; }));
    EXPECT_EQ(started, (std::vector<std::string> { "busy", "7", "second 5", "first 5", "1" }));
}

TEST_F(ProtocolHelperTest, KeyedCancellationAndAPlaceFreedByCancelling)
{
    ProtocolHelper::setMaxExcutingRequestCount(1);
    int answers = 0;
    int cancelled = 0;
    auto running = make("/old/slow");
    running->requestKey = "list";
    running->cancelBlock = [&](const Value&, const Value&) { ++cancelled; };
    start(running, answers);
    auto keep = make("/old/slow");
    keep->requestKey = "list";
    // Shares the key of the running request but refuses to be cancelled, so it must still be
    // waiting when the key is cancelled and then take the freed place.
    keep->enableCanceled = false;
    start(keep, answers);
    EXPECT_EQ(ProtocolHelper::waitingCount(), 1u);

    // An empty key matches nothing; it does not stand for all requests.
    ProtocolHelper::cancelSameKeyRequestsWithKey("");
    EXPECT_EQ(ProtocolHelper::runningCount(), 1u);
    EXPECT_EQ(cancelled, 0);

    // The cancelled running request frees its place for the waiting one.
    ProtocolHelper::cancelSameKeyRequestsWithKey("list");
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(ProtocolHelper::waitingCount(), 0u);
    EXPECT_EQ(ProtocolHelper::runningCount(), 1u);
    // The cancelled request's reply comes too, and is not heard.
    release(2);
    ASSERT_TRUE(runUntil([&] { return answers == 1; }));
    // runUntil stops at the first answer. Settling afterwards gives the cancelled request's reply
    // time to arrive, so a second answer would be caught by the check that follows.
    settle();
    EXPECT_EQ(answers, 1);
}

TEST_F(ProtocolHelperTest, ACachedAnswerTakesTheBlocks)
{
    auto request = make<CachedRequest>("/old/slow");
    request->useCache = true;
    std::vector<Value> finished;
    request->requestWithSusessBlock_FailBlock([&](const Value& result, ProtocolHelper&) { finished.push_back(result); }, nullptr);
    // Checked without running the loop, so the cached answer has to reach the success block before
    // the call returns.
    EXPECT_EQ(finished, std::vector<Value> { Value("cached") });
    release(1);
    ASSERT_TRUE(runUntil([&] { return request->networkReplies == 1; }));
    // The network reply has been handled by now, yet the success block was not called a second
    // time.
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(ProtocolHelperTest, EmptyAndFailedReplies)
{
    std::vector<Value> finished;
    auto empty = make("/old/empty");
    empty->requestWithSusessBlock_FailBlock([&](const Value& result, ProtocolHelper&) { finished.push_back(result); }, nullptr);
    ASSERT_TRUE(runUntil([&] { return !finished.empty(); }));
    // An empty body with a good status is a success whose result is null, not a failure.
    EXPECT_TRUE(finished[0].isNull());

    std::vector<std::pair<Value, long>> failed;
    auto error = make("/old/error");
    error->requestWithSusessBlock_FailBlock(nullptr, [&](const Value& reply, long status) { failed.emplace_back(reply, status); });
    ASSERT_TRUE(runUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed[0].first, Value::dictionary({ { "error", "busy" } }));
    EXPECT_EQ(failed[0].second, 500);

    failed.clear();
    auto nowhere = make("");
    // make("") still fills in the portal's address, so the field is cleared to get a request with
    // no address at all.
    nowhere->requestUrl.clear();
    nowhere->requestWithSusessBlock_FailBlock(nullptr, [&](const Value& reply, long status) { failed.emplace_back(reply, status); });
    // No loop is run here: the failure comes before the call returns, with code -3 in the reply
    // and -1 as the status.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].first["code"], Value(-3));
    EXPECT_EQ(failed[0].second, -1);
}

TEST_F(ProtocolHelperTest, TheStartLogKeepsCredentialsAndCookiesOut)
{
    std::string logPath = Sandbox::homeDirectory() + "/protocol.log";
    ASSERT_TRUE(Log::attachFile(logPath, Log::Level::Info));
    HttpCookieStorage::shared().setCookie(HttpCookie { .name = "ppinforvik", .value = "cookie-secret", .domain = "127.0.0.1",
        .expiresDate = Date::now().timeIntervalSince1970() + 3600 });
    int answers = 0;
    auto request = make("/old/empty");
    request->headerDictionary.set("k", "key-secret");
    request->headerDictionary.set("c", "id-secret");
    request->headerDictionary.set("v", "3.0");
    start(request, answers);
    ASSERT_TRUE(runUntil([&] { return answers == 1; }));
    Log::detachAll();
    // The cookie storage is shared by the process, so the cookie would otherwise go along with
    // later tests' requests.
    HttpCookieStorage::shared().deleteAllCookies();

    std::string log = FileSystem::readTextFile(logPath).value_or("");
    // These two finds show that the start was really logged. Without them an empty or missing log
    // would pass the search for secrets below.
    EXPECT_NE(log.find("request start-"), std::string::npos);
    EXPECT_NE(log.find("v: 3.0"), std::string::npos);
    for (const char* secret : { "key-secret", "id-secret", "cookie-secret" })
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(RequestTest, DataCacheKeepsFetchedBytes)
{
    // The fault answers 500 until clearFaults() is called, after which the same address gives the
    // payload. One cache key thus sees a failure first and a success later.
    addRoute(R"({"name": "data.file", "method": "GET", "path": "/data/file", "fault": {"kind": "status", "status": 500, "times": 0}, "body": "payload"})");
    std::string address = url("/data/file");
    clearDataCache();
    // An error page is no data, and is not cached.
    EXPECT_EQ(dataWithContentsOfURL_userCache(address, true), std::nullopt);
    portal().clearFaults();
    auto fetched = dataWithContentsOfURL_userCache(address, true);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(std::string(fetched->begin(), fetched->end()), "payload");
    EXPECT_TRUE(FileSystem::exists(cacheDirectory() + md5DecodingString(address)));

    // With the portal stopped, bytes can come only from the cache: asking with the cache gives the
    // earlier bytes, and asking without it gives nothing.
    portal().stop();
    EXPECT_EQ(dataWithContentsOfURL_userCache(address, true), fetched);
    EXPECT_EQ(dataWithContentsOfURL_userCache(address, false), std::nullopt);
    clearDataCache();
    EXPECT_EQ(dataWithContentsOfURL_userCache(address, true), std::nullopt);
    EXPECT_TRUE(FileSystem::isDirectory(cacheDirectory()));
}
