#pragma once

#include "foundation/Protocol/RequestBase.h"

// Tells the content API that the subscriber counts of zones or games went up
// or down. Nobody reads the answer.
class ChangeSubscribeCountRequest : public RequestBase {
public:
    // Entries {"code", "add" ("1" or "-1"), "type"} of decimal texts. The
    // sign of "add" carries the change; `status` is not sent.
    void reportSubscribedForSubscribeCount_subscribeStatus(const Array& entries, bool status);
};
