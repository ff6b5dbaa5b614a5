#pragma once

#include "foundation/Protocol/RequestBase.h"

// The logged-in passport user's subscriptions on the content API: answers
// the reply's "datas"."subscribe" array (dictionaries with "code"), or
// nothing when the reply holds no such array.
class SubscribeRelationshipRequest : public RequestBase {
public:
    void fecthSubscribeRelationship();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
