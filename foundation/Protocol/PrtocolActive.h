#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <string>

// The activation of the device user-id step: registers the device UUID
// with "rest/activate" when no id is stored yet, or confirms a stored id
// locally once the network is reachable. It tells its delegate (the step
// the content requests wait for) how it went.
class PrtocolActive : public RequestBase {
public:
    PrtocolActive();

    // Fills the body and the credentials of a new id and starts.
    void sendActiveRequest();
    void startRequest() override;
    void requestWillStart() override;
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    std::string currentActiveUID;

private:
    // A stored id that is confirmed ends the step without the server.
    bool confirmsStoredId();
};
