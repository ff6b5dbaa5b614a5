/*
 * Fetches a zone's menus and reads them back from the archive. The whole reply is archived, not
 * just its menus, so a live reply and an archived one go through the same menusOfReply.
 */
#include "Protocol/Strategy/MenuListRequest.h"

#include "Model/Strategy/MenusList.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

std::string MenuListRequest::refreshKeyForZone(int64_t strategyId)
{
    return "KEY_Strategy_Menu_Request_" + std::to_string(strategyId);
}

std::string MenuListRequest::archiveKeyForZone(int64_t strategyId)
{
    return "KEY_Strategy_Menu_Chache_" + std::to_string(strategyId);
}

void MenuListRequest::getMenuLiswithID(int64_t strategyId)
{
    // Kept for the reply handler, which builds both the refresh key and the archive key from it.
    strategyID = strategyId;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/strategy/" + std::to_string(strategyId) + "/menu?mts=0";
    startRequest();
}

std::shared_ptr<MenusList> MenuListRequest::menusOfReply(const Value& reply)
{
    const Value& menus = reply["result"]["menu"];
    if (!menus.isArray() || menus.empty())
        return nullptr;
    return MenusList::createWithArray<MenusList>(menus);
}

Value MenuListRequest::parsedArchive(const std::optional<Value>& archived)
{
    if (!archived)
        return Value::null();
    if (archived->isString())
        return JSON::parseOrNull(archived->asString());
    return *archived;
}

RequestResult MenuListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    auto menus = menusOfReply(result);
    // Checked before the stamp and the archive are touched, so an empty reply cannot replace menus
    // stored earlier.
    if (!menus)
        return {};
    Config::setLastRefreshDate_forKey(std::nullopt, refreshKeyForZone(strategyID));
    cacheProtocol_withKey(result, archiveKeyForZone(strategyID));
    return RequestResult { Value(), menus };
}

std::shared_ptr<MenusList> MenuListRequest::getCacheDataWithID(int64_t strategyId) const
{
    auto menus = menusOfReply(parsedArchive(getProtocolCacheDataWithKey(archiveKeyForZone(strategyId))));
    // Unlike the reply handler, this never gives null: a missing, unreadable or empty archive ends
    // in an empty list, so callers can go through it without a check.
    return menus ? menus : std::make_shared<MenusList>();
}
