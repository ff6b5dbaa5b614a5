/*
 * Chooses method and address by source, and turns fresh and archived replies into a NewsDetail
 * through one shared conversion. cacheId, set when a request is made, is also the archive key, so
 * it must hold the wanted article id before the archive is read. The two paths part at the end: a
 * fresh article takes its sid from topicSourceId, an archived one from getNewsSID, and the
 * archived one gives up its strategyInfo.
 */
#include "Protocol/News/NewsDetailRequest.h"

#include "foundation/Model/NewsDetail.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TimeZone.h"
#include "platform/net/ServiceSettings.h"

#include <algorithm>

namespace {

std::shared_ptr<NewsDetail> articleOf(const Value& body)
{
    auto news = ModelBase::createWithDictionary<NewsDetail>(body);
    news->dealNewsTitle();
    news->addTime = NewsDetailRequest::localTimeOfMilliseconds(news->addTime);
    return news;
}

} // namespace

void NewsDetailRequest::NewsDetailWithParams_source(const Dictionary& params, int32_t source)
{
    cacheId = params["newsId"].stringValue();
    std::string base = ServiceSettings::shared().serviceAddress("contentApi");
    switch (source) {
    case 1: {
        requestMethod = "POST";
        requestUrl = base + "rest/ops/news/" + cacheId;
        Dictionary body { { "nts", "0" } };
        if (params.contains("columnId"))
            body.set("columnId", params["columnId"]);
        postDictionary = std::move(body);
        break;
    }
    case 2:
        requestMethod = "GET";
        requestUrl = base + "rest/cont/popgame/news/" + cacheId + "?nts=0";
        // Clears the body that an earlier source 1 request on the same object may have left.
        postDictionary = {};
        break;
    case 3:
        requestMethod = "GET";
        requestUrl = base + "rest/cont/strategy/news/" + cacheId + "?nts=0";
        postDictionary = {};
        break;
    default:
        break;
    }
    startRequest();
}

RequestResult NewsDetailRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    const Value& body = result["result"];
    // No article: the earlier archive stays.
    if (body.isNull())
        return {};
    // The whole reply is archived, not only its "result", because getCacheDataWithSource looks for
    // "result" inside what it reads back.
    cacheProtocol_withKey(result, cacheId);
    auto news = articleOf(body);
    news->sid = news->topicSourceId();
    return RequestResult { Value(), news };
}

std::shared_ptr<NewsDetail> NewsDetailRequest::getCacheDataWithSource(int32_t) const
{
    auto archived = getProtocolCacheDataWithKey(cacheId);
    if (!archived)
        return nullptr;
    // The archive may come back as JSON text or as a value already parsed; both are accepted.
    Value reply = archived->isString() ? JSON::parseOrNull(archived->asString()) : *archived;
    if (!reply.contains("result") || reply["result"].isNull())
        return nullptr;
    auto news = articleOf(reply["result"]);
    news->sid = news->getNewsSID();
    news->strategyInfo = nullptr;
    return news;
}

std::string NewsDetailRequest::localTimeOfMilliseconds(const std::string& addTime)
{
    // Exactly 13 digits count as milliseconds: "1500000000000" becomes 1500000000 seconds. A text
    // already formatted has 19 characters, so converting it again leaves it as it is.
    bool millisecondText = addTime.size() == 13 && std::all_of(addTime.begin(), addTime.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!millisecondText)
        return addTime;
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    formatter.setTimeZone(TimeZone::local());
    return formatter.stringFromDate(Date(std::stod(addTime) / 1000));
}
