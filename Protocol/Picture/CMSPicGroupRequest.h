#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <string>

// One page (10 groups) of the picture groups of a strategy zone's picture
// menu, from the content API. A page with groups stamps the menu's refresh
// time and is archived per zone and menu; the answer is a
// StrategyImageGrpList model and {"more": non-zero when a further page
// exists}. A page without groups gives nothing and changes nothing.
class CMSPicGroupRequest : public RequestBase {
public:
    // `orderts`: the time stamp of the last group shown, 0 for the first
    // page.
    void getCMSPicGroupWithStrategyID_andMenuID_orderts(int32_t strategyId, int32_t menuId, double orderts);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived page of a zone and menu in the same form; nothing when
    // none is archived.
    RequestResult getCacheDataWithStrategyID_andMenuID(int32_t strategyId, int32_t menuId) const;

    static std::string refreshKeyFor(int32_t strategyId, int32_t menuId);
    static std::string archiveKeyFor(int32_t strategyId, int32_t menuId);

    int32_t strategyID = 0;
    int32_t menuID = 0;
    // The owner's page counter; not sent.
    int32_t pageIndex = 0;
};
