#include "StrategyScreenTest.h"

#include "Controller/Strategy/NewMyStrategyViewController.h"
#include "Controller/Strategy/StrategyAllTableView.h"
#include "Controller/Strategy/StrategyCollectionViewCell.h"
#include "Controller/Strategy/StrategyListViewController.h"
#include "Controller/Strategy/StrategyRecommendTableView.h"
#include "Controller/Strategy/StrategySubscribeViewController.h"
#include "Controller/Strategy/SubscribeGamesPullTableView.h"
#include "Controller/Strategy/TapGuideView.h"
#include "Controller/Strategy/TransparentWindowView.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/CustomCollectionView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "shell/CodeTabbar.h"
#include "shell/TabBarViewController.h"
#include "foundation/PassportLoginState.h"

namespace {

constexpr const char* kContent = "/content/cms/v3/rest/cont/game/content";
constexpr const char* kReport = "/content/cms/v3/rest/cont/subscribe/add";
// This path is a prefix of kReport, so the two can be told apart only by comparing whole paths, as
// pathsAmong does.
constexpr const char* kServerList = "/content/cms/v3/rest/cont/subscribe/";
constexpr const char* kBubble = "/content/cms/v3/rest/cont/strategy/bubble";

class StrategyTabTest : public StrategyScreenTest {
protected:
    void TearDown() override
    {
        // The provider is set through a static call and outlives the fixture. Left in place, a
        // login from one test would carry over into the next.
        PassportLoginState::setProvider({});
        StrategyScreenTest::TearDown();
    }

    std::shared_ptr<StrategySubscribeViewController> tab()
    {
        // Gives null when the strategy entry holds no screen or one of another class, so callers
        // test the result before using it.
        return std::dynamic_pointer_cast<StrategySubscribeViewController>(app->tabBarViewController()->screenForKey(CodeTabbar::strategyKey));
    }

    std::shared_ptr<StrategySubscribeViewController> showTab()
    {
        app->tabBarViewController()->selectedTabBarStrategy();
        layOut();
        auto screen = tab();
        EXPECT_TRUE(screen);
        return screen;
    }

    void leaveTab()
    {
        app->tabBarViewController()->setSelectedIndex(0);
        layOut();
    }

    // Subscribing writes the zone to the database that storedZoneIds reads. Call this before the
    // visit that is meant to find the zone.
    static std::shared_ptr<StrategyDetailInfo> subscribeZone(int32_t id, int64_t gameCode, const std::string& name = "专区")
    {
        auto zone = std::make_shared<StrategyDetailInfo>();
        zone->ID = id;
        zone->gameCode = gameCode;
        zone->name = name;
        zone->type = 1;
        EXPECT_TRUE(zone->subscribe(true));
        return zone;
    }

    // Marks the first visit as already made. Without it the tap guide would lie over the tab, and
    // the tab would open on the subscriptions whether or not there are any.
    static void visitedBefore() { NSUserDefaults::standardUserDefaults()->setBool_forKey(true, StrategySubscribeViewController::kFirstStartKey); }

    std::vector<int32_t> storedZoneIds()
    {
        std::vector<int32_t> ids;
        // A failed read counts as no zones here, so it shows up as a mismatch in the compared ids.
        for (const auto& zone : DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategy().value_or(DatabaseManager::Zones()))
            ids.push_back(zone->ID);
        return ids;
    }
};

TEST_F(StrategyTabTest, TheFirstVisitShowsSubscriptionsUnderTheGuide)
{
    auto screen = showTab();
    // Nothing is subscribed, yet the first visit opens on segment 0; a later visit in the same
    // state opens on segment 1, as the next test shows.
    EXPECT_EQ(screen->segmentControl()->selectedSegmentIndex(), 0);
    ASSERT_TRUE(screen->tapGuideView());
    EXPECT_TRUE(screen->tapGuideView()->superview());
    // The flag is stored as soon as the guide is up, before either of its pages is tapped.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(StrategySubscribeViewController::kFirstStartKey));
    // The guide takes two taps: the first reveals the second page, and the second takes the whole
    // guide off the screen.
    ASSERT_TRUE(driver.tap(screen->tapGuideView()->firstPage()));
    driver.runUntilIdle();
    EXPECT_FALSE(screen->tapGuideView()->secondPage()->isHidden());
    ASSERT_TRUE(driver.tap(screen->tapGuideView()->secondPage()));
    driver.runUntilIdle();
    EXPECT_FALSE(screen->tapGuideView()->superview());
}

TEST_F(StrategyTabTest, TheSegmentFollowsTheSubscriptions)
{
    visitedBefore();
    // None subscribed: the mobile lists at their recommendation column.
    auto screen = showTab();
    EXPECT_EQ(screen->segmentControl()->selectedSegmentIndex(), 1);
    ASSERT_TRUE(screen->strategyListViewController());
    EXPECT_EQ(screen->strategyListViewController()->segmentedControl()->selectedSegmentIndex(), 0);
    // "端游" chosen stays chosen.
    ASSERT_TRUE(driver.tap(screen->segmentControl()->subviews()[2]));
    leaveTab();
    showTab();
    EXPECT_EQ(screen->segmentControl()->selectedSegmentIndex(), 2);
    EXPECT_EQ(screen->strategyListViewController()->strategyType(), 2);

    // With zones the last segment comes back.
    subscribeZone(301, 20001);
    leaveTab();
    showTab();
    EXPECT_EQ(screen->segmentControl()->selectedSegmentIndex(), 2);
    ASSERT_TRUE(driver.tap(screen->segmentControl()->subviews()[0]));
    // The two child pages take turns: showing the subscriptions takes the lists' view out of the
    // hierarchy.
    EXPECT_TRUE(screen->myStrategyViewController()->view()->superview());
    EXPECT_FALSE(screen->strategyListViewController()->view()->superview());
}

TEST_F(StrategyTabTest, TheAddTileLeadsToAllZones)
{
    visitedBefore();
    subscribeZone(301, 20001);
    auto screen = showTab();
    ASSERT_EQ(screen->segmentControl()->selectedSegmentIndex(), 0);
    auto page = screen->myStrategyViewController();
    ASSERT_TRUE(waitFor([&] { return !page->contentTableView()->isRefreshing(); }));
    layOut();
    // The add tile comes right after the zones. With the one zone at index 0 it sits at index 1.
    auto add = page->strategyCollectionView()->cellAtIndex(1);
    ASSERT_TRUE(add);
    auto* tile = dynamic_cast<StrategyCollectionViewCell*>(add);
    ASSERT_TRUE(tile);
    // The tile's data is a variant, and the empty alternative is what sets the add tile apart from
    // a tile that holds a zone.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(tile->data()));
    // "添加" is written on the line of the zone's one-line name beside it.
    auto* zone = dynamic_cast<StrategyCollectionViewCell*>(page->strategyCollectionView()->cellAtIndex(0));
    ASSERT_TRUE(zone);
    // Compares where the glyphs start, not the label frames, since the labels may differ in
    // height. The text is taken as centred in its label: a label at y 60, 30 high, with text 14
    // high gives 60 + (30 - 14) / 2 = 68.
    auto textTop = [](const UILabel& label) {
        CGRect text = label.textRectForBounds_limitedToNumberOfLines(label.bounds(), label.numberOfLines());
        return label.frame().origin.y + (label.bounds().size.height - text.size.height) / 2;
    };
    EXPECT_EQ(tile->nameLabel()->text(), "添加");
    EXPECT_NEAR(textTop(*tile->nameLabel()), textTop(*zone->nameLabel()), 0.5);
    tile->sendActionsForControlEvents(UIControlEventTouchUpInside);
    driver.runUntilIdle();
    // The tile moves two controls: the tab's own segment goes to the lists, and the segment inside
    // them goes to index 2, the column of all zones.
    EXPECT_EQ(screen->segmentControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(screen->strategyListViewController()->segmentedControl()->selectedSegmentIndex(), 2);
}

TEST_F(StrategyTabTest, TheAddTileShowsTheAllListWhereThePagerHasOneColumn)
{
    visitedBefore();
    subscribeZone(301, 20001);
    // SetUp turns this switch off, so the value set here does not reach the next test of this
    // fixture.
    Config::setLocalAd(true);
    auto screen = showTab();
    ASSERT_EQ(screen->segmentControl()->selectedSegmentIndex(), 0);
    auto page = screen->myStrategyViewController();
    ASSERT_TRUE(waitFor([&] { return !page->contentTableView()->isRefreshing(); }));
    layOut();
    auto* tile = dynamic_cast<StrategyCollectionViewCell*>(page->strategyCollectionView()->cellAtIndex(1));
    ASSERT_TRUE(tile);
    tile->sendActionsForControlEvents(UIControlEventTouchUpInside);
    driver.runUntilIdle();
    layOut();

    // The one page of the pager is on screen with the all list, not a page
    // past its end.
    auto lists = screen->strategyListViewController();
    ASSERT_TRUE(lists);
    // With several columns the all list is reached by scrolling to its index. Here the pager has
    // one page, so the offset has to stay 0; scrolling to column 2 would leave an empty area on
    // screen.
    EXPECT_EQ(lists->horizontalTableView()->contentOffset().x, 0);
    auto shown = std::dynamic_pointer_cast<StrategyAllTableView>(lists->currentStrategyTableView());
    ASSERT_TRUE(shown);
    // Being the current table is not enough: the list also has to be attached to a window.
    EXPECT_TRUE(shown->window());
    EXPECT_EQ(shown->strategyType(), 2);
}

TEST_F(StrategyTabTest, AJumpFromTheSubscribedGamesOpensAllMobileZones)
{
    visitedBefore();
    subscribeZone(301, 20001);
    // This entry point is the jump, unlike selectedTabBarStrategy, which showTab uses. The
    // subscribed zone would make a plain visit open on segment 0, so segment 1 below shows that
    // the jump takes precedence.
    app->tabBarViewController()->selectedTabBarIndex();
    layOut();
    auto screen = tab();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->segmentControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(screen->strategyListViewController()->segmentedControl()->selectedSegmentIndex(), 2);
    // The jump is used up by the visit it opened, so its flag must read false afterwards.
    EXPECT_FALSE(screen->isPersonalSubscribeGameJump());
}

TEST_F(StrategyTabTest, MyStrategiesSyncZonesWithAWellFormedAnswerOnly)
{
    visitedBefore();
    subscribeZone(301, 20001, "星际远征");
    subscribeZone(399, 29999, "旧专区");
    // Type 2 files the game among the PC games that getAllSubscribedPCGames returns; type 1, used
    // in a later test, files it among those of getAllSubscribedQGGames.
    DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe_reportSub("旧端游", "", 1999, 2, true, false);
    // The content service knows 20001 as a zone, 1001 as a PC game; 29999
    // and 1999 are gone; 30003 is a new zone.
    DatabaseManager::sharedDatabaseManager()->insertGamecode(1001);
    DatabaseManager::sharedDatabaseManager()->insertGamecode(30003);
    // An object under "strategy" makes the code a zone, even with a "popgame" beside it, as for
    // 30003. A "strategy" of 0 with a "popgame" makes it a PC game, as for 1001. Codes left out of
    // the reply, 29999 and 1999, lose their subscription.
    addContentRoute("test.content", "rest/cont/game/content", R"({"result": {
        "20001": {"strategy": {"id": 301, "name": "星际远征", "gamecode": 20001, "type": 1}},
        "1001": {"strategy": 0, "popgame": {"gameCode": 1001, "gameName": "天涯明月", "logoPicUrl": ""}},
        "30003": {"strategy": {"id": 303, "name": "新专区", "gamecode": 30003, "type": 1}, "popgame": {"gameCode": 30003}}}})");
    auto screen = showTab();
    auto page = screen->myStrategyViewController();
    // The database also held two zones before the sync, 301 and 399, so the count alone does not
    // prove that it ran. The ids compared next do: 399 is out and 303 is in.
    ASSERT_TRUE(waitFor([&] { return page->strategyArray().size() == 2 && !page->contentTableView()->isRefreshing(); }));
    EXPECT_EQ(storedZoneIds(), (std::vector<int32_t> { 301, 303 }));
    // A zone that came in through the sync is flagged as new.
    EXPECT_EQ(page->strategyArray()[1]->isNew, 1);
    auto pcGames = DatabaseManager::sharedDatabaseManager()->getAllSubscribedPCGames().value_or(Array());
    ASSERT_EQ(pcGames.size(), 1u);
    EXPECT_EQ(pcGames[0]["gamecode"].longValue(), 1001);
    // The sync's own count reports go out after the page has its zones:
    // they reach the stand-in before its record is cleared below.
    settle();

    // A reply without "result", or with a broken one, changes nothing.
    for (const char* broken : { R"({"error": "busy"})", R"({"result": "oops"})" }) {
        addContentRoute("test.content", "rest/cont/game/content", broken);
        // Cleared before the new visit, so that the wait below cannot be met by a request of the
        // previous one.
        portal().clearRequests();
        leaveTab();
        showTab();
        // The request is waited for as well as the end of the refresh, because the table is also
        // not refreshing before the visit has started its work.
        ASSERT_TRUE(waitFor([&] { return !requestsTo(kContent).empty() && !page->contentTableView()->isRefreshing(); }));
        settle();
        EXPECT_EQ(storedZoneIds(), (std::vector<int32_t> { 301, 303 })) << broken;
        EXPECT_EQ(DatabaseManager::sharedDatabaseManager()->getAllSubscribedPCGames().value_or(Array()).size(), 1u) << broken;
        // A changed subscription sends a count report, so the absence of one confirms that nothing
        // was added or dropped.
        EXPECT_TRUE(requestsTo("/content/cms/v3/rest/cont/subscribe/change_sub_count").empty()) << broken;
    }
}

TEST_F(StrategyTabTest, MyStrategiesKeepMobileGamesOnABrokenGameAnswer)
{
    visitedBefore();
    DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe_reportSub("仙剑奇缘", "", 1201, 1, true, false);
    // With "strategy" 0 and no "popgame" the content reply does not settle what 1201 is, and the
    // page goes on to ask for the game's brief info. That second reply carries only a message, and
    // the game must survive it.
    addContentRoute("test.content", "rest/cont/game/content", R"({"result": {"1201": {"strategy": 0}}})");
    addRoute(R"({"name": "test.brief", "path": "/mgame/qg/v1/game/gamesBriefInfo", "body": {"message": "busy"}})");
    auto screen = showTab();
    // No zone: the lists show first.
    ASSERT_TRUE(driver.tap(screen->segmentControl()->subviews()[0]));
    auto page = screen->myStrategyViewController();
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/mgame/qg/v1/game/gamesBriefInfo").empty() && !page->contentTableView()->isRefreshing(); }));
    settle();
    auto games = DatabaseManager::sharedDatabaseManager()->getAllSubscribedQGGames().value_or(Array());
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["gamecode"].longValue(), 1201);
}

TEST_F(StrategyTabTest, EachRefreshWaitsForItsOwnSteps)
{
    visitedBefore();
    subscribeZone(301, 20001);
    auto screen = showTab();
    auto page = screen->myStrategyViewController();
    ASSERT_TRUE(waitFor([&] { return !page->contentTableView()->isRefreshing(); }));
    // The second refresh: the bubbles answer only once let go, so the
    // first answer to come does not end it.
    addContentRoute("test.slowBubble", "rest/cont/strategy/bubble", R"({"result": {"strategy": []}})", R"(, "fault": {"kind": "hold"})");
    portal().clearRequests();
    // Coming back to the tab refreshes again.
    leaveTab();
    showTab();
    // Both requests are on record by now, but only the content one can be answered; the bubble
    // reply is held until releaseHeldReply.
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kContent).empty() && !requestsTo(kBubble).empty(); }));
    EXPECT_TRUE(page->contentTableView()->isRefreshing());
    portal().releaseHeldReply();
    // With the held reply let go, the last open step finishes and the refresh can end.
    ASSERT_TRUE(waitFor([&] { return !page->contentTableView()->isRefreshing(); }));
}

TEST_F(StrategyTabTest, ReorderingStoresThePositions)
{
    visitedBefore();
    subscribeZone(301, 20001);
    subscribeZone(302, 20002);
    subscribeZone(303, 20003);
    addContentRoute("test.content", "rest/cont/game/content", R"({"result": {
        "20001": {"strategy": {"id": 301, "gamecode": 20001}}, "20002": {"strategy": {"id": 302, "gamecode": 20002}}, "20003": {"strategy": {"id": 303, "gamecode": 20003}}}})");
    auto screen = showTab();
    auto page = screen->myStrategyViewController();
    ASSERT_TRUE(waitFor([&] { return !page->contentTableView()->isRefreshing(); }));
    page->editSubscribedStrategyWithGame();
    auto& grid = *page->strategyCollectionView();
    // The three zones fill indexes 0 to 2, so 3 is past the last of them. Such a move is refused
    // and the stored order stays as it was.
    page->collectionView_moveItemFromIndex_toIndex(grid, 0, 3);
    EXPECT_EQ(storedZoneIds(), (std::vector<int32_t> { 301, 302, 303 }));
    // The zone is taken out and put back in at the target: 301, 302, 303 without 301 is 302, 303,
    // and 301 then lands at index 2. Swapping the two ends would give 303, 302, 301 instead.
    page->collectionView_moveItemFromIndex_toIndex(grid, 0, 2);
    EXPECT_EQ(storedZoneIds(), (std::vector<int32_t> { 302, 303, 301 }));
    for (const auto& zone : DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategy().value_or(DatabaseManager::Zones()))
        EXPECT_EQ(zone->sort, zone->ID == 302 ? 0 : zone->ID == 303 ? 1 : 2);
}

TEST_F(StrategyTabTest, ALoggedInVisitFetchesTheServerListAfterTheReport)
{
    visitedBefore();
    subscribeZone(301, 20001);
    subscribeZone(302, 20002);
    addContentRoute("test.content", "rest/cont/game/content", R"({"result": {
        "20001": {"strategy": {"id": 301, "gamecode": 20001}}, "20002": {"strategy": {"id": 302, "gamecode": 20002}}}})");
    // Holding this reply keeps the report unfinished for as long as the test needs, which makes
    // the order of the two requests observable.
    addContentRoute("test.report", "rest/cont/subscribe/add", R"({"success": true})", R"(, "fault": {"kind": "hold"})");
    // The server's list shares 20001 with the local subscriptions and adds 40004, a code unknown
    // to the device until then.
    addRoute(R"({"name": "test.serverList", "path": "/content/cms/v3/rest/cont/subscribe/", "body": {"datas": {"subscribe": [{"code": "20001"}, {"code": "40004"}]}}})");
    // A provider that returns an id stands for a logged-in person, and one that returns nullopt
    // for a logged-out one. It has to be set before the visit, which decides by it whether to
    // report and fetch.
    PassportLoginState::setProvider([] { return std::optional<std::string>("90001"); });
    portal().clearRequests();
    showTab();
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kReport).empty(); }));
    // The report is still on its way: nothing asks for the server's list.
    EXPECT_TRUE(requestsTo(kServerList).empty());
    portal().releaseHeldReply();
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kServerList).empty(); }));
    auto order = pathsAmong({ kReport, kServerList });
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], kReport);
    ASSERT_TRUE(waitFor([&] { return !DatabaseManager::sharedDatabaseManager()->strategySubscribeState(20002); }));
    // 40004 can come only from the server's list. It is stored as a subscribed code, and since the
    // content reply describes no zone for it, the zone ids stay at 301 and 302.
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->gameCodeSubscribeState(40004));
    EXPECT_EQ(storedZoneIds(), (std::vector<int32_t> { 301, 302 }));
    // The page's refresh waited for the server's list: it asked about the
    // codes once, with the server's among them, and the list was fetched
    // once.
    ASSERT_TRUE(waitFor([&] { return !tab()->myStrategyViewController()->contentTableView()->isRefreshing(); }));
    settle();
    EXPECT_EQ(requestsTo(kServerList).size(), 1u);
    ASSERT_EQ(requestsTo(kContent).size(), 1u);
    // Finding the code in the request body shows that the list had been merged before the content
    // service was asked.
    EXPECT_NE(requestsTo(kContent)[0].bodyText().find("40004"), std::string::npos);
    EXPECT_EQ(pathsAmong({ kServerList, kContent }), (std::vector<std::string> { kServerList, kContent }));
}

// With nothing subscribed there is nothing to report, count or look up:
// a logged-in visit only fetches the server's list, and a visit logged out
// asks nothing; the refresh ends all the same.
TEST_F(StrategyTabTest, NothingSubscribedAsksAboutNothing)
{
    addRoute(R"({"name": "test.serverList", "path": "/content/cms/v3/rest/cont/subscribe/", "body": {"datas": {"subscribe": []}}})");
    // The first visit opens on the subscriptions; a later one, with none,
    // on the lists, from which the person turns to them.
    for (bool loggedIn : { true, false }) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        PassportLoginState::setProvider([loggedIn] { return loggedIn ? std::optional<std::string>("90001") : std::nullopt; });
        portal().clearRequests();
        auto screen = showTab();
        if (!screen->myStrategyViewController()) {
            ASSERT_TRUE(driver.tap(screen->segmentControl()->subviews()[0]));
            layOut();
        }
        auto page = screen->myStrategyViewController();
        ASSERT_TRUE(page);
        // Logged in, the list request must have gone out before the end of the refresh means
        // anything. Logged out there is no request to wait for, so the refresh alone decides.
        ASSERT_TRUE(waitFor([&] { return (!loggedIn || !requestsTo(kServerList).empty()) && !page->contentTableView()->isRefreshing(); }));
        // Gives late requests time to arrive; the checks for absent requests would mean little
        // without it.
        settle();
        EXPECT_EQ(requestsTo(kServerList).size(), loggedIn ? 1u : 0u);
        // The lists shown first ask about their own zones.
        for (const char* path : { kReport, kContent, kBubble }) {
            for (const auto& request : requestsTo(path)) {
                // A `live` field in the body marks a question asked by the lists. A request
                // without one is put down to the subscriptions and fails the test, with its body
                // in the message.
                if (!request.bodyField("live"))
                    ADD_FAILURE() << path << " " << request.bodyText();
            }
        }
        leaveTab();
    }
}

// A first visit by the jump from the subscribed games lays the guide over
// the list of all zones: the list's tip waits hidden under the guide, and
// shows once the guide is tapped away.
TEST_F(StrategyTabTest, TheTipShowsOnceTheGuideIsPutAway)
{
    // visitedBefore is left out on purpose here, so that this jump is also the first visit and
    // brings up the guide.
    app->tabBarViewController()->selectedTabBarIndex();
    layOut();
    auto screen = tab();
    ASSERT_TRUE(screen && screen->tapGuideView() && screen->tapGuideView()->superview());
    auto all = std::dynamic_pointer_cast<StrategyAllTableView>(screen->strategyListViewController()->currentStrategyTableView());
    ASSERT_TRUE(all);
    // Each poll lays out again so that the list can build its tip once it has content. The tip has
    // to exist first: otherwise not finding it on screen would prove nothing about the guide
    // holding it back.
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return all->overlay().view() != nullptr;
    }));
    EXPECT_FALSE(driver.find<TransparentWindowView>()) << "the tip shows under the guide";

    ASSERT_TRUE(driver.tap(screen->tapGuideView()->firstPage()));
    driver.runUntilIdle();
    EXPECT_FALSE(driver.find<TransparentWindowView>()) << "the tip shows under the guide's second page";
    ASSERT_TRUE(driver.tap(screen->tapGuideView()->secondPage()));
    driver.runUntilIdle();
    layOut();
    // Compares the views themselves, so the tip on screen must be the very one this list made.
    EXPECT_EQ(driver.find<TransparentWindowView>(), all->overlay().view());
}

} // namespace
