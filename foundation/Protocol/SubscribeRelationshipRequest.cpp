/*
 * Fetches the user's subscription list: the GET carries the passport id in its query, and the
 * reply hook narrows the answer to the list itself.
 */
#include "foundation/Protocol/SubscribeRelationshipRequest.h"

#include "foundation/PassportLoginState.h"
#include "platform/net/ServiceSettings.h"

void SubscribeRelationshipRequest::fecthSubscribeRelationship()
{
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/subscribe/";
    Dictionary query;
    query.set("passportId", Value(PassportLoginState::currentUid()));
    AppendUrlByParams(query);
    startRequest();
}

RequestResult SubscribeRelationshipRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    const Value& subscriptions = result["datas"]["subscribe"];
    // An empty list passes through as it is; a missing or differently typed one gives an empty
    // result.
    if (!subscriptions.isArray())
        return {};
    return RequestResult { subscriptions, nullptr };
}
