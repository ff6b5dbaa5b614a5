/*
 * Posts the zone items as "idList" and unwraps the reply's "result" into the answer's value,
 * without checking its type or storing anything.
 */
#include "Protocol/Strategy/BatchUpdateStrategyRequest.h"

#include "platform/net/ServiceSettings.h"

void BatchUpdateStrategyRequest::updateStrategyWithIDList(const Array& zones)
{
    requestMethod = "POST";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/strategy/batchFlesh";
    postDictionary.clear();
    postDictionary.set("idList", Value(zones));
    startRequest();
}

RequestResult BatchUpdateStrategyRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    RequestResult answer;
    answer.value = result["result"];
    return answer;
}
