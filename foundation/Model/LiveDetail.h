#pragma once

#include "foundation/Model/ModelBase.h"
#include "platform/foundation/Date.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One live room, as the content API and the live site deliver it.
class LiveDetail : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    // The device's history of watched rooms (the personal database), kept
    // by liveRoomId: adding a stored room updates its row.
    void addHistroy() const;
    void deleteHistory() const;
    static std::vector<std::shared_ptr<LiveDetail>> getLiveHistory();
    static void clearHistory();

    int32_t ID = 0;
    int32_t gameId = 0;
    std::string gameName;
    int32_t gameType = 0;
    std::string url;
    int32_t liveId = 0;
    int32_t cId = 0;
    std::string liveTitle;
    std::string liveImg;
    std::string normalImg;
    // The room's id on the live site; the key of the watch history.
    std::string liveRoomId;
    // Only the watch history sets it; JSON never does.
    std::optional<Date> liveStartDate;
    std::string liveRoomName;
    std::string userName;
    int32_t liveType = 0;
    std::string userImg;
    std::string masterId;
    int32_t viewSum = 0;
    int32_t status = 0;
    double topTimeStamp = 0;
    int32_t gameCode = 0;
    double addTime = 0;
    int32_t isLive = 0;
    std::string playLogId;
};
