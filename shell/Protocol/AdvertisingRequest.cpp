/*
 * Posts for the ad list, archives the reply and drops stored pictures that the new list no longer
 * uses. The live reply and the archive pass through the same conversion,
 * getResultObjectFromJsonDic, so both give the same kind of ads. The handler depends on the
 * archive still holding the former reply when it starts.
 */
#include "shell/Protocol/AdvertisingRequest.h"

#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Model/Advertisement.h"
#include "shell/Model/AdvertisementList.h"

#include <algorithm>

AdvertisingRequest::AdvertisingRequest()
{
    isSilenceRequest = true;
    isPersistenceCache = true;
}

void AdvertisingRequest::requestAdvertisement()
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sp/ad/list";
    requestMethod = "POST";
    postDictionary.clear();
    postDictionary.set("app", "1");
    startRequest();
}

std::vector<std::shared_ptr<Advertisement>> AdvertisingRequest::getResultObjectFromJsonDic(const Value& list)
{
    std::vector<std::shared_ptr<Advertisement>> ads;
    if (!list.isArray())
        return ads;
    auto models = ModelList::createWithArray<AdvertisementList>(list);
    // Entries that do not come out as an Advertisement are left out, so callers may use each
    // pointer without a check.
    for (size_t index = 0; index < models->count(); ++index) {
        if (auto ad = models->objectAtIndex<Advertisement>(index))
            ads.push_back(std::move(ad));
    }
    return ads;
}

std::vector<std::shared_ptr<Advertisement>> AdvertisingRequest::getCachedAdvertisementList() const
{
    auto archived = getProtocolCacheDataWithKey("");
    if (!archived)
        return {};
    Value list = (*archived)["adList"];
    if (list.isString())
        list = JSON::parseOrNull(list.asString());
    return getResultObjectFromJsonDic(list);
}

RequestResult AdvertisingRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // Leaving here keeps the archive and its pictures as they were.
    if (result["adFlag"].longValue() == 0)
        return {};
    // Read before the next line overwrites the same archive entry; afterwards the former pictures
    // could not be found.
    auto previous = getCachedAdvertisementList();
    cacheProtocol_withKey(result, "");
    auto current = getResultObjectFromJsonDic(result["adList"]);
    if (current.empty())
        return {};
    // With former pictures a and b and new ones b and c, only a is removed. An empty picture
    // address is no key and is passed over.
    for (const auto& old : previous) {
        bool kept = std::any_of(current.begin(), current.end(), [&](const auto& ad) { return ad->pic == old->pic; });
        if (!kept && !old->pic.empty())
            KVImageCache::sharedImageCache()->removeImageFromPermanentStoreForKey(old->pic);
    }
    return RequestResult { Value(), ModelList::createWithArray<AdvertisementList>(result["adList"]) };
}
