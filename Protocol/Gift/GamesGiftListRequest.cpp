/*
 * Asks for the gifts of several games and shapes the answer by the requested type. Sending records
 * gameCodes and type, which analyticalWithData reads later, for a fresh reply as well as for an
 * archived one. Both fields therefore have to be set before getCachedGameGift is called, and so
 * does cacheKey, which nothing here assigns.
 */
#include "Protocol/Gift/GamesGiftListRequest.h"

#include "Model/Gift/GiftList.h"
#include "Protocol/Gift/GiftListRequest.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/ServiceSettings.h"

GamesGiftListRequest::GamesGiftListRequest()
{
    requestMethod = "GET";
    isSilenceRequest = true;
}

void GamesGiftListRequest::gamesGiftListWithDictionary_requestDataType(const Dictionary& parameters, int64_t type)
{
    gameCodes = TextUtil::componentsSeparatedByString(parameters["gameCode"].stringValue(), ",");
    this->type = type;
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "gift/GiftListByGameCode";
    AppendUrlByParams(parameters);
    startRequest();
}

RequestResult GamesGiftListRequest::analyticalWithData(const Value& data) const
{
    Value answer = data.isString() ? JSON::parseOrNull(data.asString()) : data;
    RequestResult parsed { Value(Dictionary()), nullptr };
    // A failed answer or a type outside 1 to 3 gives an empty dictionary, unlike the empty list
    // below, which gives a default result.
    if (!GiftListRequest::answerSucceeded(answer) || type < 1 || type > 3)
        return parsed;
    const Value& games = answer["data"]["list"];
    if (games.empty())
        return RequestResult {};
    Dictionary marks;
    for (const auto& code : gameCodes) {
        const Value& gifts = games[code];
        // An empty gift array is skipped for types 2 and 3 but still goes to createWithArray for
        // type 1.
        if (!gifts.isArray() || (type != 1 && gifts.empty()))
            continue;
        if (type == 1) {
            parsed.modelsByKey[code] = ModelList::createWithArray<GiftList>(gifts);
            continue;
        }
        if (type == 3) {
            marks.set(code, "1");
            continue;
        }
        // With codes "7,9", where 7 has gift 31 and 9 has none, type 2 gives {"7": {"31": "1"}}
        // and type 3 gives {"7": "1"}. A gift id listed twice ends up as one key.
        Dictionary ids;
        for (const auto& gift : gifts.asArray())
            ids.set(gift["giftId"].stringValue(), "1");
        marks.set(code, Value(std::move(ids)));
    }
    // For type 1 marks is still empty here; its lists are in modelsByKey.
    parsed.value = Value(std::move(marks));
    return parsed;
}

RequestResult GamesGiftListRequest::getCachedGameGift() const
{
    auto archived = getProtocolCacheDataWithKey(cacheKey);
    if (!archived)
        return RequestResult { Value(Dictionary()), nullptr };
    return analyticalWithData(*archived);
}

RequestResult GamesGiftListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return RequestResult {};
    // The reply is archived unshaped, so a later cache read can use another type.
    cacheProtocol_withKey(result, cacheKey);
    return analyticalWithData(result);
}

// The empty override keeps the base class's failure handling from running.
void GamesGiftListRequest::handleRequestFailed_errorCode(RequestHelper&, int32_t)
{
}
