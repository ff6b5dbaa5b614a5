#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <optional>

// The update counts of subscribed zones, merged into the persistent bubble
// cache "strategy_bubble": zone id text -> the zone's entry {"id", "count",
// "ts", "menu": [{"id", "count", "menu"?}]}. An answer replaces the entry
// of every zone it gives a positive count; the merged cache is the answer.
// Main thread; each writer reads the whole cache and writes it back.
class BubbleRequest : public RequestBase {
public:
    static constexpr const char* kCacheKey = "strategy_bubble";

    BubbleRequest();
    // Zone items {"id": id text, "ts": the cached "ts" without decimals, or "0"}.
    void requsetUpdateCountWithIDList(const Array& zones);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    // The cache as stored; none before the first write.
    std::optional<Value> getCachedStrategyBubble();
    void storeStrategyBubble(const Value& bubbles);

    // The zone item of a subscribed zone for the next ask.
    static Value zoneItem(int32_t strategyId, const Value& bubbles);
    // Opening a menu: the zone's count drops by the menu's, which goes.
    void updateBubbleCountWithStrategyID_menuID(int64_t strategyId, int64_t menuId);
    // Opening a sub-menu grid: every sub-menu count of the zone goes.
    void clearSubMenuCountsWithStrategyID(int64_t strategyId);

    // A bubble's title by the shared display rule: none below 1, "99+"
    // from 100.
    static std::optional<std::string> bubbleTitle(long count);
};
