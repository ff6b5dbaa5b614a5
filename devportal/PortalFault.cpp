/*
 * Turns a fault written as an object into a checked PortalFault: the kind is looked up in one name
 * table, absent fields keep the struct's defaults, and the range check comes last so that it sees
 * the finished fault.
 */
#include "devportal/PortalFault.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The length is written out, so a new row needs the 9 raised with it, or the table does not
// compile.
constexpr std::array<std::pair<const char*, PortalFault::Kind>, 9> kinds { {
    { "none", PortalFault::Kind::None },
    { "delay", PortalFault::Kind::Delay },
    { "status", PortalFault::Kind::Status },
    { "truncate", PortalFault::Kind::Truncate },
    { "malformed", PortalFault::Kind::Malformed },
    { "empty", PortalFault::Kind::Empty },
    { "drop", PortalFault::Kind::Drop },
    { "trickle", PortalFault::Kind::Trickle },
    { "hold", PortalFault::Kind::Hold },
} };

}

std::optional<PortalFault> PortalFault::fromValue(const Value& value, std::string& error)
{
    if (!value.isDictionary()) {
        error = "a fault is an object";
        return std::nullopt;
    }
    PortalFault fault;
    const auto& kind = value["kind"].asString();
    auto known = std::find_if(kinds.begin(), kinds.end(), [&](const auto& entry) { return kind == entry.first; });
    if (known == kinds.end()) {
        error = "unknown fault kind \"" + kind + "\"";
        return std::nullopt;
    }
    fault.kind = known->second;
    if (value.contains("seconds"))
        fault.seconds = value["seconds"].doubleValue();
    if (value.contains("status"))
        fault.status = value["status"].intValue();
    if (value.contains("chunkSize"))
        fault.chunkSize = static_cast<size_t>(value["chunkSize"].longValue());
    if (value.contains("times"))
        fault.times = value["times"].intValue();
    // The ranges hold for every kind, even for fields it does not use: {"kind": "drop", "status":
    // 42} is refused.
    if (fault.seconds < 0 || fault.seconds > 600 || fault.status < 100 || fault.status > 599 || fault.chunkSize == 0 || fault.times < 0) {
        error = "fault values out of range";
        return std::nullopt;
    }
    return fault;
}
