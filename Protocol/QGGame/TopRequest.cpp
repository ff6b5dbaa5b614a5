/*
 * The raw reply is what gets stored, and praseData reads it on both ways out, from the network and
 * from the store, so both give the same games. The store is read without regard to its age.
 */
#include "Protocol/QGGame/TopRequest.h"

#include "Model/Game/DailyPromotionModel.h"
#include "platform/net/ServiceSettings.h"

void TopRequest::sendRequest()
{
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("mobileGameApi") + "game/topGames";
    startRequest();
}

RequestResult TopRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return RequestResult {};
    cacheProtocol_withKey(result, className());
    auto answer = std::make_shared<Result>();
    answer->games = praseData(result);
    return RequestResult { Value(), answer };
}

// An empty optional means no reply was kept; an empty vector means one was kept but held no games.
std::optional<TopRequest::Games> TopRequest::getCacheDatas() const
{
    auto archived = getProtocolCacheDataWithKey(className());
    if (!archived)
        return std::nullopt;
    return praseData(*archived);
}

TopRequest::Games TopRequest::praseData(const Value& reply)
{
    Games games;
    const Value& list = reply["data"]["list"];
    if (!reply["data"].isDictionary() || !list.isArray())
        return games;
    for (const Value& item : list.asArray()) {
        auto game = item.isDictionary() ? ModelBase::createWithDictionary<DailyPromotionModel>(item) : nullptr;
        // The blank game keeps positions in step with the list: if the third element is unusable,
        // the fourth still lands at index 3.
        games.push_back(game ? game : std::make_shared<DailyPromotionModel>());
    }
    return games;
}
