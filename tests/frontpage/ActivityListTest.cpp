/*
 * Covers the activity list, its rows and the screen of past activities behind its footer. A canned
 * JSON page is served for the list address, the screens load it through their normal requests, and
 * the tests then look at the recorded request bodies, the row counts and the screen that a tap
 * opens. The list screen sends two requests to that one address, the list itself and a probe for
 * past activities, so tests wait for both and tell them apart by their bodies.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/Activity/ActivityHistoryListViewController.h"
#include "Controller/Activity/ActivityListTableViewCell.h"
#include "Controller/Activity/ActivityListViewController.h"
#include "Controller/FrontPage/ActivityViewController.h"
#include "Model/Activity/ActivityListModel.h"
#include "UIHelper/PullTableView.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UILabel.h"

namespace {

// A page of activities: `ended` of them at the end have ended, the last
// one meant for the history or not.
std::string activities(int count, int ended, int lastInHistory, int pageNo, int total)
{
    std::string list;
    for (int i = 1; i <= count; ++i) {
        // Numbering starts at 1, so with 10 activities and 3 ended, numbers 8 to 10 are the ended
        // ones.
        std::string status = i > count - ended ? "END" : "RUNNING";
        list += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "name": "活动)" + std::to_string(i)
            + R"(", "activityStatus": ")" + status + R"(", "startTime": "1418515200000", "endTime": "1419120000000", "htmlUrl": "http://act.orvik.example/a/)"
            + std::to_string(i) + R"(.html", "showInHistory": )" + std::to_string(i == count ? lastInHistory : 0) + "}";
    }
    return R"({"datas": {"list": [)" + list + R"(], "pageNo": )" + std::to_string(pageNo) + R"(, "totalCount": )" + std::to_string(total) + "}}";
}

} // namespace

class ActivityListTest : public NewsScreenTest {
protected:
    // The route does not look at the request body, so the list, the probe and the history screen
    // all receive the same activities.
    void answerActivities(const std::string& body)
    {
        addRoute(R"({"name": "activities", "method": "POST", "path": "/content/cms/v3/rest/cont/activity/list", "body": )" + body + "}");
    }

    UITestDriver driver;
};

TEST_F(ActivityListTest, EndedActivitiesAtTheEndAreLeftOutUnlessMeantForTheHistory)
{
    auto make = [](int ended, int lastInHistory) {
        std::vector<std::shared_ptr<ActivityListModel>> list;
        for (int i = 0; i < 10; ++i) {
            auto activity = std::make_shared<ActivityListModel>();
            activity->activityStatus = i >= 10 - ended ? "END" : "RUNNING";
            list.push_back(activity);
        }
        list.back()->showInHistory = lastInHistory;
        return list;
    };
    // The last activity decides for the whole ended tail. Unflagged, the 3 ended ones are dropped
    // and 10 becomes 7; flagged, all 10 stay. An empty list gives 0.
    EXPECT_EQ(ActivityListViewController::shownRowCount(make(3, 0)), 7);
    EXPECT_EQ(ActivityListViewController::shownRowCount(make(3, 1)), 10);
    EXPECT_EQ(ActivityListViewController::shownRowCount({}), 0);

    ActivityListModel once;
    once.startTime = "1418515200000";
    // With this flag the label is the start date followed directly by the detail text, and no end
    // date appears.
    once.onlySetStartTime = 1;
    once.timeDetail = "起每天10点";
    auto cell = ActivityListTableViewCell::loadFromXib();
    cell->setDataWithModel_withCellRow(once, 0);
    EXPECT_EQ(cell->timeLabel()->text(), ActivityListTableViewCell::dateText("1418515200000") + "起每天10点");
    // The comparison above would also hold if dateText gave an empty string; looking for the year
    // character shows that a real date was written.
    EXPECT_NE(cell->timeLabel()->text().find("年"), std::string::npos);
}

TEST_F(ActivityListTest, ListPagesAndATapOpensTheActivityPage)
{
    // The total of 12 is more than the 10 rows sent, which leaves a second page to ask for.
    answerActivities(activities(10, 3, 0, 1, 12));
    auto screen = std::make_shared<ActivityListViewController>();
    push(screen);
    // The list and the probe for past activities both answer.
    ASSERT_TRUE(runUntil([&] { return !screen->dataArray().empty() && !screen->dataHistoryArray().empty(); }));
    auto bodies = bodiesTo("/content/cms/v3/rest/cont/activity/list");
    ASSERT_EQ(bodies.size(), 2u);
    // The order of the two requests is not relied on, so the list's own is picked by its page size
    // of 10.
    auto list = std::find_if(bodies.begin(), bodies.end(), [](const Value& body) { return body["pageSize"].stringValue() == "10"; });
    ASSERT_NE(list, bodies.end());
    EXPECT_EQ((*list)["pageNo"].intValue(), 1);
    EXPECT_EQ((*list)["activityStatus"].size(), 3u);
    // The three ended activities are hidden only when rows are counted; dataArray still holds all
    // 10, as checked further down.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 7);

    // A failed second page asks for the same page next time.
    addRoute(R"({"name": "activities.down", "method": "POST", "path": "/content/cms/v3/rest/cont/activity/list", "status": 500, "body": {}})");
    screen->pullTableViewDidTriggerLoadMore(*screen->tableView());
    // The page number is 1 before the load as well, so the toast is what shows that the request
    // has failed.
    ASSERT_TRUE(runUntil([&] { return !toasts.empty() && screen->pageNo() == 1; }));
    EXPECT_EQ(toasts.back(), "数据加载异常，请稍后重试");
    EXPECT_EQ(screen->pageNo(), 1);
    EXPECT_EQ(screen->dataArray().size(), 10u);

    // Layout has to run first, so that the row has a cell with a frame to tap.
    window->layoutIfNeeded();
    auto first = screen->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 0));
    ASSERT_TRUE(first);
    ASSERT_TRUE(driver.tap(first));
    RunLoop::main().runUntilIdle();
    auto* page = dynamic_cast<ActivityViewController*>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->activityURL(), "http://act.orvik.example/a/1.html");
}

TEST_F(ActivityListTest, PastActivitiesOpenFromTheFooterWhenThereAreAny)
{
    // Every activity has ended, and the probe gets the same answer, so there is a history for the
    // footer to open.
    answerActivities(activities(4, 4, 0, 1, 4));
    auto screen = std::make_shared<ActivityListViewController>();
    push(screen);
    ASSERT_TRUE(runUntil([&] { return !screen->dataHistoryArray().empty() && !screen->dataArray().empty(); }));
    auto bodies = bodiesTo("/content/cms/v3/rest/cont/activity/list");
    ASSERT_EQ(bodies.size(), 2u);
    // One of them is the probe for a single ended activity.
    bool probed = false;
    // The probe asks for one row and a single status, while the list asks for ten rows and three
    // statuses.
    for (const auto& body : bodies)
        probed = probed || (body["pageSize"].stringValue() == "1" && body["activityStatus"].size() == 1u);
    EXPECT_TRUE(probed);

    window->layoutIfNeeded();
    auto footer = driver.findByText("往期活动");
    ASSERT_TRUE(footer);
    // It floats at the list's foot while rows pass under it, hiding them.
    UIView* footerButton = footer->superview();
    ASSERT_TRUE(footerButton && footerButton->backgroundColor());
    EXPECT_EQ(footerButton->backgroundColor()->alpha(), 1);
    ASSERT_TRUE(driver.tap(footer));
    RunLoop::main().runUntilIdle();
    auto* past = dynamic_cast<ActivityHistoryListViewController*>(top());
    ASSERT_TRUE(past);
    ASSERT_TRUE(runUntil([&] { return past->dataArray().size() == 4; }));
    // The history screen's request is the latest one, so it is the last body, and it asks for up
    // to 100 activities at once.
    EXPECT_EQ(bodiesTo("/content/cms/v3/rest/cont/activity/list").back()["pageSize"].stringValue(), "100");
    // Every past activity is shown.
    EXPECT_EQ(past->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(past->title(), "往期活动");
}
