#pragma once

#include "platform/foundation/Date.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Timer;
class UILocalNotification;

// The schedule of the application's local notifications (UIApplication
// owns one): each notification with a fire date fires at that moment on
// the main run loop (a test clock moves it; a past date fires on the next
// turn) and is handed to `fired`. A repeating one then fires again one
// calendar unit later, missed firings coalesced into one; any other leaves
// the schedule. One without a fire date stays scheduled and never fires.
// Main thread.
class LocalNotificationScheduler {
public:
    using Fired = std::function<void(const std::shared_ptr<UILocalNotification>&)>;

    explicit LocalNotificationScheduler(Fired fired);
    ~LocalNotificationScheduler();

    const std::vector<std::shared_ptr<UILocalNotification>>& scheduled() const { return m_scheduled; }
    void schedule(std::shared_ptr<UILocalNotification> notification);
    // Unschedules every notification for which `matches` answers true.
    void cancelIf(const std::function<bool(const UILocalNotification&)>& matches);
    void cancelAll();

    // The firing after `fired` of a notification repeating by the calendar
    // unit (the platform's values: 4 year, 8 month, 16 day, 32 hour,
    // 64 minute, 512 weekday and 8192 week of year, both weekly); nothing
    // for 0 or any other value.
    static std::optional<Date> nextFireDate(const Date& fired, unsigned long repeatInterval);

private:
    void arm(const std::shared_ptr<UILocalNotification>& notification, const Date& fireDate);
    void fire(const std::shared_ptr<UILocalNotification>& notification, const Date& fireDate);
    void disarm(const UILocalNotification& notification);

    Fired m_fired;
    std::vector<std::shared_ptr<UILocalNotification>> m_scheduled;
    std::map<const UILocalNotification*, std::shared_ptr<Timer>> m_timers;
};
