/*
 * Posts old column ids and subscribes the zones that come back, as a side effect of handling the
 * reply. The caller learns only that the request succeeded, not which zones were subscribed.
 */
#include "Protocol/Strategy/ColumnToStrategyRequest.h"

#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/net/ServiceSettings.h"

void ColumnToStrategyRequest::transformToStrategyWithIDList(const Array& columnIds)
{
    requestMethod = "POST";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/strategy/columnToStrategy";
    postDictionary.clear();
    postDictionary.set("columnIdList", Value(columnIds));
    postDictionary.set("version", "2.0");
    startRequest();
}

RequestResult ColumnToStrategyRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The list is read from the top level of the reply, not from under "result".
    const Value& zones = result["strategyList"];
    if (zones.isArray()) {
        for (const Value& zone : zones.asArray()) {
            if (zone.isDictionary())
                ModelBase::createWithDictionary<StrategyDetailInfo>(zone)->subscribe_reportSub(true, false);
        }
    }
    return {};
}
