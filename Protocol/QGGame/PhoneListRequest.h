#pragma once

#include "foundation/Protocol/RequestBase.h"

// A phone-game list whose owner sets the address: the delegate hears that
// the request ended, with no list and, on failure, no toast.
class PhoneListRequest : public RequestBase {
public:
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
};
