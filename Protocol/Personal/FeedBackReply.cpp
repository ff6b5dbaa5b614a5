/*
 * Asks for the replies after one message and archives the latest answer.
 */
#include "Protocol/Personal/FeedBackReply.h"

#include "platform/net/ServiceSettings.h"

void FeedBackReply::getFeedBackReply(int64_t lastId)
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sp/feedback/" + std::to_string(lastId) + "/reply";
    requestMethod = "POST";
    postDictionary.clear();
    startRequest();
}

RequestResult FeedBackReply::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The key does not contain lastId, so an answer for one message replaces that for another.
    cacheProtocol_withKey(result, kCacheKey);
    const Value& list = result["list"];
    RequestResult replies;
    // Without an array the value stays null.
    if (list.isArray())
        replies.value = list;
    return replies;
}

Value FeedBackReply::getReplyCacheData() const
{
    return archivedAnswer(kCacheKey)["list"];
}
