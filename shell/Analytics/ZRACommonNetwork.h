#pragma once

#include <string>

// The analytics library's upload to the group's collector.
class ZRACommonNetwork {
public:
    static constexpr double timeout = 240;

    // The collector's base address (a setting) followed by "pd" and the
    // app's number at the collector ("appkey", a setting of its own, not
    // the app key).
    static std::string collectorAddress();

    // POSTs the Base64 payload as the form field "content" and waits for
    // the answer, whose body is not read. Answers the HTTP status, 0 when no
    // answer came. Blocks: never on the main thread.
    static long requestURLByPost_param(const std::string& payload);
};
