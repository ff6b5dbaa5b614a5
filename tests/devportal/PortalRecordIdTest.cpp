/*
 * Asks the portal's services over HTTP for records by id, and follows the ids, links and page
 * cursors that their lists hand out. Each test fetches lists, gathers what they name into cases,
 * and passes these to expectAnswers, which checks the status and one field of each reply; other
 * checks read the lists directly. Some tests use the portal's own fixtures, while those that call
 * PortalShowcase::install run against the fuller content, which is put into the same portal before
 * it is asked for. The helpers at the top read fields by path and collect ids and links from
 * replies of any shape.
 */
#include "devportal/PortalShowcase.h"
#include "devportal/PortalTest.h"
#include "platform/foundation/JSON.h"

#include <httplib.h>

#include <functional>
#include <set>

namespace {

// One set of headers goes with each request here, whichever service is asked, so a case need not
// say which of them its service wants.
const httplib::Headers kEveryServiceHeader {
    { "k", "1" }, { "c", "1" }, { "v", "3.1" }, { "v2", "3.1" }, { "i", "device" }, { "userFrom", "2" }, { "User-Agent-ProXY", "orvik" }
};

// A record asked by id, and what the service answers: the record (a field
// of it holding the id asked) or its "not found" form.
struct IdCase {
    // The service is only a label for the failure trace; the path alone decides which service
    // answers.
    const char* service;
    // "POST" sends a form post; expectAnswers sends any other text as a GET.
    const char* method;
    std::string path;
    int status;
    // A field of the reply ("data/list/0/giftId") and its value, "" for any.
    const char* field;
    // Compared as text, also where the reply holds a number. An empty value still makes a check:
    // the field must read as an empty string. It is an empty field name that leaves the body
    // unchecked, as in the news message cases.
    std::string value;
};

// Walks a reply along a path split at its slashes. Whether a part is an index or a key depends on
// the value reached, not on how the part looks: in "data/list/0/giftId" the 0 is an index because
// list is an array, while in "data/list/20001/0/giftId" the 20001 is a key where list is a
// dictionary.
Value fieldOf(const Value& reply, const std::string& path)
{
    Value value = reply;
    size_t start = 0;
    // The loop ends at the break after the last part, the one with no slash behind it. An empty
    // path would look up an empty key, so callers leave the call out when no field is wanted.
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // A copy first: the child lives inside the value it replaces.
        Value child = value.isArray() ? value[static_cast<size_t>(Value(name).longValue())] : value[name];
        value = std::move(child);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return value;
}

// The ids of a content list's page.
std::vector<std::string> idsOf(const Value& reply)
{
    // Keeps the order of the reply and any repeats, so comparing two of these lists compares the
    // order of the pages as well as what is on them.
    std::vector<std::string> found;
    for (const auto& item : reply["result"]["content"].asArray())
        found.push_back(item["id"].stringValue());
    return found;
}

// Every strategy zone `value` names: the "strategyId" and "strategyCode"
// of its records, the "id" of a "strategy" record and of the zones of the
// strategy lists (records with a "gamecode").
void collectZoneIds(const Value& value, std::set<std::string>& zones)
{
    // Ids that read as zero or less are dropped, so a record that has no zone and says so with 0
    // adds no case.
    auto keep = [&](const Value& id) {
        if (id.longValue() > 0)
            zones.insert(id.stringValue());
    };
    for (const auto& [name, item] : value.asDictionary()) {
        if (name == "strategyId" || name == "strategyCode")
            keep(item);
        // The check for a dictionary matters because the strategy lists use the same name,
        // "strategy", for an array of zones. Such an array passes by here, and its records are
        // found in the recursion below by their "gamecode".
        if (name == "strategy" && item.isDictionary())
            keep(item["id"]);
        // The id is taken from the record around the "gamecode", not from the item itself, which
        // holds only the game's code.
        if (name == "gamecode")
            keep(value["id"]);
        // The walk goes down into each item even when its name has already matched, so a zone
        // nested inside another zone's record is found too.
        collectZoneIds(item, zones);
    }
    for (const auto& item : value.asArray())
        collectZoneIds(item, zones);
}


// Every store link of the strategy app that `value` offers (its zones'
// "itunesUrl"), the empty ones left out.
void collectStoreLinks(const Value& value, std::set<std::string>& links)
{
    // Keyed by the link's text, so the same link offered by many zones is looked up once.
    for (const auto& [name, item] : value.asDictionary()) {
        if (name == "itunesUrl" && !item.stringValue().empty())
            links.insert(item.stringValue());
        collectStoreLinks(item, links);
    }
    for (const auto& item : value.asArray())
        collectStoreLinks(item, links);
}
}

// Adds to PortalTest the one routine by which the tests here turn a table of ids into requests and
// checks.
class PortalRecordIdTest : public PortalTest {
protected:
    // Runs the cases in order over one client. A reply with the wrong status or field is reported
    // and the run goes on, but a request that gets no reply ends this call, since nothing is left
    // to read. That ASSERT returns from here only: the calling test continues after the call.
    void expectAnswers(const std::vector<IdCase>& cases)
    {
        httplib::Client client("127.0.0.1", portal().port());
        for (const auto& item : cases) {
            SCOPED_TRACE(std::string(item.service) + " " + item.path);
            // Posts carry an empty form body; what these cases ask for stands in the path and its
            // query.
            auto reply = std::string(item.method) == "POST" ? client.Post(item.path, kEveryServiceHeader, "", "application/x-www-form-urlencoded")
                                                            : client.Get(item.path, kEveryServiceHeader);
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->status, item.status);
            // Tests the first character, so an empty field name skips the body. The 404 of a news
            // message is judged by its status alone in this way.
            if (*item.field) {
                EXPECT_EQ(fieldOf(JSON::parseOrNull(reply->body), item.field).stringValue(), item.value) << reply->body;
            }
        }
    }
};

// Pairs ids the fixtures hold with ids they do not, service by service, because each service has
// its own way to say "not found".
TEST_F(PortalRecordIdTest, TheFixturesAnswerTheirOwnRecordsAndNotFoundForOtherIds)
{
    // The not-found forms differ: errno 101 for games and gifts, status 404 for a news message, a
    // resultCount of 0 for the store, code 100001 for the live site, a Total of 0 for pictures,
    // and a message for the rest. Lists asked by several codes behave otherwise: gifts come back
    // only for the games asked, so asking for 20003 and 20004 gives nothing under 20001, and a
    // room unknown to the state list reads as empty where room302 reads "0".
    expectAnswers({
        { "game", "GET", "/mgame/qg/v1/game/gameInfo?gameCode=1001", 200, "errno", "0" },
        { "game", "GET", "/mgame/qg/v1/game/gameInfo?gameCode=424242", 200, "errno", "101" },
        { "game", "GET", "/mgame/qg/v1/game/gameInfo?gameCode=1201", 200, "data/gameId", "1201" },
        { "gift", "GET", "/mgame/api/v1/gift/giftinfo?giftId=70001", 200, "data/list/0/giftId", "70001" },
        { "gift", "GET", "/mgame/api/v1/gift/giftinfo?giftId=79999", 200, "errno", "101" },
        { "news message", "GET", "/content/cms/v3/rest/cont/news/page/3001", 200, "", "" },
        { "news message", "GET", "/content/cms/v3/rest/cont/news/page/4242", 404, "", "" },
        { "app store", "GET", "/appstore/lookup?id=404", 200, "resultCount", "0" },
        { "app store", "GET", "/appstore/lookup?id=1201", 200, "resultCount", "1" },
        { "app store", "GET", "/appstore/lookup?id=30001", 200, "results/0/trackName", "玄鉴宝典" },
        { "games' gifts", "GET", "/mgame/api/v1/gift/GiftListByGameCode?gameCode=20001,20003,", 200, "data/list/20001/0/giftId", "70001" },
        { "games' gifts", "GET", "/mgame/api/v1/gift/GiftListByGameCode?gameCode=20003,20004,", 200, "data/list/20001/0/giftId", "" },
        { "article", "POST", "/content/cms/v3/rest/ops/news/9003", 200, "result/id", "9003" },
        { "article", "POST", "/content/cms/v3/rest/ops/news/4242", 200, "message", "内容不存在" },
        { "game article", "GET", "/content/cms/v3/rest/cont/popgame/news/9102?nts=0", 200, "result/id", "9102" },
        { "game article", "GET", "/content/cms/v3/rest/cont/popgame/news/4242?nts=0", 200, "message", "内容不存在" },
        { "video", "POST", "/content/cms/v3/rest/ops/video/1004", 200, "result/id", "1004" },
        { "video", "POST", "/content/cms/v3/rest/ops/video/4242", 200, "message", "内容不存在" },
        { "strategy video", "GET", "/content/cms/v3/rest/cont/strategy/video/2003?vts=0", 200, "result/title", "视频2003" },
        { "strategy video", "GET", "/content/cms/v3/rest/cont/strategy/video/4242?vts=0", 200, "message", "内容不存在" },
        { "live room", "POST", "/content/cms/v3/rest/ops/live/info?liveRoomId=room301", 200, "result/liveRoomId", "room301" },
        { "live room", "POST", "/content/cms/v3/rest/ops/live/info?liveRoomId=room4242", 200, "message", "内容不存在" },
        { "live site room", "GET", "/live/live/l_jsonData.action?liveRoomId=room301", 200, "obj/liveInfo/live/liveRoomId", "room301" },
        { "live site room", "GET", "/live/live/l_jsonData.action?liveRoomId=room4242", 200, "code", "100001" },
        { "picture group", "POST", "/content/api/photos/detail?photosID=3002&platCode=IOS", 200, "Data/Total", "3" },
        { "picture group", "POST", "/content/api/photos/detail?photosID=4242&platCode=IOS", 200, "Data/Total", "0" },
        { "PC game", "GET", "/content/cms/v3/rest/cont/popgame/1005", 200, "result/gameInfo/gameCode", "1005" },
        { "PC game", "GET", "/content/cms/v3/rest/cont/popgame/4242", 200, "message", "内容不存在" },
        { "strategy zone", "GET", "/content/cms/v3/rest/cont/strategy/qgplay/301", 200, "result/strategy/id", "301" },
        { "strategy zone", "GET", "/content/cms/v3/rest/cont/strategy/qgplay/304", 200, "result/strategy/id", "304" },
        { "strategy zone", "GET", "/content/cms/v3/rest/cont/strategy/qgplay/45", 200, "result/strategy/id", "45" },
        { "strategy zone", "GET", "/content/cms/v3/rest/cont/strategy/qgplay/4242", 200, "message", "内容不存在" },
        { "live rooms' state", "GET", "/live/live/index/liveData.action?liveRoomIdList=room302,room4242", 200, "obj/room302", "0" },
        { "live rooms' state", "GET", "/live/live/index/liveData.action?liveRoomIdList=room302,room4242", 200, "obj/room4242", "" },
    });
}

// Ids are mostly read from PortalShowcase rather than written out, so the cases follow the content
// when its numbering moves.
TEST_F(PortalRecordIdTest, TheFullContentAnswersEachRecordByItsIdAndNotFoundForOthers)
{
    // install returns a list of strings that must be empty. The test stops here otherwise, since
    // the checks below would fail for want of content and hide the cause.
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    // This index is tied to literals below: article 300007 is expected as the review of this very
    // game, and the game must be one without live rooms. Choosing another index means changing
    // those cases with it.
    const auto& game = PortalShowcase::games()[7];
    std::string gameId = std::to_string(game.id);
    std::string giftId = std::to_string(PortalShowcase::giftIds()[3]);
    std::string newsId = std::to_string(PortalShowcase::newsIds()[5]);
    // The related videos follow from the id asked: the first is the next id, so the fourth for
    // 40111 is 40115. The like videos must start with the next id as well.
    std::string videoId = std::to_string(PortalShowcase::videoIds()[2]);
    // A picture's ID starts with that of its group: the first picture of group G is expected as G
    // followed by a 0.
    std::string groupId = std::to_string(PortalShowcase::pictureGroupIds()[4]);
    // Every fourth game has live rooms; the eighth has none.
    std::string gameWithRooms = std::to_string(PortalShowcase::games()[4].id);
    // Ids such as 4999, 75999, 499 and 300099 are the ones the content must not know. room305 is
    // asked with its prefix and 402 without, and each must come back as it was asked. The last
    // game is the one that must have no gifts.
    expectAnswers({
        { "game", "GET", "/mgame/qg/v1/game/gameInfo?gameCode=" + gameId, 200, "data/gameId", gameId },
        { "game", "GET", "/mgame/qg/v1/game/gameInfo?gameCode=4999", 200, "errno", "101" },
        { "gift", "GET", "/mgame/api/v1/gift/giftinfo?giftId=" + giftId, 200, "data/list/0/giftId", giftId },
        { "gift", "GET", "/mgame/api/v1/gift/giftinfo?giftId=75999", 200, "errno", "101" },
        { "game's gifts", "GET", "/mgame/api/v1/gift/gamegiftlist?gameCode=" + gameId, 200, "data/list/0/gameCode", gameId },
        { "game's gifts", "GET", "/mgame/api/v1/gift/gamegiftlist?gameCode=" + std::to_string(PortalShowcase::games().back().id), 200, "data/pageInfo/total",
            "0" },
        { "news", "POST", "/content/cms/v3/rest/ops/news/" + newsId, 200, "result/id", newsId },
        { "video", "POST", "/content/cms/v3/rest/ops/video/" + videoId, 200, "result/id", videoId },
        { "picture group", "POST", "/content/api/photos/detail?photosID=" + groupId + "&platCode=IOS", 200, "Data/List/0/ID", groupId + "0" },
        { "live room", "POST", "/content/cms/v3/rest/ops/live/info?liveRoomId=402", 200, "result/liveRoomId", "402" },
        { "live room", "POST", "/content/cms/v3/rest/ops/live/info?liveRoomId=room305", 200, "result/liveRoomId", "room305" },
        { "live room", "POST", "/content/cms/v3/rest/ops/live/info?liveRoomId=499", 200, "message", "内容不存在" },
        { "live site room", "GET", "/live/live/l_jsonData.action?liveRoomId=402", 200, "obj/liveInfo/live/liveRoomId", "402" },
        { "live site room", "GET", "/live/live/l_jsonData.action?liveRoomId=room305", 200, "obj/liveInfo/live/liveRoomId", "room305" },
        { "live site room", "GET", "/live/live/l_jsonData.action?liveRoomId=499", 200, "code", "100001" },
        { "game's rooms", "POST", "/content/cms/v3/rest/ops/live/" + gameWithRooms + "/list", 200, "result/content/0/gameCode", gameWithRooms },
        { "game's rooms", "POST", "/content/cms/v3/rest/ops/live/" + gameId + "/list", 200, "result/rowCount", "0" },
        { "app store", "GET", "/appstore/lookup?id=" + gameId, 200, "results/0/trackName", game.name },
        { "app store", "GET", "/appstore/lookup?id=4999", 200, "resultCount", "0" },
        // The strategy app that the zones offer.
        { "app store", "GET", "/appstore/lookup?id=30001", 200, "results/0/trackName", "玄鉴宝典" },
        // A game's review page lists its review first, which opens as an
        // article of its own.
        { "game's news", "GET", "/content/cms/v3/rest/cont/popgame/" + gameId + "/news?orderts=0&page=1&size=20", 200, "result/content/0/id", "300007" },
        { "game's news", "GET", "/content/cms/v3/rest/cont/popgame/4999/news?orderts=0&page=1&size=20", 200, "result/rowCount", "0" },
        { "game article", "GET", "/content/cms/v3/rest/cont/popgame/news/300007?nts=0", 200, "result/title", game.name + "评测：" + game.category + "的新尝试" },
        { "game article", "GET", "/content/cms/v3/rest/cont/popgame/news/300099?nts=0", 200, "message", "内容不存在" },
        // The daily picks are games of the content, their store pages known.
        { "daily picks", "GET", "/mgame/qg/v1/game/DailyRecommendations?page=1&pageSize=20", 200, "data/list/1/packageUrl",
            "https://apps.apple.example/app/id" + std::to_string(PortalShowcase::games()[5].id) },
        { "related videos", "GET", "/content/cms/v3/rest/tools/relatedVideo/" + videoId, 200, "result/0/id", std::to_string(std::stol(videoId) + 1) },
        { "related videos", "GET", "/content/cms/v3/rest/tools/relatedVideo/40111", 200, "result/3/id", "40115" },
        { "related videos", "GET", "/content/cms/v3/rest/tools/relatedVideo/4999", 200, "result/0/id", "" },
        { "like videos", "GET", "/content/cms/v3/rest/search/video/" + videoId + "/morelike", 200, "result/0/id", std::to_string(std::stol(videoId) + 1) },
    });
}

// What the full content's PC-game lists name opens: the ranked list's
// pages follow its rows and end, each game opens its own detail, each news of a game its own article on the path its list names,
// each video its own detail; a game's news and videos are its own and end
// after their first page.
TEST_F(PortalRecordIdTest, WhatTheFullContentsPCGameListsNameOpens)
{
    // The content goes in first: the lists read below are those of the full content, not of the
    // fixtures.
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    // A request that fails gives a default Value, so the helper can be chained with field lookups.
    // The size check on the collected games then stops the test if the lists could not be read.
    auto get = [&](const std::string& path) {
        auto reply = client.Get(path, kEveryServiceHeader);
        return reply ? JSON::parseOrNull(reply->body) : Value();
    };
    // A set, because the lists overlap: a game named on the ranked list and on the other list
    // counts once.
    std::set<std::string> games;
    for (const char* list : { "top?operStatus=0&page=1&size=20", "top?operStatus=0&page=2&size=20", "top/1/popgame?page=1&size=20" }) {
        Value listed = get(std::string("/content/cms/v3/rest/cont/popgame/") + list)["result"]["content"];
        for (const auto& game : listed.asArray())
            games.insert(game["gameCode"].stringValue());
    }
    // Ten are needed further down, where the second page of five must be full.
    ASSERT_GE(games.size(), 10u);
    // The ranked list holds every game on as many pages as its rows fill,
    // and each operating state its own games.
    Value first = get("/content/cms/v3/rest/cont/popgame/top?operStatus=0&page=1&size=20")["result"];
    // The first page alone must hold as many games as the three lists together, so the second page
    // of 20 and the other list may bring in no game that it lacks.
    EXPECT_EQ(first["content"].size(), games.size());
    EXPECT_EQ(first["rowCount"].longValue(), static_cast<long>(games.size()));
    // A state of 0 asks for the games of every state, while 3 must give some of them but not all,
    // each with the same test name.
    Value inOpenTest = get("/content/cms/v3/rest/cont/popgame/top?operStatus=3&page=1&size=20")["result"]["content"];
    EXPECT_FALSE(inOpenTest.empty());
    EXPECT_LT(inOpenTest.size(), games.size());
    for (const auto& game : inOpenTest.asArray())
        EXPECT_EQ(game["currTestName"].stringValue(), "公测");
    // Page 2 at five rows a page starts at row (2 - 1) * 5 = 5, so its first game must be the
    // sixth of the long page.
    Value second = get("/content/cms/v3/rest/cont/popgame/top?operStatus=0&page=2&size=5")["result"]["content"];
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second[0]["gameCode"], first["content"][5]["gameCode"]);
    std::vector<IdCase> cases;
    std::set<std::string> newsTitles;
    size_t withVideos = 0;
    // For each game, the detail record and the separate news and video lists are compared by their
    // number of items, and each item listed becomes a case. The requests for the items wait until
    // the end, in one call.
    for (const auto& code : games) {
        cases.push_back({ "PC game", "GET", "/content/cms/v3/rest/cont/popgame/" + code, 200, "result/gameInfo/gameCode", code });
        Value detail = get("/content/cms/v3/rest/cont/popgame/" + code)["result"];
        Value news = detail["newsList"]["content"];
        EXPECT_FALSE(news.empty()) << code;
        for (const auto& item : news.asArray()) {
            // News in the detail record opens by a POST on the general news path, while the same
            // game's news list below opens by a GET on the PC-game path. Comparing titles shows
            // that the id leads to the record listed.
            cases.push_back({ "PC game's news", "POST", "/content/cms/v3/rest/ops/news/" + item["id"].stringValue(), 200, "result/title", item["title"].stringValue() });
            // News with the same title falls together here. With 10 games the check after the loop
            // therefore wants more than 30 different titles, which news shared between the games
            // would not reach.
            newsTitles.insert(item["title"].stringValue());
        }
        Value listed = get("/content/cms/v3/rest/cont/popgame/" + code + "/news?orderts=0&page=1&size=20")["result"]["content"];
        EXPECT_EQ(listed.size(), news.size()) << code;
        for (const auto& item : listed.asArray())
            cases.push_back({ "PC game's news", "GET", "/content/cms/v3/rest/cont/popgame/news/" + item["id"].stringValue() + "?nts=0", 200, "result/title",
                item["title"].stringValue() });
        // The first page has already matched the detail's full count, so a second one must have
        // nothing left.
        EXPECT_TRUE(get("/content/cms/v3/rest/cont/popgame/" + code + "/news?orderts=1&page=2&size=20")["result"]["content"].empty()) << code;
        Value videos = get("/content/cms/v3/rest/cont/popgame/" + code + "/video?orderts=0&size=20")["result"]["content"];
        EXPECT_EQ(videos.size(), detail["videoList"]["content"].size()) << code;
        // Counts games that have videos, not videos. The checks after the loop need it to lie
        // strictly between none and all the games.
        withVideos += videos.empty() ? 0 : 1;
        for (const auto& item : videos.asArray())
            cases.push_back({ "PC game's video", "GET", "/content/cms/v3/rest/cont/popgame/video/" + item["id"].stringValue() + "?vts=0", 200, "result/id",
                item["id"].stringValue() });
    }
    // Each game's news are its own; some games have videos, some none.
    EXPECT_GT(newsTitles.size(), games.size() * 3);
    EXPECT_GT(withVideos, 0u);
    EXPECT_LT(withVideos, games.size());
    EXPECT_TRUE(get("/content/cms/v3/rest/cont/popgame/4242/news?orderts=0&page=1&size=20")["result"]["content"].empty());
    expectAnswers(cases);
}

// Each news column and each strategy zone's menu has news of its own, its
// pages differ and the last says so; each news opens on its list's path.
TEST_F(PortalRecordIdTest, FullContentColumnsAndZonesHaveTheirOwnPagesThatEnd)
{
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    auto ids = idsOf;
    // Columns are paged by number, sent in the form body.
    auto column = [&](const std::string& id, int page) {
        auto reply = client.Post("/content/cms/v3/rest/ops/column/" + id + "/news", kEveryServiceHeader, "page=" + std::to_string(page) + "&size=20",
            "application/x-www-form-urlencoded");
        return reply ? JSON::parseOrNull(reply->body) : Value();
    };
    // Zones are paged by a cursor instead: "0" asks for the newest news, and the "orderts" of the
    // last item shown asks for what is older.
    auto zone = [&](const std::string& id, const std::string& menu, const std::string& cursor) {
        auto reply = client.Get("/content/cms/v3/rest/cont/strategy/" + id + "/menu/" + menu + "/news?orderts=" + cursor + "&size=20", kEveryServiceHeader);
        return reply ? JSON::parseOrNull(reply->body) : Value();
    };
    // Column 100 must fill exactly two pages: the first says more is to come, the second says it
    // is the last, and a third is empty. A service that ignored the page number would give equal
    // pages and fail.
    Value firstPage = column("100", 1);
    Value secondPage = column("100", 2);
    EXPECT_EQ(firstPage["result"]["more"].longValue(), 1);
    EXPECT_EQ(secondPage["result"]["more"].longValue(), 0);
    EXPECT_NE(ids(firstPage), ids(secondPage));
    EXPECT_NE(ids(firstPage), ids(column("101", 1)));
    EXPECT_TRUE(ids(column("100", 3)).empty());

    Value newest = zone("301", "1", "0");
    // Stops the test unless the page is full, because item 19, the last of 20, is read next for
    // its cursor.
    ASSERT_EQ(ids(newest).size(), 20u);
    EXPECT_EQ(newest["result"]["more"].longValue(), 1);
    Value older = zone("301", "1", newest["result"]["content"][19]["orderts"].stringValue());
    EXPECT_FALSE(ids(older).empty());
    EXPECT_EQ(older["result"]["more"].longValue(), 0);
    // If the cursor were ignored the newest page would come back again, with the same first id.
    EXPECT_NE(ids(newest)[0], ids(older)[0]);
    // The zone and the menu are changed one at a time, so each is shown to choose its own news.
    EXPECT_NE(ids(newest), ids(zone("302", "1", "0")));
    EXPECT_NE(ids(newest), ids(zone("301", "2", "0")));

    // One page of each sort is opened: the column's first by POST, the zone's older one by GET.
    // Comparing titles ties each record opened to the item that listed it.
    std::vector<IdCase> cases;
    for (const auto& item : firstPage["result"]["content"].asArray())
        cases.push_back({ "column news", "POST", "/content/cms/v3/rest/ops/news/" + item["id"].stringValue(), 200, "result/title", item["title"].stringValue() });
    for (const auto& item : older["result"]["content"].asArray())
        cases.push_back({ "zone news", "GET", "/content/cms/v3/rest/cont/strategy/news/" + item["id"].stringValue() + "?nts=0", 200, "result/title",
            item["title"].stringValue() });
    expectAnswers(cases);
}

// Each video column and each strategy zone's menu has videos of its own,
// paged by the time of the last video shown: its pages differ and the last
// says so; each video opens on its list's detail path.
TEST_F(PortalRecordIdTest, FullContentVideoColumnsAndZonesHaveTheirOwnPagesThatEnd)
{
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    auto parsed = [](const httplib::Result& reply) { return reply ? JSON::parseOrNull(reply->body) : Value(); };
    // What differs between the two sorts of video list: how a page is asked for, which field
    // serves as the cursor, and how a video is opened. The loop below can then put both through
    // the same checks.
    struct VideoList {
        const char* name;
        // The page of a list older than a time stamp, by its field.
        std::function<Value(const std::string& list, const std::string& stamp)> page;
        // The field read from the last video of a page and handed back to ask for the next one.
        const char* stamp;
        std::string list;
        // A second list of the same sort, which must share no video with the first.
        std::string otherList;
        const char* detailMethod;
        // A function rather than a prefix, because the zone path goes on after the id.
        std::function<std::string(const std::string& id)> detailPath;
    };
    // The page functions hold a reference to the client above, so the client must outlive this
    // table.
    const std::vector<VideoList> lists {
        { "video column",
            [&](const std::string& list, const std::string& vts) {
                // The form says page 1 each time; it is the "vts" stamp that moves through the
                // list.
                return parsed(client.Post("/content/cms/v3/rest/ops/column/" + list + "/video", kEveryServiceHeader,
                    "id=" + list + "&vts=" + vts + "&page=1&size=20", "application/x-www-form-urlencoded"));
            },
            "vts", "111", "112", "POST", [](const std::string& id) { return "/content/cms/v3/rest/ops/video/" + id; } },
        { "zone videos",
            [&](const std::string& list, const std::string& orderts) {
                return parsed(client.Get("/content/cms/v3/rest/cont/strategy/" + list + "/video?orderts=" + orderts + "&size=20", kEveryServiceHeader));
            },
            "orderts", "301/menu/1", "301/menu/2", "GET", [](const std::string& id) { return "/content/cms/v3/rest/cont/strategy/video/" + id + "?vts=0"; } },
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        Value newest = list.page(list.list, "0");
        // Makes sure that item 19 exists before its stamp is read as the cursor.
        ASSERT_EQ(idsOf(newest).size(), 20u);
        EXPECT_EQ(newest["result"]["more"].longValue(), 1);
        Value older = list.page(list.list, newest["result"]["content"][19][list.stamp].stringValue());
        ASSERT_FALSE(idsOf(older).empty());
        EXPECT_EQ(older["result"]["more"].longValue(), 0);
        // Holds the ids of both pages in the end. An insert that finds its id already there means
        // that a video was shown twice, for example when the page takes in the stamp's own video
        // again.
        std::set<std::string> seen;
        for (const auto& id : idsOf(newest))
            seen.insert(id);
        for (const auto& id : idsOf(older))
            EXPECT_TRUE(seen.insert(id).second) << id;
        // The page was checked not to be empty, so size - 1 is a valid index. Nothing may be older
        // than this last video.
        const Value& last = older["result"]["content"][older["result"]["content"].size() - 1];
        EXPECT_TRUE(idsOf(list.page(list.list, last[list.stamp].stringValue())).empty());
        // By now the set covers both pages of the first list, so the other list's newest page is
        // compared with all that was shown.
        for (const auto& id : idsOf(list.page(list.otherList, "0")))
            EXPECT_FALSE(seen.contains(id)) << id;

        std::vector<IdCase> cases;
        for (const auto& item : older["result"]["content"].asArray())
            cases.push_back({ list.name, list.detailMethod, list.detailPath(item["id"].stringValue()), 200, "result/title", item["title"].stringValue() });
        // 40042 must be unknown on both detail paths, and the answer is still a status of 200,
        // with a message in place of the record.
        cases.push_back({ list.name, list.detailMethod, list.detailPath("40042"), 200, "message", "内容不存在" });
        expectAnswers(cases);
    }
}

// The brief records answer the games asked, in the order asked; a code
// the service does not hold gets no record.
TEST_F(PortalRecordIdTest, GamesBriefsAnswerTheCodesAsked)
{
    httplib::Client client("127.0.0.1", portal().port());
    // Turns the reply into "code:name" strings in the order received. Each entry of the list is a
    // dictionary whose key is the game's code, which is why a second loop unpacks it.
    auto codes = [&](const std::string& asked) {
        auto reply = client.Get("/mgame/qg/v1/game/gamesBriefInfo?gameCode=" + asked, kEveryServiceHeader);
        std::vector<std::string> answered;
        // With Array {} as the other branch, the conditional yields an array of its own, which the
        // loop keeps alive after the parsed reply is gone.
        for (const auto& entry : reply ? JSON::parseOrNull(reply->body)["data"]["list"].asArray() : Array {}) {
            for (const auto& [code, record] : entry.asDictionary())
                answered.push_back(code + ":" + record["gameName"].stringValue());
        }
        return answered;
    };
    // 4242 is unknown and drops out without leaving a gap, and 20001 stays ahead of 1201: the
    // order is that of the question, not of the numbers.
    EXPECT_EQ(codes("20001,4242,1201"), (std::vector<std::string> { "20001:星际远征", "1201:仙剑奇缘" }));
    EXPECT_EQ(codes("4242"), std::vector<std::string> {});
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    const auto& game = PortalShowcase::games()[3];
    // A game of the full content is asked together with 1202, which must still answer once the
    // content is in, and 4999, which no record holds.
    EXPECT_EQ(codes(std::to_string(game.id) + ",1202,4999"), (std::vector<std::string> { std::to_string(game.id) + ":" + game.name, "1202:星际远征" }));
    EXPECT_EQ(codes("4999"), std::vector<std::string> {});
}

// The activity list answers the states asked, with their number as the
// total: the past activities are the ended ones, in the plain and the full
// content alike.
TEST_F(PortalRecordIdTest, ActivitiesAnswerTheStatesAsked)
{
    httplib::Client client("127.0.0.1", portal().port());
    // Takes the states as the text of a JSON array and puts it into the request unquoted. It gives
    // back the state of each activity listed.
    auto statesOf = [&](const std::string& asked) {
        auto reply = client.Post("/content/cms/v3/rest/cont/activity/list", kEveryServiceHeader,
            R"({"activityType": ["ADVERTISEMENT", "GIFTS", "APPLICATION"], "activityStatus": )" + asked + R"(, "pageNo": 1, "pageSize": "100"})",
            "application/json");
        Value datas = reply ? JSON::parseOrNull(reply->body)["datas"] : Value();
        // A multiset, since how many activities have a state matters and their order does not.
        std::multiset<std::string> states;
        for (const auto& activity : datas["list"].asArray())
            states.insert(activity["activityStatus"].stringValue());
        // The page of 100 is larger than any list expected here, so the total and the number of
        // rows must agree.
        EXPECT_EQ(datas["totalCount"].longValue(), static_cast<long>(states.size())) << asked;
        return states;
    };
    // The plain content has to come first: installing the full content changes the portal that
    // both rounds ask.
    for (bool full : { false, true }) {
        SCOPED_TRACE(full ? "full content" : "fixtures");
        if (full) {
            ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
        }
        EXPECT_EQ(statesOf(R"(["END"])"), (std::multiset<std::string> { "END", "END" }));
        // All three states together give six activities, one, three and two. The spelling VISIABLE
        // is the one sent and answered, so it has to stay as it is.
        EXPECT_EQ(statesOf(R"(["VISIABLE", "RUNNING", "END"])"), (std::multiset<std::string> { "VISIABLE", "RUNNING", "RUNNING", "RUNNING", "END", "END" }));
        EXPECT_EQ(statesOf(R"(["NONE"])"), std::multiset<std::string> {});
    }
}

// Searches answer what holds the keyword, page by page, or nothing.
TEST_F(PortalRecordIdTest, FullContentSearchesFollowTheirKeyword)
{
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    // The category is used twice: it ends the path, and it is the key under which the reply holds
    // its list. The query is encoded by the library, as the keywords are Chinese text.
    auto search = [&](const std::string& category, const std::string& keyword, int page) {
        httplib::Params query { { "keyword", keyword }, { "page", std::to_string(page) }, { "size", "5" }, { "plat", "2" } };
        auto reply = client.Get("/content/cms/v3/rest/search/" + category + "?" + httplib::detail::params_to_query_str(query), kEveryServiceHeader);
        return reply ? JSON::parseOrNull(reply->body)["result"][category] : Value();
    };
    // The first game has news and videos of its own.
    const std::string name = PortalShowcase::games()[0].name;
    for (const char* category : { "game", "news", "video" }) {
        SCOPED_TRACE(category);
        // Must find something, or the loop below would pass without having looked at a record.
        Value found = search(category, name, 1);
        ASSERT_FALSE(found.empty());
        for (const auto& item : found.asArray()) {
            // The keyword may stand in the title or in the game name, so the two are joined and
            // searched as one text for all three categories.
            std::string title = item["title"].stringValue() + item["gameName"].stringValue();
            EXPECT_NE(title.find(name), std::string::npos) << title;
        }
        EXPECT_TRUE(search(category, "没有这个词", 1).empty());
        // At five rows a page, page 50 would start at row 245, past what the name can find.
        EXPECT_TRUE(search(category, name, 50).empty());
    }
}

// Every strategy zone the full content names, in its strategy lists, its
// games, gifts, PC games, searches and subscribed games, opens its own
// record, and what its carousel links to opens too.
TEST_F(PortalRecordIdTest, EveryZoneTheFullContentNamesHasItsRecord)
{
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    // Gathered over all the lists below and opened only at the end, so a zone named in several
    // places is asked for once.
    std::set<std::string> zones;
    // The ASSERT leaves only this lambda: a list that gets no reply is reported, and the others
    // are still collected.
    auto collect = [&](const httplib::Result& reply) {
        ASSERT_TRUE(reply);
        collectZoneIds(JSON::parseOrNull(reply->body), zones);
    };
    const std::string content = "/content/cms/v3/rest/";
    for (const std::string type : { "1", "2" }) {
        collect(client.Post(content + "cont/strategy/rec", kEveryServiceHeader, R"({"gameCodes": ["20001"], "type": ")" + type + "\"}", "application/json"));
        collect(client.Get(content + "cont/vystrategy?page=1&size=50&type=" + type, kEveryServiceHeader));
        collect(client.Get(content + "cont/strategy?page=1&size=50&type=" + type + "&category=3", kEveryServiceHeader));
    }
    collect(client.Post(content + "cont/strategy/columnToStrategy", kEveryServiceHeader, R"({"version": "2.0"})", "application/json"));
    collect(client.Get("/mgame/api/v1/gift/giftList", kEveryServiceHeader));
    // Collects the codes of the PC games and then of the mobile ones, for the single request about
    // subscribed games after both loops.
    Array codes;
    for (const char* list : { "top?operStatus=0&page=1&size=50", "top/1/popgame?page=1&size=50" }) {
        auto reply = client.Get(content + "cont/popgame/" + list, kEveryServiceHeader);
        // The same reply serves twice: for the zones it names, and below for the games whose
        // details are asked one by one.
        collect(reply);
        Value listed = reply ? JSON::parseOrNull(reply->body)["result"]["content"] : Value();
        for (const auto& game : listed.asArray()) {
            codes.push_back(game["gameCode"]);
            collect(client.Get(content + "cont/popgame/" + game["gameCode"].stringValue(), kEveryServiceHeader));
        }
    }
    for (const auto& game : PortalShowcase::games()) {
        codes.push_back(Value(std::to_string(game.id)));
        collect(client.Get("/mgame/qg/v1/game/gameInfo?gameCode=" + std::to_string(game.id), kEveryServiceHeader));
        // Searching by each game's own name brings up its search record, another place where a
        // zone can be named.
        httplib::Params query { { "keyword", game.name }, { "page", "1" }, { "size", "20" }, { "plat", "2" } };
        collect(client.Get(content + "search/game?" + httplib::detail::params_to_query_str(query), kEveryServiceHeader));
    }
    // All the codes go in one JSON body; this is the answer about subscribed games, which can name
    // zones of its own.
    collect(client.Post(content + "cont/game/content", kEveryServiceHeader, *JSON::write(Value::dictionary({ { "gameCodes", Value(codes) } })),
        "application/json"));
    // Shows that the collecting works at all: with an empty set there would be no cases, and the
    // rest would pass unseen.
    EXPECT_TRUE(zones.contains("45"));
    std::vector<IdCase> cases;
    for (const auto& zone : zones) {
        // The zone opened must carry the very id asked for, so an answer with some default zone
        // fails.
        cases.push_back({ "strategy zone", "GET", content + "cont/strategy/qgplay/" + zone, 200, "result/strategy/id", zone });
        // What its carousel links to: an article, a video, a picture group.
        auto reply = client.Get(content + "cont/strategy/qgplay/" + zone, kEveryServiceHeader);
        Value focus = reply ? JSON::parseOrNull(reply->body)["result"]["focusImages"] : Value();
        for (const auto& item : focus.asArray()) {
            std::string id = item["linkData"].stringValue();
            // The link type decides which service the linkData id belongs to: 2 an article, 3 a
            // video, 4 a picture group. An item of another type adds no case. For a group the
            // field read is its first picture, whose ID is the group's id followed by 0.
            if (item["linkType"].longValue() == 2)
                cases.push_back({ "zone's article", "GET", content + "cont/strategy/news/" + id + "?nts=0", 200, "result/id", id });
            if (item["linkType"].longValue() == 3)
                cases.push_back({ "zone's video", "GET", content + "cont/strategy/video/" + id + "?vts=0", 200, "result/id", id });
            if (item["linkType"].longValue() == 4)
                cases.push_back({ "zone's pictures", "POST", "/content/api/photos/detail?photosID=" + id + "&platCode=IOS", 200, "Data/List/0/ID", id + "0" });
        }
    }
    expectAnswers(cases);
}

// The strategy tab's lists hold the zones of the tab asked, mobile games
// (type 1) or PC games (type 2); the recommendation list's subscribed zones
// are those of the games named.
TEST_F(PortalRecordIdTest, TheFullContentsStrategyListsHoldTheZonesOfTheTabAsked)
{
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    const std::string content = "/content/cms/v3/rest/";
    // Writes each zone as "name:type", so one comparison checks the zones, their order and the tab
    // they belong to.
    auto names = [](const Value& zones) {
        std::vector<std::string> listed;
        for (const auto& zone : zones.asArray())
            listed.push_back(zone["name"].stringValue() + ":" + zone["type"].stringValue());
        return listed;
    };
    auto parsed = [](const httplib::Result& reply) { return reply ? JSON::parseOrNull(reply->body) : Value(); };
    // For one tab: the zones of the games named in the request, the recommended zones, and the
    // whole list of the tab.
    struct Case {
        std::string type;
        std::vector<std::string> subscribed;
        std::vector<std::string> recommended;
        std::vector<std::string> all;
    };
    for (const auto& [type, subscribed, recommended, all] : {
             Case { "1", { "星际远征:1" }, { "仙剑奇缘:1", "梦幻飞仙:1" }, { "星际远征:1", "仙剑奇缘:1", "梦幻飞仙:1" } },
             Case { "2", { "天涯明月:2" }, { "天涯明月:2" }, { "天涯明月:2" } },
         }) {
        SCOPED_TRACE(type);
        // Both tabs send the same three codes, so the type alone separates the answers: the named
        // games give one zone on each tab. 4242 is unknown and must add none.
        Value rec = parsed(client.Post(content + "cont/strategy/rec", kEveryServiceHeader, R"({"gameCodes": ["20001", "1001", "4242"], "type": ")" + type + "\"}",
            "application/json"))["result"];
        EXPECT_EQ(names(rec["subStrategy"]), subscribed);
        // The recommendations come in two parts of the reply. They are joined in this order, so
        // the expected list says nothing about which part a zone was in.
        std::vector<std::string> shown = names(rec["gameRecStrategy"]);
        for (const auto& zone : names(rec["recStrategy"]))
            shown.push_back(zone);
        EXPECT_EQ(shown, recommended);
        Value everyZone = parsed(client.Get(content + "cont/strategy?page=1&size=50&type=" + type + "&category=3", kEveryServiceHeader));
        EXPECT_EQ(names(everyZone["strategy"]), all);
        // The whole list fits into one page of 50, so its total must equal the number of rows.
        EXPECT_EQ(everyZone["total"].longValue(), static_cast<long>(all.size()));
        // Only the type is checked for this list: each entry has to end in ":1" on the first tab
        // and ":2" on the second.
        for (const auto& zone : names(parsed(client.Get(content + "cont/vystrategy?page=1&size=50&type=" + type, kEveryServiceHeader))["strategy"]))
            EXPECT_TRUE(zone.ends_with(":" + type)) << zone;
    }
    // The rows' subscriber counts: a zone's, when the request asks for them.
    for (const auto& [counts, expected] : { std::pair { "1", "12345" }, std::pair { "0", "" } }) {
        // The reply is keyed by game code. The zone has to be there in both rounds, while the
        // count is filled only when "gameSubCount" is sent as "1"; with "0" it must read as empty.
        Value entry = parsed(client.Post(content + "cont/game/content", kEveryServiceHeader,
            R"({"gameCodes": ["20003"], "strategy": "2", "gameSubCount": ")" + std::string(counts) + "\"}", "application/json"))["result"]["20003"];
        EXPECT_EQ(entry["strategy"]["name"].stringValue(), "仙剑奇缘");
        EXPECT_EQ(entry["gameSubCount"].stringValue(), expected) << counts;
    }
}

// A zone lists the menus that open something: not the reserved kinds 5
// and 6.
TEST_F(PortalRecordIdTest, AZonesMenusLeaveOutTheReservedKinds)
{
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    auto reply = client.Get("/content/cms/v3/rest/cont/strategy/303/menu?mts=0", kEveryServiceHeader);
    ASSERT_TRUE(reply);
    Value menus = JSON::parseOrNull(reply->body)["result"]["menu"];
    // Kept in the order of the reply, so the comparison below fixes the order of the menus as well
    // as their kinds.
    std::vector<long> kinds;
    for (const auto& menu : menus.asArray())
        kinds.push_back(menu["type"].longValue());
    EXPECT_EQ(kinds, (std::vector<long> { 1, 2, 3, 4, 7, 8, 9, 10 }));
}

// Each hot word a search category offers finds something on every tab of
// the results.
TEST_F(PortalRecordIdTest, EveryHotWordOfTheFullContentFindsSomething)
{
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    // Gives the number of results for a word. A failed request counts as 0, which the check on the
    // caller's side reports as a word that finds nothing.
    auto found = [&](const std::string& category, const std::string& word) {
        // Gifts are searched at another service, with a parameter named "key" instead of
        // "keyword", and their results stand under data/list.
        if (category == "gift") {
            auto reply = client.Get("/mgame/api/v1/gift/searchgift?" + httplib::detail::params_to_query_str({ { "key", word } }), kEveryServiceHeader);
            return reply ? JSON::parseOrNull(reply->body)["data"]["list"].size() : 0;
        }
        httplib::Params query { { "keyword", word }, { "page", "1" }, { "size", "20" }, { "plat", "2" } };
        auto reply = client.Get("/content/cms/v3/rest/search/" + category + "?" + httplib::detail::params_to_query_str(query), kEveryServiceHeader);
        return reply ? JSON::parseOrNull(reply->body)["result"][category].size() : 0;
    };
    const std::vector<std::string> categories { "game", "gift", "video", "news" };
    // The words of each category are searched in all four, not just in their own, so a single word
    // makes four searches.
    for (const auto& category : categories) {
        auto reply = client.Get("/content/cms/v3/rest/sp/hotWord/" + category, kEveryServiceHeader);
        ASSERT_TRUE(reply);
        Value words = JSON::parseOrNull(reply->body)["result"]["content"];
        // Without any words the loop below would check nothing and pass.
        ASSERT_FALSE(words.empty()) << category;
        for (const auto& word : words.asArray()) {
            for (const auto& searched : categories)
                EXPECT_GT(found(searched, word["word"].stringValue()), 0u) << category << " " << word["word"].stringValue() << " in " << searched;
        }
    }
}

// The recommended apps of the front page and the my page open store pages
// that the store lookup knows, with the seller, the price the game's own
// detail gives and a description.
TEST_F(PortalRecordIdTest, EveryRecommendedAppHasAFullStorePage)
{
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    // The recommended apps are the starting point; all that follows is asked with the id taken
    // from each app's link.
    auto apps = client.Post("/content/cms/v3/rest/ops/column/appRec", kEveryServiceHeader, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(apps);
    const Value list = JSON::parseOrNull(apps->body)["result"];
    ASSERT_FALSE(list.asArray().empty()) << apps->body;
    for (const auto& app : list.asArray()) {
        std::string link = app["url"].stringValue();
        SCOPED_TRACE(link);
        auto id = link.find("/id");
        ASSERT_NE(id, std::string::npos);
        // Takes the text between "/id" and the question mark. With "/id" at 10 and "?" at 17, it
        // starts at 13 and is 17 - 10 - 3 = 4 characters long. Without a question mark the length
        // comes out huge, and substr then takes all the rest.
        std::string storeId = link.substr(id + 3, link.find('?') - id - 3);
        auto product = client.Get("/appstore/lookup?id=" + storeId, kEveryServiceHeader);
        // The store id is also the game's code, so one id leads to both the store page and the
        // game's detail.
        auto detail = client.Get("/mgame/qg/v1/game/gameInfo?gameCode=" + storeId, kEveryServiceHeader);
        ASSERT_TRUE(product && detail);
        const Value found = JSON::parseOrNull(product->body)["results"][0];
        EXPECT_EQ(found["trackName"].stringValue(), app["name"].stringValue());
        EXPECT_FALSE(found["sellerName"].stringValue().empty());
        EXPECT_FALSE(found["description"].stringValue().empty());
        // A charge mode of 3 in the game's detail means a paid game, which the store must show at
        // ¥6.00; any other mode must show as free. The two services thus have to agree about each
        // app.
        bool paid = JSON::parseOrNull(detail->body)["data"]["chargeMode"].longValue() == 3;
        EXPECT_EQ(found["formattedPrice"].stringValue(), paid ? "¥6.00" : "免费");
    }
}

// The strategy app a zone offers, from its home and the strategy lists,
// has a store page that the store lookup knows: its link carries the id.
TEST_F(PortalRecordIdTest, EveryZonesStrategyAppHasAStorePage)
{
    ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    httplib::Client client("127.0.0.1", portal().port());
    const std::string content = "/content/cms/v3/rest/";
    std::set<std::string> links;
    auto collect = [&](const httplib::Result& reply) {
        ASSERT_TRUE(reply);
        collectStoreLinks(JSON::parseOrNull(reply->body), links);
    };
    // This request names no games, so the links it gives do not depend on what a user has
    // subscribed to.
    collect(client.Post(content + "cont/strategy/rec", kEveryServiceHeader, "", "application/x-www-form-urlencoded"));
    collect(client.Get(content + "cont/vystrategy?page=1&size=50&type=1", kEveryServiceHeader));
    collect(client.Get(content + "cont/strategy?page=1&size=50&type=1&category=3", kEveryServiceHeader));
    // These zones are opened one by one, because a zone's home can offer the link as well as the
    // lists.
    for (const char* zone : { "45", "301", "302", "303", "304" })
        collect(client.Get(content + "cont/strategy/qgplay/" + zone, kEveryServiceHeader));
    ASSERT_FALSE(links.empty());
    for (const auto& link : links) {
        // Searched from the end, as the id is the last part of the link. All that follows it is
        // used as the id, so these links must have no query behind it.
        auto id = link.rfind("/id");
        ASSERT_NE(id, std::string::npos) << link;
        auto reply = client.Get("/appstore/lookup?id=" + link.substr(id + 3), kEveryServiceHeader);
        ASSERT_TRUE(reply);
        // A lookup that knows the id gives exactly one result; for an unknown id the count would
        // be 0, still with a normal reply.
        EXPECT_EQ(JSON::parseOrNull(reply->body)["resultCount"].longValue(), 1) << link;
    }
}
