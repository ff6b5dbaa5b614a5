#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>
#include <string>

class MenusList;

// The sub-menus of one menu of a zone; answers and stores as the zone's
// menu request does, under keys of the zone and the menu.
class SubMenuListRequest : public RequestBase {
public:
    // The caller sets `superMenuID` itself; the answer is stored under it.
    void getMenuLiswithID_andSuperMenuID(int64_t strategyId, int64_t menuId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    std::shared_ptr<MenusList> getCacheDataWithID_andSuperMenuID(int64_t strategyId, int64_t menuId) const;

    static std::string refreshKey(int64_t strategyId, int64_t menuId);
    static std::string archiveKey(int64_t strategyId, int64_t menuId);

    int64_t strategyID = 0;
    int32_t superMenuID = 0;
};
