#pragma once

#include "foundation/Protocol/QGRequestBase.h"

// The daily picks, 20 a page ("game/DailyRecommendations"); a good first
// page is kept under "daily_promotion_list_cache" for offline display. The
// delegate receives the envelope.
class DailyPromotionListRequest : public QGRequestBase {
public:
    static constexpr const char* kCacheKey = "daily_promotion_list_cache";
    static constexpr long kPageSize = 20;

    void requestListWithPageIndex(long page);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    long pageIndex = 0;
};
