/*
 * Requests one page of a game's gifts and leaves the parsing to GiftListRequest, for fresh and
 * archived replies alike. The page number and game code are remembered when sending, because the
 * success handler needs them to decide whether and where to archive.
 */
#include "Protocol/Gift/GameGiftListRequest.h"

#include "Protocol/Gift/GiftListRequest.h"
#include "platform/net/ServiceSettings.h"

GameGiftListRequest::GameGiftListRequest()
{
    requestMethod = "GET";
}

void GameGiftListRequest::gameGiftListWithDictionary(const Dictionary& parameters)
{
    m_page = static_cast<int32_t>(parameters["page"].longValue());
    cacheId = parameters["gameCode"].stringValue();
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "gift/gamegiftlist";
    AppendUrlByParams(parameters);
    startRequest();
}

std::optional<RequestResult> GameGiftListRequest::getCacheDataWithGameCode(int64_t gameCode) const
{
    // Has to match the key built in the success handler: game 42 is "gift_42" in both.
    auto archived = getProtocolCacheDataWithKey("gift_" + std::to_string(gameCode));
    if (!archived || !archived->isDictionary())
        return std::nullopt;
    return GiftListRequest::analyticalWithData(*archived);
}

RequestResult GameGiftListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return RequestResult {};
    // Later pages are parsed but not archived, so they can't replace the first.
    if (m_page == 1)
        cacheProtocol_withKey(result, "gift_" + cacheId);
    return GiftListRequest::analyticalWithData(result);
}

// The empty override keeps the base class's failure handling from running.
void GameGiftListRequest::handleRequestFailed_errorCode(RequestHelper&, int32_t)
{
}
