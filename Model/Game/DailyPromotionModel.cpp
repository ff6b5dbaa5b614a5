/*
 * Describes the daily promotion record to the model framework and turns its publishing time into a
 * heading. The JSON "publishTime" reaches the field date through dictionaryMap, and dateString
 * compares it with the device's current day.
 */
#include "Model/Game/DailyPromotionModel.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"

const ModelClass& DailyPromotionModel::classInfo()
{
    using M = DailyPromotionModel;
    static const ModelClass& info = ModelClass::define<M, ModelBase>("DailyPromotionModel", {
        ModelProperty::make("gameId", &M::gameId),
        ModelProperty::make("gameName", &M::gameName),
        ModelProperty::make("gameIconImageUrl", &M::gameIconImageUrl),
        ModelProperty::make("gameIntroduction", &M::gameIntroduction),
        ModelProperty::make("date", &M::date),
        ModelProperty::make("gameDownloadUrl", &M::gameDownloadUrl),
        ModelProperty::make("chargeKind", &M::chargeKind),
        ModelProperty::make("chargeMode", &M::chargeMode),
        ModelProperty::make("chargeModeName", &M::chargeModeName),
        ModelProperty::make("categoryName", &M::categoryName),
        ModelProperty::make("downloadCount", &M::downloadCount),
        ModelProperty::make("gameScore", &M::gameScore),
        ModelProperty::make("gameSize", &M::gameSize),
        ModelProperty::make("packageName", &M::packageName),
        ModelProperty::make("typeId", &M::typeId),
        ModelProperty::make("storeUrl", &M::storeUrl),
    });
    return info;
}

const ModelKeyMap* DailyPromotionModel::dictionaryMap() const
{
    static const ModelKeyMap map {
        { "pic", "gameIconImageUrl" },
        { "introduce", "gameIntroduction" },
        { "publishTime", "date" },
        { "packageUrl", "gameDownloadUrl" },
        { "charge_mode_name", "chargeModeName" },
    };
    return &map;
}

std::string DailyPromotionModel::dateString() const
{
    // An unset date, 0 by this test, gives an empty heading.
    if (date <= 0)
        return {};
    TimeZone zone = TimeZone::local();
    // Clearing the time of day and converting back gives local midnight in seconds since 1970, the
    // unit date is in. The same zone serves all conversions, so the day limits and the printed day
    // agree.
    DateComponents today = Calendar::components(Date::now(), zone);
    today.hour = today.minute = today.second = today.nanosecond = 0;
    double startOfToday = Calendar::dateFromComponents(today, zone).timeIntervalSince1970();
    double sinceToday = date - startOfToday;
    // Today covers 0 up to but not including 86400 seconds after midnight. A date 3600 seconds
    // before midnight gives -3600, fails here, and passes the next test as 82800.
    if (sinceToday >= 0 && sinceToday < 86400)
        return "今日精品";
    if (sinceToday + 86400 >= 0 && sinceToday + 86400 < 86400)
        return "昨日精品";
    // Older and future days both arrive here. The text has no year and no leading zeros, such as
    // "3月5日".
    DateComponents day = Calendar::components(Date(date), zone);
    return std::to_string(day.month) + "月" + std::to_string(day.day) + "日";
}
