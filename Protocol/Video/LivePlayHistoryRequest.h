#pragma once

#include "Protocol/Video/LiveSiteRequest.h"

#include <string>
#include <vector>

// The user's play log on the live site (upload, delete, read) and the live
// state of rooms. The success block receives the parsed reply as it is.
class LivePlayHistoryRequest : public LiveSiteRequest {
public:
    // Comma-joined live room ids.
    void uploadPlayHistroyByRoomIds_Susess_Fail(const std::string& roomIds, SuccessBlock success, FailBlock fail);
    // Comma-joined play-log ids.
    void deletePlayHistroyByRoomIds_Susess_Fail(const std::string& playLogIds, SuccessBlock success, FailBlock fail);
    void queryPlayHistroy_Fail(SuccessBlock success, FailBlock fail);
    // Without the passport parameters.
    void queryLiveHistoryLiveStateByRoomIds_success_Fail(const std::string& roomIds, SuccessBlock success, FailBlock fail);

private:
    // `values` fill the placeholders before the three passport ones.
    void ask(const std::string& pathFormat, std::vector<std::string> values, bool withPassport, SuccessBlock success, FailBlock fail);
};
