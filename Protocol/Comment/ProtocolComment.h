#pragma once

#include "foundation/Protocol/RequestBase.h"

// Sends nothing: the comment screens keep their first pages of comments in
// the reply cache under this class's name.
class ProtocolComment : public RequestBase {
};
