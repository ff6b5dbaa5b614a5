/*
 * Sends the caller's search parameters to the gift search and returns the gifts found under the
 * key "giftlist".
 */
#include "Protocol/Gift/SearchGiftRequest.h"

#include "Model/Gift/GiftList.h"
#include "platform/net/ServiceSettings.h"

SearchGiftRequest::SearchGiftRequest()
{
    requestMethod = "GET";
}

void SearchGiftRequest::searchGiftWithDictionary(const Dictionary& parameters)
{
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "gift/searchgift";
    AppendUrlByParams(parameters);
    startRequest();
}

RequestResult SearchGiftRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    RequestResult parsed;
    const Value& list = result["data"]["list"];
    // Without an array the key stays absent, so callers must look it up before using it.
    if (list.isArray())
        parsed.modelsByKey["giftlist"] = ModelList::createWithArray<GiftList>(list);
    return parsed;
}
