/*
 * Posts a live room id to the content API and turns the record in the reply into a LiveDetail.
 */
#include "Protocol/Video/LiveDetailRequest.h"

#include "foundation/Model/LiveDetail.h"
#include "platform/net/ServiceSettings.h"

void LiveDetailRequest::LiveDetailWithLiveRoomId(const std::string& roomId)
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/ops/live/info";
    requestMethod = "POST";
    postDictionary = Dictionary { { "liveRoomId", roomId } };
    startRequest();
}

RequestResult LiveDetailRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    const Value& room = result["result"];
    // A missing record leaves the answer without a model, so the caller must check for one before
    // using it.
    if (!room.isDictionary())
        return {};
    RequestResult answer;
    answer.model = ModelBase::createWithDictionary<LiveDetail>(room);
    return answer;
}
