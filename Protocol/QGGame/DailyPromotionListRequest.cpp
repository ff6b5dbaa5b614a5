/*
 * Fetches one page of the daily picks and archives the raw reply of a successful first page.
 */
#include "Protocol/QGGame/DailyPromotionListRequest.h"

#include "platform/net/ServiceSettings.h"

void DailyPromotionListRequest::requestListWithPageIndex(long page)
{
    pageIndex = page;
    requestUrl = ServiceSettings::shared().serviceAddress("mobileGameApi") + "game/DailyRecommendations?page=" + std::to_string(page)
        + "&pageSize=" + std::to_string(kPageSize);
    requestMethod = "GET";
    startRequest();
}

RequestResult DailyPromotionListRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    RequestResult envelope = QGRequestBase::handleRequestSuccess_result(request, result);
    // Pages count from 1 here. The base handler runs before this test, which reads the response;
    // other pages and unsuccessful replies leave the archive alone.
    if (pageIndex == 1 && response->success)
        cacheProtocol_withKey(result, kCacheKey);
    return envelope;
}
