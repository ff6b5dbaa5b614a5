/*
 * Requests a page of live rooms by one of two addresses, depending on the source, and parses fresh
 * and archived replies with the same resultOf. The request stores the page and the game id in the
 * object, where the reply handler finds them to archive page 1.
 */
#include "Protocol/Video/LiveListRequest.h"

#include "Model/Video/LiveDetailList.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

void LiveListRequest::LivesListWithParams_source(const Dictionary& params, int32_t source)
{
    int32_t gameId = params["gameId"].intValue();
    int32_t page = params["pageIndex"].intValue();
    std::string base = ServiceSettings::shared().serviceAddress("contentApi");
    if (source == 1) {
        requestUrl = base + "rest/ops/live/" + std::to_string(gameId) + "/list";
        requestMethod = "POST";
        postDictionary = Dictionary { { "page", params["pageIndex"] } };
    } else if (source == 2 || source == 3) {
        // Game 7, page 2 gives "rest/ops/live/list/7?page=2&size=20".
        requestUrl = base + "rest/ops/live/list/" + std::to_string(gameId) + "?page=" + std::to_string(page)
            + "&size=" + std::to_string(pageSize);
        requestMethod = "GET";
        postDictionary = Dictionary {};
    } else {
        startRequest();
        return;
    }
    // The key is the game id alone, without the source, so the lists of one game share an archive
    // entry whichever source asked. Readers pass the same text to getCacheDataByCacheId.
    cacheId = params["gameId"].stringValue();
    pageIndex = page;
    startRequest();
}

RequestResult LiveListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (pageIndex == 1)
        cacheProtocol_withKey(result, cacheId);
    return resultOf(result);
}

RequestResult LiveListRequest::getCacheDataByCacheId(const std::string& key) const
{
    auto archived = getProtocolCacheDataWithKey(key);
    if (!archived)
        return {};
    return resultOf(archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived);
}

RequestResult LiveListRequest::resultOf(const Value& reply)
{
    const Value& body = reply["result"];
    // Only a null content answers nothing; an empty array still gives an answer with its total.
    if (body.isNull() || body["content"].isNull())
        return {};
    RequestResult answer;
    answer.modelsByKey.emplace("list", ModelList::createWithArray<LiveDetailList>(body["content"]));
    answer.value = Value(Dictionary { { "total", body["rowCount"].intValue() } });
    return answer;
}
