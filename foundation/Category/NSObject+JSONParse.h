#pragma once

#include "platform/foundation/ByteView.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// JSON conversions of any value and back. Failures give nothing (or null),
// never an error.

// Option 1 writes pretty-printed text, 0 compact text.
std::optional<std::string> JSONStringWithOption(const Value& value, int option);
// Pretty-printed text (despite its name it writes, it does not parse).
std::optional<std::string> parseJSONString(const Value& value);
// Compact text.
std::optional<std::string> JSONStringRepresentation(const Value& value);
// The value of JSON text; null when it is not JSON.
Value JSONObject(std::string_view text);
Value JSONData(ByteView data);
