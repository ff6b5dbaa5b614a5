/*
 * Runs the screen of subscribed games against a local database and a faked portal, and checks that
 * tiles, stored subscriptions and requests agree. Tests seed zones and games through the helpers,
 * add routes for the portal's answers, then open the screen, which starts a refresh by itself.
 * With a logged-in account the local codes are reported first, then the server's list is fetched,
 * and only then is the content asked for. The last test edits the tiles and reads the new order
 * and the deletions back from the store.
 */
#include "tests/my/MyScreenTest.h"

#include "Controller/Personal/My/MyViewController.h"
#include "Controller/Personal/Subscribe/SubscribeGamesViewController.h"
#include "Controller/Strategy/StrategyCollectionViewCell.h"
#include "Controller/Strategy/SubscribeGamesPullTableView.h"
#include "UIHelper/CustomCollectionView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/PassportLoginState.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITabBarController.h"
#include "shell/CodeTabbar.h"
#include "shell/Config.h"
#include "shell/TabBarViewController.h"

#include <algorithm>

namespace {

constexpr const char* kContent = "/content/cms/v3/rest/cont/game/content";
constexpr const char* kReport = "/content/cms/v3/rest/cont/subscribe/add";
// This path is the beginning of the report path above. The tests count the two separately, so
// requestsTo() has to match whole paths and not prefixes.
constexpr const char* kServerList = "/content/cms/v3/rest/cont/subscribe/";
constexpr const char* kBubble = "/content/cms/v3/rest/cont/strategy/bubble";

class SubscribeGamesScreenTest : public MyScreenTest {
protected:
    void SetUp() override
    {
        MyScreenTest::SetUp();
        Config::setEnableGame(true);
    }

    void TearDown() override
    {
        // The provider is shared by the whole process. Left in place, it would make the tests that
        // follow run as logged in.
        PassportLoginState::setProvider({});
        MyScreenTest::TearDown();
    }

    // Builds the route as text: the path is relative to the content root, the body must already be
    // JSON, and extra is pasted behind the body, so it has to start with its own comma, as in the
    // held report below.
    void addContentRoute(const std::string& name, const std::string& path, const std::string& body, const std::string& extra = "")
    {
        addRoute(R"({"name": ")" + name + R"(", "method": "*", "path": "/content/cms/v3/)" + path + R"(", "body": )" + body + extra + "}");
    }

    static void subscribeZone(int32_t id, int64_t gameCode, const std::string& name)
    {
        auto zone = std::make_shared<StrategyDetailInfo>();
        zone->ID = id;
        zone->gameCode = gameCode;
        zone->name = name;
        zone->type = 1;
        EXPECT_TRUE(zone->subscribe(true));
    }

    // Writes a game straight into the store with subscribe true and reportSub false. Type 1 is
    // used for the mobile games and type 2 for the PC games.
    static void subscribeGame(int64_t gameCode, const std::string& name, int type)
    {
        EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe_reportSub(
            name, "", gameCode, type, true, false));
    }

    // The store keeps numbers as it was given them, text or number.
    static int64_t numberOf(const Value& value) { return value.isString() ? std::atoll(value.asString().c_str()) : value.longValue(); }

    // Codes come in the order of the store, which the editing test relies on. A read that yields
    // nothing counts as an empty list.
    static std::vector<int64_t> storedGameCodes()
    {
        std::vector<int64_t> codes;
        for (const Value& game : DatabaseManager::sharedDatabaseManager()->getAllSubscribedGames().value_or(Array()))
            codes.push_back(numberOf(game["gamecode"]));
        return codes;
    }

    static size_t storedZoneCount() { return DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategy().value_or(DatabaseManager::Zones()).size(); }

    std::shared_ptr<SubscribeGamesViewController> openScreen()
    {
        auto screen = std::make_shared<SubscribeGamesViewController>();
        push(screen);
        layOut();
        return screen;
    }

    // A request for the content must have gone out and the refresh must have ended; the second
    // alone would already hold before the refresh starts. It cannot succeed when nothing is
    // subscribed, as no content is asked for then, and a test that opens the screen repeatedly has
    // to clear the old requests first.
    bool refreshed(SubscribeGamesViewController& screen)
    {
        return waitFor([&] {
            layOut();
            return !requestsTo(kContent).empty() && !screen.contentTableView()->isRefreshing();
        });
    }

    // The tile (a button) whose name label reads `name`.
    std::shared_ptr<StrategyCollectionViewCell> tileShowing(const std::string& name)
    {
        // Zones, games and the add tile share this cell class, so one search serves them all. Null
        // when no tile shows the name.
        return std::dynamic_pointer_cast<StrategyCollectionViewCell>(driver.findWhere([&](UIView& view) {
            auto* tile = dynamic_cast<StrategyCollectionViewCell*>(&view);
            return tile && tile->nameLabel()->text() == name;
        }));
    }
};

} // namespace

TEST_F(SubscribeGamesScreenTest, TheMyPagesRowOpensItAndItsAddTileLeadsToTheStrategyTab)
{
    addContentRoute("test.content", "rest/cont/game/content", R"({"result": {}})");
    auto my = std::make_shared<MyViewController>();
    push(my);
    // The page's rows depend on its apps, so the row is tapped only after they have loaded.
    ASSERT_TRUE(waitFor([&] { return !my->apps().empty(); }));
    layOut();
    ASSERT_TRUE(driver.tap(driver.findByText("订阅游戏")));
    layOut();
    auto* screen = dynamic_cast<SubscribeGamesViewController*>(topScreen());
    ASSERT_TRUE(screen);
    // Nothing subscribed: there is nothing to ask about, and the refresh
    // ends without asking; the zones' section holds the add tile alone and
    // there is nothing to edit.
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return !screen->contentTableView()->isRefreshing();
    }));
    settle();
    EXPECT_TRUE(requestsTo(kContent).empty());
    EXPECT_TRUE(requestsTo(kBubble).empty());
    // Only the zones' section is left; the games' section, whose title is checked below, appears
    // once a game is subscribed.
    EXPECT_EQ(screen->numberOfSectionsInTableView(*screen->contentTableView()), 1);
    EXPECT_TRUE(driver.findByText("我的攻略"));
    EXPECT_FALSE(driver.findByText("游戏订阅"));
    EXPECT_FALSE(driver.findByText("编辑"));
    // The prompt depends on a build or user setting, so the expected text is chosen from the same
    // setting that the screen follows.
    EXPECT_EQ(screen->promptLabel()->text(), Config::isLocalAdHidden() ? "" : SubscribeGamesViewController::kPrompt);
    auto add = tileShowing("添加");
    ASSERT_TRUE(add);
    ASSERT_TRUE(driver.tap(add));
    layOut();
    auto tabs = app->tabBarViewController();
    EXPECT_EQ(topScreen(), tabs.get());
    auto& keys = tabs->tabKeys();
    // The tab's place is looked up by key and not written as a number, so the test does not depend
    // on the order of the tabs. A missing key would give the number of tabs, one past the last
    // index.
    auto strategy = std::find(keys.begin(), keys.end(), std::string(CodeTabbar::strategyKey)) - keys.begin();
    EXPECT_EQ(tabs->selectedIndex(), static_cast<unsigned long>(strategy));
}

TEST_F(SubscribeGamesScreenTest, ALoggedInVisitFetchesTheServersCodesOnlyOnceTheReportHasAnswered)
{
    subscribeZone(301, 20001, "星际远征");
    subscribeGame(1201, "仙剑奇缘", 1);
    addContentRoute("test.content", "rest/cont/game/content", R"({"result": {
        "20001": {"strategy": {"id": 301, "name": "星际远征", "gamecode": 20001, "type": 1}}, "1201": {"strategy": 0}}})");
    // The portal keeps this reply back until releaseHeldReply() is called, which gives the test
    // time to look at the state between the report and its answer.
    addContentRoute("test.report", "rest/cont/subscribe/add", R"({"success": true})", R"(, "fault": {"kind": "hold"})");
    addRoute(R"({"name": "test.serverList", "path": "/content/cms/v3/rest/cont/subscribe/", "body": {"datas": {"subscribe": [{"code": "20001"}, {"code": "1201"}]}}})");
    addRoute(R"({"name": "test.brief", "path": "/mgame/qg/v1/game/gamesBriefInfo", "body": {"errno": 0, "data": {"list": [{"1201": {"gameId": 1201, "gameName": "仙剑奇缘"}}]}}})");
    // Any account id makes the visit a logged-in one; it has to be set before the screen opens.
    PassportLoginState::setProvider([] { return std::optional<std::string>("90001"); });
    auto screen = openScreen();
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kReport).empty(); }));
    // The report is still on its way: nothing asks for the server's codes.
    EXPECT_TRUE(requestsTo(kServerList).empty());
    // The report lists the zone first and the game second, with code and type written as text
    // although they were stored from numbers.
    Value reported = JSON::parseOrNull(requestsTo(kReport)[0].bodyText());
    ASSERT_EQ(reported["gameCodes"].asArray().size(), 2u);
    EXPECT_EQ(reported["gameCodes"][0]["code"], Value("20001"));
    EXPECT_EQ(reported["gameCodes"][1]["type"], Value("1"));
    // The content refresh waits as well: had it started before the server's list, it would have to
    // run a second time for the codes added by that list.
    EXPECT_TRUE(requestsTo(kContent).empty());
    portal().releaseHeldReply();
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kServerList).empty(); }));
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return !requestsTo(kContent).empty() && !screen->contentTableView()->isRefreshing();
    }));
    settle();
    // The refresh asked about the codes once, those the server holds among
    // them, and the fetch once.
    EXPECT_EQ(requestsTo(kServerList).size(), 1u);
    EXPECT_EQ(requestsTo(kContent).size(), 1u);
    EXPECT_EQ(requestsTo(kBubble).size(), 1u);
    EXPECT_EQ(storedZoneCount(), 1u);
    // The server names the same two codes that are stored already, so nothing is doubled: 20001
    // stays a zone and 1201 stays the only game.
    EXPECT_EQ(storedGameCodes(), std::vector<int64_t> { 1201 });
    layOut();
    EXPECT_TRUE(driver.findByText("游戏订阅"));
    EXPECT_TRUE(tileShowing("仙剑奇缘"));
}

TEST_F(SubscribeGamesScreenTest, AGameTheServerListsComesWithTheIconOfThePortalsBrief)
{
    subscribeZone(301, 20001, "星际远征");
    // Game 1202 is not in the local store. It is known only from the server's list, so finding it
    // stored later proves that the list was taken over.
    addContentRoute("test.content", "rest/cont/game/content", R"({"result": {
        "20001": {"strategy": {"id": 301, "name": "星际远征", "gamecode": 20001, "type": 1}}, "1202": {"strategy": 0}}})");
    addContentRoute("test.report", "rest/cont/subscribe/add", R"({"success": true})");
    addRoute(R"({"name": "test.serverList", "path": "/content/cms/v3/rest/cont/subscribe/", "body": {"datas": {"subscribe": [{"code": "20001"}, {"code": "1202"}]}}})");
    PassportLoginState::setProvider([] { return std::optional<std::string>("90001"); });
    auto screen = openScreen();
    // Looks the game up afresh on each call, so that the wait below can poll it. Null until the
    // game has been stored.
    auto stored = [] {
        for (const Value& game : DatabaseManager::sharedDatabaseManager()->getAllSubscribedGames().value_or(Array())) {
            if (numberOf(game["gamecode"]) == 1202)
                return game;
        }
        return Value();
    };
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return !stored().isNull() && !screen->contentTableView()->isRefreshing();
    }));
    settle();
    // No route for the brief is added in this test, unlike the others with a logged-in visit or
    // editing, so the icon comes from the portal's standing answer.
    EXPECT_EQ(stored()["icon"].stringValue(), url("/pictures/photo.png"));
    layOut();
    auto tile = tileShowing("星际远征");
    ASSERT_TRUE(tile);
    // The portal's picture, not the grey placeholder of a tile without one.
    auto placeholder = UIImage::imageNamed("placeholder-feature-corner");
    // The picture loads after the layout, so the tile may show nothing or the placeholder for a
    // while.
    ASSERT_TRUE(waitFor([&] {
        auto shown = tile->iconImageView()->image();
        return shown && shown != placeholder;
    }));
}

// Only a well-formed answer changes the local subscriptions; a well-formed
// one that names no mobile game drops the local mobile games.
TEST_F(SubscribeGamesScreenTest, OnlyAWellFormedContentAnswerChangesTheSubscriptions)
{
    struct Case {
        const char* answer;
        std::vector<int64_t> gamesAfter;
    };
    // The first answer has no result and the second has one of the wrong kind, so both games stay.
    // The third is well formed and names only PC game 1001, so mobile game 1201 goes and { 1201,
    // 1001 } becomes { 1001 }.
    const Case cases[] = {
        { R"({"error": "busy"})", { 1201, 1001 } },
        { R"({"result": "oops"})", { 1201, 1001 } },
        { R"({"result": {"20001": {"strategy": {"id": 301, "gamecode": 20001}}, "1001": {"popgame": {"gameCode": 1001, "gameName": "天涯明月"}}}})", { 1001 } },
    };
    // Seeded once for all cases, so each case starts from what the one before it left.
    subscribeZone(301, 20001, "星际远征");
    subscribeGame(1201, "仙剑奇缘", 1);
    subscribeGame(1001, "天涯明月", 2);
    // The broken answers come first: they leave the store as it was.
    for (const auto& [answer, gamesAfter] : cases) {
        addContentRoute("test.content", "rest/cont/game/content", answer);
        // refreshed() looks for any content request, and one from the previous pass would satisfy
        // it too early.
        portal().clearRequests();
        auto screen = openScreen();
        ASSERT_TRUE(refreshed(*screen)) << answer;
        settle();
        EXPECT_EQ(storedZoneCount(), 1u) << answer;
        auto games = storedGameCodes();
        // Only the set of games matters here, so both sides are sorted before they are compared.
        std::sort(games.begin(), games.end());
        auto expected = gamesAfter;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(games, expected) << answer;
        navigation().popViewControllerAnimated(false);
        layOut();
    }
}

TEST_F(SubscribeGamesScreenTest, EditingReordersAndDeletesTiles)
{
    subscribeZone(301, 20001, "星际远征");
    subscribeGame(1201, "仙剑奇缘", 1);
    subscribeGame(1001, "天涯明月", 2);
    // The answer names all three local codes. A well-formed answer without 1201 would drop that
    // game during the refresh and leave only one game to reorder.
    addContentRoute("test.content", "rest/cont/game/content", R"({"result": {"20001": {"strategy": {"id": 301, "gamecode": 20001}},
        "1201": {"strategy": 0}, "1001": {"popgame": {"gameCode": 1001, "gameName": "天涯明月"}}}})");
    addRoute(R"({"name": "test.brief", "path": "/mgame/qg/v1/game/gamesBriefInfo", "body": {"errno": 0, "data": {"list": [{"1201": {"gameId": 1201, "gameName": "仙剑奇缘"}}]}}})");
    auto screen = openScreen();
    ASSERT_TRUE(refreshed(*screen));
    settle();
    layOut();
    ASSERT_TRUE(driver.tap(driver.findByText("编辑")));
    layOut();
    ASSERT_TRUE(screen->isEdittingSubscribed());
    EXPECT_TRUE(driver.findByText("完成"));

    // A zone dropped on the add tile's place stays; games take their new
    // places, each with its place as "sort".
    auto& zones = *screen->strategyCollectionView();
    screen->collectionView_moveItemFromIndex_toIndex(zones, 0, 1);
    EXPECT_EQ(storedZoneCount(), 1u);
    // The order is read from the store and not assumed. Moving place 0 to place 1 must turn { a, b
    // } into { b, a }, with a now carrying sort 1.
    std::vector<int64_t> before = storedGameCodes();
    ASSERT_EQ(before.size(), 2u);
    screen->collectionView_moveItemFromIndex_toIndex(*screen->gameCollectionView(), 0, 1);
    auto stored = DatabaseManager::sharedDatabaseManager()->getAllSubscribedGames().value_or(Array());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(numberOf(stored[0]["gamecode"]), before[1]);
    EXPECT_EQ(numberOf(stored[1]["gamecode"]), before[0]);
    EXPECT_EQ(numberOf(stored[1]["sort"]), 1);

    // Deleting every tile leaves edit mode.
    for (const char* name : { "星际远征", "仙剑奇缘", "天涯明月" }) {
        // Each tile is looked up anew, because the previous deletion has changed what is laid out.
        auto tile = tileShowing(name);
        ASSERT_TRUE(tile) << name;
        ASSERT_TRUE(driver.tap(tile->deletaBtn())) << name;
        layOut();
        EXPECT_TRUE(driver.findByText("删除成功")) << name;
    }
    EXPECT_EQ(storedZoneCount(), 0u);
    EXPECT_TRUE(storedGameCodes().empty());
    EXPECT_FALSE(screen->isEdittingSubscribed());
    // Once edit mode has ended, the pull-to-refresh view must be available again.
    EXPECT_FALSE(screen->contentTableView()->refreshViewHidden());
}
