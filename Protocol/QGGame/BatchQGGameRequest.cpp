/*
 * Asks for the brief records of several games in one silent request and passes the reply on
 * unchanged. cacheKey switches storage on for both writing and reading.
 */
#include "Protocol/QGGame/BatchQGGameRequest.h"

#include "platform/net/ServiceSettings.h"

BatchQGGameRequest::BatchQGGameRequest()
{
    isSilenceRequest = true;
}

std::string BatchQGGameRequest::joinedCodes(const std::vector<std::string>& codes)
{
    std::string joined;
    // Each code gets a leading comma and the first one is cut off afterwards: "a" and "b" become
    // ",a,b", then "a,b".
    for (const auto& code : codes)
        joined += "," + code;
    return joined.size() > 1 ? joined.substr(1) : joined;
}

void BatchQGGameRequest::getBatchQGGame(const std::vector<std::string>& codes)
{
    requestUrl = ServiceSettings::shared().serviceAddress("mobileGameApi") + "game/gamesBriefInfo";
    requestMethod = "GET";
    isSilenceRequest = true;
    AppendUrlByParams(Dictionary { { "gameCode", Value(joinedCodes(codes)) } });
    startRequest();
}

RequestResult BatchQGGameRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The key does not depend on the codes, so owners asking for different games need different
    // keys, set before the answer arrives.
    if (!cacheKey.empty())
        cacheProtocol_withKey(result, cacheKey);
    return RequestResult { result, nullptr };
}

std::optional<Value> BatchQGGameRequest::getCachedBatchQGGame() const
{
    if (cacheKey.empty())
        return std::nullopt;
    return getProtocolCacheDataWithKey(cacheKey);
}
