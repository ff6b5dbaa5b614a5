#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <optional>

// Fetches the server's app properties from the content API, silently. The
// delegate receives them as an AppPropertyList (empty when the reply has
// none). The value of the "activePage" property, a JSON text, is archived
// under "activeArray" for the activity screens.
class AppPropertyRequest : public RequestBase {
public:
    void requestAppProperty();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived "activePage" value; nothing when none is archived.
    std::optional<Value> getCacheData() const;
};
