#include "Protocol/QGGame/TopRequest.h"

#include "Model/Game/DailyPromotionModel.h"
#include "platform/net/ServiceSettings.h"

void TopRequest::sendRequest()
{
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("mobileGameApi") + "game/topGames";
    startRequest();
}

RequestResult TopRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    QGRequestBase::handleRequestSuccess_result(request, result);
    if (result.isDictionary())
        cacheProtocol_withKey(result, className());
    auto answer = std::make_shared<Result>();
    answer->games = gamesOf(result);
    return RequestResult { Value(), answer };
}

std::optional<TopRequest::Games> TopRequest::getCacheDatas() const
{
    auto archived = getProtocolCacheDataWithKey(className());
    if (!archived)
        return std::nullopt;
    return gamesOf(*archived);
}

TopRequest::Games TopRequest::gamesOf(const Value& reply)
{
    Games games;
    const Value& list = reply["data"]["list"];
    if (!list.isArray())
        return games;
    for (const Value& item : list.asArray()) {
        if (!item.isDictionary())
            continue;
        if (auto game = ModelBase::createWithDictionary<DailyPromotionModel>(item))
            games.push_back(game);
    }
    return games;
}
