/*
 * Fetches one page of a menu's picture groups and keeps answers for later display. The request
 * method stores the zone and menu ids, and the answer handler builds the refresh and archive keys
 * from them. A fresh answer and an archived one both pass through pageOf, so callers get the same
 * form from either source.
 */
#include "Protocol/Picture/CMSPicGroupRequest.h"

#include "foundation/Model/StrategyImageGrpList.h"
#include "foundation/NumberText.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

namespace {

// The separator keeps pairs apart: zone 1 with menu 23 gives "1_23", zone 12 with menu 3 gives
// "12_3". Without it both would share one key.
std::string pairText(int32_t strategyId, int32_t menuId)
{
    return std::to_string(strategyId) + "_" + std::to_string(menuId);
}

RequestResult pageOf(const Value& answer)
{
    RequestResult page;
    page.model = ModelList::createWithArray<StrategyImageGrpList>(answer["result"]["content"]);
    page.value = Value::dictionary({ { "more", answer["result"]["more"] } });
    return page;
}

} // namespace

std::string CMSPicGroupRequest::refreshKeyFor(int32_t strategyId, int32_t menuId)
{
    return "KEY_Strategy_Menu_Request_" + pairText(strategyId, menuId);
}

std::string CMSPicGroupRequest::archiveKeyFor(int32_t strategyId, int32_t menuId)
{
    return "KEY_Strategy_Menu_Chache_" + pairText(strategyId, menuId);
}

void CMSPicGroupRequest::getCMSPicGroupWithStrategyID_andMenuID_orderts(int32_t strategyId, int32_t menuId, double orderts)
{
    // handleRequestSuccess_result files the answer under these two fields, so they must keep their
    // values until the answer has been handled.
    strategyID = strategyId;
    menuID = menuId;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/strategy/" + std::to_string(strategyId) + "/menu/"
        + std::to_string(menuId) + "/picGroup?orderts=" + NumberText::whole(orderts) + "&size=10";
    startRequest();
}

RequestResult CMSPicGroupRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    const Value& content = result["result"]["content"];
    // Returning here, before the stamp and the archive, lets an earlier archived page survive an
    // empty answer.
    if (!content.isArray() || content.empty())
        return {};
    Config::setLastRefreshDate_forKey(std::nullopt, refreshKeyFor(strategyID, menuID));
    cacheProtocol_withKey(result, archiveKeyFor(strategyID, menuID));
    return pageOf(result);
}

RequestResult CMSPicGroupRequest::getCacheDataWithStrategyID_andMenuID(int32_t strategyId, int32_t menuId) const
{
    auto archived = getProtocolCacheDataWithKey(archiveKeyFor(strategyId, menuId));
    if (!archived)
        return {};
    // The archive may hand back the answer as JSON text or as a ready value; pageOf needs the
    // value, so text is parsed first.
    return pageOf(archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived);
}
