/*
 * Runs the schedule screen against scripted answers placed around the test clock, and checks its
 * lists, reminders, month grouping, column tabs and pop-up menu. The fixture's helpers build the
 * answers, push the screen and fetch a column's list and rows; a test adds its routes before
 * opening the screen, since the lists load from them. Upcoming entries arrive in two answers that
 * fill two separate arrays, so tests that touch rows first wait for both. Reminders are checked in
 * the app's local notifications and in the database, which have to agree. The two plain tests at
 * ScheduleRows exercise a cell and the tab bar without launching the app.
 */
#include "GameScreenTest.h"

#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/ServerColumnControl.h"
#include "Controller/Game/ServerListView.h"
#include "Controller/Game/ServerListViewController.h"
#include "Controller/Game/ServerTableViewCell.h"
#include "Controller/Game/ServerTestTableHeadView.h"
#include "Controller/Game/ServerTestViewController.h"
#include "Controller/Game/TestListViewController.h"
#include "Controller/Game/TestTableViewCell.h"
#include "Controller/Search/SearchType.h"
#include "Controller/Search/SearchViewController.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PopMenu.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/SectionButton.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILocalNotification.h"

namespace {

class ScheduleScreenTest : public GameScreenTest {
protected:
    // Schedule answers around the test clock's now.
    void addSchedule(const std::string& kind, const std::string& time, const std::vector<Value>& entries)
    {
        Value list = Value::array();
        for (const auto& entry : entries)
            list.append(entry);
        Value body = Value::dictionary({ { "errno", 0 }, { "data", Value::dictionary({ { "pageInfo", Value::dictionary({ { "page", 1 }, { "pageCount", 1 } }) },
            { "list", list } }) } });
        // The kind picks the path and the time word is matched as a query value, so today,
        // tomorrow and yesterday can each get their own answer from one path.
        addRoute(JSON::write(Value::dictionary({ { "name", kind + "." + time }, { "path", "/mgame/qg/v1/rank/" + kind },
            { "query", Value::dictionary({ { "time", time } }) }, { "body", body } })).value_or(""));
    }

    Value server(int64_t code, const std::string& id, double secondsFromNow, const std::string& name = "一区")
    {
        // The time is sent as a string of whole seconds, cut down from the clock's fractional
        // value; expectations on it have to cut the same way.
        return Value::dictionary({ { "gameId", code }, { "gameName", "游戏" + std::to_string(code) }, { "serverID", id },
            { "serverName", name }, { "serverTime", std::to_string(static_cast<int64_t>(clock->wallTime() + secondsFromNow)) },
            { "packageUrl", "https://apps.apple.example/app/id" + std::to_string(code) } });
    }

    std::shared_ptr<ServerTestViewController> openSchedules(long type = 0)
    {
        auto screen = std::make_shared<ServerTestViewController>();
        // The type is set before the push, so the screen already knows its segment when it is
        // first laid out: 0 for server openings, kTests for tests.
        screen->setType(type);
        push(screen);
        layOut();
        return screen;
    }

    std::shared_ptr<ServerListView> listOf(ScheduleListViewController& page, long column)
    {
        layOut();
        return page.listAtColumn(column);
    }

    bool listLoaded(ServerListView& list)
    {
        // One entry in either array is enough, so this can turn true after the first of two
        // answers. It never turns true for an empty schedule, and tests that need both answers
        // wait for exact counts instead.
        return waitFor([&] { return !list.gameListTableView()->isRefreshing() && list.gameList()->count() + list.gameMoreList()->count() > 0; });
    }

    std::shared_ptr<ScheduleTableViewCell> rowOf(ServerListView& list, long section, long row)
    {
        layOut();
        // Null when there is no cell at the path or it is of another type, so callers assert the
        // result before using it.
        return std::dynamic_pointer_cast<ScheduleTableViewCell>(list.gameListTableView()->cellForRowAtIndexPath(NSIndexPath(section, row)));
    }

    // The schedule reminders among the app's local notifications.
    static std::vector<std::shared_ptr<UILocalNotification>> reminders()
    {
        std::vector<std::shared_ptr<UILocalNotification>> found;
        for (const auto& scheduled : UIApplication::sharedApplication().scheduledLocalNotifications()) {
            // The id key sets schedule reminders apart, so other local notifications do not
            // disturb the counts.
            if (scheduled->userInfo.contains(ServerListView::kReminderIdKey))
                found.push_back(scheduled);
        }
        return found;
    }
};

} // namespace

TEST_F(ScheduleScreenTest, UpcomingServerOpeningsShowTodayThenLater)
{
    // Two openings 2 and 2.5 hours ahead, and one 25 hours ahead, which lies on a later date
    // whatever the clock's hour. The sections follow the two answers: gameList fills section 0 and
    // gameMoreList section 1.
    addSchedule("service", "today", { server(1201, "s1", 7200), server(1202, "s2", 9000) });
    addSchedule("service", "tomorrow", { server(1203, "s3", 90000, "三区") });
    auto screen = openSchedules();
    auto list = listOf(*screen->serverListVC(), 0);
    ASSERT_TRUE(list);
    ASSERT_TRUE(listLoaded(*list));
    // Today's and the later openings come in two answers.
    ASSERT_TRUE(waitFor([&] { return list->gameList()->count() == 2 && list->gameMoreList()->count() == 1; }));
    EXPECT_EQ(list->openType(), ServerListView::kUpcoming);
    auto table = list->gameListTableView();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    auto header = std::dynamic_pointer_cast<ServerTestTableHeadView>(list->tableView_viewForHeaderInSection(*table, 1));
    EXPECT_EQ(header->firstLabel()->text(), "即将开服");
    EXPECT_TRUE(header->secondLabel()->isHidden());
    // The header counts its own section only: 1 for the later opening, not 3 for the whole table.
    EXPECT_EQ(header->thdLabel()->text(), "1");
    EXPECT_EQ(header->fourthLabel()->text(), "款手游即将开服");
    // The first row is 3 points taller than the one after it.
    EXPECT_DOUBLE_EQ(list->tableView_heightForRowAtIndexPath(*table, NSIndexPath(0, 0)), 75);
    EXPECT_DOUBLE_EQ(list->tableView_heightForRowAtIndexPath(*table, NSIndexPath(0, 1)), 72);

    auto row = rowOf(*list, 0, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->dateLabel()->text(), "今日");
    EXPECT_EQ(row->downloadButton()->tag(), 1000);
    EXPECT_EQ(row->noticeButton()->tag(), 2000);
    EXPECT_FALSE(row->noticeButton()->isHidden());

    // Row 0 exists in both sections. The tap has to read gameMoreList and open 1203; a lookup by
    // row alone would open 1201 from today's list.
    list->tableView_didSelectRowAtIndexPath(*table, NSIndexPath(1, 0));
    driver.runUntilIdle();
    EXPECT_EQ(list->todayOrOther(), 1);
    auto detail = dynamic_cast<QGGameDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameCode(), 1203);
}

TEST_F(ScheduleScreenTest, AScheduleRowsDownloadButtonHoldsItsTitleWhole)
{
    auto cell = std::make_shared<TestTableViewCell>(UITableViewCellStyle::Default, TestTableViewCell::kReuseIdentifier);
    cell->updateCellContain(ModelBase::createWithDictionary<QGGameDetail>(
        Value::dictionary({ { "gameName", "甲" }, { "packageUrl", "https://apps.example/id1" }, { "testTime", "1433000000" } })));
    auto& button = *cell->downloadButton();
    const std::string title = button.titleForState(UIControlStateNormal).value_or("");
    ASSERT_EQ(title, "免费下载");
    // Measured in the label's own font, the title must leave at least 4 points of the button's
    // width free.
    EXPECT_LE(sizeWithFont(title, button.titleLabel()->font()).width, button.frame().size.width - 4);
}

// The gift mark follows a short name and stays clear of the buttons after a
// long one; a passed time shows its grey word on the reminder button.
TEST_F(ScheduleScreenTest, AScheduleRowKeepsItsNameAndGiftMarkClearOfItsButtons)
{
    // The short name checks that the mark moves in with the text, the long one that the name is
    // cut before it can push the mark under the download button.
    for (const char* name : { "甲", "一个名字很长很长的游戏测试版本" }) {
        auto cell = std::make_shared<TestTableViewCell>(UITableViewCellStyle::Default, TestTableViewCell::kReuseIdentifier);
        cell->updateCellContain(ModelBase::createWithDictionary<QGGameDetail>(
            Value::dictionary({ { "gameName", name }, { "isExistGift", 1 }, { "testTime", "1433000000" } })));
        CGRect nameFrame = cell->gameNameLabel()->frame();
        CGRect gift = cell->giftImage()->frame();
        SCOPED_TRACE(name);
        EXPECT_FALSE(cell->giftImage()->isHidden());
        EXPECT_GE(gift.origin.x, CGRectGetMaxX(nameFrame));
        EXPECT_LE(gift.origin.x - CGRectGetMaxX(nameFrame), 4);
        EXPECT_LE(CGRectGetMaxX(gift), cell->downloadButton()->frame().origin.x);
        auto passed = cell->noticeButton()->backgroundImageForState(UIControlStateDisabled);
        EXPECT_FALSE(cell->noticeButton()->isEnabled());
        // Asserted first, because two missing images would also compare equal below.
        ASSERT_TRUE(passed);
        EXPECT_EQ(passed, UIImage::imageNamed("test_list_opened"));
    }
}

TEST_F(ScheduleScreenTest, ARemindersIsSetAndCancelled)
{
    addSchedule("service", "today", { server(1201, "s1", 7200, "龙腾"), server(1202, "s2", 9000) });
    addSchedule("service", "tomorrow", { server(1203, "s3", 90000) });
    auto screen = openSchedules();
    auto list = listOf(*screen->serverListVC(), 0);
    ASSERT_TRUE(list);
    // Each of the two answers reloads the table, which takes the rows from
    // under a finger: the taps come once both are in.
    ASSERT_TRUE(waitFor([&] { return list->gameList()->count() == 2 && list->gameMoreList()->count() == 1; }));
    auto row = rowOf(*list, 0, 0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.tap(row->noticeButton()));
    ASSERT_EQ(reminders().size(), 1u);
    auto reminder = reminders()[0];
    // The reminder fires 300 seconds before the opening: for one 2 hours ahead, that is 1 hour 55
    // minutes from now. The inner cast repeats the cut to whole seconds made in server().
    EXPECT_DOUBLE_EQ(reminder->fireDate->timeIntervalSince1970(), static_cast<double>(static_cast<int64_t>(clock->wallTime() + 7200)) - 300);
    EXPECT_EQ(reminder->alertBody, "\"龙腾\"马上就要开服了，快来看看吧");
    EXPECT_EQ(reminder->alertAction, "查看");
    EXPECT_EQ(reminder->applicationIconBadgeNumber, 1);
    // The game id key holds "0" and not 1201. A fired reminder uses this value to choose the
    // segment, 0 for server openings and 1 for tests.
    EXPECT_EQ(reminder->userInfo, Value::dictionary({ { "kServerTestLocalNotification", "s1" }, { "kServerTestGameIDLocalNotification", "0" } }));
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->isServerNotificationExist("s1"));
    EXPECT_TRUE(hasEvent(Value::dictionary({ { "event", "提醒点击-今日开服" }, { "params", Value::dictionary({ { "具体游戏", "游戏1201" } }) } })));

    // A second reminder is set before the first is cancelled, so the cancel has to pick by id:
    // removing the newest one or all of them would fail the checks below.
    auto second = rowOf(*list, 0, 1);
    ASSERT_TRUE(driver.tap(second->noticeButton()));
    EXPECT_EQ(reminders().size(), 2u);
    // The row is fetched again, since a reload may have put another cell in its place. The same
    // button now cancels, and both the notification and the database mark must go.
    row = rowOf(*list, 0, 0);
    ASSERT_TRUE(driver.tap(row->noticeButton()));
    ASSERT_EQ(reminders().size(), 1u);
    EXPECT_EQ(reminders()[0]->userInfo["kServerTestLocalNotification"], Value("s2"));
    EXPECT_FALSE(DatabaseManager::sharedDatabaseManager()->isServerNotificationExist("s1"));
}

TEST_F(ScheduleScreenTest, PastEntriesAreGroupedByMonthNewestFirst)
{
    // 2015-12-31 and 2016-01-01 in the device's time zone (Asia/Shanghai).
    // The server sends the newest entries first.
    Value december = Value::dictionary({ { "gameId", 1 }, { "gameName", "甲" }, { "testID", "t1" }, { "testTime", "1451491200" } });
    Value january = Value::dictionary({ { "gameId", 2 }, { "gameName", "乙" }, { "testID", "t2" }, { "testTime", "1451577600" } });
    addSchedule("test", "yesterday", { january, december });
    // The other two time words answer with nothing, so the only entries here come from yesterday's
    // answer.
    addSchedule("test", "today", {});
    addSchedule("test", "tomorrow", {});
    auto screen = openSchedules(ServerTestViewController::kTests);
    EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 1);
    auto page = screen->testListVC();
    // Column 1 holds the past list. It is selected before its list is fetched, and openType
    // confirms below that the right one came back.
    page->columnBar()->selectItemAtIndex(1);
    auto list = listOf(*page, 1);
    ASSERT_TRUE(list && listLoaded(*list));
    EXPECT_EQ(list->openType(), ServerListView::kPast);
    auto table = list->gameListTableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    auto first = std::dynamic_pointer_cast<ServerTestTableHeadView>(list->tableView_viewForHeaderInSection(*table, 0));
    EXPECT_EQ(first->firstLabel()->text(), "16年01月");
    EXPECT_EQ(first->secondLabel()->text(), "开测");
    auto row = std::dynamic_pointer_cast<TestTableViewCell>(rowOf(*list, 1, 0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->gameNameLabel()->text(), "甲");
    EXPECT_TRUE(row->noticeButton()->isHidden());
}

TEST_F(ScheduleScreenTest, AnOldestFirstPastListKeepsEachRowOnItsOwnGame)
{
    // December first, then January and December again: each month shows
    // its own entries, and a row's button acts on the row's game.
    Value december = Value::dictionary({ { "gameId", 1 }, { "gameName", "甲" }, { "testID", "t1" }, { "testTime", "1451491200" } });
    Value january = Value::dictionary({ { "gameId", 2 }, { "gameName", "乙" }, { "testID", "t2" }, { "testTime", "1451577600" } });
    // 100 seconds after the first December entry, so it belongs to the same month although January
    // stands between them in the answer.
    Value lateDecember = Value::dictionary({ { "gameId", 3 }, { "gameName", "丙" }, { "testID", "t3" }, { "testTime", "1451491300" } });
    addSchedule("test", "yesterday", { december, january, lateDecember });
    addSchedule("test", "today", {});
    addSchedule("test", "tomorrow", {});
    auto screen = openSchedules(ServerTestViewController::kTests);
    auto page = screen->testListVC();
    page->columnBar()->selectItemAtIndex(1);
    auto list = listOf(*page, 1);
    ASSERT_TRUE(list && listLoaded(*list));
    auto table = list->gameListTableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);
    // The entries on show are numbers 1, 0 and 2 of the answer. Counting rows straight through the
    // sections would give 0, 1 and 2, putting 甲 under January and 乙 under December. Within
    // December the answer's order stays, so 甲 comes before the later 丙.
    const std::pair<NSIndexPath, const char*> rows[] = { { NSIndexPath(0, 0), "乙" }, { NSIndexPath(1, 0), "甲" }, { NSIndexPath(1, 1), "丙" } };
    for (const auto& [path, name] : rows) {
        auto row = std::dynamic_pointer_cast<TestTableViewCell>(rowOf(*list, path.section(), path.row()));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->gameNameLabel()->text(), name);
    }
    // A refresh that fails keeps what is shown.
    addRoute(R"({"name": "test.yesterday.down", "path": "/mgame/qg/v1/rank/test", "query": {"time": "yesterday"}, "status": 500, "body": {}})");
    // Counted before the pull, so the wait sees the new request. It also waits for refreshing to
    // end, or the list would be checked before the failure had been handled.
    size_t asked = requestsTo("/mgame/qg/v1/rank/test").size();
    pullDownToRefresh(*table);
    ASSERT_TRUE(waitFor([&] { return requestsTo("/mgame/qg/v1/rank/test").size() > asked && !table->isRefreshing(); }));
    EXPECT_EQ(list->gameList()->count(), 3u);
    EXPECT_EQ(table->numberOfSections(), 2);

    // Section 0, row 0 is game 2, while the answer's first entry is game 1. Checking both states
    // shows that the button acts on the game displayed and not on the entry with the same row
    // number.
    auto first = std::dynamic_pointer_cast<TestTableViewCell>(rowOf(*list, 0, 0));
    ASSERT_TRUE(driver.tap(first->downloadButton()));
    EXPECT_TRUE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(2));
    EXPECT_FALSE(DatabaseManager::sharedDatabaseManager()->gameSubscribeState(1));
}

TEST_F(ScheduleScreenTest, AFiredReminderOpensTheSchedulesOnItsSegment)
{
    auto reminder = std::make_shared<UILocalNotification>();
    reminder->userInfo = Value::dictionary({ { "kServerTestLocalNotification", "t5" }, { "kServerTestGameIDLocalNotification", "1" } });
    // The handler is called directly with a hand-made notification. Its id appears in no scripted
    // list, so the segment has to come from the "1" alone.
    app->pushToServerTestForLocalNotification(*reminder);
    layOut();
    auto schedules = dynamic_cast<ServerTestViewController*>(topScreen());
    ASSERT_TRUE(schedules);
    EXPECT_EQ(schedules->segmentedControl()->selectedSegmentIndex(), 1);
    EXPECT_TRUE(schedules->testListVC()->view()->superview());

    reminder->userInfo = Value::dictionary({ { "kServerTestLocalNotification", "s5" }, { "kServerTestGameIDLocalNotification", "0" } });
    app->pushToServerTestForLocalNotification(*reminder);
    layOut();
    // The schedules are already on top, so the same screen switches its segment and no second one
    // is pushed.
    EXPECT_EQ(topScreen(), schedules);
    EXPECT_EQ(schedules->segmentedControl()->selectedSegmentIndex(), 0);
}

TEST(ScheduleRows, TheReminderFollowsTimeAndMark)
{
    // No fixture here: the clock is set for the whole process and has to be put back at the end,
    // or later tests would run on it.
    auto clock = std::make_shared<TestClock>(1'450'000'000.0, 1000.0);
    Clock::setCurrent(clock);
    auto row = std::make_shared<ServerTableViewCell>(UITableViewCellStyle::Default, "ServerTableViewCell");
    struct Case {
        double offset;
        bool marked;
        bool enabled;
        const char* image;
        // The button state whose background is compared, matching whether the button is expected
        // to be enabled.
        unsigned state;
    };
    // The 300 seconds of a reminder's lead divide the cases. At -60 the time has passed, and the
    // mark no longer matters. At 200 the reminder is already due, so it shows as set but cannot be
    // cancelled. At 600 it can still be cancelled when marked, or set when not.
    const Case cases[] = {
        { -60, true, false, "server_list_opened", UIControlStateDisabled },
        { 200, true, false, "server_list_noticed", UIControlStateDisabled },
        { 600, true, true, "server_list_cancel_normal", UIControlStateNormal },
        { 600, false, true, "server_list_notice", UIControlStateNormal },
    };
    int index = 0;
    for (const auto& expected : cases) {
        // Each case has its own id, so a mark stored for one does not leak into the unmarked case.
        std::string id = "case" + std::to_string(index++);
        if (expected.marked)
            DatabaseManager::sharedDatabaseManager()->addServerNotification(id);
        auto entry = ModelBase::createWithDictionary<QGGameDetail>(Value::dictionary({ { "serverID", id },
            { "serverTime", std::to_string(static_cast<int64_t>(clock->wallTime() + expected.offset)) } }));
        // One cell is reused for all cases, so each update must also undo what the last one left,
        // such as the disabled state before the first 600 case.
        row->updateCellContain(entry);
        EXPECT_EQ(row->noticeButton()->isEnabled(), expected.enabled) << expected.offset;
        EXPECT_EQ(row->noticeButton()->backgroundImageForState(expected.state), UIImage::imageNamed(expected.image)) << expected.offset;
    }
    // The clock stands at 13 December 2015, and 365 days earlier is 13 December 2014. Day and
    // month are the same, so a comparison that ignored the year would show 今日 in place of the
    // date.
    auto yearAgo = ModelBase::createWithDictionary<QGGameDetail>(Value::dictionary({ { "serverTime", std::to_string(1'450'000'000 - 365 * 86400) } }));
    row->updateCellContain(yearAgo);
    EXPECT_EQ(row->dateLabel()->text(), "12/13");
    Clock::setCurrent(nullptr);
}

TEST(ScheduleRows, ColumnTabsShareTheBarAndReselectWithoutShrinking)
{
    auto bar = std::make_shared<ServerColumnControl>(CGRectMake(0, 0, 320, 35));
    bar->setColumns(Array { Value::dictionary({ { "name", "一" } }), Value::dictionary({ { "name", "二" } }), Value::dictionary({ { "name", "三" } }) });
    EXPECT_EQ(bar->selectIndex(), -1);
    ASSERT_TRUE(bar->tabAtIndex(2));
    // Three tabs share 320 points, so each is 106.67 wide and the second starts there.
    EXPECT_NEAR(bar->tabAtIndex(1)->frame().origin.x, 106.67, 0.01);
    bar->selectItemAtIndex(1);
    // Selecting the current tab again must leave it selected; the selected tab is the disabled one
    // and the others stay enabled.
    bar->selectItemAtIndex(1);
    EXPECT_FALSE(bar->tabAtIndex(1)->isEnabled());
    EXPECT_TRUE(bar->tabAtIndex(0)->isEnabled());
    EXPECT_EQ(bar->frameForItemAtIndex(0).origin.x, -50);
}

TEST_F(ScheduleScreenTest, ThePopUpMenuGoesHomeOrToTheSearchScreen)
{
    // Taken before the schedules are pushed, to compare with where the home entry leads.
    auto* root = topScreen();
    auto screen = openSchedules();
    auto control = std::make_shared<UIButton>(CGRectMake(280, 0, 32, 32));
    screen->view()->addSubview(control);

    screen->showPopMenu(*control);
    layOut();
    ASSERT_TRUE(PopMenu::isShown());
    // The lookup text includes the three spaces that pad the menu title on each side.
    ASSERT_TRUE(driver.tap(driver.findByText("   搜索   ")));
    layOut();
    auto* search = dynamic_cast<SearchViewController*>(topScreen());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->hotType(), SearchTypes::Game);
    // Popped without animation, so the schedules are on top again by the next layout, and the menu
    // can be shown from them.
    navigation().popViewControllerAnimated(false);
    layOut();
    ASSERT_EQ(topScreen(), screen.get());

    // A second call closes the shown menu.
    screen->showPopMenu(*control);
    layOut();
    screen->showPopMenu(*control);
    layOut();
    EXPECT_FALSE(PopMenu::isShown());

    // The call before closed the menu, so this one opens it afresh for the home entry, which
    // returns to the screen that was on top at the start.
    screen->showPopMenu(*control);
    layOut();
    ASSERT_TRUE(driver.tap(driver.findByText("   首页   ")));
    layOut();
    EXPECT_EQ(topScreen(), root);
}
