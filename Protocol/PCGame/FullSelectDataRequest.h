#pragma once

#include "foundation/Protocol/RequestBase.h"

// The find-games filters of the older PC-game list: its owner sets the
// method and the category address. The delegate's value is the array of
// the "childCate" arrays of the category tree's groups, in order, a group
// without one left out. Failures show nothing.
class FullSelectDataRequest : public RequestBase {
public:
    FullSelectDataRequest();

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
