/*
 * Tests the list of recommended apps and the four-icon row, from the server's answer to the store
 * sheet a tap opens. The list screen is made through the route registry, fills from a served JSON
 * list and keeps that list for later screens, which ask the server again only after half an hour.
 * Taps are checked twice: by the sheet presented, and by the distribution report built from the
 * query of the app's link. The sheet belongs to a shared manager, so it is closed between taps and
 * before teardown.
 */
#include "GameScreenTest.h"

#include "Controller/Game/ApplyGrideCell.h"
#include "Controller/Game/ApplyRecomViewController.h"
#include "Controller/Game/AppsCell.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Game/SKStoreViewController.h"
#include "Model/FrontPage/App.h"
#include "Protocol/Personal/ProtocolGetapp.h"
#include "UIHelper/PullTableView.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace {

// Five apps whose links carry the query pairs a tap reads.
constexpr const char* kFiveApps = R"({"result": [
    {"id": 1, "name": "甲", "pic": "{{portal}}/pictures/photo.png", "url": "https://apps.apple.com/cn/app/id1000000001?id=1234&type=2"},
    {"id": 2, "name": "乙", "pic": "{{portal}}/pictures/photo.png", "url": "https://apps.apple.com/cn/app/id1000000002?id=1235&type=3"},
    {"id": 3, "name": "丙", "pic": "{{portal}}/pictures/photo.png", "url": "https://apps.apple.com/cn/app/id1000000003?type=1"},
    {"id": 4, "name": "丁", "pic": "{{portal}}/pictures/photo.png", "url": " https://apps.apple.com/cn/app/id1000000004?a=1&b=2&id=9&type=1 "},
    {"id": 5, "name": "戊", "pic": "{{portal}}/pictures/photo.png", "url": "https://apps.apple.com/cn/app/id1000000005?id=77&type=4"}]})";

// Helpers for opening the screen, finding its items and closing the sheet. The same resource path
// is used for serving the list and for counting the requests.
class AppRecommendationsTest : public GameScreenTest {
protected:
    void TearDown() override
    {
        // The sheet hangs on a shared manager that outlives the test, so close it while the
        // navigation still exists.
        closeSheet();
        GameScreenTest::TearDown();
    }

    // The list is pasted in as raw JSON and becomes the body of the response.
    void serveFiveApps() { addRoute(std::string(R"({"name": "test.fiveApps", "method": "*", "path": "/content/cms/v3/rest/ops/column/appRec", "body": )") + kFiveApps + "}"); }

    std::shared_ptr<ApplyRecomViewController> open()
    {
        // Goes through the registry, so the route to this screen is tested as well. A wrong type
        // is reported and gives a null result, since ASSERT cannot be used in a function that
        // returns a value.
        auto screen = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::ApplyRecomViewController });
        auto recommendations = std::dynamic_pointer_cast<ApplyRecomViewController>(screen);
        EXPECT_TRUE(recommendations);
        if (recommendations)
            push(recommendations);
        return recommendations;
    }

    size_t asked() { return requestsTo("/content/cms/v3/rest/ops/column/appRec").size(); }

    std::shared_ptr<SKStoreViewController> presentedSheet()
    {
        return std::dynamic_pointer_cast<SKStoreViewController>(navigation().presentedViewController());
    }

    // Asks the manager for the sheet and does nothing when there is none, so it can be called at
    // any time. Running until idle lets the dismissal finish.
    void closeSheet()
    {
        if (auto sheet = SKStoreProductManger::sharedSKStoreProductManger()->sheet())
            sheet->done();
        driver.runUntilIdle();
    }

    // Passes over items without an app and hidden ones. The result is null when the app has no
    // visible item at the moment; the caller then scrolls and looks again.
    std::shared_ptr<ApplyGrideCell> itemNamed(const std::string& name)
    {
        for (const auto& item : driver.findAll<ApplyGrideCell>()) {
            if (item->appInfor() && item->appInfor()->name == name && !item->isHidden())
                return item;
        }
        return nullptr;
    }

    // Builds the whole expected event, so that a comparison also catches a missing or an extra
    // field.
    static Value downloadReport(const std::string& code, const std::string& name, bool game, const std::string& position)
    {
        return Value::dictionary({ { "module", "distribute" },
            { "content", Value::dictionary({ { "action", "dist" }, { "distid", code }, { "distname", name }, { "disttype", game ? "game" : "app" },
                             { "distpos", position }, { "distact", "click" } }) } });
    }
};

} // namespace

TEST_F(AppRecommendationsTest, FiveAppsMakeThreeRowsAndEveryTapOpensTheStoreSheet)
{
    serveFiveApps();
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 5; }));
    layOut();
    EXPECT_EQ(screen->tableViews()->numberOfSections(), 1);
    // Five apps at two per row fill two rows and half of a third.
    EXPECT_EQ(screen->tableViews()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(driver.findByText("应用推荐"));

    struct Case {
        const char* name;
        std::optional<Value> report;
    };
    // The report takes its id from the query, not from the path: the first link gives 1234. Type 2
    // counts as an app, 1 and 3 as a game. The third link has no id and the fifth has type 4, so
    // neither is reported. In the fourth, id and type come after other pairs and the link has
    // spaces around it.
    const Case cases[] = {
        { "甲", downloadReport("1234", "甲", false, "头条/推荐应用1位") },
        { "乙", downloadReport("1235", "乙", true, "头条/推荐应用2位") },
        { "丙", std::nullopt },
        { "丁", downloadReport("9", "丁", true, "头条/推荐应用4位") },
        { "戊", std::nullopt },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Events pile up over the loop. The old count marks where the events of this tap begin.
        auto before = reportedEvents();
        layOut();
        auto item = itemNamed(test.name);
        if (!item) {
            // The last row can lie below the visible part. Content height minus visible height is
            // the offset at which the list's end shows.
            screen->tableViews()->setContentOffset(CGPointMake(0, screen->tableViews()->contentSize().height - screen->tableViews()->bounds().size.height));
            layOut();
            item = itemNamed(test.name);
        }
        ASSERT_TRUE(item);
        ASSERT_TRUE(driver.tap(item));
        driver.runUntilIdle();
        EXPECT_TRUE(presentedSheet()) << "the store sheet opens for every app";
        // The next tap needs the list uncovered.
        closeSheet();
        auto after = reportedEvents();
        std::vector<Value> added(after.begin() + static_cast<long>(before.size()), after.end());
        std::vector<Value> reports;
        for (const auto& event : added) {
            // A tap may cause events of other modules as well, and these are not the subject here.
            if (event["module"].stringValue() == "distribute")
                reports.push_back(event);
        }
        if (test.report)
            EXPECT_EQ(reports, std::vector<Value> { *test.report });
        else
            EXPECT_TRUE(reports.empty());
    }
}

TEST_F(AppRecommendationsTest, TheKeptListShowsAtOnceAndTheServerIsAskedAtMostEveryHalfHour)
{
    serveFiveApps();
    // A list left from before would make the first screen show apps without asking.
    ASSERT_FALSE(ProtocolGetapp().getCacheData()) << "nothing kept before any answer";
    auto first = open();
    ASSERT_TRUE(waitFor([&] { return first->dataArray().size() == 5; }));
    EXPECT_EQ(asked(), 1u);
    // Leave the screen, so that the next open() builds a new one that has nothing but the kept
    // list.
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();

    // Ten minutes later, still within the half hour.
    clock->advance(600);
    auto second = open();
    // Checked before the loop runs again, so no answer can have filled the list.
    EXPECT_EQ(second->dataArray().size(), 5u) << "the kept list shows before any answer";
    driver.runUntilIdle();
    EXPECT_EQ(asked(), 1u);
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();

    // Past the half hour the server is asked; its failure keeps the list.
    addRoute(R"({"name": "test.appsDown", "method": "*", "path": "/content/cms/v3/rest/ops/column/appRec", "status": 500})");
    // 600 + 1300 = 1900 seconds since the answer, just past the 1800 of half an hour.
    clock->advance(1300);
    auto third = open();
    // The count shows that the request was sent. The run after it lets the failure arrive before
    // the list is checked.
    ASSERT_TRUE(waitFor([&] { return asked() == 2; }));
    driver.runUntilIdle();
    EXPECT_EQ(third->dataArray().size(), 5u);
    EXPECT_EQ(third->tableViews()->numberOfRowsInSection(0), 3);
}

TEST_F(AppRecommendationsTest, AFailureWithNothingKeptOffersARetry)
{
    addRoute(R"({"name": "test.appsDown", "method": "*", "path": "/content/cms/v3/rest/ops/column/appRec", "status": 500})");
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return asked() == 1; }));
    driver.runUntilIdle();
    layOut();
    EXPECT_TRUE(driver.findByText("加载失败，点击这里重新试试"));

    // Change the answer before the retry, or the tap would meet the same failure.
    serveFiveApps();
    auto tip = driver.findByText("加载失败，点击这里重新试试");
    ASSERT_TRUE(tip);
    // Converting to a null view gives window coordinates. The tap goes to the middle of the text
    // as a point, so whichever view lies there receives it.
    CGRect where = tip->convertRect_toView(tip->bounds(), nullptr);
    driver.tapAt(CGPointMake(where.origin.x + where.size.width / 2, where.origin.y + where.size.height / 2));
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 5; }));
    // The failed request and the retry.
    EXPECT_EQ(asked(), 2u);
}

TEST_F(AppRecommendationsTest, TheKeptAppsAreReadBackFromDiskByAFreshRequest)
{
    serveFiveApps();
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 5; }));
    // A new request object shares nothing with the one the screen used except what was kept.
    auto kept = ProtocolGetapp().getCacheData();
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 5u);
    // Index 3 is the fourth app, so the order survives as well.
    EXPECT_EQ(kept->at(3)->name, "丁");
}

TEST_F(AppRecommendationsTest, TheFourIconRowShowsTheAppsItHoldsAndATapOpensTheirStorePage)
{
    // Uses the same list without a server, since the row is filled by hand.
    auto listed = JSON::parseOrNull(kFiveApps)["result"];
    std::vector<std::shared_ptr<App>> apps;
    for (const auto& entry : listed.asArray())
        apps.push_back(ModelBase::createWithDictionary<App>(entry));
    ASSERT_EQ(apps.size(), 5U);

    auto row = AppsCell::loadFromXib();
    row->setFrame(CGRectMake(0, 80, 320, AppsCell::kHeight));
    navigation().topViewController()->view()->addSubview(row);

    struct Case {
        size_t apps;
        size_t shown;
    };
    // One row takes 5, 3, 1 and 0 apps in turn. With falling counts, icons shown before have to be
    // hidden again.
    for (const auto& test : { Case { 5, 4 }, Case { 3, 3 }, Case { 1, 1 }, Case { 0, 0 } }) {
        SCOPED_TRACE(test.apps);
        row->loadDataWithModel({ apps.begin(), apps.begin() + static_cast<long>(test.apps) });
        // The row keeps the apps it was given even when there are more than it has icons: five
        // held, four shown.
        EXPECT_EQ(row->data().size(), test.apps);
        for (size_t number = 1; number <= AppsCell::kIconCount; ++number) {
            bool shown = number <= test.shown;
            EXPECT_EQ(row->iconView(number)->isHidden(), !shown) << number;
            EXPECT_EQ(row->label(number)->isHidden(), !shown) << number;
            // Icons are numbered from 1, so their tags run from 1001 upwards, and hidden ones have
            // theirs too.
            EXPECT_EQ(row->iconView(number)->tag(), 1000 + static_cast<long>(number));
            if (shown) {
                EXPECT_EQ(row->label(number)->text(), apps[number - 1]->name);
                EXPECT_EQ(row->iconView(number)->cornerRadius(), 8);
            }
        }
    }
    EXPECT_EQ(row->line()->frame(), CGRectMake(0, 114.5, 320, 0.5)) << "a hairline on a scale-2 screen";

    // The loop ended with no apps, so fill the row again. Three apps leave the fourth icon hidden
    // for the last check.
    row->loadDataWithModel({ apps.begin(), apps.begin() + 3 });
    layOut();
    ASSERT_TRUE(driver.tap(row->iconView(3)));
    driver.runUntilIdle();
    auto sheet = presentedSheet();
    ASSERT_TRUE(sheet) << "the third icon opens its app in the store sheet";
    // Icon 3 belongs to apps[2], because icons count from 1 and the list from 0.
    EXPECT_EQ(sheet->downloadUrl(), apps[2]->url);
    closeSheet();
    EXPECT_FALSE(driver.tap(row->iconView(4))) << "an icon without an app is hidden";
}
