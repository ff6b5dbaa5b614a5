#pragma once

#include "foundation/Model/ModelBase.h"
#include "shell/Model/HyAdCustom.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One ad of the ad server, built from the "chan" object of a reply item;
// the ad request fills the fields that do not come from it (position,
// trackers, creative id, the game of the target).
class HyAd : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // The position id: the third of the three "|"-separated parts of
    // `name`, trimmed; nothing for any other number of parts.
    std::optional<std::string> getAdPos() const;
    // The ad is on screen: an impression report for the front page's
    // positions on every call, the show counter and tracker once per record.
    void show();
    // The user tapped the ad: the click counter and tracker, the ad's target
    // (App Store sheet, web page or a route of the app's scheme) and the
    // click and game-download reports.
    void click();
    // A tracker address with the device ids its payload asks for.
    std::string trackerAddress(const std::string& address) const;

    std::shared_ptr<HyAdCustom> custom;
    std::string adPos;
    std::string name;
    // The ad server's launch id; ads below 1 are dropped.
    int32_t tfid = 0;
    // Click and display counter addresses.
    std::string cc;
    std::string sc;
    // Outside trackers.
    std::string trd_click;
    std::string trd_show;
    // The creative id.
    std::string originalityId;
    bool hasShow = false;
    // 2: the target is an app; anything else a game.
    int64_t type = 0;
    std::string gameId;
    std::string gameName;
    int32_t gameType = 0;
};
