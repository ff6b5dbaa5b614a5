/*
 * Feeds links and push models to the router and checks the screens it requests, along with its
 * statistics reports, log text and App Store sheets. Links enter through dealOpenUrlWithUrl and
 * pushes through dealPushWithPushModel, and opened() gives the resulting screen requests. While
 * the host has not launched, links wait in pushModelArray, and dealPushOrSchemeWhenAppLaunched
 * then handles only the first. Tests that expect screens behind a switch must open the switches
 * first.
 */
#include "RouterTestSupport.h"

#include "foundation/Model/DatabaseManager.h"
#include "platform/net/ServiceSettings.h"

#include <ostream>

// GoogleTest finds this by argument-dependent lookup when a comparison fails. It therefore stays
// outside the unnamed namespace, next to the global request type. A request without an index
// prints -1.
void PrintTo(const RouteScreenRequest& request, std::ostream* out)
{
    *out << "{screen " << static_cast<int>(request.screen) << ", id " << request.contentId << ", title \"" << request.title
         << "\", navTitle \"" << request.navTitle << "\", source \"" << request.source << "\", address \"" << request.address
         << "\", sourceType " << request.sourceType << ", index " << request.index.value_or(-1) << "}";
}

namespace {

using Screen = RouteScreen;

// nullopt means that the link must open no screen, which is different from opening one with empty
// fields.
struct LinkCase {
    const char* link;
    std::optional<RouteScreenRequest> opens;
};

// The three builders below name only the fields that matter; the rest keep the defaults of
// RouteScreenRequest.
RouteScreenRequest screen(Screen kind)
{
    return { .screen = kind };
}

RouteScreenRequest screen(Screen kind, int64_t id)
{
    return { .screen = kind, .contentId = id };
}

RouteScreenRequest page(Screen kind, std::string address, std::string title = {})
{
    return { .screen = kind, .title = std::move(title), .address = std::move(address) };
}

// Models are marked as pushes, because the router leaves out most reports for other requests.
// Tests for ordinary requests clear isPush afterwards.
std::shared_ptr<PushModel> pushOf(int32_t type, int64_t id = 0, std::string title = {}, std::string source = {}, std::string url = {})
{
    auto model = std::make_shared<PushModel>();
    model->pushType = type;
    model->detailId = id;
    model->detailTitle = std::move(title);
    model->source = std::move(source);
    model->url = std::move(url);
    model->content = "消息正文";
    model->isPush = true;
    return model;
}

} // namespace

class PushAndSchemeRoutingTest : public RouterTest {
protected:
    // Each link on an empty stack: what it opened, if anything.
    void expectLinks(const std::vector<LinkCase>& cases)
    {
        for (const auto& row : cases) {
            // Names the link in any failure message, since the rows share the same checks.
            SCOPED_TRACE(row.link);
            // Without this, screens opened by earlier links would be counted for this one.
            host->navigation->setViewControllers({ host->root });
            router->dealOpenUrlWithUrl(URL(row.link));
            auto requests = opened();
            if (!row.opens) {
                EXPECT_TRUE(requests.empty());
                continue;
            }
            // A fatal failure returns from this helper only: the remaining rows are skipped, but
            // the calling test goes on.
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0], *row.opens);
        }
    }
};

// Entry paths are tried under several hosts, namely gl, webshare, topic, activity and glzone,
// while an unlisted host such as "other" opens nothing. The scheme is matched without regard to
// case, but the host must fit whole: "g" is not "gl".
TEST_F(PushAndSchemeRoutingTest, EveryHostAndPathOfTheSchemeOpensItsScreen)
{
    // Gifts, pictures, games and activities sit behind switches; closed ones would turn rows of
    // the table into links that open nothing.
    enableEverything();
    // Built from the configured service address, so the expected page follows the settings used in
    // the test.
    std::string fixedActivity = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sr/8pj9Sx";
    // "source" and "s" are two names for one value, and the first in the query wins:
    // "s=/ops/news/&source=/other/" gives /ops/news/, and "source=/b/&s=/a/" gives /b/. For videos
    // the source is turned into a source type instead: strategy gives 6, popgame 7 and /ops/video/
    // 8. A game opens by its type, 1 or 2, and type 3 opens nothing. H5 takes only http, so an
    // https address opens the page with an empty address.
    expectLinks({
        { "app.orvik://gl/newsentry", screen(Screen::NewsListViewController) },
        { "app.orvik://webshare/videoentry", screen(Screen::LiveAndHotViewController) },
        { "app.orvik://topic/rankentry", screen(Screen::GTopViewController) },
        { "app.orvik://activity/gametestentry", screen(Screen::ServerTestViewController) },
        { "app.orvik://glzone/giftentry", screen(Screen::GiftListViewController) },
        { "app.orvik://gl/jiongentry", screen(Screen::PhotosViewController) },
        { "app.orvik://gl/gamelibraryentry", RouteScreenRequest { .screen = Screen::GTopViewController, .index = 1 } },
        { "app.orvik://gl/activityentry", screen(Screen::ActivityListViewController) },
        { "app.orvik://gl/H5Page", page(Screen::ActivityViewController, fixedActivity) },
        { "app.orvik://gl/news?id=15&s=/ops/news/&source=/other/", RouteScreenRequest { .screen = Screen::NewsDetialViewController, .contentId = 15, .source = "/ops/news/" } },
        { "app.orvik://gl/news?source=/b/&s=/a/&id=16", RouteScreenRequest { .screen = Screen::NewsDetialViewController, .contentId = 16, .source = "/b/" } },
        { "app.orvik://gl/video?id=8&source=/cont/strategy/video/", RouteScreenRequest { .screen = Screen::VideoPlayerViewController, .contentId = 8, .sourceType = 6 } },
        { "app.orvik://gl/video?id=8&s=/cont/popgame/video/", RouteScreenRequest { .screen = Screen::VideoPlayerViewController, .contentId = 8, .sourceType = 7 } },
        { "app.orvik://gl/video?id=8&s=/ops/video/", RouteScreenRequest { .screen = Screen::VideoPlayerViewController, .contentId = 8, .sourceType = 8 } },
        { "app.orvik://gl/strategy?id=21&name=%E6%94%BB%E7%95%A5", RouteScreenRequest { .screen = Screen::StrategyHomeViewController, .contentId = 21, .title = "攻略" } },
        { "app.orvik://gl/gift?id=31&gtype=2&name=%E7%A4%BC%E5%8C%85", RouteScreenRequest { .screen = Screen::GiftDetailViewController, .contentId = 31, .title = "礼包" } },
        { "app.orvik://gl/game?gamecode=41&gametype=1", screen(Screen::QGGameDetailViewController, 41) },
        { "app.orvik://gl/game?gamecode=42&gametype=2", screen(Screen::PCGameDetailsViewController, 42) },
        { "app.orvik://gl/game?gamecode=43&gametype=3", std::nullopt },
        { "app.orvik://gl/giftlist?gamecode=51", screen(Screen::PopGameGiftListViewController, 51) },
        { "app.orvik://gl/gamelive?liveroomid=9000000000", RouteScreenRequest { .screen = Screen::LivePlayingViewController, .contentId = 9000000000, .sourceType = 1 } },
        { "app.orvik://gl/jpic?id=61&name=%E5%9B%A7", RouteScreenRequest { .screen = Screen::PhotosDetailViewController, .contentId = 61, .title = "囧", .navTitle = "内涵囧图" } },
        // An encoded address keeps its own query.
        { "app.orvik://gl/activity?url=http%3A%2F%2Fwww.orvik.example%2Fa%3Fx%3D1%26y%3D2", page(Screen::ActivityViewController, "http://www.orvik.example/a?x=1&y=2") },
        // The separate show app is not installed here.
        { "app.orvik://gl/passport", std::nullopt },
        { "app.orvik://gl/purchase", std::nullopt },
        { "app.orvik://gl/liveshow?roomid=7", std::nullopt },
        { "app.orvik://H5/http://www.orvik.example/page", page(Screen::ActivityViewController, "http://www.orvik.example/page") },
        { "app.orvik://H5/https://www.orvik.example/page", page(Screen::ActivityViewController, "") },
        { "app.orvik://JiaoYi/http://trade.orvik.example/shop", page(Screen::JYViewController, "http://trade.orvik.example/shop") },
        { "APP.ORVIK://gl/news?id=3", screen(Screen::NewsDetialViewController, 3) },
        // A missing key gives a zero field.
        { "app.orvik://gl/strategy?name=x", RouteScreenRequest { .screen = Screen::StrategyHomeViewController, .title = "x" } },
        { "app.orvik://gl/news", std::nullopt },
        { "app.orvik://gl/news?", std::nullopt },
        { "app.orvik://g/news?id=1", std::nullopt },
        { "app.orvik://passport/news?id=1", std::nullopt },
        { "app.orvik://other/newsentry", std::nullopt },
        { "app.orvik://gl/unknown?id=1", std::nullopt },
        { "http://gl/news?id=1", std::nullopt },
    });
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->boolForKey("GameGiftRedPointStatus"));
    // A missing key also reads as false, so the check above is not enough. This one proves that
    // false was really written.
    EXPECT_TRUE(stored("GameGiftRedPointStatus").isBool());
}

TEST_F(PushAndSchemeRoutingTest, ClosedSwitchesAndTheLocalAdSwitchChangeWhatLinksOpen)
{
    // Both switches are closed here, so this table alone does not show which switch a link depends
    // on; opening the game switch again below separates them.
    Config::setEnableQita(false);
    Config::setEnableGame(false);
    // With the local ad switch on, the activity entry opens the fixed web page instead of the list
    // of activities.
    Config::setLocalAd(true);
    std::string fixedActivity = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sr/8pj9Sx";
    expectLinks({
        { "app.orvik://gl/gift?id=31", std::nullopt },
        { "app.orvik://gl/giftlist?gamecode=51", std::nullopt },
        { "app.orvik://gl/jpic?id=61", std::nullopt },
        { "app.orvik://gl/activity?url=http%3A%2F%2Fwww.orvik.example%2F", std::nullopt },
        { "app.orvik://gl/game?gamecode=41&gametype=1", std::nullopt },
        { "app.orvik://gl/game?gamecode=42&gametype=2", std::nullopt },
        { "app.orvik://gl/activityentry", page(Screen::ActivityViewController, fixedActivity) },
        { "app.orvik://gl/news?id=5", screen(Screen::NewsDetialViewController, 5) },
    });
    // The other switch is still closed, so the game link depends only on the game switch.
    Config::setEnableGame(true);
    expectLinks({ { "app.orvik://gl/game?gamecode=41&gametype=1", screen(Screen::QGGameDetailViewController, 41) } });
}

TEST_F(PushAndSchemeRoutingTest, AWebPageLinkTakesTheTitleOfItsFrontPageEntry)
{
    // Two entries share the H5 link but have different names. The later one wins, so the page is
    // titled 新活动 and not 活动.
    Config::setEightEntryData(R"([{"name": "活动", "url": "app.orvik://H5/http://www.orvik.example/a"},
        {"name": "交易", "url": "app.orvik://JiaoYi/http://trade.orvik.example/t"},
        {"name": "新活动", "url": "app.orvik://H5/http://www.orvik.example/a"}])");
    expectLinks({
        { "app.orvik://H5/http://www.orvik.example/a", page(Screen::ActivityViewController, "http://www.orvik.example/a", "新活动") },
        { "app.orvik://JiaoYi/http://trade.orvik.example/t", page(Screen::JYViewController, "http://trade.orvik.example/t", "交易") },
    });
}

// Covers bad schemes, numbers out of range, broken encoding and text that is no link. Rows with
// nullopt must open nothing at all; web-page links still open their screen, but with an empty
// address unless it is a usable http one.
TEST_F(PushAndSchemeRoutingTest, HostileLinksOpenNothingTheTablesDoNotAllow)
{
    // Switches are open, so a link that opens nothing was stopped by its content and not by a
    // closed switch.
    enableEverything();
    // Limits depend on the field. A news id of 3000000000 is over the signed 32-bit limit of
    // 2147483647 and is refused, as is -5. A live room id may be larger, 9000000000 opens in the
    // table further up, but twenty digits do not fit 64 bits. Bytes that are not UTF-8 in the host
    // or path reject the whole link, while in a query value they drop only that value.
    expectLinks({
        { "app.orvik://gl/activity?url=javascript%3Aalert(document.cookie)", std::nullopt },
        { "app.orvik://gl/activity?url=file%3A%2F%2F%2Fetc%2Fpasswd", std::nullopt },
        { "app.orvik://gl/activity?url=app.orvik%3A%2F%2Fgl%2Fnewsentry", std::nullopt },
        { "app.orvik://gl/news?id=99999999999999999999", std::nullopt },
        { "app.orvik://gl/news?id=3000000000", std::nullopt },
        { "app.orvik://gl/news?id=-5", std::nullopt },
        { "app.orvik://gl/game?gamecode=1&gametype=99999999999", std::nullopt },
        { "app.orvik://gl/gamelive?liveroomid=99999999999999999999", std::nullopt },
        { "app.orvik://gl/%E0%80/news?id=1", std::nullopt },
        { "app.orvik://g%FF/news?id=1", std::nullopt },
        { "javascript:alert(1)", std::nullopt },
        { "file:///etc/passwd", std::nullopt },
        { "not a link", std::nullopt },
        // Web-page links open their page, but only with an http address.
        { "app.orvik://H5/javascript:alert(1)", page(Screen::ActivityViewController, "") },
        { "app.orvik://H5/http://", page(Screen::ActivityViewController, "") },
        // A value that is not UTF-8 counts as missing.
        { "app.orvik://gl/news?id=7&s=%FF", screen(Screen::NewsDetialViewController, 7) },
    });
    EXPECT_NE(logText().find("refused"), std::string::npos);
}

TEST_F(PushAndSchemeRoutingTest, EveryRouteTypeOpensItsScreenAndReportsItsPush)
{
    enableEverything();
    // A null report means that the push must not be reported at all.
    struct RouteCase {
        std::shared_ptr<PushModel> model;
        std::optional<RouteScreenRequest> opens;
        const char* report;
    };
    // Type 0 opens a web page, and a javascript address is refused without a report. Type 1 maps
    // its source as the links do, so /cont/strategy/video/ gives source type 6. Type 1001 opens
    // its screen but reports nothing. Type 40007 is the opposite: it opens no screen, yet reports
    // when its address is accepted. Types 28 and 12345 do neither.
    const RouteCase cases[] = {
        { pushOf(0, 0, "", "", "http://www.orvik.example/a"), page(Screen::ActivityViewController, "http://www.orvik.example/a"), "URL" },
        { pushOf(0, 0, "", "", "javascript:alert(1)"), std::nullopt, nullptr },
        { pushOf(1, 5, "", "/cont/strategy/video/"), RouteScreenRequest { .screen = Screen::VideoPlayerViewController, .contentId = 5, .sourceType = 6 }, "视频通知" },
        { pushOf(2, 6, "图集"), RouteScreenRequest { .screen = Screen::PhotosDetailViewController, .contentId = 6, .title = "图集", .navTitle = "内涵囧图" }, "囧图通知" },
        { pushOf(3, 7, "", "/ops/news/"), RouteScreenRequest { .screen = Screen::NewsDetialViewController, .contentId = 7, .source = "/ops/news/" }, "新闻通知" },
        { pushOf(9, 8), RouteScreenRequest { .screen = Screen::LivePlayingViewController, .contentId = 8, .sourceType = 1 }, "直播通知" },
        { pushOf(11, 9, "专区"), RouteScreenRequest { .screen = Screen::StrategyHomeViewController, .contentId = 9, .title = "专区" }, "攻略通知" },
        { pushOf(13, 10, "礼包名"), RouteScreenRequest { .screen = Screen::GiftDetailViewController, .contentId = 10, .title = "礼包名" }, "礼包" },
        { pushOf(16), screen(Screen::FeedBackViewController), "意见反馈" },
        { pushOf(28, 11), std::nullopt, nullptr },
        { pushOf(1001, 12), screen(Screen::PopGameGiftListViewController, 12), nullptr },
        { pushOf(40004, 13), screen(Screen::QGGameDetailViewController, 13), "游戏相关通知" },
        { pushOf(40005, 14), screen(Screen::PCGameDetailsViewController, 14), "游戏相关通知" },
        { pushOf(40007, 15, "", "", "https://apps.apple.example/app/id15"), std::nullopt, "应用下载通知" },
        { pushOf(40007, 16, "", "", "file:///etc/passwd"), std::nullopt, nullptr },
        { pushOf(12345, 17), std::nullopt, nullptr },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.model->pushType);
        host->navigation->setViewControllers({ host->root });
        // Reports add up over the rows, so they are cleared before each push.
        stats->clearCalls();
        router->dealPushWithPushModel(*row.model);
        auto requests = opened();
        if (row.opens) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0], *row.opens);
        } else {
            EXPECT_TRUE(requests.empty());
        }
        // Holds no entry or one, so a report sent twice fails as well as one that is missing.
        std::vector<std::string> expected;
        if (row.report)
            expected.push_back(row.report);
        EXPECT_EQ(pushReports(), expected);
    }
    // Collected over the whole table: the https address reaches the sheet once, and the file
    // address never does.
    EXPECT_EQ(appStoreSheets, std::vector<std::string> { "https://apps.apple.example/app/id15" });
    // Opening news 7 from its push also marks it as read.
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->newsHasReaded(7));
}

// Nothing opens the switches before the first loop. In the second part they are open and isPush
// decides what is reported.
TEST_F(PushAndSchemeRoutingTest, ClosedSwitchesOpenNothingAndOnlyTheGamePushesStillReport)
{
    for (int32_t type : { 2, 13, 1001, 40004, 40005 })
        router->dealPushWithPushModel(*pushOf(type, 1));
    EXPECT_TRUE(opened().empty());
    // The two entries come from types 40004 and 40005, which report even though their screens stay
    // closed; types 2, 13 and 1001 leave no report.
    EXPECT_EQ(pushReports(), (std::vector<std::string> { "游戏相关通知", "游戏相关通知" }));

    // Requests that are not pushes report only what is always reported.
    enableEverything();
    // Drops the two game reports, so the check at the end sees only the second loop.
    stats->clearCalls();
    for (int32_t type : { 1, 3, 40007 }) {
        auto model = pushOf(type, 2);
        model->isPush = false;
        router->dealPushWithPushModel(*model);
    }
    // The stack is not reset between the requests, so the video and the news item are both on it.
    // Type 40007 adds no screen, but it is the one type here that reports without being a push.
    EXPECT_EQ(opened().size(), 2u);
    EXPECT_EQ(pushReports(), (std::vector<std::string> { "应用下载通知" }));
}

TEST_F(PushAndSchemeRoutingTest, LinksThatNeedARequestWaitForTheLaunchAndOnlyTheFirstIsHandled)
{
    // Until the host has launched, the router turns links into queued models and opens nothing.
    host->launched = false;
    router->dealOpenUrlWithUrl(URL("app.orvik://gl/news?id=5"));
    router->dealOpenUrlWithUrl(URL("app.orvik://gl/video?id=6"));
    EXPECT_TRUE(opened().empty());
    ASSERT_EQ(router->pushModelArray().size(), 2u);
    // A queued link is stored as a push model, but is not marked as a push, so no push report
    // follows when it is handled later.
    EXPECT_FALSE(router->pushModelArray()[0]->isPush);

    // Entry paths and web pages wait too, behind those queued first.
    router->dealOpenUrlWithUrl(URL("app.orvik://gl/newsentry"));
    router->dealOpenUrlWithUrl(URL("app.orvik://H5/http://act.orvik.example/a.html"));
    EXPECT_TRUE(opened().empty());
    ASSERT_EQ(router->pushModelArray().size(), 4u);

    host->launched = true;
    // One call handles one model: the news link opens, and three of the four stay queued.
    router->dealPushOrSchemeWhenAppLaunched();
    EXPECT_EQ(opened().back(), screen(Screen::NewsDetialViewController, 5));
    ASSERT_EQ(router->pushModelArray().size(), 3u);
    // Type 1 is a video, so the second link has moved to the front and the order was kept.
    EXPECT_EQ(router->pushModelArray()[0]->pushType, 1);
    EXPECT_TRUE(pushReports().empty());

    host->navigation->setViewControllers({ host->root });
    // After the launch a new link opens at once. It neither waits behind the three queued models
    // nor causes them to open.
    router->dealOpenUrlWithUrl(URL("app.orvik://gl/news?id=8"));
    EXPECT_EQ(opened(), std::vector<RouteScreenRequest> { screen(Screen::NewsDetialViewController, 8) });
}

TEST_F(PushAndSchemeRoutingTest, AnEntryLinkBeforeTheLaunchOpensOnceLaunched)
{
    // The second link has no http address, yet it still opens its page, as web-page links do.
    for (const char* link : { "app.orvik://topic/giftentry", "app.orvik://JiaoYi/x" }) {
        host->navigation->setViewControllers({ host->root });
        // Set again for each link, because the first pass leaves the host launched.
        host->launched = false;
        router->dealOpenUrlWithUrl(URL(link));
        EXPECT_TRUE(opened().empty()) << link;
        host->launched = true;
        router->dealPushOrSchemeWhenAppLaunched();
        EXPECT_EQ(opened().size(), 1u) << link;
        // With a single waiting link the queue is empty afterwards, so nothing can open twice.
        EXPECT_TRUE(router->pushModelArray().empty()) << link;
        // After the launch they open at once.
        host->navigation->setViewControllers({ host->root });
        router->dealOpenUrlWithUrl(URL(link));
        EXPECT_EQ(opened().size(), 1u) << link;
    }
}

TEST_F(PushAndSchemeRoutingTest, AScreenNoFeatureRegisteredIsLoggedAndNothingIsPushed)
{
    // A null factory counts as no registration, while the factory below exists but returns no
    // screen. The log tells the two apart with different messages.
    RouteScreenRegistry::shared().registerFactory(Screen::NewsDetialViewController, nullptr);
    RouteScreenRegistry::shared().registerFactory(Screen::StrategyHomeViewController, [](const RouteScreenRequest&) { return nullptr; });
    router->dealOpenUrlWithUrl(URL("app.orvik://gl/news?id=5"));
    // Type 11 asks for the strategy screen, whose factory returns null.
    router->dealPushWithPushModel(*pushOf(11, 2));
    EXPECT_TRUE(opened().empty());
    EXPECT_NE(logText().find("no screen registered"), std::string::npos);
    EXPECT_NE(logText().find("made no screen"), std::string::npos);

    // Without an App Store sheet the request is only logged.
    RouteScreenRegistry::shared().clear();
    // The address is one that the router accepts, so only the cleared registry keeps the sheet
    // from opening.
    router->dealPushWithPushModel(*pushOf(40007, 1, "", "", "https://apps.apple.example/app/id1"));
    EXPECT_NE(logText().find("no App Store sheet"), std::string::npos);
}
