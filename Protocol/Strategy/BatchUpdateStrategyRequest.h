#pragma once

#include "foundation/Protocol/RequestBase.h"

// Fresh records of zones: one item {"id", "ts"} per zone asked; answers the
// reply's "result" array as it came.
class BatchUpdateStrategyRequest : public RequestBase {
public:
    void updateStrategyWithIDList(const Array& zones);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
