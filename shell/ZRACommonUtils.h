#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// What the group's analytics library reports about the client: device,
// screen, network, language and time zone, the ids, and the
// client-information dictionary that travels with every report.
class ZRACommonUtils {
public:
    // Every value a text; values that come out missing leave their key out.
    // Flushes the user defaults afterwards.
    static Dictionary getClientInfo();

    // The machine's hardware name ("x86_64").
    static std::string platform();
    // The main screen in pixels: "750*1334".
    static std::string resolution();
    // The SIM's mobile country and network codes; "" without a SIM.
    static std::string getCellularProviderName();
    static bool connectedToNetwork();
    // The IPv4 address of the second interface that is up (the first is, as
    // a rule, the loopback); "" when fewer are up.
    static std::string deviceIPAdress();
    // The first of the user's preferred languages ("AppleLanguages").
    static std::optional<std::string> getPreferredLanguage();
    static std::string advertisingId() { return ""; }
    // A UUID text made once per installation.
    static std::string vendorId();
    // Whether the device model is an iPhone.
    static bool isMobile();
    // "WiFi", "Cellular" or "No Connection".
    static std::string netType();
    // Now in whole seconds since 1970.
    static std::string currentDate();
    // The date in that pattern, in the current locale.
    static std::string formatDate_date(std::string_view pattern, const Date& date);
    // The persistent device identifier: 40 lower-case hex digits.
    static std::string machineGuid();
    static std::string deviceUUID() { return machineGuid(); }
    static std::string zraMd5HexDigest(std::string_view text);
    // The hardware address of "en0" as 12 upper-case hex digits, or nothing
    // when there is no such interface.
    static std::optional<std::string> macaddress();
};
