#pragma once

#include "platform/foundation/JSON.h"
#include "platform/foundation/Value.h"

#include <ostream>

// Values in a failed expectation print as their JSON, not as bytes.
inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << JSON::write(value).value_or("<not JSON>");
}
