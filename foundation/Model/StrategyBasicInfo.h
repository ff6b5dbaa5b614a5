#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// The summary of one strategy zone: a game's strategy area on the portal.
class StrategyBasicInfo : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t ID = 0;
    std::string name;
    int32_t externalSub = 0;
    std::string iconUrl;
    std::string introduce;
    std::string namevy;
    // The server's rank of the zone; in the subscription store, its place
    // among the subscribed zones.
    int32_t sort = 0;
    bool isHasLive = false;
    bool isHasGift = false;
};
