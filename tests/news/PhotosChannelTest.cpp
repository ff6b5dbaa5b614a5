#include "tests/news/NewsTestSupport.h"

#include "Controller/Picture/PhotosCell.h"
#include "Controller/Picture/PhotosDetailViewController.h"
#include "Controller/Picture/PhotosTableView.h"
#include "Controller/Picture/PhotosViewController.h"
#include "Controller/Picture/PicPhotosCell.h"
#include "Controller/Picture/PicPhotosTableView.h"
#include "Model/Picture/Photos.h"
#include "Model/Video/Column.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/NSData+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UILabel.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"

#include <gmock/gmock.h>

namespace {

// Lists of groups are asked for at this path, so the number of requests to it tells how often a
// list went to the service.
constexpr const char* kGroupsPath = "/content/api/photos/list";

// A page of `count` groups of a section, from `firstId` on, with `total`.
std::string pageOf(int count, int firstId, int total)
{
    // Dates fall by one with each group and start from the same value whatever firstId is. The
    // tenth group is dated 1433000000 - 9 = 1432999991, which is the maxPublicDate the next page
    // is asked with. A count of 0 gives an empty list that still reports its total.
    std::string groups;
    for (int n = 0; n < count; ++n) {
        std::string id = std::to_string(firstId + n);
        groups += (n ? "," : "") + std::string(R"({"ID": )") + id + R"(, "Title": "组)" + id + R"(", "Count": 3, "PublicDate": )"
            + std::to_string(1433000000 - n) + "}";
    }
    return R"({"Data": {"Total": )" + std::to_string(total) + R"(, "List": [)" + groups + "]}}";
}

// The name is the same for any id, so only the id tells two sections apart.
std::shared_ptr<Column> sectionColumn(int64_t id)
{
    auto column = std::make_shared<Column>();
    column->columnId = id;
    column->name = "今日囧图";
    return column;
}

}

class PhotosChannelTest : public NewsScreenTest {
protected:
    void TearDown() override
    {
        // The ad settings belong to Config and not to the fixture, so they are switched off here
        // or they would carry over into the next test.
        Config::setEnableAD(false);
        Config::setLocalAd(false);
        NewsScreenTest::TearDown();
    }

    // Ties the answer to the maxPublicDate of the request: "0" is what a refresh sends for the
    // first page, a later page sends the date of the last group shown, and "*" matches whatever is
    // sent. The section is not part of the match, so lists of different sections can get the same
    // answer.
    void answerGroups(std::string_view name, std::string_view maxPublicDate, const std::string& body)
    {
        addRoute(std::string(R"({"name": ")") + std::string(name) + R"(", "method": "POST", "path": "/content/api/photos/list", "query": {"maxPublicDate": ")"
            + std::string(maxPublicDate) + R"("}, "body": )" + body + "}");
    }

    // Answers an ad request with a single picture ad. A test also has to switch ads on in Config
    // before the full list shows it.
    void answerAd()
    {
        addRoute(R"({"name": "test.pictureAd", "path": "/ad/", "body": {"root": [{"chan": {"name": "图片|列表|picture_banner_AD_0021", "tfid": 9,
            "sc": "http://ad.orvik.example/sc?p=1&c=1,2,3", "cc": "http://ad.orvik.example/cc?p=1&c=1",
            "custom": {"ad_type": "pic", "ad_url": "http://img.orvik.example/ad/pic.jpg", "ad_title": "图片广告"}}}]}})");
    }

    // A list of section 11 on the first screen, refreshed once.
    template<typename List = PhotosTableView>
    std::shared_ptr<List> listOfSection(int64_t id = 11)
    {
        // The list type is a parameter so that the full and the compact list are set up alike.
        // Callers begin the loading themselves, by startRefreshing, autoRefresh or
        // ReloadTableViewWithCache.
        auto list = std::make_shared<List>();
        list->loadSubviewWithFrame(root->view()->bounds());
        root->view()->addSubview(list);
        list->setSelectColumn(sectionColumn(id));
        return list;
    }

    // An idle list that has not yet asked for anything passes too, so the waits combine this with
    // a number of groups or requests, or with the ad's arrival.
    static bool loaded(PhotosTableView& list) { return !list.tableView()->pullTableIsRefreshing() && !list.tableView()->pullTableIsLoadingMore(); }

    UITestDriver driver;
};

TEST_F(PhotosChannelTest, TheLocalAdsModeKeepsTheLastSection)
{
    // Has to be set before the screen is made, as the mode decides which sections the screen
    // selects: here just the one with id 13.
    Config::setLocalAd(true);
    auto screen = std::make_shared<PhotosViewController>();
    push(screen);
    ASSERT_TRUE(runUntil([&] { return !screen->selectedSections().empty(); }));
    ASSERT_EQ(screen->selectedSections().size(), 1u);
    EXPECT_EQ(screen->selectedSections()[0]->columnId, 13);

    // Also from the archive on the next visit.
    navigation->popToRootViewControllerAnimated(false);
    RunLoop::main().runUntilIdle();
    auto again = std::make_shared<PhotosViewController>();
    // Asking for the view loads it. The run loop is not run afterwards, so no answer can have
    // arrived and the section must come from the archive.
    again->view();
    ASSERT_EQ(again->selectedSections().size(), 1u);
    EXPECT_EQ(again->selectedSections()[0]->columnId, 13);
}

TEST_F(PhotosChannelTest, TheSectionsFillTheBarAndTheFirstListShowsItsGroups)
{
    auto screen = std::make_shared<PhotosViewController>();
    push(screen);
    ASSERT_TRUE(runUntil([&] { return screen->curTableView() && screen->curTableView()->groupCount() == 10; }));
    EXPECT_EQ(screen->selectedSections().size(), 3u);
    // Nothing was tapped, so section 11 is the one the screen chooses by itself, and its list is
    // the one that gets filled.
    EXPECT_EQ(screen->clickedColumn()->columnId, 11);
    EXPECT_FALSE(screen->columnBarView()->isHidden());
    EXPECT_EQ(screen->curTableView()->description(), "囧图/今日囧图");
}

TEST_F(PhotosChannelTest, AFailedSectionListSaysSoAndATapAsksAgain)
{
    addRoute(R"({"name": "test.sectionsDown", "method": "POST", "path": "/content/api/section/list", "status": 500, "body": {}})");
    auto screen = std::make_shared<PhotosViewController>();
    push(screen);
    // Gives the message only while the state view is attached to a parent; in any other case, also
    // before there is a list, it is empty. The wait below can therefore poll it from the start.
    auto pageText = [&] {
        auto list = screen->curTableView();
        auto* table = list ? list->tableView().get() : nullptr;
        return table && table->stateView() && table->stateView()->superview() ? table->stateView()->tipLabel()->text() : std::string();
    };
    // The request is part of the condition so that the text is known to follow a real attempt.
    ASSERT_TRUE(runUntil([&] { return !requestsTo("/content/api/section/list").empty() && pageText() == PhotosTableView::kFailedText; })) << pageText();

    const auto& retry = screen->curTableView()->tableView()->tapToRefreshButton();
    ASSERT_TRUE(retry && retry->superview());
    ASSERT_TRUE(driver.tap(retry));
    // The route still answers with 500, so the proof of the retry is the second request and not a
    // filled bar.
    EXPECT_TRUE(runUntil([&] { return requestsTo("/content/api/section/list").size() == 2; }));
}

TEST_F(PhotosChannelTest, TheAdNeverCountsTowardTheTotalAndALaterPageAddsNoSecondAd)
{
    Config::setEnableAD(true);
    answerAd();
    // Takes the request for the second page, whose date is not "0". It brings no groups but
    // repeats the total of 11.
    answerGroups("test.emptyPage", "*", pageOf(0, 0, 11));
    answerGroups("test.firstPage", "0", pageOf(10, 100, 11));
    auto list = listOfSection();
    list->tableView()->startRefreshing();
    ASSERT_TRUE(runUntil([&] { return list->hyAd() != nullptr && loaded(*list); }));
    // Ten groups and the ad make 11 rows, the same number as the total. If the ad were counted as
    // a group, the list would seem complete and loading more would be hidden.
    EXPECT_EQ(list->rowCount(), 11);
    EXPECT_TRUE(list->isAdRow(1));
    EXPECT_FALSE(list->tableView()->loadMoreViewHidden());

    list->pullTableViewDidTriggerLoadMore(*list->tableView());
    ASSERT_TRUE(runUntil([&] { return requestsTo(kGroupsPath).size() == 2 && loaded(*list); }));
    RunLoop::main().runUntilIdle();
    // The empty second page adds nothing, and the single ad request shows that no further ad was
    // fetched for it.
    EXPECT_EQ(list->rowCount(), 11);
    EXPECT_EQ(list->groupCount(), 10);
    EXPECT_EQ(requestsTo("/ad/").size(), 1u);
}

TEST_F(PhotosChannelTest, AnotherSectionsAnswerChangesNothing)
{
    addRoute(R"({"name": "test.slowSection", "method": "POST", "path": "/content/api/photos/list", "query": {"sections": "11"},
        "fault": {"kind": "hold"}, "bodyFile": "bodies/picture/photos-list.json"})");
    answerGroups("test.otherSection", "*", pageOf(2, 500, 2));
    auto list = listOfSection(11);
    list->tableView()->startRefreshing();
    ASSERT_TRUE(runUntil([&] { return requestsTo(kGroupsPath).size() == 1; }));
    list->setSelectColumn(sectionColumn(12));
    list->tableView()->startRefreshing();
    ASSERT_TRUE(runUntil([&] { return list->groupCount() == 2; }));
    // The held answer of section 11 comes last and is dropped.
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(list->groupCount(), 2);
    // 500 is the first id of the two groups for section 12. The ids of the held answer would show
    // here if it had replaced them.
    EXPECT_EQ(list->groupAtRow(0)->ID, 500);
}

TEST_F(PhotosChannelTest, AnOpenedGroupStaysGreyInALaterList)
{
    auto list = listOfSection();
    list->tableView()->startRefreshing();
    ASSERT_TRUE(runUntil([&] { return list->groupCount() == 10 && loaded(*list); }));
    driver.runUntilIdle();
    auto first = list->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 0));
    ASSERT_TRUE(first);
    ASSERT_TRUE(driver.tap(first));
    // The old list is taken away, so the grey title below must come from what was stored and not
    // from the tapped cell.
    list->removeFromSuperview();

    auto later = listOfSection();
    later->ReloadTableViewWithCache();
    ASSERT_EQ(later->groupCount(), 10);
    driver.runUntilIdle();
    // A missing cell gives the clear colour, which equals neither grey nor black, so a row that is
    // not there fails the check.
    auto titleColorOf = [&](long row) {
        auto cell = std::dynamic_pointer_cast<PhotosCell>(later->tableView()->cellForRowAtIndexPath(NSIndexPath(0, row)));
        return cell ? cell->titleLabel()->textColor() : UIColor::clearColor();
    };
    EXPECT_EQ(titleColorOf(0), UIColor::grayColor());
    EXPECT_EQ(titleColorOf(1), UIColor::blackColor());
}

TEST_F(PhotosChannelTest, ComingBackFromAGroupsBackItemSkipsOneRefresh)
{
    auto screen = std::make_shared<PhotosViewController>();
    push(screen);
    ASSERT_TRUE(runUntil([&] { return screen->curTableView() && screen->curTableView()->groupCount() == 10 && loaded(*screen->curTableView()); }));
    // Sets the section's last refresh to the start of the clock, long enough ago for the list to
    // count as stale.
    auto makeStale = [] { Config::setLastRefreshDate_forKey(Date(0), PhotosTableView::refreshTimeKeyForSection(11)); };

    // With stale data a return would normally refresh. That makes the notification the only reason
    // for the skip checked below.
    makeStale();
    size_t asked = requestsTo(kGroupsPath).size();
    // Posted by hand in place of a tap on the group's back item, and before the return it is meant
    // to affect.
    NSNotificationCenter::defaultCenter().postNotification(PhotosDetailViewController::kBackNotification);
    push(std::make_shared<UIViewController>());
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(requestsTo(kGroupsPath).size(), asked);

    // Any other way back refreshes stale data.
    push(std::make_shared<UIViewController>());
    // The skipped refresh left the old date in place, so the data is still stale, and the
    // notification has been used up by the first return.
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(runUntil([&] { return requestsTo(kGroupsPath).size() == asked + 1; }));
}

// The compact list: the same groups in small rows, never an ad among them.
TEST_F(PhotosChannelTest, TheCompactListShowsTheGroupsInSmallRowsWithoutAnAdAndGreysAnOpenedOne)
{
    // Ads are switched on and an answer is ready, so the missing ad request is the compact list's
    // own doing.
    Config::setEnableAD(true);
    answerAd();
    auto list = listOfSection<PicPhotosTableView>();
    list->autoRefresh();
    ASSERT_TRUE(runUntil([&] { return list->groupCount() == 10 && loaded(*list); }));
    driver.runUntilIdle();
    UITableView& table = *list->tableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 10);
    EXPECT_TRUE(requestsTo("/ad/").empty());
    EXPECT_DOUBLE_EQ(list->tableView_heightForRowAtIndexPath(table, NSIndexPath(0, 0)), PicPhotosTableView::kRowHeight);
    // Row 9 is the last of the ten and has a height of its own.
    EXPECT_DOUBLE_EQ(list->tableView_heightForRowAtIndexPath(table, NSIndexPath(0, 9)), PicPhotosTableView::kLastRowHeight);

    // (The first row lies under the bar.)
    auto first = std::dynamic_pointer_cast<PicPhotosCell>(table.cellForRowAtIndexPath(NSIndexPath(0, 1)));
    ASSERT_TRUE(first);
    auto group = list->groupAtRow(1);
    EXPECT_EQ(first->titleLable()->text(), group->title);
    EXPECT_EQ(first->IDlable()->text(), std::to_string(group->picCount));
    EXPECT_EQ(first->titleLable()->textColor(), UIColor::blackColor());
    ASSERT_TRUE(driver.tap(first));
    driver.runUntilIdle();
    // The cell is fetched again after the tap, since the table may show the row with another cell
    // than the one held above.
    auto opened = std::dynamic_pointer_cast<PicPhotosCell>(table.cellForRowAtIndexPath(NSIndexPath(0, 1)));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->titleLable()->textColor(), UIColor::grayColor());
    // A list made fresh from the archive shows it grey too; the refresh
    // time keeps it from asking again within half an hour.
    size_t asked = requestsTo("/content/api/photos/list").size();
    auto later = listOfSection<PicPhotosTableView>();
    later->ReloadTableViewWithCache();
    // Called to prove that it does nothing here: the first list's refresh has just set the time
    // for section 11, and the number of requests stays as it was.
    later->autoRefresh();
    driver.runUntilIdle();
    ASSERT_EQ(later->groupCount(), 10);
    EXPECT_EQ(requestsTo("/content/api/photos/list").size(), asked);
    auto again = std::dynamic_pointer_cast<PicPhotosCell>(later->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 1)));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->titleLable()->textColor(), UIColor::grayColor());
    auto unread = std::dynamic_pointer_cast<PicPhotosCell>(later->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 2)));
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->titleLable()->textColor(), UIColor::blackColor());
}

// A pull while a further page is on its way: the list shows the refreshed
// first page, and the late page changes nothing.
TEST_F(PhotosChannelTest, ARefreshDuringALoadMoreKeepsTheRefreshedFirstPage)
{
    answerGroups("test.firstPage", "0", pageOf(10, 100, 20));
    auto list = listOfSection<PicPhotosTableView>();
    list->autoRefresh();
    ASSERT_TRUE(runUntil([&] { return list->groupCount() == 10 && loaded(*list); }));

    // The held answer is tied to the date of the tenth group, so it catches the request for the
    // second page and leaves refreshes alone.
    addRoute(R"({"name": "test.heldPage", "method": "POST", "path": "/content/api/photos/list", "query": {"maxPublicDate": "1432999991"},
        "fault": {"kind": "hold"}, "body": )" + pageOf(10, 200, 20) + "}");
    list->pullTableViewDidTriggerLoadMore(*list->tableView());
    ASSERT_TRUE(runUntil([&] { return requestsTo(kGroupsPath).size() == 2; }));

    // Matches the same date as the first route. The new ids from 300 on tell the refreshed page
    // from the old one, which started at 100.
    answerGroups("test.newFirstPage", "0", pageOf(10, 300, 20));
    list->tableView()->startRefreshing();
    // The count was 10 before the refresh as well, so the wait also needs the new first id.
    ASSERT_TRUE(runUntil([&] { return list->groupCount() == 10 && list->groupAtRow(0)->ID == 300 && loaded(*list); }));
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(list->groupCount(), 10);
    EXPECT_EQ(list->groupAtRow(0)->ID, 300);
    // The page counter has to be back at the first page too, or the next load of more would go on
    // from the wrong place.
    EXPECT_EQ(list->service()->pageIndex, 0);
}

// A refresh of the compact list stops every picture-list request still on
// its way, another list's further page too.
TEST_F(PhotosChannelTest, ACompactListsRefreshStopsThePictureListRequestsOnTheirWay)
{
    answerGroups("test.firstPage", "0", pageOf(10, 100, 20));
    // Both lists are compact but show different sections, 11 and 12, which proves that the stop
    // reaches beyond the list that refreshes.
    auto waiting = listOfSection<PicPhotosTableView>(11);
    waiting->autoRefresh();
    ASSERT_TRUE(runUntil([&] { return waiting->groupCount() == 10 && loaded(*waiting); }));
    addRoute(R"({"name": "test.heldPage", "method": "POST", "path": "/content/api/photos/list", "query": {"maxPublicDate": "1432999991"},
        "fault": {"kind": "hold"}, "body": )" + pageOf(10, 200, 20) + "}");
    waiting->pullTableViewDidTriggerLoadMore(*waiting->tableView());
    ASSERT_TRUE(runUntil([&] { return requestsTo(kGroupsPath).size() == 2; }));

    auto refreshing = listOfSection<PicPhotosTableView>(12);
    refreshing->tableView()->startRefreshing();
    // The answer for the first page names no section, so it serves this list as well.
    ASSERT_TRUE(runUntil([&] { return refreshing->groupCount() == 10 && loaded(*refreshing); }));
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntilQuiet());
    // The held page carries ten more groups. Had its request survived, the list would now hold 20.
    EXPECT_EQ(waiting->groupCount(), 10);
}

// The compact list's read marks are the section's own file: a group opened
// there is in the file; a mark only in the database's store does not grey
// a row.
TEST_F(PhotosChannelTest, TheCompactListKeepsItsReadMarksInTheSectionsFile)
{
    auto list = listOfSection<PicPhotosTableView>(11);
    list->autoRefresh();
    ASSERT_TRUE(runUntil([&] { return list->groupCount() == 10 && loaded(*list); }));
    // Marks row 2 in the database only, while row 1 is opened by a tap. The two rows then show
    // which of the two stores the compact list reads.
    DatabaseManager::sharedDatabaseManager()->setJPicReadedWithPhotosId(list->groupAtRow(2)->ID);
    driver.runUntilIdle();
    UITableView& table = *list->tableView();
    auto first = table.cellForRowAtIndexPath(NSIndexPath(0, 1));
    ASSERT_TRUE(first);
    ASSERT_TRUE(driver.tap(first));
    driver.runUntilIdle();

    // The file name ends in the section's id. It must hold exactly one mark, under the id of the
    // tapped group, so the database's mark has not slipped in.
    auto marks = KeyedArchive::readFile(cacheDirectory() + "Embarrassed_11");
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks->size(), 1u);
    EXPECT_TRUE(marks->contains(std::to_string(list->groupAtRow(1)->ID)));
    // Opening a group in section 11 must not create a file for another section.
    EXPECT_FALSE(KeyedArchive::readFile(cacheDirectory() + "Embarrassed_12"));

    auto later = listOfSection<PicPhotosTableView>(11);
    later->ReloadTableViewWithCache();
    driver.runUntilIdle();
    auto colorOf = [&](long row) {
        auto cell = std::dynamic_pointer_cast<PicPhotosCell>(later->tableView()->cellForRowAtIndexPath(NSIndexPath(0, row)));
        return cell ? cell->titleLable()->textColor() : UIColor::clearColor();
    };
    EXPECT_EQ(colorOf(1), UIColor::grayColor());
    // Row 2 stays black although the database has it as read.
    EXPECT_EQ(colorOf(2), UIColor::blackColor());
}
