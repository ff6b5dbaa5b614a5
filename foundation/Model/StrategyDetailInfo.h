#pragma once

#include "foundation/Model/StrategyBasicInfo.h"

#include <cstdint>
#include <string>

// The full record of a strategy zone, and the row of the subscription store's
// strategy table: the table's column names are also its JSON keys.
class StrategyDetailInfo : public StrategyBasicInfo {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    // Whether the zone's game code is among the subscribed game codes, so a
    // zone and its game are subscribed together.
    bool isSubscribed() const;
    // Subscribes or unsubscribes through the subscription store with every
    // server report; false offline (after the store's toast) and when the
    // store changed nothing.
    bool subscribe(bool flag) const;
    bool subscribe_reportSub(bool flag, bool report) const;
    // Whether the zone offers the separate strategy app: its App Store link
    // is neither "" nor the bare "http".
    bool hasStrategyApp() const { return itunesUrl != "" && itunesUrl != "http"; }

    // The code of the zone's game, which is what a subscription is keyed by.
    int64_t gameCode = 0;
    // 1 mobile game, 2 PC game.
    int64_t type = 0;
    double mts = 0;
    std::string channel;
    bool isRecommend = false;
    int64_t actualSub = 0;
    std::string alias;
    std::string liveUrl;
    int32_t menuStyle = 0;
    std::string bgIconUrl;
    std::string namePinyin;
    std::string itunesPackageName;
    std::string itunesUrl;
    std::string gameItunesId;
    std::string itunesVersion;
    std::string gameRec;
    int64_t recommendOrRedPoint = 0;
    int32_t isNew = 0;
};
