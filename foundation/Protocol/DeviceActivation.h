#pragma once

#include "foundation/Protocol/RequestDelegate.h"

#include <memory>
#include <vector>

class PrtocolActive;
class RequestBase;

// The device user-id step that content requests wait for, one at a time for
// the whole program: a request that finds no confirmed id while an
// activation is on its way waits for that one instead of sending its own,
// and every waiting request hears how it went as if it were its own step.
class DeviceActivation : public RequestDelegate, public std::enable_shared_from_this<DeviceActivation> {
public:
    // Adds the request to those waiting (once), starting an activation when
    // none is on its way.
    static void waitForId(const std::shared_ptr<RequestBase>& request);
    // The request waits no more; an activation nobody waits for stops.
    static void stopWaiting(const RequestBase& request);

    // The activation's outcome, passed on to every request still waiting.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    static std::shared_ptr<DeviceActivation>& current();
    // Ends this step (a request starting from here on begins a new one) and
    // hands back the requests that waited for it and are still alive.
    std::vector<std::shared_ptr<RequestBase>> finish();

    std::shared_ptr<PrtocolActive> m_activation;
    std::vector<std::weak_ptr<RequestBase>> m_waiting;
};
