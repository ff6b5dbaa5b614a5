/*
 * Steps the test clock past the dates of scheduled notifications and checks who receives them and
 * what stays scheduled. In the active app a firing goes straight to the delegate; in the
 * background it waits among the delivered ones until it is opened. The application object is
 * shared, so the fixture installs a new delegate, clears the badge, and cancels what is left
 * afterwards. The last test skips the application and asks the scheduler for repeat dates
 * directly.
 */
#include "UITestCase.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/LocalNotificationScheduler.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILocalNotification.h"

#include <memory>
#include <vector>

namespace {

constexpr double kWeek = 7 * 86400;

class ReminderDelegate : public UIApplicationDelegate {
public:
    void application_didReceiveLocalNotification(UIApplication&, const std::shared_ptr<UILocalNotification>& notification) override
    {
        received.push_back(notification);
    }

    std::vector<std::shared_ptr<UILocalNotification>> received;
};

// Each call makes a new object with the same text and user info, so two reminders with equal
// dates, intervals and badges are equal without being the same object. Cancelling by an equal
// notification relies on this.
std::shared_ptr<UILocalNotification> reminder(std::optional<Date> fireDate, unsigned long repeatInterval = 0, long badge = 0)
{
    auto notification = std::make_shared<UILocalNotification>();
    notification->fireDate = fireDate;
    notification->repeatInterval = repeatInterval;
    notification->applicationIconBadgeNumber = badge;
    notification->alertBody = "回来看看";
    notification->userInfo = Value::dictionary({ { "activityid", "LocalNotification-orvik" } });
    return notification;
}

// Built in the local time zone, so the expected dates keep the same wall-clock hour.
Date localDate(int64_t year, int month, int day, int hour)
{
    return Calendar::dateFromComponents({ .year = year, .month = month, .day = day, .hour = hour }, TimeZone::local());
}

} // namespace

class LocalNotificationTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        application().setDelegate(delegate);
        application().becomeActive();
        application().setApplicationIconBadgeNumber(0);
    }

    void TearDown() override
    {
        // A repeating reminder would otherwise stay scheduled and could fire during a later test.
        application().cancelAllLocalNotifications();
        application().setDelegate(nullptr);
        UITestCase::TearDown();
    }

    static UIApplication& application() { return UIApplication::sharedApplication(); }

    std::shared_ptr<ReminderDelegate> delegate = std::make_shared<ReminderDelegate>();
};

TEST_F(LocalNotificationTest, AWeeklyReminderReachesTheActiveAppAtItsDateUntilCancelled)
{
    // The interval 512 repeats every week, as the steps of kWeek below show.
    auto weekly = reminder(Date::now().dateByAddingTimeInterval(60), 512);
    application().scheduleLocalNotification(weekly);
    advance(59);
    EXPECT_TRUE(delegate->received.empty());
    advance(1);
    ASSERT_EQ(delegate->received.size(), 1u);
    EXPECT_EQ(delegate->received[0], weekly);
    // A repeating reminder stays scheduled after it fires, unlike a one-shot.
    EXPECT_EQ(application().scheduledLocalNotifications().size(), 1u);

    advance(kWeek);
    EXPECT_EQ(delegate->received.size(), 2u);
    // Three weeks at once: the missed firings come as one.
    advance(3 * kWeek);
    EXPECT_EQ(delegate->received.size(), 3u);

    // An equal notification cancels it.
    application().cancelLocalNotification(*reminder(weekly->fireDate, 512));
    EXPECT_TRUE(application().scheduledLocalNotifications().empty());
    advance(kWeek);
    EXPECT_EQ(delegate->received.size(), 3u);
}

TEST_F(LocalNotificationTest, AOneShotReminderLeavesTheScheduleAndOneWithoutADateNeverFires)
{
    auto undated = reminder(std::nullopt);
    auto past = reminder(Date::now().dateByAddingTimeInterval(-5));
    auto later = reminder(Date::now().dateByAddingTimeInterval(10));
    application().scheduleLocalNotification(undated);
    application().scheduleLocalNotification(later);
    application().scheduleLocalNotification(past);
    // No time passes, but the run loop gets a turn, and a date already past fires at once.
    advance(0);
    EXPECT_EQ(delegate->received, std::vector<std::shared_ptr<UILocalNotification>> { past });
    advance(10);
    EXPECT_EQ(delegate->received, (std::vector<std::shared_ptr<UILocalNotification>> { past, later }));
    // Both dated reminders have left the schedule. The undated one stays listed until it is
    // cancelled.
    EXPECT_EQ(application().scheduledLocalNotifications(), std::vector<std::shared_ptr<UILocalNotification>> { undated });
}

TEST_F(LocalNotificationTest, AReminderFiringInTheBackgroundSetsTheBadgeAndWaitsToBeOpened)
{
    application().enterBackground();
    auto gift = reminder(Date::now().dateByAddingTimeInterval(30), 0, 1);
    application().scheduleLocalNotification(gift);
    advance(30);
    EXPECT_TRUE(delegate->received.empty());
    // The badge comes from the notification and is set on firing, before the user opens anything.
    EXPECT_EQ(application().applicationIconBadgeNumber(), 1);
    ASSERT_EQ(application().deliveredLocalNotifications().size(), 1u);

    application().openLocalNotification(gift);
    EXPECT_EQ(delegate->received, std::vector<std::shared_ptr<UILocalNotification>> { gift });
    EXPECT_TRUE(application().deliveredLocalNotifications().empty());
    // The first opening removed it from the delivered ones, so opening it again reaches nobody.
    application().openLocalNotification(gift);
    EXPECT_EQ(delegate->received.size(), 1u);
}

TEST_F(LocalNotificationTest, RepeatsFollowTheLocalCalendar)
{
    // The 31st is chosen because February lacks it: in 2023 it lies three days past the 28th,
    // which gives 3 March for the monthly case.
    Date start = localDate(2023, 1, 31, 9);
    struct Case {
        unsigned long unit;
        std::optional<Date> next;
    };
    const Case cases[] = {
        { 64, start.dateByAddingTimeInterval(60) },
        { 32, start.dateByAddingTimeInterval(3600) },
        { 16, localDate(2023, 2, 1, 9) },
        { 512, localDate(2023, 2, 7, 9) },
        { 8192, localDate(2023, 2, 7, 9) },
        // The 31st of February is carried into March.
        { 8, localDate(2023, 3, 3, 9) },
        { 4, localDate(2024, 1, 31, 9) },
        { 0, std::nullopt },
        { 3, std::nullopt },
    };
    // The rows with 0 and 3 expect no next date: 0 means no repeat, and 3 is not accepted as a
    // repeat interval.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.unit);
        EXPECT_EQ(LocalNotificationScheduler::nextFireDate(start, row.unit), row.next);
    }
}
