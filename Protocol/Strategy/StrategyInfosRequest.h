#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <string>

// One zone's information: its record, carousel items and content ads. A
// reply with "result" stamps the zone's refresh time, is archived, and
// answers by key: "adList" (AdvertisementList of the ads running now, by
// "turn"), "focusImages" (FocusImagesList) and "strategy"
// (StrategyDetailInfo). A reply without "result" answers nothing and
// stores nothing.
class StrategyInfosRequest : public RequestBase {
public:
    void getStrategyInfowithID(int64_t strategyId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    // The answer made from a reply; "adList" is always there (the ads of
    // the reply's top level only), the other two only with "result".
    static RequestResult getResultObjectFromJsonDic(const Value& reply);
    // The answer made from the zone's archive; only an empty "adList"
    // without one.
    RequestResult getCacheDataWithID(int64_t strategyId) const;

    static std::string refreshKeyForZone(int64_t strategyId);
    static std::string archiveKeyForZone(int64_t strategyId);

    int64_t strategyID = 0;
};
