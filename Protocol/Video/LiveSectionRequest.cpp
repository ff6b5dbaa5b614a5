/*
 * Fetches the sections of the live column, archives the reply and offers the archived sections in
 * the same form. Both ways end in sectionsOf, so a section list looks alike whether it is fresh or
 * stored.
 */
#include "Protocol/Video/LiveSectionRequest.h"

#include "Model/Video/LiveSectionList.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

void LiveSectionRequest::getSectionList()
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/ops/live/column";
    startRequest();
}

RequestResult LiveSectionRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    cacheProtocol_withKey(result, cacheKey);
    RequestResult answer;
    answer.model = sectionsOf(result);
    return answer;
}

std::shared_ptr<LiveSectionList> LiveSectionRequest::getCacheData() const
{
    auto archived = getProtocolCacheDataWithKey(cacheKey);
    // A null reply makes sectionsOf return its empty list, so a missing archive needs no handling
    // by the caller.
    if (!archived)
        return sectionsOf(Value());
    return sectionsOf(archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived);
}

std::shared_ptr<LiveSectionList> LiveSectionRequest::sectionsOf(const Value& reply)
{
    const Value& sections = reply["result"];
    // Without an array there is nothing to convert, and the caller still gets a list object.
    if (!sections.isArray())
        return std::make_shared<LiveSectionList>();
    return ModelList::createWithArray<LiveSectionList>(sections);
}
