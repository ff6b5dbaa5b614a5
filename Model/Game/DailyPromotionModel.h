#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// The short record of a promoted mobile game, as the daily picks, the front
// page's top games and news records carry it. The price terms are read by
// the daily-pick row; the day it was promoted names the pick's day.
class DailyPromotionModel : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    // "今日精品" for a time today, "昨日精品" for yesterday, else "%d月%d日"
    // of the day, in the device's time zone; empty without a time.
    std::string dateString() const;

    std::string gameId;
    std::string gameName;
    std::string gameIconImageUrl;
    std::string gameIntroduction;
    // Seconds since 1970.
    double date = 0;
    std::string gameDownloadUrl;
    // A price, or for charge mode 5 comma-separated parts ending in it.
    std::string chargeKind;
    int64_t chargeMode = 0;
    std::string chargeModeName;
    std::string categoryName;
    int64_t downloadCount = 0;
    double gameScore = 0;
    // Bytes.
    double gameSize = 0;
    std::string packageName;
    int64_t typeId = 0;
    std::string storeUrl;
};
