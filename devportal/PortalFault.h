#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// A fault that the stand-in plays instead of (or on top of) a route's reply,
// as a flaky portal would.
struct PortalFault {
    enum class Kind {
        None,
        Delay,     // waits `seconds`, then replies normally
        Status,    // replies with `status` (and the route's body)
        Truncate,  // announces the whole body, sends half of it, closes
        Malformed, // replies 200 with text that is not JSON
        Empty,     // replies with the route's status and no body
        Drop,      // closes the connection without any answer
        Trickle,   // sends the body `chunkSize` bytes at a time, `seconds` apart
        Hold,      // keeps the reply until DevPortal::releaseHeldReply()
    };

    Kind kind = Kind::None;
    double seconds = 0;
    int status = 500;
    size_t chunkSize = 1;
    // How many requests it applies to before the route is healthy again; 0
    // for all of them.
    int times = 0;

    // {"kind": "delay", "seconds": 2, "times": 1}; nothing (with `error`
    // set) for an unknown kind or bad values.
    static std::optional<PortalFault> fromValue(const Value& value, std::string& error);
};
