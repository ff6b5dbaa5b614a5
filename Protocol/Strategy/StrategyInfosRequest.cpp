/*
 * Fetches one zone's information, archives the whole reply and turns it into models by key. Live
 * and archived replies share getResultObjectFromJsonDic, which means the ads are filtered against
 * the clock on each read. An ad that was running when the reply was archived is therefore left out
 * once its dates have passed.
 */
#include "Protocol/Strategy/StrategyInfosRequest.h"

#include "Model/Strategy/FocusImagesList.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"
#include "shell/Model/Advertisement.h"
#include "shell/Model/AdvertisementList.h"

#include <algorithm>

namespace {

// Content ads of a zone run while they are on (status 1), are carousel ads
// (type 5) and now lies strictly inside their dates (milliseconds).
bool isRunningCarouselAd(const Advertisement& ad, double now)
{
    // The clock is in seconds, so the dates are divided by 1000. An ad from 1000000 to 2000000
    // runs while now is above 1000 and below 2000, not at either bound.
    return ad.status == 1 && ad.type == 5 && now > ad.effDate / 1000 && now < ad.expDate / 1000;
}

std::shared_ptr<AdvertisementList> runningAds(const Value& ads)
{
    // Anything but an array is taken as an empty one, so the caller still gets a list.
    auto all = AdvertisementList::createWithArray<AdvertisementList>(ads.isArray() ? ads : Value(Array()));
    double now = Date::now().timeIntervalSince1970();
    std::vector<std::shared_ptr<ModelBase>> kept;
    for (const auto& element : *all) {
        auto ad = std::dynamic_pointer_cast<Advertisement>(element);
        if (ad && isRunningCarouselAd(*ad, now))
            kept.push_back(ad);
    }
    // A stable sort keeps ads with the same turn in reply order. The static casts hold because
    // only elements that passed the cast to Advertisement were put in.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return static_cast<const Advertisement&>(*a).turn < static_cast<const Advertisement&>(*b).turn;
    });
    auto list = std::make_shared<AdvertisementList>();
    list->setElementsWithArray(kept);
    return list;
}

} // namespace

std::string StrategyInfosRequest::refreshKeyForZone(int64_t strategyId)
{
    return "KEY_Strategy_Info_Request_" + std::to_string(strategyId);
}

std::string StrategyInfosRequest::archiveKeyForZone(int64_t strategyId)
{
    return "KEY_Strategy_Info_Chache_" + std::to_string(strategyId);
}

void StrategyInfosRequest::getStrategyInfowithID(int64_t strategyId)
{
    // Set before the request starts, since the reply handler files the stamp and the archive under
    // this id.
    strategyID = strategyId;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/strategy/qgplay/" + std::to_string(strategyId);
    startRequest();
}

RequestResult StrategyInfosRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary() || !result.contains("result"))
        return {};
    Config::setLastRefreshDate_forKey(std::nullopt, refreshKeyForZone(strategyID));
    cacheProtocol_withKey(result, archiveKeyForZone(strategyID));
    return getResultObjectFromJsonDic(result);
}

RequestResult StrategyInfosRequest::getResultObjectFromJsonDic(const Value& reply)
{
    RequestResult answer;
    // Filled before the check for "result", which is why an archive that is missing still gives
    // this key.
    answer.modelsByKey["adList"] = runningAds(reply["adList"]);
    if (!reply.isDictionary() || !reply.contains("result"))
        return answer;
    const Value& result = reply["result"];
    answer.modelsByKey["focusImages"] = FocusImagesList::createWithArray<FocusImagesList>(result["focusImages"].isArray() ? result["focusImages"] : Value(Array()));
    // Without a dictionary here the "strategy" key is left out altogether, whereas "focusImages"
    // is set to an empty list when its array is missing; readers must allow for the absent key.
    if (result["strategy"].isDictionary())
        answer.modelsByKey["strategy"] = ModelBase::createWithDictionary<StrategyDetailInfo>(result["strategy"]);
    return answer;
}

RequestResult StrategyInfosRequest::getCacheDataWithID(int64_t strategyId) const
{
    auto archived = getProtocolCacheDataWithKey(archiveKeyForZone(strategyId));
    // The archive may come back as text or as a ready value. Text that does not parse ends like a
    // missing archive, with an empty "adList" alone.
    if (archived && archived->isString())
        archived = JSON::parseOrNull(archived->asString());
    return getResultObjectFromJsonDic(archived ? *archived : Value::null());
}
