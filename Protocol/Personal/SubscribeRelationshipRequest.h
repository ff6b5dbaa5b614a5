#pragma once

#include "foundation/Protocol/RequestBase.h"

// The game codes the content API holds as the passport user's
// subscriptions ("rest/cont/subscribe/"). The user goes as "passportId"
// and, so that the service can check who asks, with the passport cookies.
// The delegate gets the answer's "datas" → "subscribe" list (null when the
// answer has none).
class SubscribeRelationshipRequest : public RequestBase {
public:
    void fecthSubscribeRelationship();
    void requestWillStart() override;
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
