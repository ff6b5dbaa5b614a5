#pragma once

#include "foundation/Protocol/RequestResult.h"

#include <cstdint>

class RequestHelper;

// The outcome of a request, on the main thread. Codes: -300 no address or
// no network (nothing was sent), -1 a reply that is not JSON, -100 no
// device user id could be obtained, 0 no HTTP status (time-out, connection
// failure), otherwise the HTTP status; mobile-game requests add their
// envelope's own numbers.
class RequestDelegate {
public:
    virtual ~RequestDelegate() = default;
    virtual void requestSuccessed_result(RequestHelper& request, const RequestResult& result) = 0;
    virtual void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) = 0;
};
