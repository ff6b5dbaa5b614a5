/*
 * Runs the strategy requests against routed replies and checks what they send, what they hand to
 * their delegate and what they leave behind. A test usually routes a reply, starts a request
 * through run, which waits for the next outcome, and then reads the answer's models. The same
 * request object is then asked for its cached data, and Config for the refresh date, to show what
 * was stored. Sent methods, queries and bodies come from the request log. The clock moves only
 * when a test advances it, so times are compared for equality.
 */
#include "StrategyRequestTest.h"

#include "tests/foundation/DatabaseTestSupport.h"

#include "Model/Strategy/FocusImage.h"
#include "Model/Strategy/FocusImagesList.h"
#include "Model/Strategy/Menu.h"
#include "Model/Strategy/MenusList.h"
#include "Model/Strategy/RecommendPic.h"
#include "Protocol/Strategy/AskStrategyOrGiftRequest.h"
#include "Protocol/Strategy/ColumnToStrategyRequest.h"
#include "Protocol/Strategy/IsAskStrategyOrGiftRequest.h"
#include "Protocol/Strategy/MenuListRequest.h"
#include "Protocol/Strategy/StrategyInfosRequest.h"
#include "Protocol/Strategy/StrategyListAnswer.h"
#include "Protocol/Strategy/StrategyListRequest.h"
#include "Protocol/Strategy/SubMenuListRequest.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/JSON.h"
#include "shell/Config.h"
#include "shell/Model/Advertisement.h"
#include "shell/Model/AdvertisementList.h"

namespace {

class StrategyRequestsTest : public StrategyRequestTest {
protected:
    // The sandbox is emptied before the base set-up, so that a test meets no subscription or
    // cached reply from an earlier one.
    void SetUp() override
    {
        resetDatabaseSandbox();
        StrategyRequestTest::SetUp();
    }

    // Takes times in seconds, like now(), and writes them as whole milliseconds. The 64-bit cast
    // matters because present-day times in milliseconds do not fit in 32 bits.
    std::string ad(int id, int status, int type, double effSeconds, double expSeconds, int turn) const
    {
        return R"({"advertisementId": )" + std::to_string(id) + R"(, "status": )" + std::to_string(status) + R"(, "type": )" + std::to_string(type)
            + R"(, "effDate": )" + std::to_string(static_cast<int64_t>(effSeconds * 1000)) + R"(, "expDate": )"
            + std::to_string(static_cast<int64_t>(expSeconds * 1000)) + R"(, "turn": )" + std::to_string(turn) + "}";
    }

    // A missing ad list and an empty one both come out as an empty vector. The static cast relies
    // on the list holding nothing but Advertisement objects.
    static std::vector<int32_t> adIds(const RequestResult& answer)
    {
        std::vector<int32_t> ids;
        auto ads = answer.modelForKey<AdvertisementList>("adList");
        if (!ads)
            return ids;
        for (const auto& element : *ads)
            ids.push_back(std::static_pointer_cast<Advertisement>(element)->advertisementId);
        return ids;
    }
};

TEST_F(StrategyRequestsTest, ZoneInfoKeepsTheCarouselAdsRunningNowInTurnOrder)
{
    double t = now();
    // Only ads 1 and 2 qualify. Ad 3 has type 4, ad 4 has status 0, ad 5 starts exactly now and ad
    // 6 ends exactly now, so both time limits are exclusive. Sorting by turn puts ad 2 (turn 1)
    // before ad 1 (turn 3).
    std::string ads = "[" + ad(1, 1, 5, t - 3600, t + 3600, 3) + "," + ad(2, 1, 5, t - 3600, t + 3600, 1) + "," + ad(3, 1, 4, t - 3600, t + 3600, 1) + ","
        + ad(4, 0, 5, t - 3600, t + 3600, 1) + "," + ad(5, 1, 5, t, t + 3600, 1) + "," + ad(6, 1, 5, t - 3600, t, 1) + "]";
    // The ad list stands beside "result" and not inside it, which is where the request looks for
    // it.
    addContentRoute("test.zone", "rest/cont/strategy/qgplay/77",
        R"({"adList": )" + ads + R"(, "result": {"focusImages": [{"id": 1, "description": "x", "linkType": 2}], "strategy": {"id": 77, "gamecode": 123, "strategyTimeStamp": 1.5, "channelId": "c", "name": "专区"}}})");
    auto request = std::make_shared<StrategyInfosRequest>();
    auto delegate = recorder();
    request->delegate = delegate;
    RequestResult answer = run(*delegate, [&] { request->getStrategyInfowithID(77); });

    EXPECT_EQ(adIds(answer), (std::vector<int32_t> { 2, 1 }));
    auto zone = answer.modelForKey<StrategyDetailInfo>("strategy");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->ID, 77);
    EXPECT_EQ(zone->gameCode, 123);
    // Some model fields are named differently from their JSON keys: strategyTimeStamp lands in
    // mts, channelId in channel and, further down, description in imagedescription.
    EXPECT_EQ(zone->mts, 1.5);
    EXPECT_EQ(zone->channel, "c");
    auto focus = answer.modelForKey<FocusImagesList>("focusImages");
    ASSERT_TRUE(focus);
    ASSERT_EQ(focus->count(), 1u);
    EXPECT_EQ(focus->objectAtIndex<FocusImage>(0)->imagedescription, "x");
    // The refresh date is kept per zone, with the zone's ID at the end of the key.
    EXPECT_EQ(Config::lastRefreshDateForKey("KEY_Strategy_Info_Request_77")->timeIntervalSince1970(), now());
    // Cached data goes through the same choice and order of ads as the fresh answer.
    EXPECT_EQ(adIds(request->getCacheDataWithID(77)), (std::vector<int32_t> { 2, 1 }));
}

TEST_F(StrategyRequestsTest, ZoneInfoWithoutResultAnswersNothingAndStoresNothing)
{
    double t = now();
    // The key is "result_", so the reply has no "result" at all. The delegate still gets its
    // outcome, only without models.
    addContentRoute("test.zone", "rest/cont/strategy/qgplay/78", R"({"result_": {"adList": [)" + ad(1, 1, 5, t - 60, t + 60, 1) + "]}}");
    auto request = std::make_shared<StrategyInfosRequest>();
    auto delegate = recorder();
    request->delegate = delegate;
    RequestResult answer = run(*delegate, [&] { request->getStrategyInfowithID(78); });
    EXPECT_TRUE(answer.modelsByKey.empty());
    // A refresh date of 0 means that none was stamped for this zone.
    EXPECT_EQ(Config::lastRefreshDateForKey("KEY_Strategy_Info_Request_78")->timeIntervalSince1970(), 0);
    RequestResult cached = request->getCacheDataWithID(78);
    EXPECT_TRUE(adIds(cached).empty());
    EXPECT_FALSE(cached.modelForKey<StrategyDetailInfo>("strategy"));

    // Ads inside "result" are not the zone's carousel ads.
    addContentRoute("test.inner", "rest/cont/strategy/qgplay/79", R"({"result": {"adList": [)" + ad(1, 1, 5, t - 60, t + 60, 1) + R"(], "strategy": {"id": 79}}})");
    answer = run(*delegate, [&] { request->getStrategyInfowithID(79); });
    // The ad itself would qualify by status, type and time, so only its place inside "result"
    // keeps it out.
    EXPECT_TRUE(adIds(answer).empty());
}

TEST_F(StrategyRequestsTest, EmptyMenusAnswerNothingAndKeepTheRefreshDate)
{
    auto request = std::make_shared<MenuListRequest>();
    auto delegate = recorder();
    request->delegate = delegate;
    // No route is added for zone 301 yet, so this first answer comes from the reply files. It
    // fills the cache and stamps the date that the second half compares with.
    RequestResult answer = run(*delegate, [&] { request->getMenuLiswithID(301); });
    auto menus = answer.modelAs<MenusList>();
    ASSERT_TRUE(menus);
    EXPECT_EQ(menus->objectAtIndex<Menu>(2)->subMenus->count(), 2u);
    auto stamped = Config::lastRefreshDateForKey("KEY_Strategy_Menu_Request_301");
    ASSERT_EQ(stamped->timeIntervalSince1970(), now());
    EXPECT_EQ(request->getCacheDataWithID(301)->count(), menus->count());

    // Moving the clock makes a fresh stamp differ from the old one; without this step an unwanted
    // update would go unnoticed.
    clock->advance(60);
    addContentRoute("test.noMenus", "rest/cont/strategy/301/menu", R"({"result": {"menu": []}})");
    answer = run(*delegate, [&] { request->getMenuLiswithID(301); });
    // An empty menu list is answered as no model, and the cache and date of the last good answer
    // both stay.
    EXPECT_FALSE(answer.model);
    EXPECT_EQ(Config::lastRefreshDateForKey("KEY_Strategy_Menu_Request_301")->timeIntervalSince1970(), stamped->timeIntervalSince1970());
    EXPECT_EQ(request->getCacheDataWithID(301)->count(), menus->count());
}

TEST_F(StrategyRequestsTest, SubMenusAreStoredUnderTheZoneAndMenu)
{
    auto request = std::make_shared<SubMenuListRequest>();
    auto delegate = recorder();
    request->delegate = delegate;
    request->superMenuID = 103;
    RequestResult answer = run(*delegate, [&] { request->getMenuLiswithID_andSuperMenuID(301, 103); });
    ASSERT_TRUE(answer.modelAs<MenusList>());
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/strategy/301/menu/103/menu").back().query, "subts=0");
    // The key holds the zone and then the parent menu, so the submenus of different menus in one
    // zone stay apart.
    EXPECT_EQ(Config::lastRefreshDateForKey("KEY_Strategy_Sub_Menu_Request_301_103")->timeIntervalSince1970(), now());
    EXPECT_EQ(request->getCacheDataWithID_andSuperMenuID(301, 103)->count(), 3u);
    // A parent menu that was never fetched gives an empty list, not the submenus of 103.
    EXPECT_EQ(request->getCacheDataWithID_andSuperMenuID(301, 104)->count(), 0u);
}

TEST_F(StrategyRequestsTest, AsksSendTheirBodiesAndNothingWithoutAGame)
{
    auto zone = std::make_shared<StrategyDetailInfo>();
    zone->gameCode = 20001;
    zone->name = "星际远征";
    auto delegate = recorder();
    auto asking = std::make_shared<IsAskStrategyOrGiftRequest>();
    asking->delegate = delegate;
    RequestResult state = run(*delegate, [&] { asking->requestIsAskStrategyOrGiftState(*zone); });
    EXPECT_FALSE(state.value["success"].boolValue());
    // Bodies are compared as parsed JSON, so key order and spacing don't matter. The numeric game
    // code is sent as a string.
    EXPECT_EQ(JSON::parseOrNull(requestsTo("/content/cms/v3/rest/cont/subscribe/isqiu").back().bodyText()), JSON::parseOrNull(R"({"gameCode": "20001", "type": "1"})"));

    auto ask = std::make_shared<AskStrategyOrGiftRequest>();
    ask->delegate = delegate;
    RequestResult asked = run(*delegate, [&] { ask->requestStrategyOrGift(*zone); });
    EXPECT_TRUE(asked.value["success"].boolValue());
    EXPECT_EQ(JSON::parseOrNull(requestsTo("/content/cms/v3/rest/cont/subscribe/qiu").back().bodyText()),
        JSON::parseOrNull(R"({"gameCode": "20001", "type": "1", "gameName": "星际远征"})"));

    struct Case {
        int64_t code;
        std::string name;
        bool sent;
    };
    // A code of zero or below, or an empty name, is refused: the call returns false and sends
    // nothing. The accepted call sends type "0", where asking with a whole zone above sent type
    // "1".
    for (const Case& each : { Case { 0, "游戏", false }, Case { -3, "游戏", false }, Case { 5, "", false }, Case { 5, "游戏", true } }) {
        portal().clearRequests();
        EXPECT_EQ(ask->requestStrategy_gameName(each.code, each.name), each.sent) << each.code << " " << each.name;
        if (each.sent) {
            EXPECT_TRUE(waitForOutcomes(*delegate, delegate->outcomes() + 1));
        } else {
            // A refused call brings no outcome to wait for, so the loop settles before the log is
            // checked for a stray request.
            settle();
        }
        auto sent = requestsTo("/content/cms/v3/rest/cont/subscribe/qiu");
        ASSERT_EQ(sent.size(), each.sent ? 1u : 0u);
        if (each.sent) {
            EXPECT_EQ(JSON::parseOrNull(sent[0].bodyText()), JSON::parseOrNull(R"({"gameCode": "5", "type": "0", "gameName": "游戏"})"));
        }
    }
    // Covers the whole test: neither the answered asks nor the refused ones show a toast.
    EXPECT_TRUE(toasts.empty());
}

TEST_F(StrategyRequestsTest, ListsAskWithTheirMethodPathAndParameters)
{
    struct Case {
        int32_t category;
        const char* method;
        const char* path;
        const char* query;
        const char* body;
    };
    // Category 0 posts the game codes and type and has no query. Category 1 uses a path of its own
    // and sends no category, while category 2 goes out as category=3. Both GET lists ask for page
    // 1 with 100 zones.
    const Case cases[] = {
        { 0, "POST", "/content/cms/v3/rest/cont/strategy/rec", "", R"({"gameCodes": ["20001"], "type": "2"})" },
        { 1, "GET", "/content/cms/v3/rest/cont/vystrategy", "page=1&size=100&type=2", "" },
        { 2, "GET", "/content/cms/v3/rest/cont/strategy", "category=3&page=1&size=100&type=2", "" },
    };
    auto delegate = recorder();
    for (const Case& each : cases) {
        auto request = std::make_shared<StrategyListRequest>();
        request->delegate = delegate;
        request->type = 2;
        request->category = each.category;
        // Set for every category, though only the category 0 body is expected to carry the codes.
        request->gamecodes = { "20001" };
        portal().clearRequests();
        run(*delegate, [&] { request->requestStrategyList(); });
        auto sent = requestsTo(each.path);
        ASSERT_EQ(sent.size(), 1u) << each.path;
        EXPECT_EQ(sent[0].method, each.method);
        // Sorted by name so that the comparison does not depend on the order in which the request
        // adds its parameters.
        auto items = sent[0].queryItems;
        std::sort(items.begin(), items.end());
        std::string query;
        for (const auto& [name, value] : items)
            query += (query.empty() ? "" : "&") + name + "=" + value;
        EXPECT_EQ(query, each.query) << each.path;
        // An empty expected body means the body is not compared, as with the two GET lists.
        if (*each.body) {
            EXPECT_EQ(JSON::parseOrNull(sent[0].bodyText()), JSON::parseOrNull(each.body));
        }
    }
}

TEST_F(StrategyRequestsTest, RecommendationPutsZonesWithNewsFirstAndDropsTheirOtherEntries)
{
    // The stored news flags must be in place before the request runs, because they decide which
    // subscribed zones lead the list.
    auto store = DatabaseManager::sharedDatabaseManager();
    // A subscribed zone with news ("isNew" "1") and one without.
    store->cacheProtocol_withKey(JSON::parseOrNull(R"({"20001": {"isNew": "1", "isHasStrategy": "1"}, "20009": {"isNew": "0", "isHasStrategy": "1"}})"),
        DatabaseManager::strategyInfoKey);
    // Zone 1 leads because its game 20001 has news, and zone 9 is left out because 20009 has none.
    // Zone 3 follows from gameRecStrategy. Zone 11 shares game 20001 with zone 1 and is dropped,
    // so zone 4 comes last.
    addContentRoute("test.rec", "rest/cont/strategy/rec", R"({"total": 7, "adList": [{"advertisementId": 9, "turn": 9}, {"advertisementId": 2, "turn": 2}],
        "result": {"picList": [{"title": "p1"}, {"title": "p2"}, {"title": "p3"}],
        "subStrategy": [{"id": 1, "gamecode": 20001, "gameRec": "0"}, {"id": 9, "gamecode": 20009}],
        "gameRecStrategy": [{"id": 3, "gamecode": 20003}],
        "recStrategy": [{"id": 11, "gamecode": 20001}, {"id": 4, "gamecode": 20004}]}})");
    auto request = std::make_shared<StrategyListRequest>();
    auto delegate = recorder();
    request->delegate = delegate;
    auto answer = run(*delegate, [&] { request->requestStrategyList(); }).modelAs<StrategyListAnswer>();
    ASSERT_TRUE(answer);
    std::vector<int32_t> ids;
    for (const auto& zone : answer->strategyList)
        ids.push_back(zone->ID);
    EXPECT_EQ(ids, (std::vector<int32_t> { 1, 3, 4 }));
    EXPECT_EQ(answer->strategyList[0]->recommendOrRedPoint, 1);
    // Only the games of gameRecStrategy enter this dictionary, keyed by game code as a string.
    EXPECT_EQ(Value(answer->gameRecStrategyDir), JSON::parseOrNull(R"({"20003": "1"})"));
    EXPECT_EQ(answer->total, "7");
    std::vector<std::string> carousel;
    // The carousel mixes pictures and ads in one list, so the dynamic cast tells them apart. Ads
    // are recorded by their turn.
    for (const auto& item : answer->bigPicList) {
        if (auto picture = std::dynamic_pointer_cast<RecommendPic>(item))
            carousel.push_back(picture->title);
        else
            carousel.push_back("ad" + std::to_string(std::static_pointer_cast<Advertisement>(item)->turn));
    }
    // An ad's turn is its place counted from 1. Turn 2 puts an ad between p1 and p2, and turn 9
    // lies past the end of the list, so that ad goes last.
    EXPECT_EQ(carousel, (std::vector<std::string> { "p1", "ad2", "p2", "p3", "ad9" }));

    // Page 2 is neither cached nor given a carousel.
    request->page = 2;
    answer = run(*delegate, [&] { request->requestStrategyList(); }).modelAs<StrategyListAnswer>();
    EXPECT_TRUE(answer->bigPicList.empty());
    auto cached = request->getCachedStrategyList();
    // The cache still holds page 1, with three pictures and two ads.
    EXPECT_EQ(cached->bigPicList.size(), 5u);
}

TEST_F(StrategyRequestsTest, AllListGroupsZonesByTheirIndexLetter)
{
    // The group letter is the first letter of namePinyin in upper case, so "abc" goes under A and
    // "Bcd" under B. An empty name and a missing one share the group "", which comes after the
    // letters.
    addContentRoute("test.all", "rest/cont/strategy", R"({"strategy": [{"id": 1, "namePinyin": "abc"}, {"id": 2, "namePinyin": "Bcd"},
        {"id": 3, "namePinyin": ""}, {"id": 4}]})");
    auto request = std::make_shared<StrategyListRequest>();
    auto delegate = recorder();
    request->delegate = delegate;
    request->category = StrategyListRequest::kAll;
    auto answer = run(*delegate, [&] { request->requestStrategyList(); }).modelAs<StrategyListAnswer>();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->indexedZones.size(), 3u);
    EXPECT_EQ(answer->indexedZones[0].first, "A");
    EXPECT_EQ(answer->indexedZones[1].first, "B");
    EXPECT_EQ(answer->indexedZones[2].first, "");
    EXPECT_EQ(answer->indexedZones[2].second.size(), 2u);
}

TEST_F(StrategyRequestsTest, ListsWithoutACacheAnswerEmptyListsPerTypeAndCategory)
{
    auto request = std::make_shared<StrategyListRequest>();
    // Without a cache the known categories still give an answer object with empty lists, so
    // callers need no null check for them. The total is read with atol because an empty string and
    // "0" both count as zero.
    for (int32_t category : { 0, 1, 2 }) {
        request->category = category;
        auto answer = request->getCachedStrategyList();
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->strategyList.empty());
        EXPECT_TRUE(answer->indexedZones.empty());
        EXPECT_EQ(std::atol(answer->total.c_str()), 0);
    }
    // A category outside the known ones is the case that gives null.
    request->category = 5;
    EXPECT_FALSE(request->getCachedStrategyList());

    // The mobile recommendation list's page never serves the PC one.
    auto delegate = recorder();
    request->delegate = delegate;
    request->category = 0;
    request->type = 1;
    run(*delegate, [&] { request->requestStrategyList(); });
    // Shows that type 1 really was stored, so the empty list for type 2 comes from separate caches
    // and not from a failed save.
    EXPECT_FALSE(request->getCachedStrategyList()->strategyList.empty());
    request->type = 2;
    EXPECT_TRUE(request->getCachedStrategyList()->strategyList.empty());
}

} // namespace

namespace {

// The fixture from the block above is in reach because unnamed namespaces in one source file are
// the same namespace.
TEST_F(StrategyRequestsTest, OldColumnsTurnIntoZonesSubscribedHereWithoutCountingThemAgain)
{
    // Game 20002 must start out unsubscribed, or the check after the request would prove nothing.
    ASSERT_FALSE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(20002));
    auto delegate = recorder();
    auto request = std::make_shared<ColumnToStrategyRequest>();
    request->delegate = delegate;
    RequestResult answer = run(*delegate, [&] { request->transformToStrategyWithIDList(Array { Value(11), Value(12) }); });
    // The delegate learns only that the request has finished. The converted zones are found in the
    // database.
    EXPECT_TRUE(answer.value.isNull());
    auto sent = requestsTo("/content/cms/v3/rest/cont/strategy/columnToStrategy");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(JSON::parseOrNull(sent[0].bodyText()), JSON::parseOrNull(R"({"columnIdList": [11, 12], "version": "2.0"})"));
    // The answer's zone is subscribed here; the server's count is not told.
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(20002));
    // The store returns an optional, and value_or turns an absent list into an empty one, so the
    // size check fails cleanly instead of reading a missing value.
    auto zones = DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategy().value_or(DatabaseManager::Zones {});
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->name, "龙城霸业");
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/cont/subscribe/change_sub_count").empty());
}

} // namespace
