#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <string>

// The device user-id step of one content request: registers the device
// UUID with "rest/activate" when no id is stored yet, or confirms a stored
// id locally once the network is reachable. It tells the request that owns
// it (its delegate) how the step went.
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
