#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// A PC game as every list, content answer and bar shows it; the detail
// page is opened with one whose gameCode is set.
class PCGameModel : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;
    // The game has a current test or operation stage.
    bool isOnline() const;
    // The user has not subscribed the game in the local store (asked anew
    // each time).
    bool isNeedSubscribe() const;

    int32_t gameCode = 0;
    std::string gameName;
    std::string logoPicUrl;
    std::string gameIntro;
    int32_t heats = 0;
    int32_t rank = 0;
    int32_t rankChange = 0;
    std::string currTestName;
    std::string currTestTime;
    std::string testName;
    int32_t strategyId = 0;
    int32_t hasLive = 0;
    int32_t hasGift = 0;
};
