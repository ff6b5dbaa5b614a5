/*
 * Posts a batch of added or removed game codes, choosing the "add" or "del" address by status.
 */
#include "foundation/Protocol/SubscribeRequest.h"

#include "foundation/PassportLoginState.h"
#include "platform/net/ServiceSettings.h"

SubscribeRequest::SubscribeRequest()
{
    isSilenceRequest = true;
}

void SubscribeRequest::reportSubscribed_subscribeStatus(const Array& entries, bool status)
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/subscribe/" + (status ? "add" : "del");
    requestMethod = "POST";
    // The object can be used again, so the fields of an earlier report go first.
    postDictionary.clear();
    postDictionary.set("passport", PassportLoginState::currentUid());
    postDictionary.set("gameCodes", Value(entries));
    startRequest();
}
