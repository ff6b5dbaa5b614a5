#pragma once

#include "platform/foundation/Value.h"
#include "shell/Analytics/ZRACommonNetworkDelegate.h"

#include <memory>
#include <string>

// The analytics library's upload to the group's collector.
class ZRACommonNetwork {
public:
    static constexpr double timeout = 240;

    // The collector's base address (a setting) followed by "pd" and the
    // app's number at the collector ("appkey", a setting of its own, not
    // the app key).
    static std::string collectorAddress();

    // POSTs the Base64 payload as the form field "content" to the collector
    // address followed by `suffix`, and waits for the answer, whose body is
    // not read. Answers the HTTP status, 0 when no answer came. The alert
    // flag is not used. Blocks: never on the main thread.
    static long requestURLByPost_param_alertBool(const std::string& suffix, const std::string& payload, bool alert);
    // The collector takes uploads only: these send nothing and answer null.
    static Value requestURLByGet_alertBool(const std::string& suffix, bool alert);
    static Value requestURLByPost_dataParam_alertBool(const std::string& suffix, const Bytes& data, bool alert);

    // A request of its own, which the library never makes.
    std::string url;
    Bytes infoData;
    std::weak_ptr<ZRACommonNetworkDelegate> networkDelegate;
    long tag = 0;
};
