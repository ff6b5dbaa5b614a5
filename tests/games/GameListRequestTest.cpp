/*
 * Drives game list requests against scripted replies and checks what reaches the delegate, the
 * toasts and the log of sent requests. The fixture aims one request at the rising list under its
 * own cache key, and some tests then swap the address or add routes. A test counts the delegate's
 * outcomes before it acts and compares afterwards, because a stored page answers inside the call
 * while a fetched one arrives later. The clock is moved by hand to age the stored page. The last
 * two tests cover the pairing of list items into rows and a phone list request.
 */
#include "GameRequestTest.h"

#include "Protocol/QGGame/PhoneListRequest.h"
#include "Protocol/QGGame/QGGameListRequest.h"

namespace {

// Both pages claim a pageCount of 2, so one more page remains after the first and none after the
// second. Two items against one also let the size tell them apart.
constexpr const char* kRisePage1 = R"({"errno": 0, "data": {"pageInfo": {"page": 1, "pageCount": 2},
    "list": [{"gameId": 1, "gameName": "甲"}, {"gameId": 2, "gameName": "乙"}]}})";
constexpr const char* kRisePage2 = R"({"errno": 0, "data": {"pageInfo": {"page": 2, "pageCount": 2},
    "list": [{"gameId": 3, "gameName": "丙"}]}})";

class GameListRequestTest : public GameRequestTest {
protected:
    void SetUp() override
    {
        GameRequestTest::SetUp();
        delegate = recorder();
        request = std::make_shared<QGGameListRequest>(delegate);
        request->url = QGGameListRequest::addressForPath("rank/rise");
        request->cacheKey = "qg_game_rise_list_cache";
    }

    // Runs until the delegate heard one more outcome; the last result.
    Value next(const std::function<void()>& start)
    {
        // Counted before start() runs, since an answer from the stored page arrives during that
        // call and would otherwise be missed.
        size_t before = delegate->outcomes();
        start();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(waitForOutcomes(*delegate, before + 1));
        return delegate->results.empty() ? Value() : delegate->results.back().value;
    }

    size_t sentTo(std::string_view path) { return requestsTo(path).size(); }

    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<QGGameListRequest> request;
};

} // namespace

TEST_F(GameListRequestTest, PagesThroughAListAndKeepsItsFirstPage)
{
    // The query condition ties each route to one page number, so a request for the wrong page
    // cannot receive the expected list.
    addGameRoute("rise.1", "rank/rise", kRisePage1, R"(, "query": {"page": "1"})");
    addGameRoute("rise.2", "rank/rise", kRisePage2, R"(, "query": {"page": "2"})");
    // Nothing is stored under this cache key yet, so a refresh is due before the first load.
    EXPECT_TRUE(request->forcedRefresh());

    Value first = next([&] { request->enLoad(); });
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["gameName"], Value("甲"));
    EXPECT_EQ(request->currentPage(), 1);
    EXPECT_EQ(request->pageCount(), 2);
    EXPECT_FALSE(request->forcedRefresh());
    // What is stored is the bare list of two items as the delegate received it, without pageInfo
    // or errno around it.
    EXPECT_EQ(request->cacheData(), first);

    // Asks for the page after the current one, here 1 + 1 = 2.
    Value second = next([&] { request->loadMore(true); });
    EXPECT_EQ(second[0]["gameName"], Value("丙"));
    EXPECT_EQ(request->currentPage(), 2);

    auto sent = requestsTo("/mgame/qg/v1/rank/rise");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].queryValue("page"), "1");
    EXPECT_EQ(sent[1].queryValue("page"), "2");
    EXPECT_TRUE(sent[0].hasHeader("k"));
    EXPECT_EQ(sent[0].header("User-Agent-ProXY"), "iphone");
    EXPECT_FALSE(sent[0].hasHeader("userFrom"));

    // Past the last page nothing is sent.
    Value past = next([&] { request->loadMore(true); });
    // The result recorded before this was page two's list, so a null proves that the refused call
    // reported an outcome of its own.
    EXPECT_TRUE(past.isNull());
    EXPECT_EQ(sentTo("/mgame/qg/v1/rank/rise"), 2u);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "没有更多数据");

    // The stored first page answers inside the call, with no request.
    bool answered = false;
    // next() is avoided here because it waits, and so would also accept an answer that came after
    // the call had returned.
    size_t before = delegate->outcomes();
    request->loadMore(false);
    answered = delegate->outcomes() == before + 1;
    EXPECT_TRUE(answered);
    // Page one comes back although page two was the last one loaded: loadMore(false) starts the
    // list over.
    EXPECT_EQ(delegate->results.back().value, first);
    EXPECT_EQ(sentTo("/mgame/qg/v1/rank/rise"), 2u);
}

TEST_F(GameListRequestTest, TheStoredPageLivesHalfAnHour)
{
    addGameRoute("rise.1", "rank/rise", kRisePage1);
    next([&] { request->enLoad(); });
    struct Case {
        double offset;
        bool fresh;
    };
    // The limit counts in both directions and includes its edge: 1800 seconds away from the time
    // of storing is still fresh, 1801 is stale. Negative offsets stand for a clock that was set
    // back.
    const Case cases[] = { { 1800, true }, { 1801, false }, { -1801, false }, { -1800, true } };
    double stored = clock->wallTime();
    for (const auto& expected : cases) {
        clock->setWallTime(stored + expected.offset);
        EXPECT_EQ(request->forcedRefresh(), !expected.fresh) << expected.offset;
        // A stale page costs exactly one request and a fresh one none, so 1801 expects sentBefore
        // + 1 and 1800 expects sentBefore.
        size_t sentBefore = sentTo("/mgame/qg/v1/rank/rise");
        next([&] { request->loadMore(false); });
        EXPECT_EQ(sentTo("/mgame/qg/v1/rank/rise"), sentBefore + (expected.fresh ? 0 : 1)) << expected.offset;
        // The stale case has just fetched under a shifted clock. Going back and loading again
        // gives the next case a page stored at a known time, from which its offset is measured.
        clock->setWallTime(stored);
        next([&] { request->enLoad(); });
        stored = clock->wallTime();
    }
}

TEST_F(GameListRequestTest, AnswersWithoutPagesOrItems)
{
    // Without pageInfo the list counts as page 1 of 1, and it is still stored.
    addGameRoute("rise.bare", "rank/rise", R"({"errno": 0, "data": {"list": [{"gameId": 5}]}})");
    next([&] { request->enLoad(); });
    EXPECT_EQ(request->currentPage(), 1);
    EXPECT_EQ(request->pageCount(), 1);
    EXPECT_FALSE(request->forcedRefresh());

    addGameRoute("rise.empty", "rank/rise", R"({"errno": 0, "data": {"pageInfo": {"page": 1, "pageCount": 1}, "list": []}})");
    EXPECT_TRUE(next([&] { request->enLoad(); }).isNull());
    // The empty list also removes the page stored by the load above; otherwise the single item
    // with gameId 5 would still be found here.
    EXPECT_TRUE(request->forcedRefresh());
    EXPECT_TRUE(request->cacheData().isNull());
}

TEST_F(GameListRequestTest, FindGamesAddressesCarryThePageAsOneMoreParameter)
{
    addGameRoute("classify.list", "classify/list", kRisePage1);
    // This address already has a query, so the page number has to join the existing parameters
    // without disturbing them. The cache key holds the same values in the order level, id, class,
    // type.
    request->url = QGGameListRequest::addressForPath("classify/list?level=6&type=1&id=-2&class=4");
    request->cacheKey = "6_-2_4_1";
    next([&] { request->enLoad(); });
    auto sent = requestsTo("/mgame/qg/v1/classify/list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("level"), "6");
    EXPECT_EQ(sent[0].queryValue("class"), "4");
    EXPECT_EQ(sent[0].queryValue("page"), "1");
    EXPECT_EQ(request->refreshCacheKey(), "6_-2_4_1_refresh_1");
    EXPECT_EQ(request->dataCacheKey(), "6_-2_4_1_data_1");
}

TEST_F(GameListRequestTest, FailuresShowTheListsOwnToasts)
{
    struct Case {
        int status;
        const char* toast;
    };
    // 404 and 504 have texts of their own, while 500 and 403 share the general server text.
    const Case cases[] = {
        { 404, "您想要看的东西暂时不知道被我们的攻城狮放哪里去了 %>_<%" },
        { 504, "网络不太给力哦，一会再试试~" },
        { 500, "我们的服务器累坏了，让它歇会，稍候再试吧~" },
        { 403, "我们的服务器累坏了，让它歇会，稍候再试吧~" },
    };
    for (const auto& expected : cases) {
        addRoute(R"({"name": "rise.fail", "path": "/mgame/qg/v1/rank/rise", "status": )" + std::to_string(expected.status) + R"(, "body": {}})");
        // Cleared on each pass, so the comparison below demands exactly one toast for this
        // failure.
        toasts.clear();
        next([&] { request->enLoad(); });
        EXPECT_EQ(delegate->codes.back(), expected.status);
        EXPECT_EQ(toasts, std::vector<std::string> { expected.toast }) << expected.status;
    }

    // A dropped connection yields no HTTP status: the code is 0 and the user sees no toast.
    addRoute(R"({"name": "rise.drop", "path": "/mgame/qg/v1/rank/rise", "body": {}, "fault": {"kind": "drop"}})");
    toasts.clear();
    next([&] { request->enLoad(); });
    EXPECT_EQ(delegate->codes.back(), 0);
    EXPECT_TRUE(toasts.empty());

    // Kept for the end because the override would also apply to later loads in this test.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    toasts.clear();
    next([&] { request->enLoad(); });
    EXPECT_EQ(toasts, std::vector<std::string> { "当前网络不可用，请检查网络设置" });
}

TEST_F(GameListRequestTest, AFailedMustHaveFetchIsRetriedAtOnce)
{
    addGameRoute("essential", "index/recommendGames", kRisePage1);
    next([&] { request->queryGameEssential(true); });
    // One second past the lifetime makes the first page stale, so the second call has to send and
    // meets the 503. That failure must not renew the stored page's age: the third call sends
    // again, taking the count from 2 to 3.
    clock->advance(QGGameListRequest::kStoredPageLifetime + 1);
    addRoute(R"({"name": "essential.down", "path": "/mgame/qg/v1/index/recommendGames", "status": 503, "body": {}})");
    next([&] { request->queryGameEssential(true); });
    EXPECT_EQ(sentTo("/mgame/qg/v1/index/recommendGames"), 2u);
    next([&] { request->queryGameEssential(true); });
    EXPECT_EQ(sentTo("/mgame/qg/v1/index/recommendGames"), 3u);
}

TEST_F(GameListRequestTest, MustHaveAndGradeLists)
{
    addGameRoute("essential", "index/recommendGames", kRisePage1);
    addGameRoute("grade", "newgame/upList", kRisePage1);
    next([&] { request->queryGameEssential(true); });
    EXPECT_EQ(requestsTo("/mgame/qg/v1/index/recommendGames")[0].queryValue("queryType"), "4");
    // With true a fresh stored page is enough, so the outcome is there as soon as the call returns
    // and the request count stays at 1. With false a request goes out although the page is fresh.
    size_t before = delegate->outcomes();
    request->queryGameEssential(true);
    EXPECT_EQ(delegate->outcomes(), before + 1);
    EXPECT_EQ(delegate->results.back().value.size(), 2u);
    EXPECT_EQ(requestsTo("/mgame/qg/v1/index/recommendGames").size(), 1u);
    next([&] { request->queryGameEssential(false); });
    EXPECT_EQ(requestsTo("/mgame/qg/v1/index/recommendGames").size(), 2u);

    next([&] { request->queryGameGrade(); });
    // The repeated call sends again right after the first, so this list is fetched even when it
    // was loaded a moment ago.
    next([&] { request->queryGameGrade(); });
    auto grades = requestsTo("/mgame/qg/v1/newgame/upList");
    ASSERT_EQ(grades.size(), 2u);
    EXPECT_EQ(grades[0].queryValue("pageSize"), "16");
    EXPECT_EQ(request->dataCacheKey(), "qg_game_grade_list_cache_data_16");
}

TEST(GameListRows, PairsTheDictionariesOfAList)
{
    auto rows = [](std::string_view json) { return QGGameListRequest::homeHandleJsonObjs(JSON::parseOrNull(json)); };
    // Null entries are dropped before pairing: a and c become neighbours and share a row, and d is
    // left alone in the last one.
    EXPECT_EQ(rows(R"([{"a": 1}, null, {"c": 3}, {"d": 4}])"), JSON::parseOrNull(R"([[{"a": 1}, {"c": 3}], [{"d": 4}]])"));
    EXPECT_EQ(rows(R"([{"a": 1}, {"b": 2}, {"c": 3}])"), JSON::parseOrNull(R"([[{"a": 1}, {"b": 2}], [{"c": 3}]])"));
    // No rows are reported as null, not as an empty array, for an empty list as well as for a
    // missing one.
    EXPECT_TRUE(rows("[]").isNull());
    EXPECT_TRUE(rows("null").isNull());
}

TEST_F(GameListRequestTest, APhoneListEndsWithoutAListOrAToast)
{
    addGameRoute("phone.list", "phone/list", kRisePage1);
    addRoute(R"({"name": "phone.down", "path": "/mgame/qg/v1/phone/down", "status": 500, "body": {}})");
    // Uses the request directly, so the delegate, method and full address are set by hand. Unlike
    // the lists above, a 500 here must stay without a toast.
    auto phones = std::make_shared<PhoneListRequest>();
    auto owner = recorder();
    phones->delegate = owner;
    phones->requestMethod = "GET";
    for (const char* path : { "phone/list", "phone/down" }) {
        toasts.clear();
        phones->requestUrl = ServiceSettings::shared().serviceAddress("mobileGameApi") + path;
        size_t before = owner->outcomes();
        phones->startRequest();
        ASSERT_TRUE(runUntil([&] { return owner->outcomes() > before; })) << path;
        EXPECT_TRUE(toasts.empty()) << path;
    }
    EXPECT_EQ(owner->events, (std::vector<std::string> { "success", "failure" }));
    // The reply did contain two games, yet success is reported with a null value.
    EXPECT_TRUE(owner->results[0].value.isNull());
    EXPECT_EQ(owner->codes.back(), 500);
}
