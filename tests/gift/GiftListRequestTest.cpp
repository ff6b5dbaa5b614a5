/*
 * Drives the gift list requests against canned replies and checks the address a call sends, the
 * parsed result its delegate receives and what stays in the protocol cache. The usual path is a
 * recorder as delegate, a request object, and the call started inside run(), which waits for one
 * more outcome before it hands back the latest result. requestsTo() then lists the recorded
 * requests for a path in sending order. Cache checks depend on the order of the calls, because one
 * test keeps using the same request and store, and a later answer could replace an earlier one.
 */
#include "GiftRequestTest.h"

#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Model/Gift/GiftUpdateCount.h"
#include "Protocol/Gift/GameGiftListRequest.h"
#include "Protocol/Gift/GamesGiftListRequest.h"
#include "Protocol/Gift/GiftListRequest.h"
#include "Protocol/Gift/GiftUpdateCountRequest.h"
#include "Protocol/Gift/HeadGiftListRequest.h"
#include "Protocol/Gift/SearchGiftRequest.h"

namespace {

// The order of the pairs matters, since the tests compare whole query strings: pageParameters(2,
// "2") has to come out as page=2&pageSize=20&gameType=2&osType=2&typeId=0.
Dictionary pageParameters(int page, const std::string& gameType)
{
    return Dictionary { { "page", std::to_string(page) }, { "pageSize", "20" }, { "gameType", gameType }, { "osType", "2" },
        { "typeId", "0" } };
}

using GiftListRequestTest = GiftRequestTest;

} // namespace

TEST_F(GiftListRequestTest, ColumnAddressesCarryTheTagAndTheSubscribedGames)
{
    auto delegate = recorder();
    auto request = std::make_shared<GiftListRequest>();
    request->delegate = delegate;
    run(*delegate, [&] { request->giftListInterface_WithDictionary_subscribedGames("1", pageParameters(2, "2"), { "101", "205" }); });
    // Tag 5 is handed a subscribed game as well, yet its expected query ends at giftTag=5; the
    // games go out with tag 1.
    run(*delegate, [&] { request->giftListInterface_WithDictionary_subscribedGames("5", pageParameters(1, "2"), { "101" }); });
    run(*delegate, [&] { request->giftListInterface_WithDictionary("6", pageParameters(1, "1")); });

    auto sent = requestsTo("/mgame/api/v1/gift/giftList");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].query, "page=2&pageSize=20&gameType=2&osType=2&typeId=0&giftTag=1&gameCode=101,205");
    EXPECT_EQ(sent[1].query, "page=1&pageSize=20&gameType=2&osType=2&typeId=0&giftTag=5");
    EXPECT_EQ(sent[2].query, "page=1&pageSize=20&gameType=1&osType=2&typeId=0&giftTag=6");
    // One request object made three calls, so these fields describe the last. Together they form
    // its cache key: game type 1 and interface 6 give gift_1_6.
    EXPECT_EQ(request->requestInterface, "6");
    EXPECT_EQ(request->gameType, "1");

    // Only first pages are archived, by game type and interface.
    EXPECT_TRUE(request->getProtocolCacheDataWithKey("gift_1_6"));
    EXPECT_TRUE(request->getProtocolCacheDataWithKey("gift_2_5"));
    // The call for tag 1 asked for page 2, so nothing is stored under its key although it was
    // answered.
    EXPECT_FALSE(request->getProtocolCacheDataWithKey("gift_2_1"));
    // The cache gives back the answer unparsed, so it goes through analyticalWithData again before
    // there is a list to count.
    auto cached = GiftListRequest::analyticalWithData(*request->getProtocolCacheDataWithKey("gift_1_6"));
    ASSERT_TRUE(cached.modelAs<GiftList>());
    EXPECT_EQ(cached.modelAs<GiftList>()->count(), 3u);
    // The page figures arrive nested in pageInfo and are lifted to the top level, beside errno.
    EXPECT_EQ(cached.value["pageCount"], Value(1));
    EXPECT_EQ(cached.value["total"], Value(3));
    EXPECT_EQ(cached.value["errno"], Value(0));
}

TEST_F(GiftListRequestTest, GiftBoxAndSearchAddresses)
{
    auto delegate = recorder();
    auto request = std::make_shared<GiftListRequest>();
    request->delegate = delegate;
    // The gift box has its own path and, unlike the columns, sends no giftTag.
    run(*delegate, [&] { request->giftListInterface_WithDictionary("mygift", pageParameters(1, "0")); });
    EXPECT_EQ(requestsTo("/mgame/api/v1/gift/mygift")[0].query, "page=1&pageSize=20&gameType=0&osType=2&typeId=0");

    auto search = std::make_shared<GiftListRequest>();
    search->delegate = delegate;
    // A search packs its parameters into the interface name: searchgift_2_abc is split into
    // gameType 2 and key abc, with no dictionary needed.
    run(*delegate, [&] { search->giftListInterface_WithDictionary("searchgift_2_abc", std::nullopt); });
    run(*delegate, [&] { search->giftListInterface_WithDictionary("searchgift_2_a_b", std::nullopt); });
    run(*delegate, [&] { search->giftListInterface_WithDictionary("searchgift_2__x", std::nullopt); });
    run(*delegate, [&] { search->giftListInterface_WithDictionary("searchgift_1_龙 谷&x", std::nullopt); });
    run(*delegate, [&] { search->giftListInterface_WithDictionary("searchgift_2", std::nullopt); });
    auto sent = requestsTo("/mgame/api/v1/gift/searchgift");
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].queryItems, (RecordedRequest::Pairs { { "gameType", "2" }, { "key", "abc" } }));
    // A keyword keeps its underscores.
    EXPECT_EQ(sent[1].queryItems, (RecordedRequest::Pairs { { "gameType", "2" }, { "key", "a_b" } }));
    // The underscore after the game type is the separator and a second one belongs to the keyword,
    // so searchgift_2__x searches for _x.
    EXPECT_EQ(sent[2].queryItems, (RecordedRequest::Pairs { { "gameType", "2" }, { "key", "_x" } }));
    // The pairs are compared instead of the query text. An unescaped & would have cut this keyword
    // short and produced a further pair.
    EXPECT_EQ(sent[3].queryItems, (RecordedRequest::Pairs { { "gameType", "1" }, { "key", "龙 谷&x" } }));
    // Without a keyword part the name cannot be split: the request still goes out, but with an
    // empty query, and requestInterface ends up empty.
    EXPECT_EQ(sent[4].query, "");
    EXPECT_EQ(search->requestInterface, "");
}

TEST_F(GiftListRequestTest, GiftBoxIsArchivedOnlyForItsUser)
{
    auto delegate = recorder();
    auto request = std::make_shared<GiftListRequest>();
    request->delegate = delegate;
    // Loads the same first page each time, so that the logged-in identity is what differs between
    // the calls below.
    auto loadBox = [&] { run(*delegate, [&] { request->giftListInterface_WithDictionary("mygift", pageParameters(1, "0")); }); };

    // Nobody logged in: the codes are kept nowhere.
    EXPECT_EQ(GiftListRequest::giftBoxCacheKey(), "");
    loadBox();
    // This is the key the general scheme of game type and interface would give; the box must not
    // be stored there either.
    EXPECT_FALSE(request->getProtocolCacheDataWithKey("gift_0_mygift"));

    bindSiteAccount();
    // The key depends on the current user, so it is taken after the binding and has to be asked
    // for again whenever the identity changes.
    std::string siteKey = GiftListRequest::giftBoxCacheKey();
    loadBox();
    ASSERT_TRUE(request->getProtocolCacheDataWithKey(siteKey));
    // The user's id must not be readable in the key.
    EXPECT_EQ(siteKey.find("8001"), std::string::npos);

    // Another user of the device does not find the first one's box.
    QGUser::setUserInfoWithUid_skey_phone("8002", "skey-8002", "13900000000");
    std::string otherKey = GiftListRequest::giftBoxCacheKey();
    EXPECT_NE(otherKey, siteKey);
    EXPECT_FALSE(request->getProtocolCacheDataWithKey(otherKey));

    QGUser::clearCurrentUser();
    // By now 8002 was the current user, but the first user's box must be gone after the logout
    // too.
    EXPECT_FALSE(request->getProtocolCacheDataWithKey(siteKey));

    logInWithPassport();
    std::string passportKey = GiftListRequest::giftBoxCacheKey();
    EXPECT_NE(passportKey, siteKey);
    loadBox();
    ASSERT_TRUE(request->getProtocolCacheDataWithKey(passportKey));
    // A passport login ends through this manager rather than directly through QGUser, and that way
    // out has to remove the box as well.
    PassprotUserInfoManager::sharedPassprotUserInfoManager().clearCurrentUser();
    EXPECT_FALSE(request->getProtocolCacheDataWithKey(passportKey));
}

TEST_F(GiftListRequestTest, ListAnswersKeepOnlyWhatTheyHold)
{
    // The fields column is JSON text holding the exact value expected after parsing, so a surplus
    // key fails the case just as a missing one does.
    struct Case {
        const char* answer;
        const char* fields;
        size_t gifts;
    };
    // A nonzero errno keeps the code and message but drops the list and page figures, even when
    // the answer carries them. Null fields are left out. An errno of "0" as text counts as success
    // and stays text in the result.
    const Case cases[] = {
        { R"({"errno": 0, "data": {"list": [], "pageInfo": {"pageCount": 0}}})", R"({"pageCount": 0, "errno": 0})", 0 },
        { R"({"errno": 101, "message": "没有礼包", "data": {"list": [{"giftId": 1}], "pageInfo": {"pageCount": 3}}})",
            R"({"errno": 101, "message": "没有礼包"})", 0 },
        { R"({"errno": "0", "data": {"list": [{"giftId": 1}], "pageInfo": {"total": 1, "pageCount": null}}})",
            R"({"total": 1, "errno": "0"})", 1 },
        { R"({"errno": null, "message": null})", "{}", 0 },
    };
    for (const auto& c : cases) {
        auto parsed = GiftListRequest::analyticalWithData(Value(std::string(c.answer)));
        EXPECT_EQ(parsed.value, JSON::parseOrNull(c.fields)) << c.answer;
        auto list = parsed.modelAs<GiftList>();
        // No list and an empty list both read as 0 here, so the table does not tell them apart.
        EXPECT_EQ(list ? list->count() : 0u, c.gifts) << c.answer;
    }
    // Valid JSON that is not a dictionary gives a null value.
    EXPECT_TRUE(GiftListRequest::analyticalWithData(Value("[1]")).value.isNull());

    // The same kind of answer over the whole path: the delegate still gets its outcome, with a
    // null value and no model, so a waiting screen is not left hanging.
    addGiftRoute("list.array", "gift/giftList", "[1, 2]");
    auto delegate = recorder();
    auto request = std::make_shared<GiftListRequest>();
    request->delegate = delegate;
    auto result = run(*delegate, [&] { request->giftListInterface_WithDictionary("4", pageParameters(1, "2")); });
    EXPECT_TRUE(result.value.isNull());
    EXPECT_EQ(result.model, nullptr);
}

TEST_F(GiftListRequestTest, GameGiftsArchiveOnlyTheirFirstPageAndNeverToast)
{
    auto delegate = recorder();
    auto request = std::make_shared<GameGiftListRequest>();
    request->delegate = delegate;
    EXPECT_FALSE(request->getCacheDataWithGameCode(20001));
    auto parameters = [](const char* page) {
        return Dictionary { { "page", page }, { "pageSize", "20" }, { "gameType", "0" }, { "osType", "2" }, { "gameCode", "20001" },
            { "showType", "0" } };
    };
    run(*delegate, [&] { request->gameGiftListWithDictionary(parameters("1")); });
    auto cached = request->getCacheDataWithGameCode(20001);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->modelAs<GiftList>()->count(), 3u);

    // Page 2 answers with a single gift, so that the count shows which page a list came from: 1
    // for this one, 3 for the archived first page.
    addGiftRoute("game.page2", "gift/gamegiftlist", R"({"errno": 0, "data": {"list": [{"giftId": 9}], "pageInfo": {"pageCount": 2}}})");
    auto result = run(*delegate, [&] { request->gameGiftListWithDictionary(parameters("2")); });
    EXPECT_EQ(result.modelAs<GiftList>()->count(), 1u);
    // Loading page 2 must leave the archived page alone, otherwise a later start from the cache
    // would show the list from its middle.
    EXPECT_EQ(request->getCacheDataWithGameCode(20001)->modelAs<GiftList>()->count(), 3u);
    EXPECT_EQ(request->cacheId, "20001");

    // The last argument is appended after the body inside the route's JSON, which is how the reply
    // gets its status. The failure reaches the delegate as code 502 while the user sees no toast.
    addGiftRoute("game.down", "gift/gamegiftlist", R"("")", R"(, "status": 502)");
    run(*delegate, [&] { request->gameGiftListWithDictionary(parameters("1")); });
    EXPECT_EQ(delegate->codes, std::vector<int32_t> { 502 });
    EXPECT_TRUE(toasts.empty());
}

TEST_F(GiftListRequestTest, GamesGiftsInTheirThreeShapes)
{
    // Three situations in one answer: game 8 has gifts, with one id a number and the other text;
    // game 9 has an empty list; game 7 is asked for below but not answered.
    addGiftRoute("games", "gift/GiftListByGameCode", R"({"errno": 0, "data": {"list": {"8": [{"giftId": 81}, {"giftId": "82"}], "9": []}}})");
    auto delegate = recorder();
    auto request = std::make_shared<GamesGiftListRequest>();
    request->delegate = delegate;
    request->cacheKey = "bar_gifts";
    Dictionary parameters { { "gameCode", "7,8,9" }, { "gameType", "2" }, { "osType", "2" } };

    auto result = run(*delegate, [&] { request->gamesGiftListWithDictionary_requestDataType(parameters, 3); });
    // Type 3 marks the games that have gifts, so 9 with its empty list is left out.
    EXPECT_EQ(result.value, JSON::parseOrNull(R"({"8": "1"})"));
    EXPECT_EQ(request->gameCodes, (std::vector<std::string> { "7", "8", "9" }));

    // Changing the type reshapes the answer stored under cacheKey without another request. Type 2
    // gives the gift ids per game as text keys, so 81 and "82" end up in the same form.
    request->type = 2;
    EXPECT_EQ(request->getCachedGameGift().value, JSON::parseOrNull(R"({"8": {"81": "1", "82": "1"}})"));
    request->type = 1;
    auto shaped = request->getCachedGameGift();
    ASSERT_TRUE(shaped.modelForKey<GiftList>("8"));
    EXPECT_EQ(shaped.modelForKey<GiftList>("8")->count(), 2u);
    // Type 1 keeps a list for a game answered with no gifts, whereas a game missing from the
    // answer has no entry.
    EXPECT_TRUE(shaped.modelForKey<GiftList>("9"));
    EXPECT_FALSE(shaped.modelForKey<GiftList>("7"));
    // A type without a shape of its own gives an empty dictionary, not null.
    request->type = 4;
    EXPECT_EQ(request->getCachedGameGift().value, Value(Dictionary()));

    request->type = 3;
    // A successful answer without games gives null, but an error answer gives an empty dictionary,
    // so callers must not treat the two as the same value.
    EXPECT_TRUE(request->analyticalWithData(JSON::parseOrNull(R"({"errno": 0, "data": {"list": {}}})")).value.isNull());
    EXPECT_EQ(request->analyticalWithData(JSON::parseOrNull(R"({"errno": 1})")).value, Value(Dictionary()));
    request->cacheKey = "never_stored";
    EXPECT_EQ(request->getCachedGameGift().value, Value(Dictionary()));
}

TEST_F(GiftListRequestTest, SearchCountsAndRecommendedGifts)
{
    auto delegate = recorder();
    auto search = std::make_shared<SearchGiftRequest>();
    search->delegate = delegate;
    auto found = run(*delegate, [&] { search->searchGiftWithDictionary(Dictionary { { "key", "星际" }, { "gameType", "0" } }); });
    ASSERT_TRUE(found.modelForKey<GiftList>("giftlist"));
    EXPECT_EQ(found.modelForKey<GiftList>("giftlist")->count(), 3u);
    EXPECT_EQ(requestsTo("/mgame/api/v1/gift/searchgift")[0].queryItems, (RecordedRequest::Pairs { { "key", "星际" }, { "gameType", "0" } }));

    auto counts = std::make_shared<GiftUpdateCountRequest>();
    counts->delegate = delegate;
    auto figures = run(*delegate, [&] { counts->requestCountWithGameType(2); }).modelAs<GiftUpdateCount>();
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->todayUpdateCount, 12);
    EXPECT_EQ(figures->todayQiangCount, 340);
    EXPECT_EQ(figures->todayTaoCount, 56);
    // The counts are asked for with osType 1, whereas the list requests above use 2.
    EXPECT_EQ(requestsTo("/mgame/api/v1/gift/publicGiftCount")[0].query, "gameType=2&osType=1");
    addGiftRoute("counts.null", "gift/publicGiftCount", R"({"errno": 0, "data": null})");
    // A null data field still ends in an outcome, but no model is built, so a caller must check
    // before reading the figures.
    EXPECT_EQ(run(*delegate, [&] { counts->requestCountWithGameType(1); }).model, nullptr);
    addGiftRoute("counts.down", "gift/publicGiftCount", R"("")", R"(, "status": 500)");
    run(*delegate, [&] { counts->requestCountWithGameType(1); });
    EXPECT_TRUE(toasts.empty());

    auto head = std::make_shared<HeadGiftListRequest>();
    head->delegate = delegate;
    auto gifts = run(*delegate, [&] { head->giftList(); }).modelAs<GiftList>();
    ASSERT_TRUE(gifts);
    ASSERT_EQ(gifts->count(), 2u);
    EXPECT_EQ(gifts->objectAtIndex<Gift>(1)->giftId, 71001);
    // Reads the list back from the cache after the request has stored it, without a second call.
    EXPECT_EQ(head->giftCacheList()->count(), 2u);
    // An error answer gives an empty list and a value that is no dictionary gives a null pointer,
    // so the result needs a check before count() is called.
    EXPECT_EQ(HeadGiftListRequest::analyticalWithData(JSON::parseOrNull(R"({"errno": 3})"))->count(), 0u);
    EXPECT_EQ(HeadGiftListRequest::analyticalWithData(Value(3)), nullptr);
}
