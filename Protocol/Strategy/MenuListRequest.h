#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>
#include <string>

class MenusList;

// A zone's menus. A reply with a non-empty result.menu stamps the zone's
// menu refresh time, is archived and answers a MenusList (sub-menus
// included); any other reply answers nothing and stores nothing.
class MenuListRequest : public RequestBase {
public:
    void getMenuLiswithID(int64_t strategyId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived menus of a zone; an empty list without an archive.
    std::shared_ptr<MenusList> getCacheDataWithID(int64_t strategyId) const;

    static std::string refreshKeyForZone(int64_t strategyId);
    static std::string archiveKeyForZone(int64_t strategyId);

    // The menus of a reply, or none when result.menu is missing or empty.
    static std::shared_ptr<MenusList> menusOfReply(const Value& reply);
    // An archived reply, parsed when it was kept as text; null without one.
    static Value parsedArchive(const std::optional<Value>& archived);

    int64_t strategyID = 0;
};
