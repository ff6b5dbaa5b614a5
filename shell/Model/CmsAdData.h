#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One ad of a content-API ad slot: its picture, captions, tap target and
// the game a tap reports as downloaded.
class CmsAdData : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t adId = 0;
    int32_t picId = 0;
    // 1 web page, 2 App Store page, 4 a route of the app's own scheme.
    int32_t actionType = 0;
    std::string picUrl;
    std::string adName;
    std::string adWord;
    std::string iosUrl;
    double createTime = 0;
    int32_t status = 0;
    int32_t checked = 0;
    std::string adFlagName;
    std::string uuid;
    std::string openudid;
    std::string mac;
    std::string idfa;
    std::string gameName;
    std::string gameId;
    // 2: an app; anything else a game.
    int32_t type = 0;
};
