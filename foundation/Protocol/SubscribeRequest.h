#pragma once

#include "foundation/Protocol/RequestBase.h"

// Tells the content API which game subscriptions were added or removed on
// this device, for the logged-in passport user. Nobody reads the answer.
class SubscribeRequest : public RequestBase {
public:
    SubscribeRequest();

    // Entries {"code", "name", "type"} of decimal and name texts; `status`
    // true reports them added, false removed. Each call sends one report.
    void reportSubscribed_subscribeStatus(const Array& entries, bool status);
};
