#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>

// The list of show rooms. The service has no address for it, so every
// request fails at once as a request without an address (-300); a reply,
// were one to come, would be handed over when it is an object.
class BeautyGirlLiveListRequest : public RequestBase {
public:
    void GetBeautyGirlLiveList(int32_t page);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
