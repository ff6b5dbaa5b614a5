#include "devportal/PortalShowcase.h"
#include "devportal/PortalSignatureCheck.h"
#include "devportal/PortalTest.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/ServiceSettings.h"

#include <httplib.h>

#include <ctime>
#include <map>
#include <set>

namespace {

// Every header any of the services insists on.
const httplib::Headers kClientHeaders {
    { "k", "1" }, { "c", "1" }, { "v", "3.1" }, { "v2", "3.1" }, { "i", "device" }, { "userFrom", "2" }, { "User-Agent-ProXY", "orvik" }
};

// Every address of the stand-in's pictures in a reply.
void collectPictures(const Value& value, const std::string& base, std::set<std::string>& pictures)
{
    if (value.isString()) {
        const std::string& text = value.asString();
        if (text.starts_with(base + "/art/"))
            pictures.insert(text.substr(base.size()));
        return;
    }
    for (const auto& item : value.asArray())
        collectPictures(item, base, pictures);
    for (const auto& [name, item] : value.asDictionary())
        collectPictures(item, base, pictures);
}

}

class PortalShowcaseTest : public PortalTest {
protected:
    void SetUp() override
    {
        PortalTest::SetUp();
        ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    }

    Value get(const std::string& path, int expectedStatus = 200)
    {
        httplib::Client client("127.0.0.1", portal().port());
        auto reply = client.Get(path, kClientHeaders);
        if (!reply) {
            ADD_FAILURE() << "no reply for " << path;
            return {};
        }
        EXPECT_EQ(reply->status, expectedStatus) << path;
        return JSON::parseOrNull(reply->body);
    }

    Value post(const std::string& path)
    {
        httplib::Client client("127.0.0.1", portal().port());
        auto reply = client.Post(path, kClientHeaders, "", "application/x-www-form-urlencoded");
        if (!reply) {
            ADD_FAILURE() << "no reply for " << path;
            return {};
        }
        EXPECT_EQ(reply->status, 200) << path;
        return JSON::parseOrNull(reply->body);
    }
};

TEST_F(PortalShowcaseTest, EveryListedGameHasItsOwnDetail)
{
    std::set<std::string> listed;
    for (const char* page : { "", "&page=2" }) {
        Value reply = get(std::string("/mgame/qg/v1/index/homeList?x=1") + page);
        for (const auto& game : reply["data"]["list"].asArray())
            listed.insert(game["gameId"].stringValue());
    }
    EXPECT_EQ(listed.size(), PortalShowcase::games().size());
    for (const auto& game : PortalShowcase::games()) {
        Value detail = get("/mgame/qg/v1/game/gameInfo?gameCode=" + std::to_string(game.id))["data"];
        EXPECT_EQ(detail["gameId"].longValue(), game.id);
        EXPECT_EQ(detail["gameName"].stringValue(), game.name);
        EXPECT_GT(detail["gameSize"].longValue(), 0) << game.name;
        EXPECT_GT(detail["downloadCount"].longValue(), 0) << game.name;
        EXPECT_FALSE(detail["categoryName"].stringValue().empty()) << game.name;
        EXPECT_FALSE(detail["screenShots"].asArray().empty()) << game.name;
    }
}

TEST_F(PortalShowcaseTest, TheFrontPageHasFortyNewsWithAdsAndEachArticleIsItsOwn)
{
    Value news = get("/content/cms/v3/rest/cont/todaysNews/list?appRecTs=0")["result"];
    size_t articles = 0;
    size_t ads = 0;
    std::set<std::string> bodies;
    for (const auto& item : news.asArray()) {
        if (item.contains("adList")) {
            ++ads;
            continue;
        }
        ++articles;
        Value page = post("/content/cms/v3/rest/ops/news/" + item["id"].stringValue())["result"];
        EXPECT_EQ(page["title"].stringValue(), item["title"].stringValue());
        EXPECT_NE(page["content"].stringValue().find("<img"), std::string::npos);
        bodies.insert(page["content"].stringValue());
    }
    EXPECT_EQ(articles, 40u);
    EXPECT_GE(ads, 2u);
    EXPECT_EQ(bodies.size(), articles);
}

TEST_F(PortalShowcaseTest, GiftsComeInEveryState)
{
    Value gifts = get("/mgame/api/v1/gift/giftList")["data"]["list"];
    ASSERT_EQ(gifts.size(), 20u);
    bool open = false, codesLeft = false, notStarted = false, ended = false, gone = false;
    for (const auto& gift : gifts.asArray()) {
        long start = gift["startTime"].longValue();
        long end = gift["endTime"].longValue();
        bool running = start < 1800000000 && end > 1800000000;
        open = open || (running && gift["qiangResidue"].longValue() > 0);
        codesLeft = codesLeft || (running && gift["qiangResidue"].longValue() == 0 && gift["taoShow"].longValue() == 1);
        gone = gone || (running && gift["qiangResidue"].longValue() == 0 && gift["taoShow"].longValue() == 0);
        notStarted = notStarted || start > 1800000000;
        ended = ended || end < 1800000000;
        Value detail = get("/mgame/api/v1/gift/giftinfo?giftId=" + gift["giftId"].stringValue())["data"]["list"][0];
        EXPECT_EQ(detail["giftName"], gift["giftName"]);
    }
    EXPECT_TRUE(open && codesLeft && gone && notStarted && ended);
}

TEST_F(PortalShowcaseTest, PictureGroupsHoldTallWideAndSquarePhotosAndAnAnimatedOne)
{
    httplib::Client client("127.0.0.1", portal().port());
    auto list = client.Post("/content/api/photos/list?sections=11&maxPublicDate=0&pageSize=10&platCode=IOS", kClientHeaders, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(list);
    Value groups = JSON::parseOrNull(list->body)["Data"]["List"];
    ASSERT_EQ(groups.size(), 20u);
    auto detail = client.Post("/content/api/photos/detail?photosID=" + groups[0]["ID"].stringValue() + "&platCode=IOS", kClientHeaders, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(detail);
    bool tall = false, wide = false, square = false, animated = false;
    Value photos = JSON::parseOrNull(detail->body)["Data"]["List"];
    for (const auto& photo : photos.asArray()) {
        long width = photo["BigWidth"].longValue();
        long height = photo["BigHeight"].longValue();
        tall = tall || height > width;
        wide = wide || width > height;
        square = square || width == height;
        animated = animated || photo["BigUrl"].stringValue().ends_with(".gif");
    }
    EXPECT_TRUE(tall && wide && square && animated);
}

TEST_F(PortalShowcaseTest, ThePicturesOfTheRepliesAreServed)
{
    std::set<std::string> pictures;
    collectPictures(get("/content/cms/v3/rest/cont/todaysNews/list?appRecTs=0"), portal().baseURL(), pictures);
    collectPictures(get("/mgame/qg/v1/game/gameInfo?gameCode=" + std::to_string(PortalShowcase::games().front().id)), portal().baseURL(), pictures);
    ASSERT_GT(pictures.size(), 40u);
    httplib::Client client("127.0.0.1", portal().port());
    for (const auto& picture : pictures) {
        auto reply = client.Get(picture);
        ASSERT_TRUE(reply) << picture;
        EXPECT_EQ(reply->status, 200) << picture;
        EXPECT_TRUE(reply->get_header_value("Content-Type").starts_with("image/")) << picture;
    }
}

TEST_F(PortalShowcaseTest, TheContentKeepsTheChecksOfTheFixtureRoutes)
{
    httplib::Client client("127.0.0.1", portal().port());
    auto reply = client.Get("/content/cms/v3/rest/cont/todaysNews/list?appRecTs=0");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400);
    EXPECT_EQ(JSON::parseOrNull(reply->body)["error"], Value("missing header"));
}

// What a user claims, names and sends is kept for that user alone.
TEST_F(PortalShowcaseTest, ClaimsNicknamesAndFeedbackAreKeptPerUser)
{
    httplib::Client client("127.0.0.1", portal().port());
    auto as = [](const std::string& user) {
        httplib::Headers headers = kClientHeaders;
        headers.emplace("Cookie", "uid=" + user + "; skey=k");
        return headers;
    };
    // Gifts in the second state of each five are open to draw ("淘号").
    std::string drawn = std::to_string(PortalShowcase::giftIds()[1]);
    auto claimed = client.Post("/mgame/api/v1/gift/taopost", as("site-a"), "giftId=" + drawn, "application/x-www-form-urlencoded");
    ASSERT_TRUE(claimed);
    std::string code = JSON::parseOrNull(claimed->body)["data"]["list"][0]["account"].stringValue();
    ASSERT_FALSE(code.empty()) << claimed->body;
    auto again = client.Post("/mgame/api/v1/gift/taopost", as("site-a"), "giftId=" + drawn, "application/x-www-form-urlencoded");
    EXPECT_EQ(JSON::parseOrNull(again->body)["data"]["list"][0]["account"].stringValue(), code);

    auto box = [&](const std::string& user) { return JSON::parseOrNull(client.Get("/mgame/api/v1/gift/mygift", as(user))->body)["data"]["list"]; };
    ASSERT_EQ(box("site-a").size(), 1u);
    EXPECT_EQ(box("site-a")[0]["giftId"].stringValue(), drawn);
    EXPECT_EQ(box("site-a")[0]["account"].stringValue(), code);
    EXPECT_TRUE(box("site-b").empty());
    auto detail = [&](const std::string& user) {
        return JSON::parseOrNull(client.Get("/mgame/api/v1/gift/giftinfo?giftId=" + drawn, as(user))->body)["data"]["list"][0];
    };
    EXPECT_EQ(detail("site-a")["account"].stringValue(), code);
    EXPECT_EQ(detail("site-b")["account"].stringValue(), "");
    auto visitor = client.Post("/mgame/api/v1/gift/taopost", kClientHeaders, "giftId=" + drawn, "application/x-www-form-urlencoded");
    EXPECT_NE(JSON::parseOrNull(visitor->body)["errno"].longValue(), 0);

    auto named = client.Post("/content/cms/v3/rest/cont/user/nickname", kClientHeaders,
        "ppinf=p1&ppmdig=m&pprdig=r&name=%E6%96%B0%E5%90%8D%E5%AD%97&result=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(named);
    EXPECT_EQ(JSON::parseOrNull(named->body)["obj"].stringValue(), "新名字");

    auto sent = client.Post("/content/cms/v3/rest/sp/feedback", kClientHeaders, "version=3.1&content=%E5%8D%A1", "application/x-www-form-urlencoded");
    long id = JSON::parseOrNull(sent->body)["id"].longValue();
    auto replies = JSON::parseOrNull(client.Post("/content/cms/v3/rest/sp/feedback/" + std::to_string(id) + "/reply", kClientHeaders, "", "application/x-www-form-urlencoded")->body)["list"];
    ASSERT_EQ(replies.size(), 1u);
    auto now = std::time(nullptr);
    char sentAt[32];
    std::strftime(sentAt, sizeof sentAt, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    EXPECT_GT(replies[0]["createDate"].stringValue(), std::string(sentAt));
    auto unknown = JSON::parseOrNull(client.Post("/content/cms/v3/rest/sp/feedback/99999/reply", kClientHeaders, "", "application/x-www-form-urlencoded")->body);
    EXPECT_TRUE(unknown["list"].empty());
}

// Each user has the games they subscribed; one who never changed them has
// the service's list.
TEST_F(PortalShowcaseTest, SubscriptionsAreKeptPerUser)
{
    httplib::Client client("127.0.0.1", portal().port());
    auto subscribed = [&](const std::string& user) {
        httplib::Headers headers = kClientHeaders;
        headers.emplace("Cookie", "ppinforvik=" + user);
        auto reply = client.Get("/content/cms/v3/rest/cont/subscribe/?passportId=" + user, headers);
        std::vector<std::string> codes;
        for (const auto& game : reply ? JSON::parseOrNull(reply->body)["datas"]["subscribe"].asArray() : Array {})
            codes.push_back(game["code"].stringValue());
        return codes;
    };
    auto report = [&](const std::string& change, const std::string& user, const std::string& code) {
        auto reply = client.Post("/content/cms/v3/rest/cont/subscribe/" + change, kClientHeaders,
            R"({"passport": ")" + user + R"(", "gameCodes": [{"code": ")" + code + R"(", "type": "1"}]})", "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    };
    const std::vector<std::string> seed = subscribed("user-a");
    ASSERT_FALSE(seed.empty());
    std::string game = std::to_string(PortalShowcase::games()[2].id);
    report("add", "user-a", game);
    std::vector<std::string> withGame = seed;
    withGame.insert(withGame.begin(), game);
    EXPECT_EQ(subscribed("user-a"), withGame);
    EXPECT_EQ(subscribed("user-b"), seed);
    report("del", "user-a", seed[0]);
    withGame.erase(std::find(withGame.begin(), withGame.end(), seed[0]));
    EXPECT_EQ(subscribed("user-a"), withGame);
    report("del", "user-b", game);
    EXPECT_EQ(subscribed("user-b"), seed);
}

// A user's bound phone and e-mail show in that user's profile, an uploaded
// avatar in that user's avatar answer.
TEST_F(PortalShowcaseTest, ProfilesAndAvatarsAreKeptPerUser)
{
    httplib::Client client("127.0.0.1", portal().port());
    auto passport = [&](const std::string& path, RecordedRequest::Pairs parameters) {
        auto& settings = ServiceSettings::shared();
        parameters.emplace_back("appid", settings.string("passportAppId"));
        parameters.emplace_back("v", "2");
        parameters.emplace_back("sign", PortalSignatureCheck::expectedPassportSign(parameters, settings.string("passportKey")));
        httplib::Params query(parameters.begin(), parameters.end());
        auto reply = client.Get(path + "?" + httplib::detail::params_to_query_str(query));
        return reply ? JSON::parseOrNull(reply->body) : Value();
    };
    auto profile = [&] { return passport("/passport/appapi/user/profile", { { "uid", "100200" } })["data"]; };
    EXPECT_FALSE(profile()["isBindEmail"].boolValue());

    passport("/passport/appapi/safe/mobile/bind", { { "mobile", "13900001111" }, { "mobile_verify_code", "246810" }, { "uid", "100200" } });
    passport("/passport/appapi/safe/email/bindmail", { { "type", "bind" }, { "email", "a@orvik.example" }, { "uid", "100200" } });
    EXPECT_EQ(profile()["mobile"].stringValue(), "13900001111");
    EXPECT_EQ(profile()["email"].stringValue(), "a@orvik.example");
    EXPECT_TRUE(profile()["isBindEmail"].boolValue());
    passport("/passport/appapi/safe/mobile/remove", { { "mobile", "13900001111" }, { "mobile_verify_code", "246810" }, { "uid", "100200" } });
    EXPECT_FALSE(profile()["isBindMobile"].boolValue());
    EXPECT_EQ(profile()["mobile"].stringValue(), "");

    auto avatar = [&](const std::string& user) { return passport("/avatar/sdk/getavatar", { { "uid", user } })["data"]["avatar"].stringValue(); };
    // Until one is uploaded, a drawn avatar with the nickname's first
    // character.
    const std::string given = avatar("200300");
    EXPECT_NE(given.find("/art/avatar/160x160/"), std::string::npos) << given;
    auto uploaded = client.Post("/avatar/sdk/saveimg", "uid=200300", "application/x-www-form-urlencoded");
    ASSERT_TRUE(uploaded);
    EXPECT_NE(avatar("200300"), given);
    EXPECT_EQ(avatar("100200"), given);
}

// The subscription pages ask what each subscribed game code stands for:
// every code asked is answered, a zone of the strategy lists by that zone.
TEST_F(PortalShowcaseTest, SubscribedGameCodesAreAnsweredByTheirZones)
{
    httplib::Client client("127.0.0.1", portal().port());
    auto reply = client.Post("/content/cms/v3/rest/cont/game/content", kClientHeaders,
        R"({"strategy": "2", "popgame": "2", "gameCodes": ["20003", "1001", "77777"]})", "application/json");
    ASSERT_TRUE(reply);
    Value result = JSON::parseOrNull(reply->body)["result"];
    EXPECT_EQ(result["20003"]["strategy"]["id"].longValue(), 303);
    EXPECT_EQ(result["20003"]["strategy"]["gamecode"].longValue(), 20003);
    EXPECT_EQ(result["1001"]["strategy"]["name"].stringValue(), "天涯明月专区");
    EXPECT_FALSE(result["77777"]["strategy"].isDictionary());

    auto briefs = get("/mgame/qg/v1/game/gamesBriefInfo?gameCode=1202,77777")["data"]["list"];
    ASSERT_EQ(briefs.asArray().size(), 1u);
    EXPECT_TRUE(briefs[0]["1202"].isDictionary());
}

// The full content shows what a released build shows: video downloads
// and the local ads' places, the download buttons, gifts and games.
TEST_F(PortalShowcaseTest, TheAppPropertiesTurnOnWhatAReleasedBuildShows)
{
    std::map<std::string, std::string> properties;
    Value reply = post("/content/cms/v3/rest/sys/sysProperty");
    for (const auto& property : reply["result"].asArray())
        properties[property["key"].stringValue()] = property["value"].stringValue();
    const std::map<std::string, std::string> released = { { "guanggao_local", "false" }, { "AppDownload", "1" }, { "hide_down_btn", "false" },
        { "qita", "1" }, { "game", "1" }, { "libao", "1" } };
    for (const auto& [key, value] : released)
        EXPECT_EQ(properties[key], value) << key;
    EXPECT_EQ(JSON::parseOrNull(properties["eight_entry"]).size(), 8u);
}
