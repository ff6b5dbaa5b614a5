/*
 * Posts for the feedback history and reads the same "result" -> "content" path from the reply and
 * from the archive.
 */
#include "Protocol/Personal/FeedBackList.h"

#include "platform/net/ServiceSettings.h"

void FeedBackList::getFeedBackAllList()
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sp/feedback/list";
    requestMethod = "POST";
    // This request sends no parameters, so whatever the body held is dropped first.
    postDictionary.clear();
    startRequest();
}

RequestResult FeedBackList::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    cacheProtocol_withKey(result, kCacheKey);
    RequestResult history;
    history.value = result["result"]["content"];
    return history;
}

Value FeedBackList::getFeedBackListCatchData() const
{
    return archivedAnswer(kCacheKey)["result"]["content"];
}
