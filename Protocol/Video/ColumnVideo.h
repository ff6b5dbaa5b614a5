#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <string>

// One page of a video list from the content API: a video column (source 1),
// a popular game's videos (2) or a strategy menu's videos (3). The first
// page of each list is kept in the reply cache.
//
// The answer's value is the reply's "result" with "content" turned into a
// VideoList (in modelsByKey "content"), "columnID" added as text and, when
// there are videos, the reply's top-level "adList" as an AdvertisementList
// (modelsByKey "adList"). A reply without a usable "result" answers nothing.
class ColumnVideo : public RequestBase {
public:
    enum Source : int32_t {
        VideoColumn = 1,
        PopularGame = 2,
        StrategyMenu = 3,
    };

    static constexpr int32_t defaultPageSize = 20;

    // Source 1 posts "id", "vts", "page" and "size"; another source sets no
    // address and fails.
    void columnVideoWithColumnId_VTS_Page_pageSize_source(int32_t columnId, double vts, int32_t page, int32_t size, int32_t source);
    // Sources 2 and 3 ask by the last video's "orderts"; another source sets
    // no address and fails.
    void columnVideoWithColumnId_VTS_Page_pageSize_source_menu(int32_t columnId, double orderts, int32_t page, int32_t size,
        int32_t source, int32_t menu);
    void columnVideoWithColumnId_VTS_Page(int32_t columnId, double vts, int32_t page);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    RequestResult getCacheDataWithColumnID_source_menu(int32_t columnId, int32_t source, int32_t menu);
    RequestResult getResultObjectFromJsonDic(const Value& reply) const;
    static std::string cacheKeyFor(int32_t source, int32_t columnId, int32_t menu);

    int32_t columnID = 0;
    int32_t pageIndex = 0;
    std::string cacheId;
};
