/*
 * Posts a zone's game code with the fixed type "1", the same type the gift ask sends, and leaves
 * the reply to the base class's handling.
 */
#include "Protocol/Strategy/IsAskStrategyOrGiftRequest.h"

#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/net/ServiceSettings.h"

IsAskStrategyOrGiftRequest::IsAskStrategyOrGiftRequest()
{
    isSilenceRequest = true;
}

void IsAskStrategyOrGiftRequest::requestIsAskStrategyOrGiftState(const StrategyDetailInfo& zone)
{
    requestMethod = "POST";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/subscribe/isqiu";
    postDictionary.clear();
    postDictionary.set("gameCode", Value(std::to_string(zone.gameCode)));
    postDictionary.set("type", Value("1"));
    startRequest();
}
