#pragma once

#include <optional>
#include <string>
#include <string_view>

// The hardware address of the network interface "en0" as six lower-case hex
// pairs joined by ":"; nothing when there is no such interface (as on most
// Linux machines) or it cannot be read.
std::optional<std::string> macAddress();
// The same for any interface.
std::optional<std::string> macAddressOfInterface(std::string_view name);
