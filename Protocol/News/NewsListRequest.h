#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <string>

// One page of a news list from the content API, for one of three sources:
// a news column, a game's news or a menu of a strategy zone. The first page
// of each list is archived so that the list can show it at once next time.
//
// The answer (also of getCacheDataWithID_source_menu): value holds "sids"
// (the items' comment source ids joined by ","), "rowCount" and "more" as
// the reply's "result" gives them; modelsByKey holds "content" (a
// NewsDetailList) and "adList" (an AdvertisementList with 0-based turns and
// positions), each only when it has items. An empty reply gives an empty
// answer.
class NewsListRequest : public RequestBase {
public:
    enum Source : int32_t {
        Column = 1,
        GameNews = 2,
        StrategyMenu = 3,
    };

    // `params` holds "page" (1 for the first page) and, from the list view,
    // "size", "orderts" and "menu"; the column source posts them as its body.
    void getNewsList_orderts_withID_source(const Dictionary& params, double orderts, int32_t columnId, int32_t source);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    RequestResult getCacheDataWithID_source_menu(int32_t columnId, int32_t source, int32_t menu) const;
    static RequestResult getResultObjectFromJsonDic(const Value& reply);
    // The archive key of a list's first page; "" for an unknown source.
    static std::string cacheKeyFor(int32_t source, int32_t columnId, int32_t menu);

    int32_t columnID = 0;
    std::string cacheKey;
    int32_t pageIndex = 0;
};
