/*
 * Asks the live site for one room by id and unwraps the room's record from the reply.
 */
#include "Protocol/Video/LiveRoomDetailRequest.h"

void LiveRoomDetailRequest::RoomDetailWithRoomId(const std::string& roomId)
{
    startLiveSiteRequest("l_jsonData.action?liveRoomId=%@", { roomId });
}

RequestResult LiveRoomDetailRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The nested record is looked up before the checks, which then reject a reply of the wrong
    // shape or code.
    const Value& info = result["obj"]["liveInfo"];
    if (!result.isDictionary() || result["code"].stringValue() != successCode || !info.isDictionary())
        return {};
    RequestResult answer;
    answer.value = info;
    return answer;
}
