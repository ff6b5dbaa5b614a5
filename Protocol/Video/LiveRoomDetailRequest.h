#pragma once

#include "Protocol/Video/LiveSiteRequest.h"

#include <string>

// A room's record on the live site. The answer's value is the reply's
// "obj" -> "liveInfo" when "code" is "000000", else nothing.
class LiveRoomDetailRequest : public LiveSiteRequest {
public:
    void RoomDetailWithRoomId(const std::string& roomId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
