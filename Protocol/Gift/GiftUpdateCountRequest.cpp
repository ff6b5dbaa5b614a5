/*
 * Fetches the gift counts of one game type and returns them as a model, without a toast on
 * failure.
 */
#include "Protocol/Gift/GiftUpdateCountRequest.h"

#include "Model/Gift/GiftUpdateCount.h"
#include "platform/net/ServiceSettings.h"

GiftUpdateCountRequest::GiftUpdateCountRequest()
{
    requestMethod = "GET";
    showFailToast = false;
}

void GiftUpdateCountRequest::requestCountWithGameType(int64_t gameType)
{
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "gift/publicGiftCount?gameType="
        + std::to_string(gameType) + "&osType=1";
    startRequest();
}

RequestResult GiftUpdateCountRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    QGRequestBase::handleRequestSuccess_result(request, result);
    // Relies on the base handler having run just before. The empty result lets a caller tell a
    // failure from counts of zero.
    if (!response->success || !response->data.isDictionary())
        return RequestResult {};
    return RequestResult { Value(), ModelBase::createWithDictionary<GiftUpdateCount>(response->data) };
}
