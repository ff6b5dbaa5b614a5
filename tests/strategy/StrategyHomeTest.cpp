/*
 * Drives the zone screen through a test driver against canned replies: a test opens a zone by id,
 * lets its requests finish, then checks the screen's arrays, the requests recorded and the screen
 * on top. The fixture's helpers find a menu by its type and tap its button, since a menu's
 * position in the list is also its button's index. Caches, the request log and the clock outlive a
 * single opening, so the order of steps matters: a test pops the old screen, clears the log before
 * counting again and moves the clock on when it wants fresh replies. Zone 301 is served by stock
 * replies, while zones 401 to 403 need their routes added before they are opened.
 */
#include "StrategyScreenTest.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/PopGameGiftListViewController.h"
#include "Controller/Strategy/PopGameNewsListViewController.h"
#include "Controller/Strategy/StrategyCMSImageViewController.h"
#include "Controller/Strategy/StrategyGridViewController.h"
#include "Controller/Strategy/StrategyLiveViewController.h"
#include "Controller/Video/LiveTableView.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Gift/Gift.h"
#include "Model/Strategy/FocusImage.h"
#include "Model/Strategy/Menu.h"
#include "Model/Video/Video.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/AlertView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIScrollView.h"
#include "shell/Model/Advertisement.h"
#include "shell/Model/HyAd.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The first two paths carry the id 301, so checks against them say nothing about another zone's
// requests.
constexpr const char* kMenus = "/content/cms/v3/rest/cont/strategy/301/menu";
constexpr const char* kZone = "/content/cms/v3/rest/cont/strategy/qgplay/301";
constexpr const char* kAskState = "/content/cms/v3/rest/cont/subscribe/isqiu";
constexpr const char* kBrief = "/mgame/qg/v1/game/gamesBriefInfo";
constexpr const char* kGifts = "/mgame/api/v1/gift/gamegiftlist";

class StrategyHomeTest : public StrategyScreenTest {
protected:
    std::vector<int32_t> menuTypes(const StrategyHomeViewController& zone) const
    {
        std::vector<int32_t> types;
        for (const auto& menu : zone.menusListArray())
            types.push_back(menu->type);
        return types;
    }

    // Scans from the front, so the first menu of a type wins when there are several. A result of
    // -1 means the menu is not in the list, which several tests use as their proof that it was
    // dropped.
    long indexOfType(const StrategyHomeViewController& zone, int32_t type) const
    {
        const auto& menus = zone.menusListArray();
        for (size_t i = 0; i < menus.size(); ++i) {
            if (menus[i]->type == type)
                return static_cast<long>(i);
        }
        return -1;
    }

    // Returns void because the fatal assertions need it. A failed one leaves only this helper and
    // the calling test runs on, so the caller's next check on the top screen fails as well.
    void tapMenu(StrategyHomeViewController& zone, int32_t type)
    {
        auto button = zone.menuButtonAtIndex(indexOfType(zone, type));
        ASSERT_TRUE(button) << type;
        // Clear of the bar at the bottom.
        CGRect frame = button->frame();
        // The rectangle to bring into view grows downwards by the bar's height. With a button 60
        // high and a bar of 44, the scroll view is asked to show 104 points, which leaves the
        // button itself above the bar.
        frame.size.height += zone.subscriptionView()->frame().size.height;
        // The frame is in the menu view's coordinates and has to be converted to the scroll view's
        // first. Scrolling without animation puts the button in its final place before the layout
        // and the tap.
        zone.scrollView()->scrollRectToVisible_animated(zone.menuView()->convertRect_toView(frame, zone.scrollView().get()), false);
        layOut();
        ASSERT_TRUE(driver.tap(button)) << type;
        driver.runUntilIdle();
    }
};

TEST_F(StrategyHomeTest, LoadsMenusZoneBriefAndGiftsInTurnAndBuildsTheGrid)
{
    auto zone = openZone(301);
    ASSERT_TRUE(zone->isPageShown());
    // The comparison fails on a wrong order and on a repeated request alike. The subscription
    // state is left out of the sequence and counted on the next line, so its place among the four
    // is not pinned down.
    EXPECT_EQ(pathsAmong({ kMenus, kZone, kBrief, kGifts }), (std::vector<std::string> { kMenus, kZone, kBrief, kGifts }));
    EXPECT_EQ(requestsTo(kAskState).size(), 1u);
    // The game's store address adds the download menu last.
    ASSERT_FALSE(zone->menusListArray().empty());
    EXPECT_EQ(zone->menusListArray().back()->type, Menu::kGameDownload);
    EXPECT_EQ(zone->menusListArray().back()->name, "下载游戏");
    EXPECT_EQ(zone->giftListArray().size(), 3u);
    EXPECT_TRUE(zone->strategyDetail());
    EXPECT_EQ(zone->strategyDetail()->gameCode, 20001);
    // The key ends in the zone's id, so the menus' age is kept for each zone apart. A time above
    // zero shows that this load stamped it.
    EXPECT_TRUE(Config::lastRefreshDateForKey("KEY_Strategy_Menu_Request_301")->timeIntervalSince1970() > 0);
    // Carousel: five items with the running ad at its turn (2).
    ASSERT_EQ(zone->focusImageArray().size(), 6u);
    // Turns count from one, so the ad with turn 2 sits at index 1, between the first and second
    // content items.
    EXPECT_TRUE(std::dynamic_pointer_cast<Advertisement>(zone->focusImageArray()[1]));
    EXPECT_FALSE(zone->adCell()->isHidden());
    long buttons = static_cast<long>(zone->menusListArray().size());
    // With games enabled the last menu, the download, has a button too, and the index one past it
    // gives none. WithoutGamesTheTrailingDownloadMenuHasNoButton covers the opposite case.
    EXPECT_TRUE(zone->menuButtonAtIndex(buttons - 1));
    EXPECT_FALSE(zone->menuButtonAtIndex(buttons));
    // The scroll range follows the menu grid and leaves 10 points below it.
    EXPECT_EQ(zone->scrollView()->contentSize().height, CGRectGetMaxY(zone->menuView()->frame()) + 10);
}

TEST_F(StrategyHomeTest, AFailedMenuRequestShowsTheRetryPageAndItsTapRestarts)
{
    // The fault is set for one time only: the first request gets the 500, and the retry is
    // answered from the body file. The test needs no second route for the recovery.
    addRoute(R"({"name": "test.down", "path": "/content/cms/v3/rest/cont/strategy/301/menu", "bodyFile": "bodies/content/strategy/menus.json",
        "fault": {"kind": "status", "status": 500, "times": 1}})");
    auto zone = openZone(301);
    ASSERT_TRUE(zone->isRetryPageShown());
    EXPECT_FALSE(zone->isPageShown());
    EXPECT_TRUE(zone->scrollView()->isHidden());
    EXPECT_TRUE(hasToast("数据加载异常，请稍后重试"));
    // The zone's information is requested after the menus, so a failure there must stop the chain
    // before this path is reached.
    EXPECT_TRUE(requestsTo(kZone).empty());
    ASSERT_TRUE(driver.tap(zone->loadingView()->refreshButton()));
    ASSERT_TRUE(waitFor([&] { return zone->isPageShown(); }));
    // One request is the failed one, the other comes from the tap. The log is not cleared in
    // between.
    EXPECT_EQ(requestsTo(kMenus).size(), 2u);
    EXPECT_FALSE(zone->scrollView()->isHidden());
}

TEST_F(StrategyHomeTest, AReopenWithinFiveSecondsTakesTheCaches)
{
    openZone(301);
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    // The first opening filled the log, so without this the empty checks below would fail on its
    // requests.
    portal().clearRequests();
    // Four seconds stay inside the five for which the caches stand in for the requests.
    clock->advance(4);
    auto again = openZone(301);
    ASSERT_TRUE(again->isPageShown());
    EXPECT_TRUE(requestsTo(kMenus).empty());
    EXPECT_TRUE(requestsTo(kZone).empty());
    EXPECT_TRUE(requestsTo(kAskState).empty());
    // A cached gift menu with the network up fetches only the gifts.
    EXPECT_EQ(requestsTo(kGifts).size(), 1u);
    EXPECT_EQ(again->focusImageArray().size(), 6u);
    EXPECT_EQ(again->menusListArray().back()->type, Menu::kGameDownload);

    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    portal().clearRequests();
    // Ten seconds exceed the limit whether the age is counted from the first load (14 s by now) or
    // from the reopening, so the menus have to be requested again.
    clock->advance(10);
    openZone(301);
    EXPECT_EQ(requestsTo(kMenus).size(), 1u);
}

TEST_F(StrategyHomeTest, OfflineWithCachedMenusDropsTheGiftMenuAndShowsTheCaches)
{
    // This opening, made while online, fills the caches that the offline one is drawn from.
    openZone(301);
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    // The override stays in force for the rest of the test, so zone 999 below is opened offline as
    // well.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    auto offline = openZone(301);
    ASSERT_TRUE(offline->isPageShown());
    EXPECT_EQ(indexOfType(*offline, Menu::kGifts), -1);
    EXPECT_FALSE(offline->isAskGift());

    // No network and nothing cached: the retry page at once.
    auto unknown = openZone(999);
    EXPECT_TRUE(unknown->isRetryPageShown());
}

TEST_F(StrategyHomeTest, StrategyAppMenusNeedTheOtherSwitch)
{
    // The switch goes off before the first opening, so the menu has to be left out both when the
    // list is built from the reply and when the second opening builds it from the caches.
    Config::setEnableQita(false);
    auto zone = openZone(301);
    EXPECT_EQ(indexOfType(*zone, Menu::kStrategyApp), -1);
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    auto cached = openZone(301);
    EXPECT_EQ(indexOfType(*cached, Menu::kStrategyApp), -1);
}

TEST_F(StrategyHomeTest, WithoutGamesTheTrailingDownloadMenuHasNoButton)
{
    openZone(301);
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    // Games are switched off only after the list has been cached. The download entry is therefore
    // still last in the array, and just its button is missing.
    Config::setEnableGame(false);
    auto cached = openZone(301);
    long count = static_cast<long>(cached->menusListArray().size());
    EXPECT_EQ(cached->menusListArray().back()->type, Menu::kGameDownload);
    // The neighbour's button shows that only the trailing one is left out: with 8 menus, index 6
    // has a button and index 7 has none.
    EXPECT_TRUE(cached->menuButtonAtIndex(count - 2));
    EXPECT_FALSE(cached->menuButtonAtIndex(count - 1));
}

TEST_F(StrategyHomeTest, CarouselMergesContentAndServerAds)
{
    // The turns are the one-based places asked for by the ads in the zone's reply. The two flags
    // say which of the server's ads are handed over afterwards.
    struct Case {
        int focusItems;
        std::vector<int> turns;
        bool first;
        bool third;
        std::string expected;
    };
    // In the expected order f is a content item, a an ad from the reply, and 1 and 3 the server's
    // ads. Turn 2 lands at index 1, while 9 and 0 lie outside three items and go to the end. The
    // server's ads take the first and third places: one item gives "1 f 3", and a second item
    // follows after the 3.
    const Case cases[] = {
        { 3, { 2 }, false, false, "f a f f" },
        { 3, { 9 }, false, false, "f f f a" },
        { 3, { 0 }, false, false, "f f f a" },
        { 1, {}, true, true, "1 f 3" },
        { 2, {}, true, true, "1 f 3 f" },
    };
    for (const Case& each : cases) {
        // The carousel is built through the zone information of a reply.
        std::string focus;
        for (int i = 0; i < each.focusItems; ++i)
            focus += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i) + "}";
        // The ads get a start of 0 and a far end, so that their place in the carousel depends on
        // the turn alone.
        std::string ads;
        for (size_t i = 0; i < each.turns.size(); ++i)
            ads += std::string(i ? "," : "") + R"({"status": 1, "type": 5, "effDate": 0, "expDate": 4102444800000, "turn": )" + std::to_string(each.turns[i]) + "}";
        // Each round adds its route under the same name and path and counts on the newest one
        // answering, so the zone has to be opened after this call.
        addContentRoute("test.zone", "rest/cont/strategy/qgplay/401", R"({"adList": [)" + ads + R"(], "result": {"focusImages": [)" + focus + R"(], "strategy": {"id": 401, "type": 2}}})");
        auto shown = openZone(401);
        std::map<std::string, std::shared_ptr<ModelBase>> serverAds;
        if (each.first)
            serverAds["tips_focus_AD_0029"] = std::make_shared<Advertisement>();
        if (each.third)
            serverAds["tips_focus_AD_0030"] = std::make_shared<Advertisement>();
        // The server's ads are passed straight to the callback, keyed by the names of their
        // places. In the first three cases the map is empty, which must leave the merged order as
        // it was.
        shown->hyData(serverAds);
        std::string order;
        for (const auto& item : shown->focusImageArray()) {
            // Both sorts of ad are Advertisement objects here, so the server's are told apart by
            // identity. Looking up a missing key adds a null entry to the map, which no real item
            // equals, so such an item falls through to "a".
            std::string mark = std::dynamic_pointer_cast<FocusImage>(item) ? "f" : item == serverAds["tips_focus_AD_0029"] ? "1" : item == serverAds["tips_focus_AD_0030"] ? "3" : "a";
            order += (order.empty() ? "" : " ") + mark;
        }
        EXPECT_EQ(order, each.expected) << each.focusItems;
        navigation().popViewControllerAnimated(false);
        driver.runUntilIdle();
        // Moves past the five seconds of the caches. Otherwise the next round would reopen zone
        // 401 with this round's carousel.
        clock->advance(10);
    }
}

// Whether the carousel page shows its item's own picture (not the
// placeholder).
bool showsPicture(const UIView& page)
{
    for (const auto& subview : page.subviews()) {
        // The first image view directly on the page decides, and later ones are not looked at. The
        // placeholder is recognised by comparing image objects, which relies on imageNamed handing
        // back the same one for the same name.
        if (auto picture = std::dynamic_pointer_cast<UIImageView>(subview))
            return picture->image() && picture->image() != UIImage::imageNamed(NewsPageCell::kPlaceholderName);
    }
    return false;
}

// Returns the first label directly on the page, or null if it has none. Labels nested deeper are
// not searched.
std::shared_ptr<UILabel> badgeOf(const UIView& page)
{
    for (const auto& subview : page.subviews()) {
        if (auto label = std::dynamic_pointer_cast<UILabel>(subview))
            return label;
    }
    return nullptr;
}

TEST_F(StrategyHomeTest, EveryCarouselPageShowsItsPictureAndAServerAdItsBadge)
{
    struct Case {
        int64_t zone;
        int focusItems;
        bool serverAd;
    };
    // The case with the server's ad comes last because its route stays registered once added, and
    // the first case must run without one.
    for (const Case& each : { Case { 401, 1, false }, Case { 402, 2, true } }) {
        if (each.serverAd) {
            addRoute(R"({"name": "test.focusAd", "path": "/ad/", "body": {"root": [{"chan": {"name": "攻略|焦点图|tips_focus_AD_0029", "tfid": 1402,
                "sc": "http://ad.orvik.example/sc?p=3&c=204,304,40004", "cc": "http://ad.orvik.example/cc?p=3&c=204",
                "custom": {"ad_type": "pic", "ad_url": "{{portal}}/art/banner/640x250/zone-ad.jpg", "ad_title": "专区广告"}}}]}})");
        }
        std::string focus;
        for (int i = 0; i < each.focusItems; ++i)
            focus += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i) + R"(, "picUrl": "{{portal}}/pictures/photo.png", "linkType": 1})";
        std::string id = std::to_string(each.zone);
        addContentRoute("test.zone" + id, "rest/cont/strategy/qgplay/" + id,
            R"({"adList": [], "result": {"focusImages": [)" + focus + R"(], "strategy": {"id": )" + id + R"(, "type": 2}}})");
        auto zone = openZone(each.zone);
        ASSERT_TRUE(zone->isPageShown()) << each.zone;
        size_t items = static_cast<size_t>(each.focusItems) + (each.serverAd ? 1 : 0);
        ASSERT_EQ(zone->focusImageArray().size(), items) << each.zone;
        std::vector<std::shared_ptr<UIView>> pages;
        // Slots without a page are null and are skipped, so the number collected can be compared
        // with the number of items.
        for (const auto& page : zone->adCell()->slotPages()) {
            if (page)
                pages.push_back(page);
        }
        // One item fills the first slot, three every slot: none is ever recycled.
        ASSERT_EQ(pages.size(), items) << each.zone;
        // Pictures arrive after the pages are built, so this waits until no page is left with the
        // placeholder or without an image.
        EXPECT_TRUE(waitFor([&] { return std::all_of(pages.begin(), pages.end(), [](const auto& page) { return showsPicture(*page); }); }))
            << each.zone;
        for (const auto& page : pages) {
            auto badge = badgeOf(*page);
            ASSERT_TRUE(badge);
            // A page's tag is the index of its item in the carousel array, which ties the page to
            // its item whatever slot it sits in.
            bool ad = std::dynamic_pointer_cast<HyAd>(zone->focusImageArray()[static_cast<size_t>(page->tag())]) != nullptr;
            // Every page has the label, but only an ad's has a visible ground. Comparing the two
            // truths catches a missing badge on an ad and a stray one on a content item.
            EXPECT_EQ(badge->backgroundColor() && !badge->backgroundColor()->isClear(), ad) << page->tag();
        }
        if (each.serverAd) {
            bool reported = false;
            for (const auto& event : reportedEvents()) {
                const Value& content = event["content"];
                // The place and the action must match within one event, as two events with half a
                // match each would not show that this ad was reported as displayed.
                reported = reported || (content["adpos"].stringValue() == "头条/攻略/端游/攻略详情页/轮播图广告2位" && content["adact"].stringValue() == "display");
            }
            EXPECT_TRUE(reported);
        }
        navigation().popViewControllerAnimated(false);
        driver.runUntilIdle();
        clock->advance(10);
    }
}

// A video of the zone's carousel opens as a strategy video, without the
// offers of the game it names.
TEST_F(StrategyHomeTest, ACarouselVideoOpensAsAStrategyVideoWithoutTheGameOffers)
{
    const std::string offersPath = "/mgame/api/v1/gift/GiftListByGameCode";
    Config::setIsAutoPlayVideo(false);
    Config::setEnablePageAdDownload(true);
    // The item's link data, 602, is the id of the video, whose detail is served by the next route.
    addContentRoute("test.zone403", "rest/cont/strategy/qgplay/403", R"({"adList": [], "result": {"focusImages": [{"id": 1,
        "picUrl": "{{portal}}/pictures/photo.png", "linkType": 3, "linkData": "602"}], "strategy": {"id": 403, "type": 2}}})");
    addContentRoute("test.video602", "rest/cont/strategy/video/602", R"({"result": {"id": 602, "title": "攻略视频", "uri": "/cont/strategy/video/",
        "gameType": 1, "gameCode": "20001", "m3u8Info": [{"url": "{{portal}}/media/video/clip-2.m3u8", "quality": "2"}]}})");
    auto zone = openZone(403);
    ASSERT_TRUE(zone->isPageShown());
    settle();
    // The count is taken once the zone has settled, because opening the zone may ask for offers
    // itself. The last check compares with this number and not with zero.
    size_t offersAsked = requestsTo(offersPath).size();
    std::shared_ptr<UIView> page;
    for (const auto& slot : zone->adCell()->slotPages()) {
        if (slot && !page)
            page = slot;
    }
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver.tap(page));
    layOut();
    auto video = std::dynamic_pointer_cast<VideoPlayerViewController>(topScreen()->sharedController());
    ASSERT_TRUE(video);
    size_t topicsAsked = requestsTo("/comment/api/2/topic/load").size();
    // The detail brings the video; the pane under it asks for what it shows.
    ASSERT_TRUE(driver.waitUntil([&] { return video->video() && requestsTo("/comment/api/2/topic/load").size() > topicsAsked; }, 20));
    EXPECT_EQ(video->video()->videoID, 602);
    EXPECT_EQ(video->sourceType(), 15);
    // A request that must not come gives no signal to wait for, so this leaves a late one time to
    // go out before the counts are compared.
    settle();
    EXPECT_EQ(requestsTo(offersPath).size(), offersAsked);
}

TEST_F(StrategyHomeTest, MenusOpenTheirPages)
{
    auto zone = openZone(301);
    // The check gets the screen on top after the tap. Its cast gives null for another kind of
    // screen, so a wrong page and a wrong argument both come out as false.
    struct Case {
        int32_t type;
        std::function<bool(UIViewController*)> opened;
    };
    const Case cases[] = {
        { Menu::kNews, [](UIViewController* top) { auto* news = dynamic_cast<PopGameNewsListViewController*>(top); return news && news->listRequestSoucre() == 3 && news->menuId() == 101; } },
        { Menu::kSubMenus, [](UIViewController* top) { auto* grid = dynamic_cast<StrategyGridViewController*>(top); return grid && grid->superMenuID() == 103 && grid->isPushFromStrategy(); } },
        { Menu::kWebPage, [](UIViewController* top) { auto* page = dynamic_cast<ActivityViewController*>(top); return page && page->activityURL() == "https://www.orvik.example/zone/301/page"; } },
        { Menu::kPictures, [](UIViewController* top) { auto* pictures = dynamic_cast<StrategyCMSImageViewController*>(top); return pictures && pictures->menuID() == 107 && pictures->strategyID() == 301; } },
        { Menu::kLives, [](UIViewController* top) { auto* lives = dynamic_cast<StrategyLiveViewController*>(top); return lives && lives->gameCode() == 20001 && lives->liveTableView()->requestSource() == 3; } },
        { Menu::kGifts, [](UIViewController* top) { auto* gifts = dynamic_cast<PopGameGiftListViewController*>(top); return gifts && gifts->gameCode() == 20001 && gifts->gameType() == 2; } },
    };
    for (const Case& each : cases) {
        tapMenu(*zone, each.type);
        EXPECT_TRUE(each.opened(topScreen())) << each.type;
        // Going back to the same zone screen keeps its menus loaded, so the next tap needs no new
        // opening.
        navigation().popToViewController_animated(zone.get(), false);
        driver.runUntilIdle();
    }
    // Types 5 and 6 open nothing.
    for (int32_t type : { 5, 6 }) {
        tapMenu(*zone, type);
        EXPECT_EQ(topScreen(), zone.get()) << type;
    }
    // The game download goes to the store sheet; the strategy app, not
    // installed, is offered.
    tapMenu(*zone, Menu::kGameDownload);
    EXPECT_TRUE(navigation().presentedViewController());
    // The sheet has to go before the next tap. Left up, it would also satisfy the last check of
    // this test, which only asks whether something is presented.
    navigation().dismissViewControllerAnimated_completion(false, nullptr);
    driver.runUntilIdle();
    tapMenu(*zone, Menu::kStrategyApp);
    ASSERT_TRUE(zone->strategyAppOffer());
    auto offer = zone->strategyAppOffer();
    EXPECT_EQ(offer->message(), "使用该功能需要下载玄鉴宝典,是否立即下载");
    // The offer is the question alone, with no title over it.
    EXPECT_EQ(offer->title(), "");
    EXPECT_EQ(offer->titleLabel()->text(), "");
    // This is the fixture's list of opened addresses, not the member of Case. It shows that
    // neither menu has left the app by an address so far.
    EXPECT_TRUE(opened.empty());
    // "是" leads to the app's store sheet once the offer has gone.
    ASSERT_EQ(offer->buttonTitleAtIndex(1), "是");
    ASSERT_TRUE(driver.tap(offer->buttonAtIndex(1)));
    // The sheet follows only after the offer has closed, so it is waited for and not expected
    // right after the tap.
    EXPECT_TRUE(waitFor([&] { return navigation().presentedViewController() != nullptr; }));
}

TEST_F(StrategyHomeTest, TheGiftMenuOpensByTheNumberOfGifts)
{
    struct Case {
        int gifts;
        bool detail;
        bool list;
    };
    for (const Case& each : { Case { 1, true, false }, Case { 2, false, true } }) {
        answerGiftsWith(each.gifts);
        auto zone = openZone(301);
        // Confirms that the answer with this many gifts has reached the screen, since the tap
        // chooses its page by that number.
        ASSERT_EQ(zone->giftListArray().size(), static_cast<size_t>(each.gifts));
        tapMenu(*zone, Menu::kGifts);
        EXPECT_EQ(dynamic_cast<GiftDetailViewController*>(topScreen()) != nullptr, each.detail) << each.gifts;
        // Detail and list are checked for both counts, so opening the wrong one fails even where a
        // screen did open.
        EXPECT_EQ(dynamic_cast<PopGameGiftListViewController*>(topScreen()) != nullptr, each.list) << each.gifts;
        navigation().popToRootViewControllerAnimated(false);
        driver.runUntilIdle();
        clock->advance(10);
    }
    // Without gifts the menu goes.
    answerGiftsWith(0);
    // With an empty gift list the entry itself leaves the array, so there is no button to tap and
    // the lookup gives -1.
    auto zone = openZone(301);
    EXPECT_EQ(indexOfType(*zone, Menu::kGifts), -1);
}

TEST_F(StrategyHomeTest, OpeningAMenuLowersTheZoneBubble)
{
    BubbleRequest bubbles;
    // The zone's count of 12 is deliberately not the sum of its menus, which is 112. That way the
    // 7 expected below can only come from taking 5 off the stored count, as adding up the
    // remaining menus would give 107.
    bubbles.storeStrategyBubble(JSON::parseOrNull(R"({"301": {"id": 301, "count": 12, "menu": [{"id": 101, "count": 5}, {"id": 102, "count": 7}, {"id": 104, "count": 100}]}})"));
    auto zone = openZone(301);
    // Looks the button up anew on each call, so the bubble read is the current one. The result is
    // dereferenced unchecked, so the type must be among the zone's menus.
    auto bubbleOf = [&](int32_t type) { return StrategyHomeViewController::bubbleOfMenuButton(*zone->menuButtonAtIndex(indexOfType(*zone, type))); };
    EXPECT_EQ(bubbleOf(Menu::kNews)->currentTitle(), "5");
    // Counts above 99 are capped in the caption: the stored 100 reads "99+".
    EXPECT_EQ(bubbleOf(Menu::kWebPage)->currentTitle(), "99+");
    // Menu 103 has no entry in the stored bubbles, and a menu without a count hides its bubble.
    EXPECT_TRUE(bubbleOf(Menu::kSubMenus)->isHidden());
    tapMenu(*zone, Menu::kNews);
    navigation().popToViewController_animated(zone.get(), false);
    driver.runUntilIdle();
    EXPECT_TRUE(bubbleOf(Menu::kNews)->isHidden());
    auto cached = bubbles.getCachedStrategyBubble();
    EXPECT_EQ((*cached)["301"]["count"].longValue(), 7);
    // The opened menu keeps its entry at index 0 and loses only the count, so the positions of the
    // other menus do not shift.
    EXPECT_FALSE((*cached)["301"]["menu"][0].contains("count"));
}

} // namespace
