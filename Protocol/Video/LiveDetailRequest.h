#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <string>

// A live room's record from the content API; the answer's model is the
// LiveDetail of the reply's "result", nothing without one.
class LiveDetailRequest : public RequestBase {
public:
    void LiveDetailWithLiveRoomId(const std::string& roomId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
