/*
 * Checks a list of picture groups from its first fetch to the stored favourite and the opened
 * viewer, with routed JSON replies in place of a server. The fixture turns ads on and registers
 * one ad reply. Tests then add page replies told apart by their orderts query, build the list or
 * its page, and wait until the data has come and the table is idle. Taps go through the UI driver.
 * The results are read back from the list's rows, the favourites database and the log of requests.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/Picture/CMSPhotosCell.h"
#include "Controller/Picture/CMSPhotosTableView.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Strategy/StrategyCMSImageViewController.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/PersonalDatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"

namespace {

constexpr const char* kGroupsPath = "/content/cms/v3/rest/cont/strategy/7/menu/3/picGroup";

// The groups string goes unescaped into a JSON array, so it must hold complete objects joined by
// commas. The more value defaults to 0, and only the load-more test sends 1.
std::string groupsPage(const std::string& groups, int more = 0)
{
    return R"({"result": {"more": )" + std::to_string(more) + R"(, "content": [)" + groups + "]}}";
}

// The orderts is a double so that tests can write 3e12. The cast to long long makes it print as
// 3000000000000, where to_string on the double would add a decimal part.
std::string group(int id, double orderts)
{
    return R"({"picGroupId": )" + std::to_string(id) + R"(, "title": "图组)" + std::to_string(id) + R"(", "width": 580, "height": 400, "orderts": )"
        + std::to_string(static_cast<long long>(orderts)) + R"(, "picNumber": 3})";
}

}

// The picture groups of a strategy zone's picture menu: the list and its
// page, against the stand-in.
class StrategyPicturesTest : public NewsScreenTest {
protected:
    void SetUp() override
    {
        NewsScreenTest::SetUp();
        Config::setEnableAD(true);
        addRoute(R"({"name": "test.pictureAd", "path": "/ad/", "body": {"root": [{"chan": {"name": "图片|列表|picture_banner_AD_0021", "tfid": 9,
            "sc": "http://ad.orvik.example/sc?p=1&c=1,2,3", "cc": "http://ad.orvik.example/cc?p=1&c=1",
            "custom": {"ad_type": "pic", "ad_url": "http://img.orvik.example/ad/pic.jpg", "ad_title": "图片广告"}}}]}})");
    }

    void TearDown() override
    {
        // The switch lives in Config and not in the fixture, so it has to be turned back off here
        // or it would carry over into later tests.
        Config::setEnableAD(false);
        NewsScreenTest::TearDown();
    }

    // Ties a reply to one orderts value, which lets several pages share kGroupsPath. The first
    // page is asked for with "0" and the next one with the orderts of the last group shown.
    void answerGroups(const std::string& name, const std::string& orderts, const std::string& body)
    {
        addRoute(R"({"name": ")" + name + R"(", "path": ")" + std::string(kGroupsPath) + R"(", "query": {"orderts": ")" + orderts + R"("}, "body": )"
            + body + "}");
    }

    // The IDs 7 and 3 have to match the strategy and menu numbers in kGroupsPath, or no page route
    // would answer. Nothing is fetched yet, as the tests start the refresh themselves.
    std::shared_ptr<CMSPhotosTableView> makeList()
    {
        auto list = std::make_shared<CMSPhotosTableView>();
        list->loadSubviewWithFrame(root->view()->bounds());
        list->setStrategyID(7);
        list->setMenuID(3);
        root->view()->addSubview(list);
        return list;
    }

    // True only when neither the refresh nor the load-more flag is up. It is also true before a
    // load begins, so callers pair it with a sign that the data has arrived.
    static bool settled(CMSPhotosTableView& list)
    {
        return !list.tableView()->pullTableIsRefreshing() && !list.tableView()->pullTableIsLoadingMore();
    }

    // Elements of photosArray are variants, holding an ad or a picture group, so ads are counted
    // by the alternative held.
    static long adRows(const CMSPhotosTableView& list)
    {
        return std::count_if(list.photosArray().begin(), list.photosArray().end(),
            [](const auto& element) { return std::holds_alternative<std::shared_ptr<HyAd>>(element); });
    }

    UITestDriver driver;
};

TEST_F(StrategyPicturesTest, AFavouriteAnsweredAfterARefreshStoresTheTappedGroup)
{
    answerGroups("test.firstPage", "0", groupsPage(group(501, 3e12) + "," + group(502, 2e12)));
    // The hold keeps this reply back until releaseHeldReply, which leaves room for a whole refresh
    // between the tap and its answer.
    addRoute(R"({"name": "test.slowPictures", "path": "/content/cms/v3/rest/cont/strategy/picGroup/502/", "fault": {"kind": "hold"},
        "body": {"result": [{"bigUrl": "http://img.orvik.example/p/1.jpg", "content": "一"}]}})");
    auto list = makeList();
    list->tableView()->startRefreshing();
    ASSERT_TRUE(runUntil([&] { return list->hyAd() && settled(*list); }));
    driver.runUntilIdle();
    auto cell = std::dynamic_pointer_cast<CMSPhotosCell>(list->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 1)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell->collectBtn()));
    // The request for 502 proves that the tap landed on the second group and that its answer is
    // now outstanding.
    ASSERT_TRUE(runUntil([&] { return requestsTo("/content/cms/v3/rest/cont/strategy/picGroup/502/").size() == 1; }));

    // A refresh puts another group in the tapped row before the answer.
    answerGroups("test.newerPage", "0", groupsPage(group(503, 4e12) + "," + group(501, 3e12) + "," + group(502, 2e12)));
    list->tableView()->startRefreshing();
    // The request count is needed as well as settled, which could still hold from the first load.
    // Two requests show that the refresh really went out.
    ASSERT_TRUE(runUntil([&] { return requestsTo(kGroupsPath).size() >= 2 && settled(*list); }));
    portal().releaseHeldReply();
    auto personal = PersonalDatabaseManager::sharePersonalDatabaseManager();
    // Waiting for either group ends the wait promptly if the wrong one is stored. 501 now stands
    // second among the groups, where 502 was tapped, so a lookup by row would pick it.
    ASSERT_TRUE(runUntil([&] { return personal->photoGroupIsFavoriteWithID(502) || personal->photoGroupIsFavoriteWithID(501); }));
    EXPECT_TRUE(personal->photoGroupIsFavoriteWithID(502));
    EXPECT_FALSE(personal->photoGroupIsFavoriteWithID(501));
    EXPECT_FALSE(personal->photoGroupIsFavoriteWithID(503));
}

TEST_F(StrategyPicturesTest, ALoadMoreWithTheAdStepEndsAndKeepsOneAd)
{
    // The query value is the 2e12 of group 502, the last group on the first page, written out in
    // full.
    answerGroups("test.nextPage", "2000000000000", groupsPage(group(504, 1e12)));
    answerGroups("test.firstPage", "0", groupsPage(group(501, 3e12) + "," + group(502, 2e12), 1));
    auto list = makeList();
    list->tableView()->startRefreshing();
    ASSERT_TRUE(runUntil([&] { return list->hyAd() && settled(*list); }));
    // The footer's pull, as the table starts it.
    list->tableView()->setPullTableIsLoadingMore(true);
    list->pullTableViewDidTriggerLoadMore(*list->tableView());
    // Four elements are the three groups 501, 502 and 504 plus a single ad.
    ASSERT_TRUE(runUntil([&] { return list->photosArray().size() == 4 && settled(*list); }));
    EXPECT_EQ(adRows(*list), 1);
    // Each of the two loads asks for an ad, yet the list must still hold one ad row.
    EXPECT_EQ(requestsTo("/ad/").size(), 2u);
}

TEST_F(StrategyPicturesTest, ASecondTapWithinHalfAnHourOpensTheViewerWithoutARequest)
{
    answerGroups("test.firstPage", "0", groupsPage(group(501, 3e12)));
    addRoute(R"({"name": "test.pictures", "path": "/content/cms/v3/rest/cont/strategy/picGroup/501/",
        "body": {"result": [{"bigUrl": "http://img.orvik.example/p/1.jpg", "content": "一"}, {"bigUrl": "http://img.orvik.example/p/2.jpg", "content": "二"}]}})");
    auto zone = std::make_shared<StrategyDetailInfo>();
    zone->name = "星海专区";
    auto page = std::make_shared<StrategyCMSImageViewController>();
    page->setIsPushFromStrategy(true);
    page->setTitleString("图片");
    page->setStrategyID(7);
    page->setMenuID(3);
    page->setStrategyDetail(zone);
    push(page);
    auto list = page->photoTableView();
    // No refresh is started by the test here; the pushed page loads its list on its own.
    ASSERT_TRUE(runUntil([&] { return list->tableView()->numberOfRowsInSection(0) > 0; }));

    // Returns false instead of asserting, because a fatal assertion needs a function that returns
    // void. Leaving the viewer without animation brings the list back on top for the next tap.
    auto tapFirstGroup = [&] {
        driver.runUntilIdle();
        auto cell = list->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 0));
        if (!cell || !driver.tap(cell) || !runUntil([&] { return dynamic_cast<PhotoViewController*>(top()) != nullptr; }))
            return false;
        navigation->popViewControllerAnimated(false);
        RunLoop::main().runUntilIdle();
        return true;
    };
    ASSERT_TRUE(tapFirstGroup());
    EXPECT_EQ(page->detail()->picGroupId, 501);
    ASSERT_TRUE(tapFirstGroup());
    // The clock is not moved between the taps, so the second opening falls inside the half hour
    // and must add no request to the first.
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/strategy/picGroup/501/").size(), 1u);
}
