#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// The address's query as "name=value" pairs: pieces with exactly one "="
// and a character on each side of it; nothing decoded. Empty without query.
Dictionary paramDictionary(const URL& url);
// The value of one pair of paramDictionary; nothing when absent.
std::optional<std::string> valueForParam(const URL& url, std::string_view name);
