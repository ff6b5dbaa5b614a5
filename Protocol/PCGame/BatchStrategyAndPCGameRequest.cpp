/*
 * Two entry points set their part flags and share one send, which adds the game codes and posts.
 * The flags stay in postDictionary, so an object used for both calls would ask for both part sets.
 */
#include "Protocol/PCGame/BatchStrategyAndPCGameRequest.h"

#include "platform/net/ServiceSettings.h"

void BatchStrategyAndPCGameRequest::getBatchStrategyAndPCGame(const Value& games)
{
    Array codes;
    // Anything but an array gives an empty code list, and the request is still sent.
    if (games.isArray()) {
        for (const Value& game : games.asArray())
            codes.push_back(Value(game["gamecode"].stringValue()));
    }
    postDictionary.set("strategy", "2");
    postDictionary.set("popgame", "2");
    send(Value(std::move(codes)));
}

void BatchStrategyAndPCGameRequest::getBatchLive(const Value& gameCodes)
{
    postDictionary.set("live", "1");
    postDictionary.set("gameSubCount", "1");
    send(gameCodes);
}

void BatchStrategyAndPCGameRequest::send(Value gameCodes)
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/game/content";
    requestMethod = "POST";
    postDictionary.set("gameCodes", std::move(gameCodes));
    startRequest();
}

RequestResult BatchStrategyAndPCGameRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // Archived before the type is applied, so getCachedBatchStragety unwraps by the requestType in
    // force when it reads.
    cacheProtocol_withKey(result, cacheKey);
    return RequestResult { handleResultObj(result), nullptr };
}

std::optional<Value> BatchStrategyAndPCGameRequest::getCachedBatchStragety() const
{
    auto archived = getProtocolCacheDataWithKey(cacheKey);
    if (!archived)
        return std::nullopt;
    return handleResultObj(*archived);
}

Value BatchStrategyAndPCGameRequest::handleResultObj(const Value& answer) const
{
    return requestType == 1 ? answer["result"] : answer;
}
