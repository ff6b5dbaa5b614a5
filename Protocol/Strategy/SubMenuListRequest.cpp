/*
 * Requests the sub-menus of one strategy menu, archives a usable reply and reads it back later.
 * Parsing is left to MenuListRequest, so fresh and archived replies both pass through
 * menusOfReply. The reply handler builds its keys from strategyID and superMenuID, so both fields
 * must hold the requested ids when the reply arrives.
 */
#include "Protocol/Strategy/SubMenuListRequest.h"

#include "Model/Strategy/MenusList.h"
#include "Protocol/Strategy/MenuListRequest.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

std::string SubMenuListRequest::refreshKey(int64_t strategyId, int64_t menuId)
{
    return "KEY_Strategy_Sub_Menu_Request_" + std::to_string(strategyId) + "_" + std::to_string(menuId);
}

std::string SubMenuListRequest::archiveKey(int64_t strategyId, int64_t menuId)
{
    return "KEY_Strategy_Sub_Menu_Chache_" + std::to_string(strategyId) + "_" + std::to_string(menuId);
}

void SubMenuListRequest::getMenuLiswithID_andSuperMenuID(int64_t strategyId, int64_t menuId)
{
    strategyID = strategyId;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/strategy/" + std::to_string(strategyId) + "/menu/" + std::to_string(menuId) + "/menu?subts=0";
    startRequest();
}

RequestResult SubMenuListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // A reply that yields no menus returns before the two writes, leaving the earlier archive and
    // refresh date alone.
    auto menus = MenuListRequest::menusOfReply(result);
    if (!menus)
        return {};
    Config::setLastRefreshDate_forKey(std::nullopt, refreshKey(strategyID, superMenuID));
    cacheProtocol_withKey(result, archiveKey(strategyID, superMenuID));
    return RequestResult { Value(), menus };
}

std::shared_ptr<MenusList> SubMenuListRequest::getCacheDataWithID_andSuperMenuID(int64_t strategyId, int64_t menuId) const
{
    // A missing or unusable archive gives an empty list, so the caller never gets a null pointer.
    auto menus = MenuListRequest::menusOfReply(MenuListRequest::parsedArchive(getProtocolCacheDataWithKey(archiveKey(strategyId, menuId))));
    return menus ? menus : std::make_shared<MenusList>();
}
