/*
 * Converts a notification to a Value dictionary and back. Writing leaves out the optional entries
 * that are not set; reading takes them only when they have the expected type, so anything else
 * leaves the field empty.
 */
#include "platform/ui/UILocalNotification.h"

#include <algorithm>

Value UILocalNotification::dictionary() const
{
    // These four entries are written even at their defaults, so a reader finds them in each
    // dictionary made here.
    Value result = Value::dictionary({
        { "alertBody", alertBody },
        { "applicationIconBadgeNumber", applicationIconBadgeNumber },
        { "repeatInterval", static_cast<int64_t>(repeatInterval) },
        { "userInfo", userInfo },
    });
    if (fireDate)
        result.set("fireDate", fireDate->timeIntervalSince1970());
    if (timeZone)
        result.set("timeZone", *timeZone);
    if (alertAction)
        result.set("alertAction", *alertAction);
    if (soundName)
        result.set("soundName", *soundName);
    return result;
}

std::shared_ptr<UILocalNotification> UILocalNotification::notificationWithDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return nullptr;
    auto notification = std::make_shared<UILocalNotification>();
    if (dictionary["fireDate"].isNumber())
        notification->fireDate = Date(dictionary["fireDate"].doubleValue());
    if (dictionary["timeZone"].isString())
        notification->timeZone = dictionary["timeZone"].asString();
    notification->alertBody = dictionary["alertBody"].stringValue();
    if (dictionary["alertAction"].isString())
        notification->alertAction = dictionary["alertAction"].asString();
    if (dictionary["soundName"].isString())
        notification->soundName = dictionary["soundName"].asString();
    notification->applicationIconBadgeNumber = dictionary["applicationIconBadgeNumber"].longValue();
    // Clamped before the cast, as a negative number would turn into a huge unsigned one: -1
    // becomes 0, which fires once.
    notification->repeatInterval = static_cast<unsigned long>(std::max(0L, dictionary["repeatInterval"].longValue()));
    notification->userInfo = dictionary["userInfo"];
    return notification;
}
