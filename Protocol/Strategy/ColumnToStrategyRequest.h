#pragma once

#include "foundation/Protocol/RequestBase.h"

// Turns subscriptions to old news columns into subscriptions to the
// strategy zones that took their place: every zone of the answer is
// subscribed here without counting it again on the server. The answer
// handed on is empty.
class ColumnToStrategyRequest : public RequestBase {
public:
    void transformToStrategyWithIDList(const Array& columnIds);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
