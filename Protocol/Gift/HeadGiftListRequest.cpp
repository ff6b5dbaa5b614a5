/*
 * Fetches the recommended gifts and joins two groups of the answer into one list. A live reply is
 * archived as it came and then parsed; the archived copy goes through the same parser, so both
 * give the same kind of list.
 */
#include "Protocol/Gift/HeadGiftListRequest.h"

#include "Model/Gift/GiftList.h"
#include "Protocol/Gift/GiftListRequest.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

HeadGiftListRequest::HeadGiftListRequest()
{
    requestMethod = "GET";
}

void HeadGiftListRequest::giftList()
{
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "gift/recommendGifts?osType=2";
    startRequest();
}

std::shared_ptr<GiftList> HeadGiftListRequest::analyticalWithData(const Value& data)
{
    Value answer = data.isString() ? JSON::parseOrNull(data.asString()) : data;
    if (!answer.isDictionary())
        return nullptr;
    auto gifts = std::make_shared<GiftList>();
    // An API error gives an empty list, while null is kept for a reply that is not an object.
    if (!GiftListRequest::answerSucceeded(answer))
        return gifts;
    // The order here decides the order of the gifts; a group that is missing or not an array is
    // skipped.
    for (const char* group : { "qgplayGifts", "pcGifts" }) {
        const Value& list = answer["data"][group];
        if (list.isArray())
            gifts->setElementsWithArray(list);
    }
    return gifts;
}

std::shared_ptr<GiftList> HeadGiftListRequest::giftCacheList() const
{
    auto archived = getProtocolCacheDataWithKey("HeadGiftListRequest");
    return archived ? analyticalWithData(*archived) : nullptr;
}

RequestResult HeadGiftListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return RequestResult {};
    // The key must stay the same as the one giftCacheList reads.
    cacheProtocol_withKey(result, "HeadGiftListRequest");
    return RequestResult { Value(), analyticalWithData(result) };
}
