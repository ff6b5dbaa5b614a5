/*
 * Checks the strategy tab's three list columns: when they refresh, what they request for their
 * rows, how the rows mark gifts and live streams, and how the tips laid over them behave. Tests of
 * the lists go through showLists, which selects the tab and returns its controller, and then read
 * the column shown or tap a segment to change it. Tests of single rows build cells directly and
 * feed them dictionaries keyed by game code, with no screen or request involved. Refreshing
 * depends on the age of the last load, so the fake clock and the request log have to be set before
 * the list is brought back.
 */
#include "StrategyScreenTest.h"

#include "Controller/Strategy/StrategyAllTableView.h"
#include "Controller/Strategy/StrategyBestCell.h"
#include "Controller/Strategy/StrategyBestTableView.h"
#include "Controller/Strategy/StrategyCell.h"
#include "Controller/Strategy/StrategyListViewController.h"
#include "Controller/Strategy/StrategyRankCell.h"
#include "Controller/Strategy/StrategyRecommendTableView.h"
#include "Controller/Strategy/StrategySubscribeViewController.h"
#include "Controller/Strategy/TransparentWindowView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Config.h"
#include "shell/CodeTabbar.h"
#include "shell/TabBarViewController.h"

#include <set>
#include <tuple>

namespace {

constexpr const char* kRecommend = "/content/cms/v3/rest/cont/strategy/rec";
constexpr const char* kRowLives = "/content/cms/v3/rest/cont/game/content";
constexpr const char* kRowGifts = "/mgame/api/v1/gift/GiftListByGameCode";
// This path is shared by the ad requests in general, so a count for the carousel alone has to look
// into the query as well.
constexpr const char* kCarouselAds = "/ad/";

class StrategyListTest : public StrategyScreenTest {
protected:
    // Returns null, with a failure recorded, if the tab or its lists are not there. It returns a
    // value and so cannot use a fatal assertion, which leaves the null check to the caller.
    std::shared_ptr<StrategyListViewController> showLists()
    {
        // The flag has to be stored before the tab is selected, because selecting it is what
        // brings up the screen.
        NSUserDefaults::standardUserDefaults()->setBool_forKey(true, StrategySubscribeViewController::kFirstStartKey);
        app->tabBarViewController()->selectedTabBarStrategy();
        layOut();
        auto tab = std::dynamic_pointer_cast<StrategySubscribeViewController>(app->tabBarViewController()->screenForKey(CodeTabbar::strategyKey));
        EXPECT_TRUE(tab && tab->strategyListViewController());
        return tab ? tab->strategyListViewController() : nullptr;
    }

    // Gives null when another column is in front, so it is to be called before switching segments.
    std::shared_ptr<StrategyRecommendTableView> recommendList(StrategyListViewController& lists)
    {
        return std::dynamic_pointer_cast<StrategyRecommendTableView>(lists.currentStrategyTableView());
    }

    // Opens the lists, then the column of `segment` by a tap on it.
    template <class Column>
    std::shared_ptr<Column> showColumn(size_t segment)
    {
        auto lists = showLists();
        // A segment number out of range throws from at(), while missing lists or a failed tap give
        // null for the test to assert on.
        if (!lists || !driver.tap(lists->segmentedControl()->subviews().at(segment)))
            return nullptr;
        layOut();
        // The cast ties the segment to the kind of table expected: if another column came up, the
        // result is null and not a table of the wrong kind.
        return std::dynamic_pointer_cast<Column>(lists->currentStrategyTableView());
    }

    void comeBackToTheForeground()
    {
        // The age of the list is looked at on the return to the foreground, so moving the clock
        // alone starts nothing and both calls are needed.
        UIApplication::sharedApplication().enterBackground();
        UIApplication::sharedApplication().enterForeground();
        // The table scrolls its header into view, which starts the refresh.
        driver.advance(1);
        driver.runUntilIdle();
    }
};

TEST_F(StrategyListTest, TheRecommendationListRefreshesWhenItsPageIsOlderThanHalfAnHour)
{
    auto lists = showLists();
    ASSERT_TRUE(lists);
    auto list = recommendList(*lists);
    ASSERT_TRUE(list);
    // Rows alone are not enough, as they may show while the refresh is still ending. Waiting for
    // both makes sure the first load is complete before the clock moves.
    ASSERT_TRUE(waitFor([&] { return !list->strategyArray().empty() && !list->contentTableView()->isRefreshing(); }));
    EXPECT_EQ(requestsTo(kRecommend).size(), 1u);
    // The limit is 1800 seconds. 1799 stays below it and must cause no request, and the 2 added
    // later bring the age to at least 1801.
    clock->advance(1799);
    comeBackToTheForeground();
    // Leaves time for an unwanted refresh to show up, since an unchanged count right after the
    // return would prove little.
    settle();
    EXPECT_EQ(requestsTo(kRecommend).size(), 1u);
    clock->advance(2);
    comeBackToTheForeground();
    ASSERT_TRUE(waitFor([&] { return requestsTo(kRecommend).size() == 2; }));
}

// The rows' marks (live flags, gifts) and the carousel's ads are asked for
// once for the page shown: a page drawn from the caches is asked about only
// when no refresh follows, whose answer would ask again, and an empty one
// about no game.
TEST_F(StrategyListTest, ThePageShownIsAskedForItsMarksOnce)
{
    Config::setEnableGame(true);
    Config::setEnableAD(true);
    auto lists = showLists();
    ASSERT_TRUE(lists);
    auto list = recommendList(*lists);
    ASSERT_TRUE(list);
    auto tab = std::dynamic_pointer_cast<StrategySubscribeViewController>(app->tabBarViewController()->screenForKey(CodeTabbar::strategyKey));
    // The type is also the index of its segment in the tab's own control, which is a different one
    // from the control that switches the columns. A failed assertion leaves only this lambda,
    // which is why it is called inside ASSERT_NO_FATAL_FAILURE.
    auto showType = [&](int32_t type) {
        ASSERT_TRUE(driver.tap(tab->segmentControl()->subviews()[static_cast<size_t>(type)]));
        layOut();
        // A page with rows scrolls its header into view to refresh.
        driver.advance(1);
        driver.runUntilIdle();
        // The type is part of the condition because the same table serves the different types, and
        // the rows of the previous one could otherwise end the wait.
        ASSERT_TRUE(waitFor([&] { return list->strategyType() == type && !list->strategyArray().empty() && !list->contentTableView()->isRefreshing(); }));
        settle();
    };
    // Counts over the whole log, so it holds only for what came after the last clearing. The first
    // call covers everything since the start of the test.
    auto expectAskedOnce = [&](size_t listsAsked, const std::string& when) {
        EXPECT_EQ(requestsTo(kRecommend).size(), listsAsked) << when;
        for (const char* marks : { kRowLives, kRowGifts })
            EXPECT_EQ(requestsTo(marks).size(), 1u) << when << ": " << marks;
        // The ad server's query names the group asked, in base 64.
        auto ads = requestsTo(kCarouselAds);
        auto carouselAds = std::count_if(ads.begin(), ads.end(), [](const RecordedRequest& request) {
            // A query that does not decode gives no value and is simply not counted, so other
            // requests to the ad path do no harm.
            auto query = Base64::decode(request.query);
            return query && std::string(query->begin(), query->end()).find("StrategyList_AD_Group") != std::string::npos;
        });
        EXPECT_EQ(carouselAds, 1) << when;
        // An empty game code would mean that marks were requested for a page without rows.
        for (const auto& gifts : requestsTo(kRowGifts))
            EXPECT_NE(gifts.queryValue("gameCode"), "") << when;
    };
    ASSERT_TRUE(waitFor([&] { return !list->strategyArray().empty() && !list->contentTableView()->isRefreshing(); }));
    settle();
    expectAskedOnce(1, "the first visit, its cache empty");
    // Back from PC games, the mobile page is drawn from the caches: while
    // it is fresh only its marks are asked for, once it is due the refresh.
    const std::pair<double, size_t> ages[] = { { 0, 0 }, { 1801, 1 } };
    for (const auto& [age, listsAsked] : ages) {
        ASSERT_NO_FATAL_FAILURE(showType(2));
        clock->advance(age);
        // Cleared after the visit to the other type, so that its requests do not count towards the
        // return to the first.
        portal().clearRequests();
        ASSERT_NO_FATAL_FAILURE(showType(1));
        expectAskedOnce(listsAsked, "drawn from the caches " + std::to_string(static_cast<int>(age)) + " s after its refresh");
    }
}

TEST_F(StrategyListTest, OnlyTheListItselfFailsThePage)
{
    // Only the two requests for the rows' marks fail here, while the list keeps its normal reply.
    addRoute(R"({"name": "test.liveDown", "method": "POST", "path": "/content/cms/v3/rest/cont/game/content", "status": 500, "body": {}})");
    addRoute(R"({"name": "test.giftsDown", "path": "/mgame/api/v1/gift/GiftListByGameCode", "status": 500, "body": {}})");
    auto lists = showLists();
    auto list = recommendList(*lists);
    ASSERT_TRUE(list);
    // Both failing requests must have gone out first. Checked earlier, the page would look fine
    // merely because nothing had failed yet.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/content/cms/v3/rest/cont/game/content").empty() && !requestsTo("/mgame/api/v1/gift/GiftListByGameCode").empty(); }));
    settle();
    EXPECT_FALSE(list->contentTableView()->requestFailed());
    EXPECT_EQ(list->pageIndex(), 1);
    EXPECT_FALSE(list->strategyArray().empty());

    addRoute(R"({"name": "test.listDown", "method": "POST", "path": "/content/cms/v3/rest/cont/strategy/rec", "status": 500, "body": {}})");
    // Remembers the time stamp of the successful load, to be compared after the failed one.
    double refreshed = Config::lastRefreshDateForKey("TableRefreshKey-1-0")->timeIntervalSince1970();
    clock->advance(1801);
    comeBackToTheForeground();
    // The route's name proves that the failing route answered the refresh, which the number of
    // requests alone would not show.
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kRecommend).empty() && requestsTo(kRecommend).back().routeName == "test.listDown"; }));
    ASSERT_TRUE(waitFor([&] { return !list->contentTableView()->isRefreshing(); }));
    // A failed refresh must leave the stamp alone. If it moved, the list would count as fresh and
    // wait another half hour before trying again.
    EXPECT_EQ(Config::lastRefreshDateForKey("TableRefreshKey-1-0")->timeIntervalSince1970(), refreshed);
    // The rows loaded earlier stay on screen when a refresh fails.
    EXPECT_FALSE(list->strategyArray().empty());
}

TEST_F(StrategyListTest, ClosingOneOverlayClosesTheOtherForGood)
{
    auto lists = showLists();
    auto list = recommendList(*lists);
    ASSERT_TRUE(waitFor([&] { return !list->strategyArray().empty(); }));
    layOut();
    ASSERT_TRUE(list->overlay().view());
    ASSERT_TRUE(driver.tap(lists->segmentedControl()->subviews()[2]));
    layOut();
    auto all = std::dynamic_pointer_cast<StrategyAllTableView>(lists->currentStrategyTableView());
    ASSERT_TRUE(all);
    ASSERT_TRUE(waitFor([&] { return !all->headerArray().empty(); }));
    layOut();
    ASSERT_TRUE(all->overlay().view());
    // The tip is closed on the column in front, while the recommendation list is out of sight. Its
    // overlay can therefore only learn of it from the other one.
    ASSERT_TRUE(driver.tap(all->overlay().view()->closeButton()));
    driver.runUntilIdle();
    EXPECT_FALSE(all->overlay().view());
    EXPECT_FALSE(list->overlay().view());
    EXPECT_TRUE(list->overlay().didDelete());
    // The stored flag carries the closing over to later runs, and the two lists share this one
    // key.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(StrategyListOverlay::kRecommendAndAllClosedKey));

    // A new list of a later run shows none.
    StrategyListOverlay fresh(StrategyListOverlay::kRecommendAndAllClosedKey, StrategyListOverlay::kRecommendClosedNotification, StrategyListOverlay::kAllClosedNotification);
    UIView host(CGRectMake(0, 0, 320, 480));
    // With the flag stored, the call creates no view even though it gets a proper host, frame and
    // text.
    fresh.showIn(host, CGRectMake(0, 0, 100, 50), "x");
    EXPECT_FALSE(fresh.view());
}

TEST_F(StrategyListTest, RowMarksFollowGiftsLivesAndSwitches)
{
    auto zone = std::make_shared<StrategyDetailInfo>();
    zone->gameCode = 20001;
    zone->name = "星际远征";
    zone->type = 1;
    // The last field tells how many points before the title's right end the first visible mark
    // starts. Zero stands for a row without marks, whose position is not checked.
    struct Case {
        bool gift;
        bool live;
        bool enableGame;
        bool localAdHidden;
        bool giftShown;
        bool liveShown;
        CGFloat firstFromEnd;
    };
    // The first mark shown takes the first place. With both, the gift starts 45 points before the
    // title's end and the live mark follows it; with games off the gift goes and the live mark
    // moves up to the same 45. With the local ad hidden the distance is 15.
    const Case cases[] = {
        { true, true, true, false, true, true, 45 },
        { true, true, false, false, false, true, 45 },
        { true, false, true, false, true, false, 45 },
        { true, false, false, false, false, false, 0 },
        { false, true, true, false, false, true, 45 },
        { true, false, true, true, true, false, 15 },
        { false, true, true, true, false, true, 15 },
    };
    for (const Case& each : cases) {
        Config::setEnableGame(each.enableGame);
        Config::setLocalAd(each.localAdHidden);
        // A new cell for each case keeps marks and frames of the previous one from leaking into
        // the checks.
        StrategyCell cell;
        Dictionary gifts;
        if (each.gift)
            gifts.set("20001", Value("1"));
        Dictionary lives;
        // The game has an entry in every case and only its live value changes, 2 or 0, so the
        // subscriber count can be checked for rows without a stream too.
        lives.set("20001", Value::dictionary({ { "live", Value(int64_t(each.live ? 2 : 0)) }, { "gameSubCount", Value(int64_t(88)) } }));
        cell.setDataWithInfo_andGift_andLive_andRecommendDir(zone, gifts, lives, Dictionary {});
        EXPECT_EQ(!cell.giftImageView()->isHidden(), each.giftShown) << each.gift << each.live << each.enableGame << each.localAdHidden;
        EXPECT_EQ(!cell.liveImageView()->isHidden(), each.liveShown) << each.gift << each.live << each.enableGame << each.localAdHidden;
        CGFloat titleEnd = CGRectGetMaxX(cell.titleLabel()->frame());
        const auto& first = each.giftShown ? cell.giftImageView() : cell.liveImageView();
        if (each.firstFromEnd > 0) {
            EXPECT_EQ(first->frame().origin.x, titleEnd - each.firstFromEnd);
        }
        if (each.giftShown && each.liveShown) {
            // The live mark's place depends on the gift's right edge, with a gap of 5 points, and
            // not on the title directly.
            EXPECT_EQ(cell.liveImageView()->frame().origin.x, CGRectGetMaxX(cell.giftImageView()->frame()) + 5);
        }
        EXPECT_EQ(cell.viewLabel()->text(), "88人订阅");
        // The title gains the suffix "攻略" when the local ad is hidden, and the title's end used
        // above is that of the longer text.
        EXPECT_EQ(cell.titleLabel()->text(), each.localAdHidden ? "星际远征攻略" : "星际远征");
    }
}

TEST_F(StrategyListTest, BestRowsStartOrOfferTheStrategyApp)
{
    auto zone = std::make_shared<StrategyDetailInfo>();
    zone->gameCode = 20001;
    zone->name = "星际远征";
    zone->namevy = "星际宝典";
    zone->type = 1;
    zone->itunesVersion = "2.1";
    zone->itunesUrl = "https://apps.apple.com/cn/app/id30001";
    zone->itunesPackageName = "https://www.orvik.example/app/301";
    StrategyBestCell cell;
    cell.setDataWithInfo_andGift_andLive_andRecommendDir(zone, {}, {}, {});
    EXPECT_EQ(cell.downLoadOrStartBtn()->currentTitle(), std::optional<std::string>("启动"));
    EXPECT_EQ(cell.itunesVersionLabel()->text(), "版本号：2.1");
    // The action is sent to the button directly because the cell is in no window and cannot be
    // tapped through the driver.
    cell.downLoadOrStartBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(opened, std::vector<std::string> { "https://www.orvik.example/app/301" });

    // The address now has an app's own scheme, and the caption must change to the download. The
    // same cell is filled again, so this also shows that the earlier caption is replaced.
    zone->itunesPackageName = "xuanjian://zone/301";
    cell.setDataWithInfo_andGift_andLive_andRecommendDir(zone, {}, {}, {});
    EXPECT_EQ(cell.downLoadOrStartBtn()->currentTitle(), std::optional<std::string>("下载"));
}

// The gift and live marks of every kind of row show their square badges
// at the pictures' own size, unstretched, on the name's line.
TEST_F(StrategyListTest, RowMarksAreUnstretchedBadgesOnTheNamesLine)
{
    auto zone = std::make_shared<StrategyDetailInfo>();
    zone->gameCode = 20001;
    zone->name = "星际远征";
    zone->namevy = "星际远征宝典";
    Dictionary gifts;
    gifts.set("20001", Value("1"));
    Dictionary lives;
    lives.set("20001", Value::dictionary({ { "live", Value(int64_t(2)) }, { "gameSubCount", Value(int64_t(88)) } }));
    StrategyCell recommended;
    recommended.setDataWithInfo_andGift_andLive_andRecommendDir(zone, gifts, lives, {});
    StrategyBestCell best;
    best.setDataWithInfo_andGift_andLive_andRecommendDir(zone, gifts, lives, {});
    StrategyRankCell ranked;
    ranked.setDataWithInfo_andGift_andLive_andRecommendDir_withRank(zone, gifts, lives, {}, 4);
    // The three kinds of row share a base class, so one loop over pointers checks them alike. The
    // cells are locals that outlive the list.
    for (StrategyRowCell* row : std::initializer_list<StrategyRowCell*> { &recommended, &best, &ranked }) {
        for (const auto& mark : { row->giftImageView(), row->liveImageView() }) {
            SCOPED_TRACE(row->reuseIdentifier());
            ASSERT_FALSE(mark->isHidden());
            ASSERT_TRUE(mark->image());
            // Width and height are compared with the image's own, so a change of the picture does
            // not break the test but any scaling does.
            EXPECT_EQ(mark->frame().size.width, mark->image()->size().width);
            EXPECT_EQ(mark->frame().size.height, mark->image()->size().height);
            EXPECT_EQ(CGRectGetMidY(mark->frame()), CGRectGetMidY(row->titleLabel()->frame()));
        }
    }
}

} // namespace

// The list of all zones leaves the right end to its letter strip: every
// row's subscribe button lies left of it, whole.
TEST_F(StrategyListTest, TheAllListsButtonsStayClearOfItsLetterStrip)
{
    auto all = showColumn<StrategyAllTableView>(2);
    ASSERT_TRUE(all);
    ASSERT_TRUE(waitFor([&] { return !all->headerArray().empty(); }));
    layOut();
    driver.render();
    auto table = all->contentTableView();
    // Converting to a null view gives window coordinates, in which the table and the buttons
    // inside its rows can be compared.
    CGFloat tableEnd = CGRectGetMaxX(table->convertRect_toView(table->bounds(), nullptr));
    // The table has to end short of the screen's edge, for that gap is the strip's room. Without
    // this check, a table as wide as the screen would let buttons under the strip pass.
    ASSERT_LT(tableEnd, UIScreen::mainScreen().bounds().size.width);
    auto rows = driver.findAll<StrategyCell>();
    // The driver finds cells of this class on the whole screen, and the recommendation column may
    // use them too, so only those inside this table are kept.
    std::erase_if(rows, [&](const auto& row) { return !row->isDescendantOfView(table.get()); });
    // With no rows left, the loop below would pass without having checked anything.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        auto button = row->subscribeBtn();
        CGRect shown = button->convertRect_toView(button->bounds(), nullptr);
        EXPECT_LE(CGRectGetMaxX(shown), tableEnd) << row->titleLabel()->text();
    }
}

// The strategy-app list's tip lies over its rows and hides them: its
// ground is one colour wherever the rows under it drew.
TEST_F(StrategyListTest, TheStrategyAppTipHidesTheRowsUnderIt)
{
    auto best = showColumn<StrategyBestTableView>(1);
    ASSERT_TRUE(best);
    // Layout is repeated on every try because rows and tip appear only as the data comes in. Both
    // are needed, as a tip with no rows below it could not show anything through.
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return best->overlay().view() != nullptr && !driver.findAll<StrategyBestCell>().empty();
    }));
    auto tip = best->overlay().view();
    CGRect box = tip->convertRect_toView(tip->bounds(), nullptr);
    CGRect text = tip->label()->convertRect_toView(tip->label()->bounds(), nullptr);
    const CGImage& frame = driver.render();
    // Frames are in points and the picture is in pixels. With 640 pixels over 320 points the
    // factor is 2, and the point (10, 20) is read at pixel (20, 40).
    double scale = frame.width() / UIScreen::mainScreen().bounds().size.width;
    // The tip's ground left of its text, where the rows' names lie under it.
    std::set<std::tuple<int, int, int>> colours;
    // The margins keep the tip's edges and its text out of the sample, since their colours would
    // differ from the ground even with nothing showing through.
    for (CGFloat y = box.origin.y + 10; y < CGRectGetMaxY(box) - 10; y += 1) {
        for (CGFloat x = box.origin.x + 2; x < CGRectGetMinX(text) - 1; x += 1) {
            CGPixel pixel = frame.pixelAt(static_cast<int>(x * scale), static_cast<int>(y * scale));
            colours.emplace(pixel.red, pixel.green, pixel.blue);
        }
    }
    // Exactly one colour is required, so an empty sample, which gives zero, fails as well.
    EXPECT_EQ(colours.size(), 1u) << "the rows show through the tip";
}
