/*
 * Posts the count changes to the content API as one "games" array.
 */
#include "foundation/Protocol/ChangeSubscribeCountRequest.h"

#include "platform/net/ServiceSettings.h"

void ChangeSubscribeCountRequest::reportSubscribedForSubscribeCount_subscribeStatus(const Array& entries, bool)
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/subscribe/change_sub_count";
    requestMethod = "POST";
    // Cleared so that a reused object sends nothing from an earlier report.
    postDictionary.clear();
    postDictionary.set("games", Value(entries));
    startRequest();
}
