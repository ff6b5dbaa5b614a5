/*
 * Keeps the persistent bubble counts in step with the server and with what the user opens. Replies
 * are merged entry by entry into the cached dictionary, and the two menu methods edit one zone's
 * entry in it. Each change follows the same path: read the whole cache, alter it, store it again,
 * so two changes must not overlap.
 */
#include "Protocol/Strategy/BubbleRequest.h"

#include "platform/net/ServiceSettings.h"

#include <cmath>

BubbleRequest::BubbleRequest()
{
    isPersistenceCache = true;
}

void BubbleRequest::requsetUpdateCountWithIDList(const Array& zones)
{
    requestMethod = "POST";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/strategy/bubble";
    postDictionary.clear();
    postDictionary.set("params", Value::dictionary({ { "strategy", Value(zones) } }));
    startRequest();
}

RequestResult BubbleRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The merge starts from the stored bubbles, so zones the reply leaves out keep their entries;
    // a missing or malformed cache starts empty.
    Value merged = getCachedStrategyBubble().value_or(Value(Dictionary()));
    if (!merged.isDictionary())
        merged = Value(Dictionary());
    const Value& zones = result["result"]["strategy"];
    if (zones.isArray()) {
        for (const Value& entry : zones.asArray()) {
            // A zone with a count of 0 is skipped rather than cleared, so its older entry stays.
            if (entry.isDictionary() && entry["count"].longValue() > 0 && !entry["id"].isNull())
                merged.set(entry["id"].stringValue(), entry);
        }
    }
    storeStrategyBubble(merged);
    return RequestResult { merged, nullptr };
}

std::optional<Value> BubbleRequest::getCachedStrategyBubble()
{
    isPersistenceCache = true;
    return getProtocolCacheDataWithKey(kCacheKey);
}

void BubbleRequest::storeStrategyBubble(const Value& bubbles)
{
    isPersistenceCache = true;
    cacheProtocol_withKey(bubbles, kCacheKey);
}

Value BubbleRequest::zoneItem(int32_t strategyId, const Value& bubbles)
{
    const Value& ts = bubbles[std::to_string(strategyId)]["ts"];
    // Rounded to a whole number first, since std::to_string on a double would add decimals: 1500.0
    // gives "1500", not "1500.000000".
    std::string stamp = ts.isNull() ? "0" : std::to_string(std::llround(ts.doubleValue()));
    return Value::dictionary({ { "id", Value(std::to_string(strategyId)) }, { "ts", Value(stamp) } });
}

void BubbleRequest::updateBubbleCountWithStrategyID_menuID(int64_t strategyId, int64_t menuId)
{
    auto cached = getCachedStrategyBubble();
    std::string key = std::to_string(strategyId);
    if (!cached || !(*cached)[key]["menu"].isArray())
        return;
    Value entry = (*cached)[key];
    Array menus = entry["menu"].asArray();
    for (Value& item : menus) {
        if (item["id"].longValue() != menuId)
            continue;
        // The menu's count is read here before it is removed below: a zone at 7 with a menu at 3
        // goes to 4.
        entry.set("count", Value(static_cast<int64_t>(entry["count"].longValue() - item["count"].longValue())));
        item.remove("count");
        break;
    }
    // The edits were made on local values, so the menus go back into the entry and the entry into
    // the cache before storing.
    entry.set("menu", Value(menus));
    cached->set(key, entry);
    storeStrategyBubble(*cached);
}

// Goes one level deeper than the menu variant: only counts inside each item's own "menu" are
// removed, while the zone's and the items' counts stay as they are.
void BubbleRequest::clearSubMenuCountsWithStrategyID(int64_t strategyId)
{
    auto cached = getCachedStrategyBubble();
    std::string key = std::to_string(strategyId);
    if (!cached || !(*cached)[key]["menu"].isArray())
        return;
    Value entry = (*cached)[key];
    Array menus = entry["menu"].asArray();
    for (Value& item : menus) {
        if (!item["menu"].isArray())
            continue;
        Array subMenus = item["menu"].asArray();
        for (Value& subMenu : subMenus)
            subMenu.remove("count");
        item.set("menu", Value(subMenus));
    }
    entry.set("menu", Value(menus));
    cached->set(key, entry);
    storeStrategyBubble(*cached);
}

std::optional<std::string> BubbleRequest::bubbleTitle(long count)
{
    if (count < 1)
        return std::nullopt;
    // 99 shows as "99", 100 already as "99+".
    return count >= 100 ? "99+" : std::to_string(count);
}
