/*
 * Fetches the summary of one game and can rebuild it from the archive without the network. Both
 * ways end in summaryOf, so they accept the same answers.
 */
#include "Protocol/PCGame/PopGameDetailRequest.h"

#include "Model/PCGame/PopGameDetail.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

namespace {

std::shared_ptr<PopGameDetail> summaryOf(const Value& answer)
{
    const Value& result = answer["result"];
    return result.isDictionary() ? ModelBase::createWithDictionary<PopGameDetail>(result) : nullptr;
}

} // namespace

PopGameDetailRequest::PopGameDetailRequest()
{
    requestMethod = "GET";
}

void PopGameDetailRequest::getGameDetailWithGameCode(int32_t code)
{
    // The reply handler builds the archive key from this member: code 42 is stored under
    // "GameDetail42".
    gameCode = code;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/popgame/" + std::to_string(code);
    startRequest();
}

std::shared_ptr<PopGameDetail> PopGameDetailRequest::getGameDetailFromCacheWithGameCode(int32_t code) const
{
    auto archived = getProtocolCacheDataWithKey(cacheKeyOf(code));
    if (!archived)
        return nullptr;
    // The archive may hand back JSON text or an already parsed value; both are accepted.
    return summaryOf(archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived);
}

RequestResult PopGameDetailRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    auto summary = summaryOf(result);
    // An answer without a "result" dictionary is not stored, so it cannot replace a good archived
    // summary.
    if (summary)
        cacheProtocol_withKey(result, cacheKeyOf(gameCode));
    return RequestResult { Value(), summary };
}
