/*
 * Puts the manager through rating prompts, version checks and the daily limit of the alert ad. A
 * test feeds it notifications, direct calls or passing time, then looks at the alert on screen,
 * the stored settings, the requests sent and the addresses opened. Launches are imitated by making
 * a new manager, so whatever counts across launches has to come from the stored settings. Since
 * replies and alerts arrive through the main loop, the helpers run it before they look. The last
 * test needs none of this and compares version numbers alone.
 */
#include "ShellRequestTest.h"

#include "UIHelper/AlertView.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppPropertyApplier.h"
#include "shell/Config.h"
#include "shell/DataProtocolManager.h"
#include "shell/Model/Version.h"

namespace {

constexpr const char* versionPath = "/content/cms/v3/rest/sp/appVersion";

// Searches depth first, looking at each subview before what lies inside it, and returns null when
// the tree holds no alert.
std::shared_ptr<AlertView> alertIn(const UIView& view)
{
    for (const auto& subview : view.subviews()) {
        if (auto alert = std::dynamic_pointer_cast<AlertView>(subview))
            return alert;
        if (auto found = alertIn(*subview))
            return found;
    }
    return nullptr;
}

std::vector<std::string> buttonTitles(const AlertView& alert)
{
    std::vector<std::string> titles;
    for (long index = 0; index < alert.numberOfButtons(); ++index)
        titles.push_back(alert.buttonTitleAtIndex(index));
    return titles;
}

} // namespace

// The manager against the stand-in's version check, with alerts shown in
// their own windows, the test clock, and the addresses the system would
// open recorded.
class DataProtocolManagerTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        Clock::setCurrent(clock);
        Config::setCurrentUid("device-uid-1");
        // Nothing is really opened: the last argument, the address, is recorded, and true tells
        // the caller that the launch worked.
        UIApplication::setURLLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }

    void TearDown() override
    {
        // The manager goes first, then the windows with their alerts, and the loop runs dry while
        // the launcher is still set. The launcher refers to this test object, so it must be gone
        // before the object is.
        manager = nullptr;
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
        UIApplication::setURLLauncher(nullptr);
        ShellRequestTest::TearDown();
    }

    // The alert on screen, if any.
    static std::shared_ptr<AlertView> shownAlert()
    {
        RunLoop::main().runUntilIdle();
        for (const auto& window : UIWindow::windows()) {
            // The first window that contains an alert decides. If that alert is not visible the
            // answer is null, and later windows are not looked at.
            if (auto alert = alertIn(*window))
                return alert->isVisible() ? alert : nullptr;
        }
        return nullptr;
    }

    // Taps by title and then runs the loop, so that the button's effects have happened on return.
    // A title that no button bears taps nothing.
    static void tap(const std::shared_ptr<AlertView>& alert, const std::string& title)
    {
        for (long index = 0; index < alert->numberOfButtons(); ++index) {
            if (alert->buttonTitleAtIndex(index) == title)
                alert->buttonAtIndex(index)->sendActionsForControlEvents(UIControlEventTouchUpInside);
        }
        RunLoop::main().runUntilIdle();
    }

    // The records are pasted in as they are and must be the text of a JSON array. The route's name
    // matters too, because faults are set by that name.
    void replyVersions(std::string_view records)
    {
        addRoute(R"({"name": "test.appVersion", "method": "POST", "path": "/content/cms/v3/rest/sp/appVersion", "body": {"result": )"
            + std::string(records) + "}}");
    }

    // A launch in which the app properties arrive: a new manager hears them
    // (twice, counted once) and five seconds pass.
    std::shared_ptr<AlertView> launchWithProperties()
    {
        // Replaces the manager of the previous launch, so only stored values carry over from one
        // launch to the next.
        manager = DataProtocolManager::create();
        for (int post = 0; post < 2; ++post)
            NSNotificationCenter::defaultCenter().postNotification(AppPropertyApplier::refreshAfterConfigRequestNotification);
        clock->advance(DataProtocolManager::reviewDelay);
        return shownAlert();
    }

    // The number is the total of requests so far, not of new ones, so it rises with each check in
    // a test. Waiting for the request alone would be too early: the manager must also have
    // finished with the answer.
    void waitForCheck(size_t requests)
    {
        ASSERT_TRUE(runUntil([&] { return requestsTo(versionPath).size() >= requests && !manager->isUpdateRequesting; }));
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'433'000'000, 1000);
    std::shared_ptr<DataProtocolManager> manager;
    std::vector<std::string> opened;
};

TEST_F(DataProtocolManagerTest, TheRatingPromptComesOnTheFifthCountedLaunchThenEverySixth)
{
    EXPECT_FALSE(launchWithProperties());
    EXPECT_TRUE(stored("kReViewForLanuchKey-dasdfas").isNull());

    // Despite its name, this flag has to be true for the prompt to come. The launch before it
    // neither prompts nor stores a count.
    Config::setIsAppScoreHidden(true);
    std::vector<int> prompted;
    for (int launch = 1; launch <= 11; ++launch) {
        if (auto alert = launchWithProperties()) {
            prompted.push_back(launch);
            EXPECT_EQ(alert->message(), "给个五星评价呗～");
            EXPECT_EQ(buttonTitles(*alert), (std::vector<std::string> { "残忍的拒绝", "马上去评论" }));
            tap(alert, "残忍的拒绝");
        }
    }
    // The first prompt needs five launches and the next one six more, because the count then
    // starts at -1 instead of 0: -1 + 6 = 5.
    EXPECT_EQ(prompted, (std::vector<int> { 5, 11 }));
    EXPECT_TRUE(opened.empty());
}

TEST_F(DataProtocolManagerTest, AResetThresholdCountsAfreshAndWithoutAScreenForTheStoreSheetTheReviewPageOpens)
{
    Config::setIsAppScoreHidden(true);
    // This launch is counted, and the reset that follows must discard it; otherwise the prompt
    // would come before the fourth launch.
    EXPECT_FALSE(launchWithProperties());
    manager->resetReviewSettingWithTimes_text(3, "来评个分吧");
    std::vector<int> prompted;
    for (int launch = 1; launch <= 4; ++launch) {
        if (auto alert = launchWithProperties()) {
            prompted.push_back(launch);
            EXPECT_EQ(alert->message(), "来评个分吧");
            tap(alert, "马上去评论");
        }
    }
    EXPECT_EQ(prompted, std::vector<int> { 4 });
    EXPECT_EQ(opened, std::vector<std::string> { ServiceSettings::shared().string("appStoreReviewAddress") });
    // A prompt leaves the count at -1. With a threshold of 3 the launches then count 0, 1, 2 and
    // 3, which is why the prompt above came on the fourth.
    EXPECT_EQ(stored("kReViewForLanuchKey-dasdfas"), Value(-1));
}

TEST_F(DataProtocolManagerTest, AForcedUpdateAsksAgainWheneverTheAppBecomesActive)
{
    // The record of the running version, 3.1.0, sets the mode; the newer one supplies the text and
    // the address. Here mode 10 applies, not the 8 of the newer record.
    replyVersions(R"([{"id": 1, "version": "3.1.0", "remind": 10, "status": 1},
        {"id": 2, "version": "3.2.0", "remind": 8, "status": 1, "url": "https://www.orvik.example/app/3.2.0", "remark": "修复了一些问题"}])");
    manager = DataProtocolManager::create();
    NSNotificationCenter::defaultCenter().postNotification(UIApplicationDidFinishLaunchingNotification);
    waitForCheck(1);
    auto sent = requestsTo(versionPath);
    EXPECT_EQ(JSON::parseOrNull(sent[0].bodyText()), JSON::parseOrNull(R"({"ver": "3.1.0", "channel": "orvik000001"})"));
    // The number 10 is stored as a string, and it comes from the running version's record.
    EXPECT_EQ(stored("kLastUpdateVersionObjectKey-adfasf")["remind"], Value("10"));

    for (int time = 0; time < 2; ++time) {
        auto alert = shownAlert();
        ASSERT_TRUE(alert) << time;
        EXPECT_EQ(alert, manager->updateAlert);
        EXPECT_EQ(alert->title(), "更新提示");
        EXPECT_EQ(alert->message(), "修复了一些问题");
        // A forced update offers no button to cancel.
        EXPECT_EQ(buttonTitles(*alert), std::vector<std::string> { "升级" });
        EXPECT_EQ(alert->viewType(), AlertView::Update);
        tap(alert, "升级");
        EXPECT_FALSE(manager->updateAlert);
        EXPECT_EQ(stored("kLastUpdateTimeStampKey-dfalfda"), Value(1'433'000'000));
        // This brings up the alert that the next pass expects. The one raised after the last pass
        // is hidden by TearDown().
        NSNotificationCenter::defaultCenter().postNotification(UIApplicationDidBecomeActiveNotification);
    }
    EXPECT_EQ(opened, std::vector<std::string>(2, "https://www.orvik.example/app/3.2.0"));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(DataProtocolManagerTest, ACycleOfDaysKeepsTheTimerQuietUntilItHasPassed)
{
    replyVersions(R"([{"version": "3.1.0", "remind": 9, "remindCycle": 2, "status": 1},
        {"version": "3.1.10", "status": 1, "remark": "新版本"}])");
    manager = DataProtocolManager::create();
    manager->updateVersionByType(DataProtocolManager::automaticCheck);
    waitForCheck(1);
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(buttonTitles(*alert), (std::vector<std::string> { "取消", "升级" }));
    tap(alert, "取消");
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(manager->updateTimer && manager->updateTimer->isValid());

    // Checked every minute, quiet for two days after the prompt was closed.
    clock->advance(DataProtocolManager::updateCheckInterval);
    // Together with the step before, this ends one interval short of two days (172,800 seconds),
    // so the next interval is the first on which a check is due.
    clock->advance(172'800 - 2 * DataProtocolManager::updateCheckInterval);
    // Gives a wrongly sent request time to arrive before the requests are counted.
    settle();
    EXPECT_EQ(requestsTo(versionPath).size(), 1u);
    EXPECT_FALSE(shownAlert());
    clock->advance(DataProtocolManager::updateCheckInterval);
    waitForCheck(2);
    EXPECT_TRUE(shownAlert());
}

TEST_F(DataProtocolManagerTest, AManualCheckOnTheNewestVersionSaysSoOnce)
{
    // The second check comes while the first one's answer is held.
    ASSERT_TRUE(portal().setFault("content.appVersion", PortalFault { .kind = PortalFault::Kind::Hold }));
    manager = DataProtocolManager::create();
    manager->updateVersionByType(DataProtocolManager::manualCheck);
    manager->updateVersionByType(DataProtocolManager::manualCheck);
    portal().releaseHeldReply();
    waitForCheck(1);
    settle();
    EXPECT_EQ(requestsTo(versionPath).size(), 1u);
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "您当前使用的是最新版本！");
    EXPECT_EQ(buttonTitles(*alert), std::vector<std::string> { "确定" });
    tap(alert, "确定");
    EXPECT_FALSE(shownAlert());
    EXPECT_FALSE(manager->updateAlert);

    // A record of status 0 ends the check without a word; automatic checks
    // of an unknown mode say nothing either.
    portal().clearFaults();
    replyVersions(R"([{"version": "3.1.0", "status": 0}])");
    manager->updateVersionByType(DataProtocolManager::manualCheck);
    waitForCheck(2);
    EXPECT_FALSE(shownAlert());
    // Mode 3 is one the manager does not know, and with a newer version on offer only the kind of
    // check decides whether a prompt appears.
    replyVersions(R"([{"version": "3.1.0", "remind": 3, "status": 1}, {"version": "4.0", "status": 1}])");
    manager->updateVersionByType(DataProtocolManager::automaticCheck);
    waitForCheck(3);
    EXPECT_FALSE(shownAlert());
    // A manual check prompts for a newer version whatever the mode, once.
    manager->updateVersionByType(DataProtocolManager::manualCheck);
    waitForCheck(4);
    alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(buttonTitles(*alert), (std::vector<std::string> { "取消", "升级" }));
    EXPECT_EQ(alert, manager->updateAlert);
}

TEST_F(DataProtocolManagerTest, AFailedCheckFallsBackToTheStoredRecord)
{
    replyVersions(R"([{"version": "3.1.0", "remind": 9, "remindCycle": 1, "status": 1}])");
    manager = DataProtocolManager::create();
    manager->updateVersionByType(DataProtocolManager::automaticCheck);
    waitForCheck(1);
    // No newer version: no prompt and no timer yet.
    EXPECT_FALSE(manager->updateTimer);
    // Cleared so that the record found later can only have come from the store; the one left by
    // the first check would satisfy the test as well.
    manager->curVersion = nullptr;
    ASSERT_TRUE(portal().setFault("test.appVersion", PortalFault { .kind = PortalFault::Kind::Status, .status = 500 }));
    manager->updateVersionByType(DataProtocolManager::manualCheck);
    waitForCheck(2);
    ASSERT_TRUE(manager->curVersion);
    EXPECT_EQ(manager->curVersion->remindCycle, 1);
    // The stored cycle starts the timer, which the successful check without a newer version had
    // not done.
    EXPECT_TRUE(manager->updateTimer && manager->updateTimer->isValid());
    EXPECT_FALSE(shownAlert());
    // The automatic check made the request silent for good.
    EXPECT_TRUE(toasts.empty());
}

TEST_F(DataProtocolManagerTest, TheAlertAdMayShowOncePerCalendarDay)
{
    manager = DataProtocolManager::create();
    EXPECT_TRUE(manager->isEnableDisplayAlertAD());
    // Asking already uses up the day, so a second question at the same moment is refused.
    EXPECT_FALSE(manager->isEnableDisplayAlertAD());
    // Month and day are kept without the year and without leading zeros.
    EXPECT_EQ(stored("alertADViewsShow"), Value("5-30"));
    clock->advance(86'400);
    EXPECT_TRUE(manager->isEnableDisplayAlertAD());
    // The same month and day a year later count as used.
    clock->advance(366 * 86'400.0);
    EXPECT_FALSE(manager->isEnableDisplayAlertAD());
}

TEST(Version, NewerMeansNumericallyAboveTheRunningVersion)
{
    struct Case {
        const char* version;
        bool isNew;
    };
    // Parts are compared as numbers from the left: 3.10 beats 3.1.0 because 10 is above 1, and in
    // 3.0.99 the 0 decides before the 99 is reached. Leading zeros change nothing, an extra part
    // of 1 makes a version newer, and an empty one is never new.
    for (const auto& [version, isNew] : { Case { "3.1.1", true }, Case { "3.10", true }, Case { "3.1.0", false }, Case { "3.0.99", false },
             Case { "3.1.0.1", true }, Case { "03.01.000", false }, Case { "", false }, Case { "3.1.0b", true } }) {
        Version record;
        record.version = version;
        EXPECT_EQ(record.isNewVersion(), isNew) << version;
    }
    EXPECT_EQ(Version::currentVersion(), "3.1.0");
}
