#pragma once

#include "foundation/Protocol/RequestBase.h"

// Asks the content API for the version records of this app and channel.
// The delegate receives a VersionList (empty when the reply has none).
class UpdateVersion : public RequestBase {
public:
    void updateVersion();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};
