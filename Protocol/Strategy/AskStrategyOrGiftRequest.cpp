/*
 * Both public asks end in one POST to the same address and differ in the "type" they send. The
 * zone variant passes its fields on unchecked, while the name variant checks its arguments first
 * and tells the caller whether a request was started.
 */
#include "Protocol/Strategy/AskStrategyOrGiftRequest.h"

#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/net/ServiceSettings.h"

AskStrategyOrGiftRequest::AskStrategyOrGiftRequest()
{
    isSilenceRequest = true;
}

void AskStrategyOrGiftRequest::requestStrategyOrGift(const StrategyDetailInfo& zone)
{
    ask(zone.gameCode, "1", zone.name);
}

bool AskStrategyOrGiftRequest::requestStrategy_gameName(int64_t gameCode, const std::string& gameName)
{
    if (gameCode <= 0 || gameName.empty())
        return false;
    ask(gameCode, "0", gameName);
    return true;
}

void AskStrategyOrGiftRequest::ask(int64_t gameCode, const char* type, const std::string& gameName)
{
    requestMethod = "POST";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/subscribe/qiu";
    // Cleared so that a reused object carries over no earlier fields.
    postDictionary.clear();
    postDictionary.set("gameCode", Value(std::to_string(gameCode)));
    postDictionary.set("type", Value(type));
    postDictionary.set("gameName", Value(gameName));
    startRequest();
}
