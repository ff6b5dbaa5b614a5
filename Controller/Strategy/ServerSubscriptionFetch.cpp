/*
 * Sends up to two requests in turn, a report of subscribed entries and then a query for the list,
 * and hands the outcome to one callback. Replies of both come in through the same two delegate
 * methods, which tell them apart by address. A failed report still leads to the query, while a
 * failed query answers with a default Value.
 */
#include "Controller/Strategy/ServerSubscriptionFetch.h"

#include "Protocol/Personal/SubscribeRelationshipRequest.h"
#include "foundation/PassportLoginState.h"
#include "foundation/Protocol/SubscribeRequest.h"

ServerSubscriptionFetch::ServerSubscriptionFetch(Answer answer)
    : m_answer(std::move(answer))
{
}

ServerSubscriptionFetch::~ServerSubscriptionFetch()
{
    for (RequestBase* request : { static_cast<RequestBase*>(m_subscribeRequest.get()), static_cast<RequestBase*>(m_subscribeRelationshipRequest.get()) }) {
        if (!request)
            continue;
        // Dropped before the cancel, so that a request still running cannot call back into an
        // object being destroyed.
        request->delegate.reset();
        request->cancel();
    }
}

void ServerSubscriptionFetch::reportThenFetch(const Array& entries)
{
    if (entries.empty()) {
        fetch();
        return;
    }
    if (!m_subscribeRequest) {
        m_subscribeRequest = std::make_shared<SubscribeRequest>();
        // shared_from_this() needs a shared_ptr to own this object already, so the constructor
        // could not do this.
        m_subscribeRequest->delegate = shared_from_this();
    }
    m_isReporting = true;
    m_subscribeRequest->reportSubscribed_subscribeStatus(entries, true);
}

void ServerSubscriptionFetch::fetch()
{
    if (isOnItsWay())
        return;
    if (!PassportLoginState::checkUserIsLogin()) {
        fetched(Value());
        return;
    }
    if (!m_subscribeRelationshipRequest) {
        m_subscribeRelationshipRequest = std::make_shared<SubscribeRelationshipRequest>();
        m_subscribeRelationshipRequest->delegate = shared_from_this();
    }
    m_isFetching = true;
    m_subscribeRelationshipRequest->fecthSubscribeRelationship();
}

void ServerSubscriptionFetch::reported()
{
    // Must go down before fetch(), which returns early while either flag is up.
    m_isReporting = false;
    fetch();
}

void ServerSubscriptionFetch::fetched(const Value& subscriptions)
{
    // Cleared before the answer runs, so that the callback may start a new fetch.
    m_isFetching = false;
    if (m_answer)
        m_answer(subscriptions);
}

void ServerSubscriptionFetch::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Keeps this object alive to the end of the call, even if the callback lets go of its last
    // owner.
    auto keep = shared_from_this();
    if (&request == m_subscribeRequest.get())
        reported();
    else if (&request == m_subscribeRelationshipRequest.get())
        fetched(result.value);
}

void ServerSubscriptionFetch::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    auto keep = shared_from_this();
    if (&request == m_subscribeRequest.get())
        reported();
    else if (&request == m_subscribeRelationshipRequest.get())
        fetched(Value());
}
