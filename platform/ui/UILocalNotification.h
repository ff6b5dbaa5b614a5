#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

// Launch options: the local notification the app was opened from, in its
// dictionary form (see UILocalNotification::dictionary).
inline constexpr const char* UIApplicationLaunchOptionsLocalNotificationKey = "UIApplicationLaunchOptionsLocalNotificationKey";

// A reminder the app schedules with the application (see UIApplication):
// when it fires, what it says and what it carries back to the app.
class UILocalNotification {
public:
    static constexpr const char* defaultSoundName = "UILocalNotificationDefaultSoundName";

    std::optional<Date> fireDate;
    // Nothing: the fire date is an absolute moment, whatever the time zone.
    std::optional<std::string> timeZone;
    std::string alertBody;
    // The title of the alert's action button; the platform's own when none.
    std::optional<std::string> alertAction;
    std::optional<std::string> soundName;
    long applicationIconBadgeNumber { 0 };
    // A calendar unit (512: every week on the same weekday); 0 fires once.
    unsigned long repeatInterval { 0 };
    Value userInfo;

    // The notification as a dictionary ("fireDate" in seconds since 1970,
    // "timeZone", "alertBody", "alertAction", "soundName", "applicationIconBadgeNumber",
    // "repeatInterval", "userInfo"), and back; nothing for a value that is
    // no dictionary. Missing entries keep their defaults.
    Value dictionary() const;
    static std::shared_ptr<UILocalNotification> notificationWithDictionary(const Value& dictionary);
};
