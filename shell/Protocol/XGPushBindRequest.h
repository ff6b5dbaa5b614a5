#pragma once

#include "foundation/Protocol/RequestBase.h"

// Registers the device's push token (the "deviceToken" user default) with
// the portal's push server, silently; a success is remembered, so that the
// router binds again only until one has gone through.
class XGPushBindRequest : public RequestBase {
public:
    // Sends nothing while no push token is stored.
    void xgPushBind();
    bool isBinded() const;
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
