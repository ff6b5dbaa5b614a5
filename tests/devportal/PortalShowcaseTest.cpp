#include "devportal/PortalShowcase.h"
#include "devportal/PortalSignatureCheck.h"
#include "devportal/PortalTest.h"
#include "Protocol/Gift/GiftQiangRequest.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Utility.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/ServiceSettings.h"

#include <httplib.h>

#include <chrono>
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
    // A string is a leaf, so the walk ends here whether or not it matches. The base is cut off
    // because the HTTP client is bound to the portal and takes a path: the base followed by
    // /art/a.png is kept as /art/a.png. The set folds repeats, so a picture named twice in the
    // replies is fetched once.
    if (value.isString()) {
        const std::string& text = value.asString();
        if (text.starts_with(base + "/art/"))
            pictures.insert(text.substr(base.size()));
        return;
    }
    // Both loops run for whatever is not a string, numbers included. The walk relies on asArray
    // and asDictionary giving nothing to loop over when the value is of another kind.
    for (const auto& item : value.asArray())
        collectPictures(item, base, pictures);
    for (const auto& [name, item] : value.asDictionary())
        collectPictures(item, base, pictures);
}

// Every time in `value` of the fixtures' years (2014 to 2017): date texts,
// and seconds or milliseconds since 1970 as numbers or digits.
void collectTimesOfTheFixturesYears(const Value& value, std::vector<std::string>& found)
{
    constexpr long long start = 1388534400; // 2014-01-01
    constexpr long long end = 1514764800; // 2018-01-01
    // Both ranges include their start and leave out their end. The same bounds times 1000 cover
    // milliseconds, and the two ranges cannot meet, as the larger one begins near 1.39e12 while
    // the smaller ends near 1.51e9. So 1420070400 and 1420070400000 both count as old, and
    // 1514764800 does not.
    auto isOld = [&](long long number) { return (number >= start && number < end) || (number >= start * 1000 && number < end * 1000); };
    if (value.isString()) {
        const std::string& text = value.asString();
        // The test for empty text is needed because find_first_not_of gives npos for an empty
        // string too, which would make it pass as digits.
        bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // The length is tested before index 4 is read. Date texts are matched by their first three
        // digits and the dash, so "2016-05-01 10:00" is taken, and so is a text of any other year
        // from 2010 to 2019. Digit strings go through the numeric ranges instead.
        if ((digits && isOld(value.longLongValue())) || (text.size() >= 10 && text.starts_with("201") && text[4] == '-'))
            found.push_back(text);
    } else if (value.isNumber() && !value.isBool() && isOld(value.longLongValue())) {
        // Numbers are kept as text, so that they share one list with the strings and a failing
        // comparison can print what was found. Booleans are shut out by the condition above.
        found.push_back(value.stringValue());
    }
    // There is no early return for strings here, unlike in collectPictures. Leaves simply reach
    // these loops and add nothing more.
    for (const auto& item : value.asArray())
        collectTimesOfTheFixturesYears(item, found);
    for (const auto& [name, item] : value.asDictionary())
        collectTimesOfTheFixturesYears(item, found);
}

}

// Gives a test the portal that PortalTest sets up, filled with the showcase content. GoogleTest
// builds a new fixture object for each test, so the installation runs before each of them. The
// helpers return the parsed body and leave the judging of its fields to the test.
class PortalShowcaseTest : public PortalTest {
protected:
    void SetUp() override
    {
        // The base class comes first because install works on portal(). What install returns is
        // compared with an empty list, rather than tested for emptiness, so that a failure prints
        // the entries. As the check is fatal, a failed installation keeps the test body from
        // running.
        PortalTest::SetUp();
        ASSERT_EQ(PortalShowcase::install(portal()), std::vector<std::string> {});
    }

    // The status is checked without stopping, so the body is parsed and returned even when the
    // status is wrong. A missing reply is recorded as a failure and gives an empty Value, on which
    // the caller can go on. The fatal ASSERT macros are no choice here, since they return from the
    // function without a value.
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

    // A request to the passport, signed as the program signs it: the query of
    // a GET, the form of a POST.
    Value passport(const std::string& method, const std::string& path, RecordedRequest::Pairs parameters)
    {
        // The order matters: appid and v are appended before the signature is computed, so they
        // are covered by it, and sign is appended last, so it is not part of its own input. The
        // parameters are taken by value, which leaves the caller's own list unchanged.
        auto& settings = ServiceSettings::shared();
        parameters.emplace_back("appid", settings.string("passportAppId"));
        parameters.emplace_back("v", "2");
        parameters.emplace_back("sign", PortalSignatureCheck::expectedPassportSign(parameters, settings.string("passportKey")));
        httplib::Params fields(parameters.begin(), parameters.end());
        httplib::Client client("127.0.0.1", portal().port());
        // params_to_query_str percent-encodes the values, so a nickname in Chinese can be passed
        // as plain text. The same text serves as the form body of a POST or follows the question
        // mark of a GET. Any method other than "POST" is sent as a GET.
        auto reply = method == "POST" ? client.Post(path, httplib::detail::params_to_query_str(fields), "application/x-www-form-urlencoded")
                                      : client.Get(path + "?" + httplib::detail::params_to_query_str(fields));
        // The HTTP status is not checked here, because several tests expect a refusal and read it
        // from the "status" field of the JSON. A missing reply turns into an empty Value without a
        // failure of its own.
        return reply ? JSON::parseOrNull(reply->body) : Value();
    }

    // A request to the comment service, signed as the program signs it.
    Value comment(const std::string& path, RecordedRequest::Pairs parameters)
    {
        // As in passport, the fields of the client are added before signing and the signature
        // itself last. The request then goes through get, so it also carries the client headers
        // and must be answered with status 200.
        auto& settings = ServiceSettings::shared();
        parameters.emplace_back("client_id", settings.string("commentClientId"));
        parameters.emplace_back("nonce", "12345");
        parameters.emplace_back("sign", PortalSignatureCheck::expectedSign(parameters, {}, settings.string("commentClientSecret")));
        httplib::Params fields(parameters.begin(), parameters.end());
        return get("/comment/api/" + path + "?" + httplib::detail::params_to_query_str(fields));
    }

    Value post(const std::string& path)
    {
        // The body is empty, so whatever the request has to say must stand in the path. Tests that
        // need a form or a JSON body use an httplib::Client of their own. Unlike get, this accepts
        // no other status than 200.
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
    // The ids of both pages go into one set, so a game listed on both counts once, and a repeat in
    // the place of another game leaves the set short of the table. The x=1 is there so that the
    // second page can be asked by appending "&page=2".
    std::set<std::string> listed;
    for (const char* page : { "", "&page=2" }) {
        Value reply = get(std::string("/mgame/qg/v1/index/homeList?x=1") + page);
        for (const auto& game : reply["data"]["list"].asArray())
            listed.insert(game["gameId"].stringValue());
    }
    EXPECT_EQ(listed.size(), PortalShowcase::games().size());
    // Here the loop runs over the table, not over the list, and asks for each id by itself. Id and
    // name must equal the table's; for size, downloads, category and screenshots it is enough that
    // they are filled in.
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

// A game a list marks with gifts has gifts its detail and its gift list
// give, and one without the mark has none.
TEST_F(PortalShowcaseTest, TheGiftMarkOfAListedGameGoesWithItsGifts)
{
    Value ranked = get("/mgame/qg/v1/rank/main")["data"]["list"];
    // The rank list must be as long as the table, and the check is fatal, so a short or empty list
    // cannot let the loop below pass with little or nothing compared.
    ASSERT_EQ(ranked.size(), PortalShowcase::games().size());
    for (const auto& game : ranked.asArray()) {
        std::string code = game["gameId"].stringValue();
        // isBindGift is taken as the reference for three other answers: isExistGift in the same
        // list, giftDispatching in the detail, and the game's gift list. They are compared as
        // booleans, so a mismatch fails in both directions: a marked game with an empty gift list
        // gives false against true, an unmarked one with a gift gives true against false.
        bool marked = game["isBindGift"].longValue() == 1;
        EXPECT_EQ(game["isExistGift"].longValue() == 1, marked) << code;
        Value detail = get("/mgame/qg/v1/game/gameInfo?gameCode=" + code)["data"];
        EXPECT_EQ(!detail["giftDispatching"].asArray().empty(), marked) << code;
        Value gifts = get("/mgame/api/v1/gift/gamegiftlist?gameCode=" + code + "&page=1&pageSize=20")["data"]["list"];
        EXPECT_EQ(!gifts.asArray().empty(), marked) << code;
    }
}

TEST_F(PortalShowcaseTest, TheFrontPageHasFortyNewsWithAdsAndEachArticleIsItsOwn)
{
    // The banners that lead into the app name a mobile game of the content
    // in the form of the app's game links.
    std::set<std::string> gameLinks;
    // The whole link is built for comparison, gametype included, so a banner must match it
    // character by character. A link with a game id that is not in the table is not found in the
    // set.
    for (const auto& game : PortalShowcase::games())
        gameLinks.insert("app.orvik://gl/game?gamecode=" + std::to_string(game.id) + "&gametype=1");
    Value slots = post("/content/cms/v3/rest/adinfo/list")["ad"];
    size_t routed = 0;
    for (const auto& slot : slots.asArray()) {
        for (const auto& ad : slot["data"].asArray()) {
            // Ads of another action type are passed over, as the rule about game links is checked
            // for type 4 alone. The count of those that were checked is tested after the loop,
            // since a reply without any would otherwise pass unnoticed.
            if (ad["actionType"].longValue() != 4)
                continue;
            ++routed;
            EXPECT_TRUE(gameLinks.contains(ad["iosUrl"].stringValue())) << ad["iosUrl"].stringValue();
        }
    }
    EXPECT_GT(routed, 0u);

    Value news = get("/content/cms/v3/rest/cont/todaysNews/list?appRecTs=0")["result"];
    size_t articles = 0;
    size_t ads = 0;
    std::set<std::string> bodies;
    for (const auto& item : news.asArray()) {
        // Articles and ads share one list, and an entry with an adList is counted as an ad and has
        // no article page asked for it. The counts are kept apart, so that ads cannot fill up the
        // forty articles.
        if (item.contains("adList")) {
            ++ads;
            continue;
        }
        ++articles;
        Value page = post("/content/cms/v3/rest/ops/news/" + item["id"].stringValue())["result"];
        EXPECT_EQ(page["title"].stringValue(), item["title"].stringValue());
        EXPECT_NE(page["content"].stringValue().find("<img"), std::string::npos);
        // The bodies go into a set, which drops equal ones. That it ends up as large as the number
        // of articles proves that no two articles were given the same text: 40 articles with one
        // text used twice would leave 39.
        bodies.insert(page["content"].stringValue());
    }
    EXPECT_EQ(articles, 40u);
    EXPECT_GE(ads, 2u);
    EXPECT_EQ(bodies.size(), articles);
}

// A message of the message centre opens the page of what it tells of, under
// its own title, not the portal's "not found".
TEST_F(PortalShowcaseTest, EachMessageOpensItsOwnPage)
{
    httplib::Client client("127.0.0.1", portal().port());
    // This request is sent by the client itself because it needs a JSON body, while the post
    // helper sends an empty form.
    auto list = client.Post("/content/push/rest/push/listPush", kClientHeaders, R"({"userScope": "ALL"})", "application/json");
    ASSERT_TRUE(list);
    Value messages = JSON::parseOrNull(list->body)["page"]["content"];
    ASSERT_FALSE(messages.asArray().empty());
    std::set<std::string> pages;
    for (const auto& message : messages.asArray()) {
        // The message carries a full address, but the client takes a path. The prefix must
        // therefore be checked, fatally, before the base is cut off by its length; an address of
        // another host would otherwise be cut at a wrong place.
        std::string address = message["keyValue"]["URL"].stringValue();
        SCOPED_TRACE(address);
        ASSERT_TRUE(address.starts_with(portal().baseURL()));
        auto page = client.Get(address.substr(portal().baseURL().size()), kClientHeaders);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        // The heading ties the page to its message: a page that is served with status 200 but
        // belongs to something else fails here. The set of bodies then shows that no two messages
        // lead to the same page.
        EXPECT_NE(page->body.find("<h1>" + message["title"].stringValue() + "</h1>"), std::string::npos) << "the page is not the message's";
        EXPECT_NE(page->body.find("<img"), std::string::npos);
        pages.insert(page->body);
    }
    EXPECT_EQ(pages.size(), messages.asArray().size());
}

TEST_F(PortalShowcaseTest, GiftsComeInEveryState)
{
    Value gifts = get("/mgame/api/v1/gift/giftList")["data"]["list"];
    ASSERT_EQ(gifts.size(), 20u);
    bool open = false, codesLeft = false, notStarted = false, ended = false, gone = false;
    // The start and end times of the gifts are in seconds, as time() gives them, so they are
    // compared without scaling.
    const long now = static_cast<long>(std::time(nullptr));
    for (const auto& gift : gifts.asArray()) {
        long start = gift["startTime"].longValue();
        long end = gift["endTime"].longValue();
        // A running gift falls into one of three states. With now at 1000, a start of 900 and an
        // end of 1100, it is open if qiangResidue is above 0; with 0 left, taoShow decides between
        // codesLeft for 1 and gone for 0. Gifts outside their time count as notStarted or ended,
        // whatever their numbers say. Each flag stays set once one gift has matched.
        bool running = start < now && end > now;
        open = open || (running && gift["qiangResidue"].longValue() > 0);
        codesLeft = codesLeft || (running && gift["qiangResidue"].longValue() == 0 && gift["taoShow"].longValue() == 1);
        gone = gone || (running && gift["qiangResidue"].longValue() == 0 && gift["taoShow"].longValue() == 0);
        notStarted = notStarted || start > now;
        ended = ended || end < now;
        // The detail is asked with the id from the list and must carry the same name, which shows
        // that the two answers speak of one gift.
        Value detail = get("/mgame/api/v1/gift/giftinfo?giftId=" + gift["giftId"].stringValue())["data"]["list"][0];
        EXPECT_EQ(detail["giftName"], gift["giftName"]);
    }
    EXPECT_TRUE(open && codesLeft && gone && notStarted && ended);
}

TEST_F(PortalShowcaseTest, PictureGroupsHoldTallWideAndSquarePhotosAndAnAnimatedOne)
{
    httplib::Client client("127.0.0.1", portal().port());
    // A maxPublicDate of 0 asks for the first page. The date of the last group shown then serves
    // as the cursor for the page after it.
    auto list = client.Post("/content/api/photos/list?sections=11&maxPublicDate=0&pageSize=10&platCode=IOS", kClientHeaders, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(list);
    Value groups = JSON::parseOrNull(list->body)["Data"]["List"];
    ASSERT_EQ(groups.size(), 10u);
    // Total counts the groups of the whole list, not those of the page: 20 in all, of which this
    // page holds 10 and the next one the other 10.
    EXPECT_EQ(JSON::parseOrNull(list->body)["Data"]["Total"].longValue(), 20);
    // The next page: the groups published before the last one shown.
    std::string cursor = groups[9]["PublicDate"].stringValue();
    auto next = client.Post("/content/api/photos/list?sections=11&maxPublicDate=" + cursor + "&pageSize=10&platCode=IOS", kClientHeaders, "",
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(next);
    Value older = JSON::parseOrNull(next->body)["Data"]["List"];
    ASSERT_EQ(older.size(), 10u);
    // The comparison is strict, so the group at the cursor must not come again at the head of the
    // next page. The check of the ids below shows in addition that the list did not start over.
    EXPECT_LT(older[0]["PublicDate"].longValue(), groups[9]["PublicDate"].longValue());
    EXPECT_NE(older[0]["ID"], groups[0]["ID"]);
    auto detail = client.Post("/content/api/photos/detail?photosID=" + groups[0]["ID"].stringValue() + "&platCode=IOS", kClientHeaders, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(detail);
    bool tall = false, wide = false, square = false, animated = false;
    Value photos = JSON::parseOrNull(detail->body)["Data"]["List"];
    // One group, the first of the list, is opened, so the four kinds must all be found within it.
    // The shape is read from the size of the large picture: 400 by 600 counts as tall, 600 by 400
    // as wide, and equal sides as square. The animated one is known by the ending of its address
    // and has a shape as well.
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
    // Paths from the news list and from one game's detail are gathered in the same set. The fatal
    // check of its size below keeps the loop from passing on replies that hold few pictures or
    // none.
    collectPictures(get("/content/cms/v3/rest/cont/todaysNews/list?appRecTs=0"), portal().baseURL(), pictures);
    collectPictures(get("/mgame/qg/v1/game/gameInfo?gameCode=" + std::to_string(PortalShowcase::games().front().id)), portal().baseURL(), pictures);
    ASSERT_GT(pictures.size(), 40u);
    httplib::Client client("127.0.0.1", portal().port());
    for (const auto& picture : pictures) {
        // The pictures are asked for without the client headers, so a picture route that insisted
        // on them would fail this test.
        auto reply = client.Get(picture);
        ASSERT_TRUE(reply) << picture;
        EXPECT_EQ(reply->status, 200) << picture;
        EXPECT_TRUE(reply->get_header_value("Content-Type").starts_with("image/")) << picture;
    }
}

// Every live room's picture, the fixture's rooms' too, is served at the
// size the live lists ask for.
TEST_F(PortalShowcaseTest, EveryLiveRoomsPictureIsServedAtTheSizeAListAsks)
{
    Value rooms = get("/content/cms/v3/rest/ops/live/list/0?page=1&size=20")["result"]["content"];
    // The games of the rooms are collected first, to prove that rooms of both origins are in the
    // list. Without that, the loop below could pass while checking the rooms of one origin alone.
    std::set<long> games;
    for (const auto& room : rooms.asArray())
        games.insert(room["gameCode"].longValue());
    // The content's own rooms and those of the fixture's game.
    ASSERT_TRUE(games.contains(1001));
    ASSERT_TRUE(games.contains(PortalShowcase::games().front().id));
    httplib::Client client("127.0.0.1", portal().port());
    for (const auto& room : rooms.asArray()) {
        for (const char* field : { "normalImg", "liveImg" }) {
            // The address is made by the program's own function, with the sizes 604 and 0, so the
            // test asks for what the function writes and not for an address spelled here. Its
            // result can be empty and is tested before it is used, and the base is checked before
            // it is cut off.
            auto sized = Utility::news_photo_livePicUrlDeal_width_height(room[field].stringValue(), 604, 0);
            ASSERT_TRUE(sized && sized->starts_with(portal().baseURL())) << room[field].stringValue();
            auto reply = client.Get(sized->substr(portal().baseURL().size()));
            ASSERT_TRUE(reply) << *sized;
            EXPECT_EQ(reply->status, 200) << *sized;
            EXPECT_TRUE(reply->get_header_value("Content-Type").starts_with("image/")) << *sized;
        }
    }
}

TEST_F(PortalShowcaseTest, TheContentKeepsTheChecksOfTheFixtureRoutes)
{
    httplib::Client client("127.0.0.1", portal().port());
    // This goes around the get helper on purpose, since that would add the headers whose absence
    // is being tested. The refusal must show both in the status and in the error field of the
    // body.
    auto reply = client.Get("/content/cms/v3/rest/cont/todaysNews/list?appRecTs=0");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400);
    EXPECT_EQ(JSON::parseOrNull(reply->body)["error"], Value("missing header"));
}

// A code grabbed by one user is a code fewer left for everyone.
TEST_F(PortalShowcaseTest, AGrabbedCodeIsOneFewerLeft)
{
    httplib::Client client("127.0.0.1", portal().port());
    // The user is named by a cookie. The shared headers are constant and are copied first, so the
    // cookie of one user does not reach the requests of another.
    auto as = [](const std::string& user) {
        httplib::Headers headers = kClientHeaders;
        headers.emplace("Cookie", "uid=" + user + "; skey=k");
        return headers;
    };
    // Gifts in the first state of each five are open to grab.
    std::string open = std::to_string(PortalShowcase::giftIds()[0]);
    // Reads how many codes are left as the given user sees it in the gift's detail, and compares
    // it with the gift list, which is asked for without a cookie. Each call therefore also checks
    // that the two answers agree at that moment.
    auto left = [&](const std::string& user) {
        Value detail = JSON::parseOrNull(client.Get("/mgame/api/v1/gift/giftinfo?giftId=" + open, as(user))->body)["data"]["list"][0];
        Value gifts = get("/mgame/api/v1/gift/giftList")["data"]["list"];
        for (const auto& gift : gifts.asArray()) {
            if (gift["giftId"].stringValue() == open) {
                EXPECT_EQ(gift["qiangResidue"], detail["qiangResidue"]);
            }
        }
        return detail["qiangResidue"].longValue();
    };
    // Builds the body in the steps GiftQiangRequest provides for: the object is written as JSON,
    // turned into base64, then scrambled with the mask and filler from the settings and sent as
    // raw bytes. A filler that is not set is replaced by a space, because the first character of
    // an empty string is no usable value. The result is the code received, or an empty string if
    // there was no reply.
    auto grab = [&](const std::string& user) {
        Value object = GiftQiangRequest::grabObject(open, std::nullopt, static_cast<double>(std::time(nullptr)));
        std::string base64 = base64Encode(JSON::write(object, true).value_or(std::string()));
        const auto& settings = ServiceSettings::shared();
        std::string filler = settings.string("giftRequestMaskFiller");
        Bytes body = GiftQiangRequest::scrambledBody(base64, settings.string("giftRequestMask"), filler.empty() ? ' ' : filler[0]);
        auto reply = client.Post("/mgame/api/v1/gift/qiangpost2", as(user), std::string(body.begin(), body.end()), "application/octet-stream");
        return reply ? JSON::parseOrNull(reply->body)["data"]["list"][0]["account"].stringValue() : std::string();
    };
    long before = left("site-a");
    // More than one code must be left, as two users take one each. With 5 at the start, both users
    // see 4 after the first grab, still 4 after site-a asks again, and 3 once site-b has grabbed.
    ASSERT_GT(before, 1);
    ASSERT_FALSE(grab("site-a").empty());
    EXPECT_EQ(left("site-a"), before - 1);
    EXPECT_EQ(left("site-b"), before - 1);
    // Asking again gives the code held, not another one.
    ASSERT_FALSE(grab("site-a").empty());
    EXPECT_EQ(left("site-b"), before - 1);
    ASSERT_FALSE(grab("site-b").empty());
    EXPECT_EQ(left("site-a"), before - 2);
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
    // The repeated claim must bring the code already held. The box is expected to hold one gift
    // afterwards, so the repeat must not add a second entry either.
    auto again = client.Post("/mgame/api/v1/gift/taopost", as("site-a"), "giftId=" + drawn, "application/x-www-form-urlencoded");
    EXPECT_EQ(JSON::parseOrNull(again->body)["data"]["list"][0]["account"].stringValue(), code);

    // The box and the detail below are functions, not stored replies, so that each use asks the
    // portal again and sees the state of that moment.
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
    // Without a cookie the request names no user. The refusal is read from a nonzero errno in the
    // body, not from the HTTP status.
    auto visitor = client.Post("/mgame/api/v1/gift/taopost", kClientHeaders, "giftId=" + drawn, "application/x-www-form-urlencoded");
    EXPECT_NE(JSON::parseOrNull(visitor->body)["errno"].longValue(), 0);

    // The name is sent as percent-encoded UTF-8, and the reply must give it back decoded.
    auto named = client.Post("/content/cms/v3/rest/cont/user/nickname", kClientHeaders,
        "ppinf=p1&ppmdig=m&pprdig=r&name=%E6%96%B0%E5%90%8D%E5%AD%97&result=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(named);
    EXPECT_EQ(JSON::parseOrNull(named->body)["obj"].stringValue(), "新名字");

    // The reply is dated between the sending and the asking, never ahead
    // of the clock. Read as the stand-in reads it: time() follows the
    // kernel's coarse clock, which can still show the last second a few
    // milliseconds into the next.
    auto localNow = [] {
        auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        return std::string(text);
    };
    // The two readings must enclose the requests: the first is taken before the feedback is sent,
    // the second after its reply has been fetched. Equal values are accepted, since all of this
    // can happen within one second.
    std::string beforeSending = localNow();
    auto sent = client.Post("/content/cms/v3/rest/sp/feedback", kClientHeaders, "version=3.1&content=%E5%8D%A1", "application/x-www-form-urlencoded");
    long id = JSON::parseOrNull(sent->body)["id"].longValue();
    auto replies = JSON::parseOrNull(client.Post("/content/cms/v3/rest/sp/feedback/" + std::to_string(id) + "/reply", kClientHeaders, "", "application/x-www-form-urlencoded")->body)["list"];
    std::string afterAsking = localNow();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_GE(replies[0]["createDate"].stringValue(), beforeSending);
    EXPECT_LE(replies[0]["createDate"].stringValue(), afterAsking);
    // An id that was not given out is answered with an empty list.
    auto unknown = JSON::parseOrNull(client.Post("/content/cms/v3/rest/sp/feedback/99999/reply", kClientHeaders, "", "application/x-www-form-urlencoded")->body);
    EXPECT_TRUE(unknown["list"].empty());
}

// Each user has the games they subscribed; one who never changed them has
// the service's list.
TEST_F(PortalShowcaseTest, SubscriptionsAreKeptPerUser)
{
    httplib::Client client("127.0.0.1", portal().port());
    // Gives the codes in the order of the reply, so the comparisons below check the order too. The
    // user stands both in the cookie and in the query. Since the other branch is a temporary
    // Array, the conditional yields an Array of its own, which lives through the loop after the
    // parsed reply is gone. No reply gives an empty list.
    auto subscribed = [&](const std::string& user) {
        httplib::Headers headers = kClientHeaders;
        headers.emplace("Cookie", "ppinforvik=" + user);
        auto reply = client.Get("/content/cms/v3/rest/cont/subscribe/?passportId=" + user, headers);
        std::vector<std::string> codes;
        for (const auto& game : reply ? JSON::parseOrNull(reply->body)["datas"]["subscribe"].asArray() : Array {})
            codes.push_back(game["code"].stringValue());
        return codes;
    };
    // Sends one change, "add" or "del", which is the last part of the path. User and code are
    // joined into the JSON as they are, without escaping, so they must hold no quotes or
    // backslashes. A failed ASSERT leaves this lambda, not the test.
    auto report = [&](const std::string& change, const std::string& user, const std::string& code) {
        auto reply = client.Post("/content/cms/v3/rest/cont/subscribe/" + change, kClientHeaders,
            R"({"passport": ")" + user + R"(", "gameCodes": [{"code": ")" + code + R"(", "type": "1"}]})", "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    };
    // Read before any change, this is the list of a user who has not touched it, and it must not
    // be empty because its first entry is deleted later.
    const std::vector<std::string> seed = subscribed("user-a");
    ASSERT_FALSE(seed.empty());
    std::string game = std::to_string(PortalShowcase::games()[2].id);
    report("add", "user-a", game);
    std::vector<std::string> withGame = seed;
    // A new subscription is expected at the front. If the list is a, b and the game is g, adding
    // gives g, a, b, and deleting a then gives g, b, while user-b still has a, b.
    withGame.insert(withGame.begin(), game);
    EXPECT_EQ(subscribed("user-a"), withGame);
    EXPECT_EQ(subscribed("user-b"), seed);
    report("del", "user-a", seed[0]);
    withGame.erase(std::find(withGame.begin(), withGame.end(), seed[0]));
    EXPECT_EQ(subscribed("user-a"), withGame);
    // The game is not in the list of user-b, so deleting it must change nothing. It is also the
    // first change this user sends, and it must not lose the service's list.
    report("del", "user-b", game);
    EXPECT_EQ(subscribed("user-b"), seed);
}

// A user's bound phone and e-mail show in that user's profile, an uploaded
// avatar in that user's avatar answer.
TEST_F(PortalShowcaseTest, ProfilesAndAvatarsAreKeptPerUser)
{
    httplib::Client client("127.0.0.1", portal().port());
    // This lambda has the same name as the fixture's method and hides it, so the call inside needs
    // this-> to reach the method.
    auto passport = [&](const std::string& path, RecordedRequest::Pairs parameters) { return this->passport("GET", path, std::move(parameters)); };
    auto profile = [&] { return passport("/passport/appapi/user/profile", { { "uid", "100200" } })["data"]; };
    EXPECT_FALSE(profile()["isBindEmail"].boolValue());

    // The replies to the binding requests are not looked at. The proof is the profile, which is
    // asked for anew by each profile() call below.
    passport("/passport/appapi/safe/mobile/bind", { { "mobile", "13900001111" }, { "mobile_verify_code", "246810" }, { "uid", "100200" } });
    passport("/passport/appapi/safe/email/bindmail", { { "type", "bind" }, { "email", "a@orvik.example" }, { "uid", "100200" } });
    EXPECT_EQ(profile()["mobile"].stringValue(), "13900001111");
    EXPECT_EQ(profile()["email"].stringValue(), "a@orvik.example");
    EXPECT_TRUE(profile()["isBindEmail"].boolValue());
    // Unbinding must clear both the flag and the number.
    passport("/passport/appapi/safe/mobile/remove", { { "mobile", "13900001111" }, { "mobile_verify_code", "246810" }, { "uid", "100200" } });
    EXPECT_FALSE(profile()["isBindMobile"].boolValue());
    EXPECT_EQ(profile()["mobile"].stringValue(), "");

    auto avatar = [&](const std::string& user) { return passport("/avatar/sdk/getavatar", { { "uid", user } })["data"]["avatar"].stringValue(); };
    // Until one is uploaded, a drawn avatar with the nickname's first
    // character.
    const std::string given = avatar("200300");
    EXPECT_NE(given.find("/art/avatar/120x160/"), std::string::npos) << given;
    // The upload names the user and carries no picture. What is checked is that the avatar address
    // of this user is no longer the drawn one.
    auto uploaded = client.Post("/avatar/sdk/saveimg", "uid=200300", "application/x-www-form-urlencoded");
    ASSERT_TRUE(uploaded);
    EXPECT_NE(avatar("200300"), given);
    // Before the upload, 200300 had the same drawn avatar that 100200 is given here, so an equal
    // address shows that the upload did not touch the other user.
    EXPECT_EQ(avatar("100200"), given);
}

// The subscription pages ask what each subscribed game code stands for:
// every code asked is answered, a zone of the strategy lists by that zone,
// and only the codes asked.
TEST_F(PortalShowcaseTest, SubscribedGameCodesAreAnsweredByTheirZones)
{
    httplib::Client client("127.0.0.1", portal().port());
    // The codes are put into the JSON array as written, so the argument carries its own quotes and
    // commas. An empty argument makes an empty array, which is used below.
    auto content = [&](const std::string& codes) {
        auto reply = client.Post("/content/cms/v3/rest/cont/game/content", kClientHeaders,
            R"({"strategy": "2", "popgame": "2", "gameCodes": [)" + codes + "]}", "application/json");
        return reply ? JSON::parseOrNull(reply->body)["result"] : Value();
    };
    Value result = content(R"("20003", "1001", "77777")");
    // Three codes are asked and three entries must come back. The unknown 77777 counts among them:
    // it has an entry, but no dictionary under strategy.
    EXPECT_EQ(result.size(), 3u);
    EXPECT_EQ(result["20003"]["strategy"]["id"].longValue(), 303);
    EXPECT_EQ(result["20003"]["strategy"]["gamecode"].longValue(), 20003);
    EXPECT_EQ(result["1001"]["strategy"]["name"].stringValue(), "天涯明月专区");
    EXPECT_EQ(result["1001"]["strategy"]["gamecode"].longValue(), 1001);
    EXPECT_FALSE(result["77777"]["strategy"].isDictionary());
    // Asking for no code must still give a dictionary, one without entries. The type is checked by
    // itself, because a size of 0 alone does not tell an empty dictionary from other empty values.
    Value none = content("");
    EXPECT_TRUE(none.isDictionary());
    EXPECT_EQ(none.size(), 0u);

    // This route treats unknown codes differently from the one above: 77777 is left out, so two
    // codes give one element. The element is keyed by its code as text.
    auto briefs = get("/mgame/qg/v1/game/gamesBriefInfo?gameCode=1202,77777")["data"]["list"];
    ASSERT_EQ(briefs.asArray().size(), 1u);
    EXPECT_TRUE(briefs[0]["1202"].isDictionary());

    // The subscription pages show the games' and zones' own drawn icons, as
    // every list of the content does, not the fixtures' flat stand-ins.
    for (const std::string& icon : { result["20003"]["strategy"]["iconUrl"].stringValue(), result["1001"]["strategy"]["iconUrl"].stringValue(),
             briefs[0]["1202"]["logo"].stringValue() })
        EXPECT_NE(icon.find("/art/icon/"), std::string::npos) << icon;
}

// The full content shows what a released build shows: video downloads
// and the local ads' places, the download buttons, gifts and games, and
// the daily picks' picture that closes the games tab.
TEST_F(PortalShowcaseTest, TheAppPropertiesTurnOnWhatAReleasedBuildShows)
{
    // Turns the list of key and value pairs into a map. Reading a missing key with operator[]
    // gives an empty string, so a property the portal does not send fails its comparison below.
    // The values are compared as texts, "1" and "false" included.
    std::map<std::string, std::string> properties;
    Value reply = post("/content/cms/v3/rest/sys/sysProperty");
    for (const auto& property : reply["result"].asArray())
        properties[property["key"].stringValue()] = property["value"].stringValue();
    const std::map<std::string, std::string> released = { { "guanggao_local", "false" }, { "AppDownload", "1" }, { "hide_down_btn", "false" },
        { "qita", "1" }, { "game", "1" }, { "libao", "1" }, { "search", "true" } };
    for (const auto& [key, value] : released)
        EXPECT_EQ(properties[key], value) << key;
    // These two properties hold JSON written as text inside the JSON reply, so they have to be
    // parsed a second time before their parts can be read.
    EXPECT_EQ(JSON::parseOrNull(properties["eight_entry"]).size(), 8u);
    std::string picture = JSON::parseOrNull(properties["game_page"])["pic"].stringValue();
    ASSERT_TRUE(picture.starts_with(portal().baseURL())) << picture;
    httplib::Client client("127.0.0.1", portal().port());
    auto served = client.Get(picture.substr(portal().baseURL().size()));
    ASSERT_TRUE(served) << picture;
    EXPECT_EQ(served->status, 200) << picture;
    EXPECT_TRUE(served->get_header_value("Content-Type").starts_with("image/")) << picture;
}

// A number registered through the stand-in logs in as a user of its own:
// its own uid and tokens, profile and nickname; the fixtures' account
// keeps its own, and a uid no account has is not found.
TEST_F(PortalShowcaseTest, EachRegisteredAccountLogsInAsItsOwnUser)
{
    // Registering sends the password as typed, in a POST, while login below sends what its caller
    // gives. The callers must therefore pass the MD5 hex text of a registered password to log in
    // with it.
    auto registering = [&](const std::string& mobile) {
        return passport("POST", "/passport/appapi/register/MobileSave",
            { { "mobile", mobile }, { "password", "secret456" }, { "mobile_verify_code", "246810" }, { "sid", "sid-5f2a9c" } });
    };
    auto login = [&](const std::string& mobile, const std::string& password) {
        return passport("GET", "/passport/sso/gettoken", { { "username", mobile }, { "password", password } })["data"];
    };
    auto profile = [&](const std::string& uid) { return passport("GET", "/passport/appapi/user/profile", { { "uid", uid } }); };
    const std::string password = "1d00fd6cb52dc8f7b35907488386bd17";
    // A status of 1 means accepted and 0 refused. The first registration goes through, the same
    // number is refused the second time, and so is the number of the fixtures' account. Asking for
    // a code for a number already taken is refused as well.
    EXPECT_EQ(registering("13955556666")["status"].longValue(), 1);
    EXPECT_EQ(registering("13955556666")["status"].longValue(), 0);
    EXPECT_EQ(registering("13800138000")["status"].longValue(), 0);
    EXPECT_EQ(passport("GET", "/passport/appapi/register/mobileCaptcha", { { "mobile", "13955556666" }, { "sid", "s" } })["status"].longValue(), 0);

    Value fixtures = login("13800138000", "5dba6284fe6f4b615694a6ec08e46428");
    EXPECT_EQ(fixtures["uid"].stringValue(), "100200");
    Value mine = login("13955556666", Crypto::md5Hex(ByteView(std::string("secret456"))));
    const std::string uid = mine["uid"].stringValue();
    ASSERT_FALSE(uid.empty());
    EXPECT_NE(uid, "100200");
    EXPECT_NE(mine["ppinforvik"], fixtures["ppinforvik"]);
    // Login with this other password value must leave data null, which shows that the password is
    // compared and the number alone is not enough.
    EXPECT_TRUE(login("13955556666", password).isNull());
    // Right after registering, the program logs in with the SMS code beside.
    Value afterRegistering = passport("GET", "/passport/sso/gettoken",
        { { "username", "13955556666" }, { "password", Crypto::md5Hex(ByteView(std::string("secret456"))) }, { "validcode", "246810" } })["data"];
    EXPECT_EQ(afterRegistering["uid"].stringValue(), uid);

    // The token and the client key handed out at login are each sent back alone, and both must
    // lead to the uid of the new account. That shows they belong to this user and not to the
    // fixtures' account.
    Value validated = passport("GET", "/passport/appapi/login/authtoken", { { "ppinforvik", mine["ppinforvik"].stringValue() }, { "timestamp", "1" } });
    EXPECT_EQ(validated["data"]["userInfo"]["uid"].stringValue(), uid);
    EXPECT_EQ(validated["data"]["userInfo"]["mobile"].stringValue(), "13955556666");
    Value refreshed = passport("GET", "/passport/appapi/user/getTokenByClientKey", { { "client_key", mine["client_key"].stringValue() } });
    EXPECT_EQ(refreshed["data"]["uid"].stringValue(), uid);

    // Each account's drawn avatar is of its own nickname.
    auto avatar = [&](const std::string& user) { return passport("GET", "/avatar/sdk/getavatar", { { "uid", user } })["data"]["avatar"].stringValue(); };
    const std::string drawn = avatar(uid);
    EXPECT_NE(drawn, avatar("100200"));
    // The address ends in the nickname, percent-encoded, plus ".png". A new account is named 玩家
    // followed by the last four digits of its number, so 13955556666 gives 玩家6666.
    EXPECT_TRUE(drawn.ends_with(URLEncoding::encodeComponent("玩家6666") + ".png")) << drawn;
    // A changed nickname must show in two places, the avatar's address and the profile, while the
    // login name stays the number. The fixtures' account is read afterwards to show that its
    // nickname and number are unchanged.
    passport("GET", "/passport/appapi/user/changenickname", { { "uid", uid }, { "nickname", "新玩家" } });
    EXPECT_TRUE(avatar(uid).ends_with(URLEncoding::encodeComponent("新玩家") + ".png")) << avatar(uid);
    EXPECT_EQ(profile(uid)["data"]["nickname"].stringValue(), "新玩家");
    EXPECT_EQ(profile(uid)["data"]["username"].stringValue(), "13955556666");
    EXPECT_EQ(profile("100200")["data"]["nickname"].stringValue(), "橙子玩家");
    EXPECT_EQ(profile("100200")["data"]["username"].stringValue(), "13800138000");
    // For a uid without an account the refusal is the 0 in the status field of the body.
    EXPECT_EQ(profile("424242")["status"].longValue(), 0);
}

// The content is dated from now: the newest news and comments are of the
// last hour, and none comes from the future; the PC-game library's lists,
// details and pictures are of the last days, the tests and openings of a
// day on that day; the fixture replies passed on are as fresh as when they
// were written.
TEST_F(PortalShowcaseTest, TheContentIsDatedFromNow)
{
    // Taken once, in milliseconds, before the first request, and used as the upper bound
    // throughout the test. Times that a reply gives in seconds are multiplied by 1000 before they
    // are compared with it.
    const long long now = static_cast<long long>(std::time(nullptr)) * 1000;
    constexpr long long hour = 3600000;
    Value news = get("/content/cms/v3/rest/cont/todaysNews/list?appRecTs=0")["result"];
    ASSERT_FALSE(news.empty());
    for (const auto& item : news.asArray())
        EXPECT_LE(item["orderts"].longLongValue(), now);
    EXPECT_GT(news[0]["orderts"].longLongValue(), now - hour);

    // The PC-game library's too: a stage began today or yesterday, news and
    // pictures came in the last days.
    auto dayOf = [](long long millis) {
        std::time_t seconds = static_cast<std::time_t>(millis / 1000);
        std::tm local {};
        localtime_r(&seconds, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return std::string(text);
    };
    // Two days are accepted, today and yesterday, because the stages are given as a day without an
    // hour.
    const std::set<std::string> recentDays { dayOf(now), dayOf(now - 24 * hour) };
    size_t staged = 0;
    for (const char* page : { "1", "2" }) {
        Value games = get(std::string("/content/cms/v3/rest/cont/popgame/top?operStatus=0&page=") + page + "&size=20")["result"]["content"];
        for (const auto& game : games.asArray()) {
            // A game without a stage is allowed, so its empty text passes. The games that have one
            // are counted, and at least two are asked for, as otherwise a list of empty stages
            // would satisfy the check.
            std::string stage = game["currTestTime"].stringValue();
            staged += stage.empty() ? 0 : 1;
            EXPECT_TRUE(stage.empty() || recentDays.contains(stage)) << stage;
        }
    }
    EXPECT_GE(staged, 2u);
    Value detail = get("/content/cms/v3/rest/cont/popgame/1001")["result"];
    EXPECT_TRUE(recentDays.contains(detail["gameInfo"]["currTestTime"].stringValue())) << detail["gameInfo"]["currTestTime"].stringValue();
    // This field goes on after the day, so its first ten characters are compared.
    EXPECT_TRUE(recentDays.contains(detail["gameInfo"]["updateTiem"].stringValue().substr(0, 10))) << detail["gameInfo"]["updateTiem"].stringValue();
    Value gameNews = detail["newsList"]["content"];
    ASSERT_FALSE(gameNews.empty());
    for (const auto& item : gameNews.asArray()) {
        EXPECT_LE(item["orderts"].longLongValue(), now);
        // The window is open at its far end and seven days long, which is 7 times 24 times
        // 3600000, or 604800000 milliseconds.
        EXPECT_GT(item["orderts"].longLongValue(), now - 7 * 24 * hour);
    }
    // The mobile games' tests and openings of a day are on that day, each
    // game shown by its icon.
    for (const auto& [day, offset] : std::map<std::string, int> { { "yesterday", -1 }, { "today", 0 }, { "tomorrow", 1 } }) {
        // Two kinds on three days make six lists. The kind is the last part of the path and also
        // decides which field holds the time. That time is in seconds, while the news it is
        // compared with is in milliseconds. The first game of a list stands for the list.
        for (const auto& [kind, field] : std::map<std::string, std::string> { { "test", "testTime" }, { "service", "serverTime" } }) {
            Value list = get("/mgame/qg/v1/rank/" + kind + "?time=" + day)["data"]["list"];
            ASSERT_FALSE(list.empty()) << kind << " " << day;
            // The day of the content's newest news, which is today.
            EXPECT_EQ(dayOf(list[0][field].longLongValue() * 1000), dayOf(news[0]["orderts"].longLongValue() + offset * 24 * hour)) << kind << " " << day;
            EXPECT_NE(list[0]["pic"].stringValue().find("/art/icon/"), std::string::npos) << list[0]["pic"].stringValue();
        }
    }
    // The fixture replies it passes on, and the records only the fixtures
    // hold, hold no time of the fixtures' years.
    const std::vector<std::pair<std::string, std::string>> passedOn { { "GET", "/content/cms/v3/rest/tools/relatedVideo/1001" },
        { "GET", "/content/cms/v3/rest/search/video/1001/morelike" }, { "POST", "/content/cms/v3/rest/ops/column/info/featuredVideo" },
        { "POST", "/content/cms/v3/rest/ops/column/info/newsTree" }, { "GET", "/content/cms/v3/rest/cont/strategy/301/menu/1/picGroup?orderts=0&size=10" },
        { "POST", "/content/api/section/list?platCode=IOS&pageSize=-1" }, { "POST", "/content/api/photos/quick" },
        { "GET", "/live/live/l_playLog.action?pageNum=1&pageSize=20000" }, { "POST", "/content/cms/v3/rest/cont/activity/list" },
        { "GET", "/mgame/qg/v1/game/DailyRecommendations?page=1&pageSize=20" }, { "GET", "/mgame/qg/v1/game/DailyRecommendations?page=2&pageSize=20" },
        { "GET", "/mgame/qg/v1/game/gameInfo?gameCode=1201" }, { "POST", "/content/cms/v3/rest/ops/news/9201" },
        { "POST", "/content/cms/v3/rest/ops/video/1004" }, { "GET", "/content/cms/v3/rest/cont/strategy/video/2003?vts=0" } };
    // The replies are kept under their paths, and some are looked up again further down. Such a
    // lookup must spell the path exactly as in the list above, query included, because operator[]
    // makes an empty entry for a key it does not know.
    std::map<std::string, Value> replies;
    for (const auto& [method, path] : passedOn)
        replies[path] = method == "GET" ? get(path) : post(path);
    replies["comment replies"] = comment("2/comment/replies", { { "comment_id", "880101" }, { "topic_id", "7001" } });
    replies["user replies"] = comment("2/user/replies", { { "page_size", "10" }, { "page_no", "1" } });
    for (const auto& [path, reply] : replies) {
        // Comparing the collected times with an empty list makes a failure print the old times.
        // The check that the reply is not empty is needed beside it, since an empty reply holds no
        // old time either.
        std::vector<std::string> old;
        collectTimesOfTheFixturesYears(reply, old);
        EXPECT_EQ(old, std::vector<std::string> {}) << path;
        EXPECT_FALSE(reply.empty()) << path;
    }
    // Moved by when each was written: the running activities run now, the
    // ended ones have ended; game 1201's open servers have opened, the
    // others not yet; the newest comment is of the last day.
    for (const auto& activity : replies["/content/cms/v3/rest/cont/activity/list"]["datas"]["list"].asArray()) {
        std::string state = activity["activityStatus"].stringValue();
        long long start = activity["startTime"].longLongValue();
        long long end = activity["endTime"].longLongValue();
        // The condition has three outcomes. RUNNING demands that now lies between start and end,
        // END demands that the end has passed, and any other state is accepted without a check of
        // its times.
        EXPECT_TRUE(state == "RUNNING" ? start <= now && now < end : state != "END" || end <= now) << activity["name"].stringValue();
    }
    Value servers = replies["/mgame/qg/v1/game/gameInfo?gameCode=1201"]["data"]["serverList"];
    ASSERT_FALSE(servers.empty());
    // The comparison works in both directions: a server whose time has passed must have the status
    // 火爆, and one whose time is still to come must not. The times are in seconds here.
    for (const auto& server : servers.asArray())
        EXPECT_EQ(server["serverTime"].longLongValue() * 1000 <= now, server["serverStatusName"].stringValue() == "火爆") << server["serverName"].stringValue();
    long long replied = replies["user replies"]["userReplies"][0]["comments"][0]["create_time"].longLongValue();
    EXPECT_LE(replied, now);
    EXPECT_GT(replied, now - 24 * hour);
    Value pictures = get("/content/cms/v3/rest/cont/popgame/1001/pic?size=20")["result"]["content"];
    ASSERT_FALSE(pictures.empty());
    for (const auto& picture : pictures.asArray()) {
        // The orderts of these pictures is in seconds, unlike that of the news, so it is scaled
        // before it is compared.
        EXPECT_LE(picture["orderts"].longLongValue() * 1000, now);
        EXPECT_GT(picture["orderts"].longLongValue() * 1000, now - 7 * 24 * hour);
    }
}

// Games with and without gifts, videos and live rooms; a room whose show
// has ended, its stream gone; a live tab with nothing in it yet; a long
// title, a picture that fails, PC games with and without a zone.
TEST_F(PortalShowcaseTest, ThereAreGamesWithAndWithoutEachKindOfContentAndEmptyLists)
{
    // Collects texts such as "videos with" and "videos without". Three kinds in two forms make
    // six, so the set is full when each kind is present in at least one game and absent in
    // another. The set is printed on failure to show which is missing.
    std::set<std::string> kinds;
    for (const auto& game : PortalShowcase::games()) {
        Value detail = get("/mgame/qg/v1/game/gameInfo?gameCode=" + std::to_string(game.id))["data"];
        for (const char* kind : { "giftDispatching", "videos", "liveVideos" })
            kinds.insert(std::string(kind) + (detail[kind].empty() ? " without" : " with"));
    }
    EXPECT_EQ(kinds.size(), 6u) << testing::PrintToString(kinds);

    httplib::Client client("127.0.0.1", portal().port());
    Value rooms = get("/content/cms/v3/rest/ops/live/list/0?page=1&size=20")["result"]["content"];
    size_t ended = 0;
    for (const auto& room : rooms.asArray()) {
        std::string stream = room["liveUrl"].stringValue().substr(portal().baseURL().size());
        auto playlist = client.Get(stream);
        ASSERT_TRUE(playlist) << stream;
        // The stream must agree with the room's status: a room with liveStatus 1 has a playlist,
        // any other must answer 404. The count after the loop asks for exactly one ended room, so
        // neither case goes untested.
        EXPECT_EQ(playlist->status, room["liveStatus"].longValue() == 1 ? 200 : 404) << stream;
        ended += room["liveStatus"].longValue() == 1 ? 0 : 1;
    }
    EXPECT_EQ(ended, 1u);

    Value tabs = post("/content/cms/v3/rest/ops/live/column")["result"];
    size_t emptyTabs = 0;
    // The list of each tab is asked for by its game id. Exactly one may be empty.
    for (const auto& tab : tabs.asArray())
        emptyTabs += get("/content/cms/v3/rest/ops/live/list/" + tab["gameId"].stringValue() + "?page=1&size=20")["result"]["content"].empty() ? 1 : 0;
    EXPECT_EQ(emptyTabs, 1u);

    // A news title too long for a line; a game whose icon's address fails.
    size_t longestTitle = 0;
    Value news = get("/content/cms/v3/rest/cont/todaysNews/list?appRecTs=0")["result"];
    for (const auto& item : news.asArray())
        longestTitle = std::max(longestTitle, item["title"].stringValue().size());
    // Fifty characters of three bytes.
    EXPECT_GT(longestTitle, 150u);
    size_t failingIcons = 0;
    for (const char* page : { "", "&page=2" }) {
        Value games = get(std::string("/mgame/qg/v1/index/homeList?x=1") + page)["data"]["list"];
        for (const auto& game : games.asArray()) {
            auto icon = client.Get(game["pic"].stringValue().substr(portal().baseURL().size()));
            // A missing reply counts as a failing icon too. Exactly one is expected over both
            // pages, so a second broken icon fails the test just as none at all does.
            failingIcons += icon && icon->status == 200 ? 0 : 1;
        }
    }
    EXPECT_EQ(failingIcons, 1u);

    // PC games of the library with a strategy zone and without.
    std::string codes;
    Value pcGames = get("/content/cms/v3/rest/cont/popgame/top?operStatus=0&page=1&size=20")["result"]["content"];
    // Builds the inside of a JSON array, with the comma put before every code but the first: the
    // codes 1001 and 20003 become "1001", "20003".
    for (const auto& game : pcGames.asArray())
        codes += (codes.empty() ? "\"" : ", \"") + game["gameCode"].stringValue() + "\"";
    auto reply = client.Post("/content/cms/v3/rest/cont/game/content", kClientHeaders, R"({"strategy": "2", "popgame": "2", "gameCodes": [)" + codes + "]}",
        "application/json");
    ASSERT_TRUE(reply);
    // A set of booleans holds two values at most. A size of 2 therefore means that at least one
    // game has a zone with an id above 0 and at least one has none.
    std::set<bool> zoned;
    for (const auto& game : pcGames.asArray())
        zoned.insert(JSON::parseOrNull(reply->body)["result"][game["gameCode"].stringValue()]["strategy"]["id"].longValue() > 0);
    EXPECT_EQ(zoned.size(), 2u);
}

// Each user follows the anchors they chose on the live site; one who never
// chose has the service's list.
TEST_F(PortalShowcaseTest, FollowedAnchorsAreKeptPerUser)
{
    // The action is part of the path, so one function serves for asking, following and
    // unfollowing. The user is named in the query, not in a cookie.
    auto ask = [&](const std::string& action, const std::string& user, const std::string& anchor) {
        return get("/live/live/sub/" + action + ".action?ppinf=" + user + "&ppmdig=m&pprdig=r&subid=" + anchor);
    };
    auto following = [&](const std::string& user, const std::string& anchor) { return ask("subInfo", user, anchor)["obj"]["subStatus"].stringValue() == "1"; };
    // Each anchor becomes one text of its id and state, such as "master409 off". A single
    // comparison of the lists then checks which anchors are there, their order and whether they
    // are live.
    auto followed = [&](const std::string& user) {
        std::vector<std::string> anchors;
        Value list = get("/live/live/sub/queryAll.action?pageNum=1&pageSize=20000&ppinf=" + user + "&ppmdig=m&pprdig=r")["obj"][0]["dataList"];
        for (const auto& anchor : list.asArray())
            anchors.push_back(anchor["masterId"].stringValue() + (anchor["liveStatus"].longValue() == 1 ? " live" : " off"));
        return anchors;
    };
    const std::vector<std::string> seed = followed("user-a");
    ASSERT_FALSE(seed.empty());
    EXPECT_FALSE(following("user-a", "master409"));
    ask("sub", "user-a", "master409");
    EXPECT_TRUE(following("user-a", "master409"));
    EXPECT_FALSE(following("user-b", "master409"));
    std::vector<std::string> withEnded = seed;
    // A newly followed anchor is expected at the front, shown as off. After unfollowing it the
    // list must equal the seed again, so nothing else may have been moved or dropped on the way.
    withEnded.insert(withEnded.begin(), "master409 off");
    EXPECT_EQ(followed("user-a"), withEnded);
    EXPECT_EQ(followed("user-b"), seed);
    ask("unsub", "user-a", "master409");
    EXPECT_FALSE(following("user-a", "master409"));
    EXPECT_EQ(followed("user-a"), seed);
}
