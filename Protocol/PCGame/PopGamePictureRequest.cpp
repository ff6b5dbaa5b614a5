/*
 * Pages through a game's pictures and keeps the first page for later reading. needCache carries
 * the fact that a first page was asked from the sending call to the reply handler, and gameCode
 * carries the key.
 */
#include "Protocol/PCGame/PopGamePictureRequest.h"

#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

PopGamePictureRequest::PopGamePictureRequest()
{
    requestMethod = "GET";
}

void PopGamePictureRequest::getGamePictureWithGameCode_orderts_size(int32_t code, std::optional<int64_t> orderts, int32_t size)
{
    // No time stamp means the first page, the one worth archiving; its address carries orderts=0.
    if (!orderts)
        needCache = true;
    gameCode = code;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/popgame/" + std::to_string(code)
        + "/pic?orderts=" + std::to_string(orderts.value_or(0)) + "&size=" + std::to_string(size);
    startRequest();
}

std::optional<Value> PopGamePictureRequest::getGamePictureFromCacheWithGameCode(int32_t code) const
{
    auto archived = getProtocolCacheDataWithKey(cacheKeyOf(code));
    if (!archived)
        return std::nullopt;
    Value answer = archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived;
    const Value& result = answer["result"];
    if (!result.isDictionary())
        return std::nullopt;
    return result;
}

RequestResult PopGamePictureRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    const Value& page = result["result"];
    if (!page.isDictionary())
        return {};
    if (needCache) {
        // The whole reply is stored, so the archive reader takes "result" out of it again.
        cacheProtocol_withKey(result, cacheKeyOf(gameCode));
        // Cleared once stored, so that the following pages do not overwrite the first one.
        needCache = false;
    }
    return RequestResult { page, nullptr };
}
