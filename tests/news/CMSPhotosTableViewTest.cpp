/*
 * Drives a list of picture groups, with an ad among its rows, against the portal's canned replies.
 * The fixture puts the list on a pushed screen, adds a route for the ad and turns ads on. Each
 * test starts a refresh and runs the loop until the state it needs is there, then checks rows,
 * taps, favourites or paging. Adding another route or a fault changes what the server answers
 * next.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/Picture/CMSPhotosCell.h"
#include "Controller/Picture/CMSPhotosTableView.h"
#include "Protocol/Picture/StrategyPhotosListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/PersonalDatabaseManager.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "platform/foundation/Date.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"

#include <gmock/gmock.h>

#include <utility>

namespace {

// Keeps the ids of tapped groups in order, so a test sees both which group reached the delegate
// and how often.
struct GroupRecorder : CMSPhotosTableViewDelegate {
    std::vector<int32_t> tapped;
    void cellSelectedWithColumn(const std::shared_ptr<StrategyImageGrp>& group) override { tapped.push_back(group->picGroupId); }
};

constexpr const char* kGroupsPath = "/content/cms/v3/rest/cont/strategy/7/menu/3/picGroup";

} // namespace

class CMSPhotosTableViewTest : public NewsScreenTest {
protected:
    void SetUp() override
    {
        NewsScreenTest::SetUp();
        // This setting is static and outlasts the fixture, so TearDown turns it off again.
        Config::setEnableAD(true);
        addRoute(R"({"name": "test.pictureAd", "path": "/ad/", "body": {"root": [{"chan": {"name": "图片|列表|picture_banner_AD_0021", "tfid": 9,
            "sc": "http://ad.orvik.example/sc?p=1&c=1,2,3", "cc": "http://ad.orvik.example/cc?p=1&c=1",
            "custom": {"ad_type": "pic", "ad_url": "http://img.orvik.example/ad/pic.jpg", "ad_title": "图片广告"}}}]}})");
        screen = std::make_shared<UIViewController>();
        push(screen);
        list = std::make_shared<CMSPhotosTableView>();
        list->loadSubviewWithFrame(screen->view()->bounds());
        // Both ids go into the request's path, 7 and 3 giving strategy/7/menu/3 as in kGroupsPath,
        // so they must be set before the first refresh.
        list->setStrategyID(7);
        list->setMenuID(3);
        list->setDelegate(recorder);
        screen->view()->addSubview(list);
    }

    void TearDown() override
    {
        Config::setEnableAD(false);
        NewsScreenTest::TearDown();
    }

    // Waits for the ad and not for the groups, because the ad comes by a request of its own. Once
    // it is there, the tests can count on the group rows too.
    void refreshAndWait()
    {
        list->tableView()->startRefreshing();
        ASSERT_TRUE(runUntil([&] { return list->hyAd() != nullptr; }));
    }

    std::shared_ptr<UIViewController> screen;
    std::shared_ptr<CMSPhotosTableView> list;
    std::shared_ptr<GroupRecorder> recorder = std::make_shared<GroupRecorder>();
    UITestDriver driver;
};

TEST_F(CMSPhotosTableViewTest, TwoGroupsGetTheAdAsThirdRowAndTapsReachTheOwner)
{
    refreshAndWait();
    ASSERT_EQ(list->photosArray().size(), 3u);
    // A row holds either a group or an ad, and get_if gives null unless this one holds an ad.
    EXPECT_NE(std::get_if<std::shared_ptr<HyAd>>(&list->photosArray()[2]), nullptr);
    EXPECT_EQ(lastQuery(kGroupsPath), "orderts=0&size=10");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    // 580 x 400 gives a cover of 200 and a row of 253; 580 x 700 is capped.
    UITableView& table = *list->tableView();
    EXPECT_EQ(list->tableView_heightForRowAtIndexPath(table, NSIndexPath(0, 0)), 253);
    EXPECT_EQ(list->tableView_heightForRowAtIndexPath(table, NSIndexPath(0, 1)), 403);
    // The ad's row is 47 taller than its picture, 150 against 103, while the first group's row is
    // 53 taller than its cover, 253 against 200.
    EXPECT_EQ(list->tableView_heightForRowAtIndexPath(table, NSIndexPath(0, 2)), 150);

    // A cover and an ad's picture span the row between its margins, at the
    // heights their rows are reckoned with.
    for (auto [row, coverHeight] : { std::pair { 0L, 200.0 }, std::pair { 2L, 103.0 } }) {
        // The ad's row uses the same cell class as a group's, so the cast must succeed for both.
        auto cell = std::dynamic_pointer_cast<CMSPhotosCell>(table.cellForRowAtIndexPath(NSIndexPath(0, row)));
        ASSERT_NE(cell, nullptr);
        // The two side margins take 30 together.
        EXPECT_EQ(cell->photoImageView()->frame().size.width, table.bounds().size.width - 30) << "row " << row;
        EXPECT_EQ(cell->photoImageView()->frame().size.height, coverHeight) << "row " << row;
    }

    auto first = table.cellForRowAtIndexPath(NSIndexPath(0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(driver.tap(first));
    EXPECT_EQ(recorder->tapped, std::vector<int32_t> { 501 });

    // The archived page shows again at once in a new list.
    auto again = std::make_shared<CMSPhotosTableView>();
    again->loadSubviewWithFrame(screen->view()->bounds());
    again->setStrategyID(7);
    again->setMenuID(3);
    // The loop isn't run after this call, so the rows can't come from a new reply. Only the two
    // groups are required; the ad's row may be there or not.
    again->ReloadTableViewWithCache();
    EXPECT_GE(again->photosArray().size(), 2u);
}

TEST_F(CMSPhotosTableViewTest, TheFavouriteButtonKeepsTheGroupWithItsPictures)
{
    refreshAndWait();
    auto second = list->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 1));
    auto cell = std::dynamic_pointer_cast<CMSPhotosCell>(second);
    ASSERT_NE(cell, nullptr);
    auto personal = PersonalDatabaseManager::sharePersonalDatabaseManager();

    // Pictures never fetched: they are fetched first.
    cell->collectBtnOnClick();
    // The first tap takes effect late: the group becomes a favourite only after the reply with its
    // pictures has come, so the loop has to run.
    ASSERT_TRUE(runUntil([&] { return personal->photoGroupIsFavoriteWithID(502); }));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/strategy/picGroup/502/").size(), 1u);
    auto favourites = personal->getAllFavoritePhotoGroup();
    ASSERT_TRUE(favourites && favourites->size() == 1);
    EXPECT_THAT((*favourites)[0]->photos, testing::HasSubstr("strategy1.jpg"));

    // A second tap removes it; a third stores it again from the fresh archive.
    cell->collectBtnOnClick();
    // Removing needs no request, so the result is checked without running the loop.
    EXPECT_FALSE(personal->photoGroupIsFavoriteWithID(502));
    cell->collectBtnOnClick();
    // This is checked at once as well, which works only if the pictures come from the archive. The
    // request count below, still one, confirms it.
    EXPECT_TRUE(personal->photoGroupIsFavoriteWithID(502));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/strategy/picGroup/502/").size(), 1u);
}

TEST_F(CMSPhotosTableViewTest, AFailedPageShowsTheRetryPage)
{
    PortalFault failOnce;
    failOnce.kind = PortalFault::Kind::Status;
    // Only one reply fails, so a retry would get the normal page again.
    failOnce.times = 1;
    ASSERT_TRUE(portal().setFault("content.strategyPicGroups", failOnce));
    list->tableView()->startRefreshing();
    // With no rows to show, the failure appears as a page that can be tapped to refresh, and the
    // list stays empty.
    ASSERT_TRUE(runUntil([&] { return list->tapPageToRefreshWhenTableIsEmpty(); }));
    EXPECT_EQ(list->tipMessage(), CMSPhotosTableView::kFailedText);
    EXPECT_TRUE(list->photosArray().empty());
}

TEST_F(CMSPhotosTableViewTest, AShortPageEndsTheLoadMoreWhileItsAdIsFetched)
{
    // The later route answers first.
    addRoute(R"({"name": "test.secondPage", "path": "/content/cms/v3/rest/cont/strategy/7/menu/3/picGroup", "body": {"result": {"more": 0, "content": [
        {"picGroupId": 503, "title": "新图集", "width": 580, "height": 400, "orderts": 1432980000000}]}}})");
    // This route takes only requests with orderts 0, which is the first page. A request with any
    // other orderts falls through to the route above and gets the short last page. Here "more" is
    // 1, which keeps the footer visible for the pull-up below.
    addRoute(R"({"name": "test.firstPage", "path": "/content/cms/v3/rest/cont/strategy/7/menu/3/picGroup", "query": {"orderts": "0"}, "body": {"result": {"more": 1, "content": [
        {"picGroupId": 501, "title": "角色原画合集", "width": 580, "height": 400, "orderts": 1433000000000},
        {"picGroupId": 502, "title": "场景概念图", "width": 580, "height": 700, "orderts": 1432990000000}]}}})");
    refreshAndWait();
    // The ad is due again when the second page comes.
    Config::setLastRefreshDate_forKey(Date(0), CMSPhotosTableView::kAdCacheKey);
    // The footer's pull-up.
    ASSERT_FALSE(list->tableView()->loadMoreViewHidden());
    list->tableView()->loadMoreTableFooterDidTriggerLoadMore(*list->tableView()->loadMoreView());
    // The first page makes three rows, two groups and the ad, so a fourth means that group 503 has
    // arrived.
    ASSERT_TRUE(runUntil([&] { return list->photosArray().size() >= 4; }));
    // One ad request belongs to each page. The checks below wait for the second, because they are
    // about the footer's state once that request has been sent.
    ASSERT_TRUE(runUntil([&] { return !requestsTo("/ad/").empty() && requestsTo("/ad/").size() >= 2; }));
    settle();
    EXPECT_FALSE(list->tableView()->isLoadingMore());
    EXPECT_FALSE(list->tableView()->isRefreshing());
}

TEST_F(CMSPhotosTableViewTest, TheFavouriteGoesToTheTappedGroupAfterARefreshReordersTheRows)
{
    refreshAndWait();
    // The held reply fixes the order of events: the tap asks for the pictures, the rows change,
    // and only then do the pictures arrive.
    addRoute(R"({"name": "test.slowPictures", "path": "/content/cms/v3/rest/cont/strategy/picGroup/502/", "bodyFile": "bodies/content/strategy-picgroup-pictures.json",
        "fault": {"kind": "hold"}})");
    auto cell = std::dynamic_pointer_cast<CMSPhotosCell>(list->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 1)));
    ASSERT_NE(cell, nullptr);
    // At the time of this tap, row 1 holds group 502.
    cell->collectBtnOnClick();
    // The rows change while the pictures are on their way.
    addRoute(R"({"name": "test.reordered", "path": "/content/cms/v3/rest/cont/strategy/7/menu/3/picGroup", "body": {"result": {"more": 0, "content": [
        {"picGroupId": 503, "title": "新图集", "width": 580, "height": 400}, {"picGroupId": 501, "title": "角色原画合集", "width": 580, "height": 400}]}}})");
    // After this refresh row 0 holds 503 and row 1 holds 501, and 502 is no longer listed. A
    // favourite looked up by its row when the pictures arrive would store 501.
    list->tableView()->startRefreshing();
    ASSERT_TRUE(runUntil([&] { return !list->tableView()->isRefreshing(); }));
    portal().releaseHeldReply();
    auto personal = PersonalDatabaseManager::sharePersonalDatabaseManager();
    // The tapped group must be stored although it has left the list, so the cell's action has to
    // hold on to the group itself and not to its position.
    ASSERT_TRUE(runUntil([&] { return personal->photoGroupIsFavoriteWithID(502); }));
    EXPECT_FALSE(personal->photoGroupIsFavoriteWithID(501));
    EXPECT_FALSE(personal->photoGroupIsFavoriteWithID(503));
}
