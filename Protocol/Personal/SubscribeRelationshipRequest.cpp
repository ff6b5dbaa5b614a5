/*
 * Asks the content API for the passport user's subscriptions and cuts the answer down to its list.
 * The user id is in the address before the request starts, while the cookies are added in the
 * start step.
 */
#include "Protocol/Personal/SubscribeRelationshipRequest.h"

#include "Model/GiftUser/QGUser.h"
#include "foundation/PassportLoginState.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"

void SubscribeRelationshipRequest::fecthSubscribeRelationship()
{
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/subscribe/";
    requestMethod = "GET";
    postDictionary.clear();
    AppendUrlByParams(Dictionary { { "passportId", PassportLoginState::currentUid() } });
    startRequest();
}

void SubscribeRelationshipRequest::requestWillStart()
{
    // The cookies go on before the base start step runs; with no request object they are skipped
    // and the base step still runs.
    if (const auto& request = hclRequest())
        request->setCookies(QGUser::passportCookies());
    RequestBase::requestWillStart();
}

RequestResult SubscribeRelationshipRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    RequestResult subscriptions;
    const Value& list = result["datas"]["subscribe"];
    // Anything but an array leaves the value unset, so a wrong shape does not reach the delegate
    // as a list.
    if (list.isArray())
        subscriptions.value = list;
    return subscriptions;
}
