#pragma once

#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <memory>

class SubscribeRelationshipRequest;
class SubscribeRequest;

// The logged-in user's subscriptions on the server, as the subscription
// pages bring them in: the local subscriptions are reported first and the
// server's list is fetched once that report has answered or failed, so that
// it holds them. One fetch serves every page step that asks for it while it
// is on its way. Main thread.
class ServerSubscriptionFetch : public RequestDelegate, public std::enable_shared_from_this<ServerSubscriptionFetch> {
public:
    // The server's list of subscriptions; null when the fetch failed or the
    // answer held no list.
    using Answer = std::function<void(const Value& subscriptions)>;

    explicit ServerSubscriptionFetch(Answer answer);
    ~ServerSubscriptionFetch() override;

    // Reports `entries` ({"code", "name", "type"}) as subscribed, then
    // fetches; with nothing to report, fetches at once.
    void reportThenFetch(const Array& entries);
    // Fetches, unless a report or a fetch is on its way: its answer serves.
    void fetch();
    bool isOnItsWay() const { return m_isReporting || m_isFetching; }

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    void reported();
    void fetched(const Value& subscriptions);

    Answer m_answer;
    std::shared_ptr<SubscribeRequest> m_subscribeRequest;
    std::shared_ptr<SubscribeRelationshipRequest> m_subscribeRelationshipRequest;
    bool m_isReporting = false;
    bool m_isFetching = false;
};
