/*
 * Keeps the list of scheduled notifications and one timer for each that waits for a date.
 * Scheduling arms a timer; when it runs, the notification is either armed again for its next date
 * or dropped from the list, and then handed to the callback. Cancelling takes out the timer and
 * the list entry together. Timers are keyed by the notification's address, so identity, not
 * content, decides what counts as the same notification.
 */
#include "platform/ui/LocalNotificationScheduler.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/UILocalNotification.h"

#include <algorithm>

namespace {

constexpr unsigned long kYearUnit = 1 << 2;
constexpr unsigned long kMonthUnit = 1 << 3;
constexpr unsigned long kDayUnit = 1 << 4;
constexpr unsigned long kHourUnit = 1 << 5;
constexpr unsigned long kMinuteUnit = 1 << 6;
constexpr unsigned long kWeekdayUnit = 1 << 9;
constexpr unsigned long kWeekOfYearUnit = 1 << 13;

// Days and longer follow the local calendar: the same time of day across a
// change of daylight-saving time, a 31st carried into a shorter month as
// the calendar carries it.
Date addingCalendarDays(const Date& date, int days, int months)
{
    TimeZone zone = TimeZone::local();
    DateComponents components = Calendar::components(date, zone);
    // The sum may leave the month, as day 32 of January, and the conversion back to a date carries
    // it over.
    components.day += days;
    components.month += months;
    return Calendar::dateFromComponents(components, zone);
}

}

LocalNotificationScheduler::LocalNotificationScheduler(Fired fired)
    : m_fired(std::move(fired))
{
}

LocalNotificationScheduler::~LocalNotificationScheduler()
{
    // The timers' blocks hold a bare `this`, so they must be invalidated before the scheduler goes
    // away.
    cancelAll();
}

std::optional<Date> LocalNotificationScheduler::nextFireDate(const Date& fired, unsigned long repeatInterval)
{
    // The value is compared whole, not bit by bit: day and month together (16 + 8 = 24) match no
    // case and do not repeat.
    switch (repeatInterval) {
    case kMinuteUnit:
        return fired.dateByAddingTimeInterval(60);
    case kHourUnit:
        return fired.dateByAddingTimeInterval(3600);
    case kDayUnit:
        return addingCalendarDays(fired, 1, 0);
    case kWeekdayUnit:
    case kWeekOfYearUnit:
        return addingCalendarDays(fired, 7, 0);
    case kMonthUnit:
        return addingCalendarDays(fired, 0, 1);
    case kYearUnit:
        return addingCalendarDays(fired, 0, 12);
    default:
        return std::nullopt;
    }
}

void LocalNotificationScheduler::schedule(std::shared_ptr<UILocalNotification> notification)
{
    if (!notification)
        return;
    // The same object again takes the place of its earlier scheduling.
    cancelIf([&](const UILocalNotification& scheduled) { return &scheduled == notification.get(); });
    m_scheduled.push_back(notification);
    // Without a date there is no timer, so only cancelling or scheduling it again takes the
    // notification off the list.
    if (notification->fireDate)
        arm(notification, *notification->fireDate);
}

void LocalNotificationScheduler::arm(const std::shared_ptr<UILocalNotification>& notification, const Date& fireDate)
{
    // The timer holds the notification weakly, so that cancelling releases
    // it.
    std::weak_ptr<UILocalNotification> weak = notification;
    // A past date becomes a delay of 0, while the block still passes on the original date, from
    // which the next firing is counted.
    double delay = std::max(0.0, fireDate.timeIntervalSinceNow());
    m_timers[notification.get()] = Timer::scheduledTimer(delay, false, [this, weak, fireDate](Timer&) {
        if (auto fired = weak.lock())
            fire(fired, fireDate);
    });
}

void LocalNotificationScheduler::fire(const std::shared_ptr<UILocalNotification>& notification, const Date& fireDate)
{
    m_timers.erase(notification.get());
    std::optional<Date> next = nextFireDate(fireDate, notification->repeatInterval);
    // Counting from the due date keeps the rhythm when a timer runs late. An hourly notification
    // due at 10:00 but fired at 12:30 passes over 11:00 and 12:00 and is armed for 13:00.
    while (next && *next <= Date::now())
        next = nextFireDate(*next, notification->repeatInterval);
    if (next)
        arm(notification, *next);
    else
        std::erase(m_scheduled, notification);
    // Called last, when the schedule is settled: the callback may cancel a repeating notification,
    // whose new timer is already in place, or schedule a finished one again.
    m_fired(notification);
}

void LocalNotificationScheduler::disarm(const UILocalNotification& notification)
{
    auto found = m_timers.find(&notification);
    if (found == m_timers.end())
        return;
    found->second->invalidate();
    m_timers.erase(found);
}

void LocalNotificationScheduler::cancelIf(const std::function<bool(const UILocalNotification&)>& matches)
{
    // `matches` runs while the list is being compacted, so it must not schedule or cancel anything
    // itself.
    std::erase_if(m_scheduled, [&](const auto& scheduled) {
        if (!matches(*scheduled))
            return false;
        disarm(*scheduled);
        return true;
    });
}

void LocalNotificationScheduler::cancelAll()
{
    cancelIf([](const UILocalNotification&) { return true; });
}
