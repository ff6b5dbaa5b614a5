#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One game of a mobile-game list answer (home blocks, ranks, categories,
// the must-play list, a detail page's similar games). Each JSON key fills
// the property of its own name; the package size arrives in bytes and is
// kept as its display text.
class Game : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    void setValueForProperty_Value(const ModelProperty& property, const Value& value) override;

    // "%.1f MB" of a byte count, "未知" below a tenth of a megabyte.
    static std::string stringWithSize(int64_t bytes);
    // The same as "%.1f M".
    static std::string stringWithGameSize(int64_t bytes);

    int64_t gameId = 0;
    std::string gameName;
    std::string pic;
    std::string version;
    std::string gameType;
    std::string categoryName;
    std::string gameSize;
    // The App Store link; empty for games that can only be subscribed.
    std::string packageUrl;
    std::string iTunesUrl;
    int32_t chargeMode = 0;
    std::string chargeModeName;
    std::string chargeKind;
    std::string price;
    int64_t isBindGift = 0;
    int64_t isBindLive = 0;
    int64_t isBindRecommend = 0;
    int64_t versionCode = 0;
    int64_t gameScore = 0;
    int64_t commentScore = 0;
    int64_t commentCount = 0;
    int64_t downloadCount = 0;
    int64_t weekDownCount = 0;
    int64_t strategyCode = 0;
    int64_t expect = 0;
    int64_t gameHot = 0;
    std::string introduce;
    std::string logo;
    // A game (true) or an application (false) in download reports.
    bool isGame = false;
};
