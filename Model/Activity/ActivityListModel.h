#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// A promotional activity of the portal with its web page.
class ActivityListModel : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t activity_id = 0;
    // "VISIABLE" (announced), "RUNNING" or "END".
    std::string activityStatus;
    std::string activityType;
    std::string channels;
    std::string createTime;
    std::string deleted;
    // Milliseconds since 1970, as text.
    std::string endTime;
    int32_t gameCode = 0;
    std::string htmlUrl;
    std::string imageUrl;
    std::string introduction;
    std::string name;
    int32_t showInAndroid = 0;
    int32_t showInHistory = 0;
    int32_t showInIOS = 0;
    int32_t showInMsite = 0;
    int32_t showInOthers = 0;
    int32_t showTime = 0;
    int32_t sortIndex = 0;
    // Non-zero: only a start time, followed by timeDetail.
    int32_t onlySetStartTime = 0;
    std::string timeDetail;
    std::string startTime;
    std::string updateTime;
    int32_t strategyId = 0;
    bool isHasPopGame = false;
    bool isHasPhoneGame = false;
};
