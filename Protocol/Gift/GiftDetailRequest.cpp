/*
 * Requests one gift by its id and pours the first list element of a successful answer into the
 * held Gift.
 */
#include "Protocol/Gift/GiftDetailRequest.h"

#include "Model/Gift/Gift.h"
#include "platform/net/ServiceSettings.h"

GiftDetailRequest::GiftDetailRequest()
{
    requestMethod = "GET";
}

void GiftDetailRequest::giftDetailWithGiftId(int64_t giftId)
{
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "gift/giftinfo?giftId=" + std::to_string(giftId);
    startRequest();
}

RequestResult GiftDetailRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    QGRequestBase::handleRequestSuccess_result(request, result);
    if (response->success && response->list.isArray() && !response->list.empty()) {
        const Value& dictionary = response->list[0];
        // Refilling the existing object lets other holders of the shared pointer see the new data;
        // a Gift is created only when none was set.
        if (toBeFilledGift)
            toBeFilledGift->fillDataWithDictionary(dictionary);
        else
            toBeFilledGift = ModelBase::createWithDictionary<Gift>(dictionary);
    }
    return RequestResult { Value(), toBeFilledGift };
}
