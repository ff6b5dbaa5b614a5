/*
 * Posts list requests through PushCenterRequest to a faked server and checks both ends of the
 * exchange: the JSON body that goes out, and the page that comes back. Each test goes through
 * fetch(), which sends one request and waits for its single outcome; lastBody() then reads what
 * was sent. Received messages also land in DBUtil's store and raise a news count in the user
 * defaults, so the fixture empties that shared state before each test. The expected totals build
 * up over the fetches made within one test.
 */
#include "tests/games/GameRequestTest.h"

#include "tests/foundation/DatabaseTestSupport.h"

#include "Model/Personal/DBUtil.h"
#include "Model/Personal/PushCenterModel.h"
#include "Protocol/Personal/PushCenterRequest.h"
#include "foundation/Model/DatabaseManager.h"

namespace {

class PushCenterRequestTest : public GameRequestTest {
protected:
    void SetUp() override
    {
        // The tests below expect exact totals, such as six rows and a news count of 2, so rows
        // left by an earlier test would break them. The store is cleared before the base set-up
        // runs.
        resetDatabaseSandbox();
        DBUtil::dispose();
        GameRequestTest::SetUp();
    }

    // Sends page `page` of the list and waits for its answer.
    std::shared_ptr<PushCenterRequest::Page> fetch(int32_t requestType, long page, const Array& subscriptions)
    {
        auto delegate = recorder();
        auto request = std::make_shared<PushCenterRequest>();
        request->delegate = delegate;
        request->requestType = requestType;
        request->requestMethodPostWithDic(PushCenterRequest::listParameters(requestType, page, subscriptions));
        EXPECT_TRUE(waitForOutcomes(*delegate));
        EXPECT_EQ(delegate->events, std::vector<std::string> { "success" });
        // Without a result the caller gets null, which its ASSERT_TRUE(page) turns into a stop
        // instead of a crash.
        return delegate->results.empty() ? nullptr : delegate->results[0].modelAs<PushCenterRequest::Page>();
    }

    // Reads the newest request to the list path, so after several fetches it describes the last
    // one. Gives a null Value when nothing was sent or the body is not JSON.
    Value lastBody()
    {
        auto sent = requestsTo("/content/push/rest/push/listPush");
        return sent.empty() ? Value() : JSON::parseOrNull(sent.back().bodyText());
    }
};

Value subscription(const char* code, long type)
{
    return Value::dictionary({ { "gamecode", code }, { "type", type }, { "name", "游戏" } });
}

} // namespace

TEST_F(PushCenterRequestTest, EachListSendsItsScopeKindAndTagsAndStoresUnderItsType)
{
    // A null scope or kind means that the body must lack that field, and a null firstId means that
    // the answer holds no messages.
    struct Case {
        int32_t requestType;
        const char* scope;
        const char* kind;
        Value tags;
        const char* firstId;
        int32_t storedType;
    };
    // Types 1, 2 and 1: the gift and strategy lists send all three codes in this order, the mobile
    // list sends 1201 and 1202, and the PC list only 2001.
    Array subscriptions { subscription("1201", 1), subscription("2001", 2), subscription("1202", 1) };
    const Case cases[] = {
        { PushCenterRequest::kAllMessagesList, "ALL", nullptr, Value(), "p3001", DBUtil::kAllUsersType },
        { PushCenterRequest::kGiftList, "TAG", "GIFT", Value::array({ "1201", "2001", "1202" }), "p4001", DBUtil::kSubscriptionType },
        { PushCenterRequest::kStrategyList, "TAG", "WALKTHROUGH", Value::array({ "1201", "2001", "1202" }), "p4101", DBUtil::kSubscriptionType },
        { PushCenterRequest::kMobileGameList, "TAG", "NEW_MOBLIE", Value::array({ "1201", "1202" }), "p4201", DBUtil::kSubscriptionType },
        { PushCenterRequest::kPCGameList, "TAG", "NEW_PC", Value::array({ "2001" }), nullptr, DBUtil::kSubscriptionType },
        { PushCenterRequest::kActivityList, nullptr, "URL", Value(), "p0001", DBUtil::kActivityType },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.requestType);
        auto page = fetch(each.requestType, 1, subscriptions);
        Value body = lastBody();
        // Paging goes out as text, while the answer's curPage and pageCount are compared as
        // numbers below.
        EXPECT_EQ(body["curPage"], Value("1"));
        EXPECT_EQ(body["pageSize"], Value("10"));
        EXPECT_EQ(body["appId"], Value("21"));
        EXPECT_EQ(body["userScope"], each.scope ? Value(each.scope) : Value());
        EXPECT_EQ(body["contentTypeEn"], each.kind ? Value(each.kind) : Value());
        EXPECT_EQ(body["tags"], each.tags);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->curPage, Value(1));
        EXPECT_EQ(page->pageCount, Value(1));
        if (!each.firstId) {
            EXPECT_TRUE(page->model.empty());
            continue;
        }
        ASSERT_FALSE(page->model.empty());
        EXPECT_EQ(page->model[0]->push_id, each.firstId);
        auto stored = DBUtil::shareDBUtil()->selectUserNoDeleteMessage();
        // The store keeps the rows of the earlier cases too, so the row is looked up by its id,
        // not by position.
        auto found = std::find_if(stored.begin(), stored.end(), [&](const auto& row) { return row->push_id == each.firstId; });
        ASSERT_NE(found, stored.end());
        EXPECT_EQ((*found)->messageType, each.storedType);
    }
    auto stored = DBUtil::shareDBUtil()->selectUserNoDeleteMessage();
    EXPECT_EQ(stored.size(), 6u);
    // The count stays below the six stored rows, so storing a message does not by itself count it
    // as news.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey(DBUtil::kNewsNumKey), 2);
}

TEST_F(PushCenterRequestTest, RoutingFieldsComeFromTheKeyValueOnly)
{
    // The first message has "u" beside its keyValue, not inside it, and the second has no keyValue
    // at all. Ids and routing values given as numbers must come out as text, 7 as "7".
    addRoute(R"({"name": "test.pushList", "method": "POST", "path": "/content/push/rest/push/listPush",
        "body": {"page": {"content": [
            {"id": 7, "title": "数字", "sendDate": "2026-12-01 10:00:00", "u": "outside", "keyValue": {"p": 3, "i": 42, "t": "题", "URL": "http://a.example/"}},
            {"id": 8, "title": "无路由", "sendDate": "2026-12-01 09:00:00"}],
        "curPage": 1, "rowCount": 2, "pageCount": 1}}})");
    auto page = fetch(PushCenterRequest::kAllMessagesList, 1, {});
    ASSERT_TRUE(page);
    ASSERT_EQ(page->model.size(), 2u);
    const PushCenterModel& routed = *page->model[0];
    EXPECT_EQ(routed.push_id, "7");
    EXPECT_EQ(routed.p, "3");
    EXPECT_EQ(routed.i, "42");
    EXPECT_EQ(routed.t, "题");
    EXPECT_EQ(routed.url, "http://a.example/");
    EXPECT_EQ(routed.u, "");
    EXPECT_EQ(page->model[1]->url, "");

    // The same answer again: returned, not stored or counted again.
    auto again = fetch(PushCenterRequest::kAllMessagesList, 1, {});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->model.size(), 2u);
    EXPECT_EQ(DBUtil::shareDBUtil()->selectUserNoDeleteMessage().size(), 2u);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey(DBUtil::kNewsNumKey), 2);
}

TEST_F(PushCenterRequestTest, EmptyTagsAreSentAsAnEmptyArray)
{
    // Nothing is subscribed in the fresh database. The field must still be present as an empty
    // array, unlike the all-messages list, which sends no tags.
    fetch(PushCenterRequest::kGiftList, 2, DatabaseManager::sharedDatabaseManager()->getSubscribeGameInfo());
    EXPECT_EQ(lastBody()["tags"], Value::array());
    EXPECT_EQ(lastBody()["curPage"], Value("2"));
}

TEST_F(PushCenterRequestTest, TheResultEndsAtTheFirstMissingPageValue)
{
    // The flags tell which values the page may hold. They are read in the order curPage, rowCount,
    // pageCount: the second answer does give a pageCount of 1, but it stays unset because rowCount
    // is missing before it.
    struct Case {
        const char* page;
        bool curPage;
        bool rowCount;
        bool pageCount;
    };
    const Case cases[] = {
        { R"({"content": [], "rowCount": 3, "pageCount": 1})", false, false, false },
        { R"({"content": [], "curPage": 1, "pageCount": 1})", true, false, false },
        { R"({"content": [], "curPage": 1, "rowCount": 3, "pageCount": 1})", true, true, true },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.page);
        addRoute(std::string(R"({"name": "test.pushList", "method": "POST", "path": "/content/push/rest/push/listPush", "body": {"page": )") + each.page + "}}");
        auto page = fetch(PushCenterRequest::kAllMessagesList, 1, {});
        // A missing paging value is no failure: the request still reports success and hands over a
        // page.
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->model.empty());
        EXPECT_EQ(page->curPage.has_value(), each.curPage);
        EXPECT_EQ(page->rowCount.has_value(), each.rowCount);
        EXPECT_EQ(page->pageCount.has_value(), each.pageCount);
    }
}
