/*
 * Collects facts about the device, screen, network and identifiers as texts, mostly by asking the
 * platform anew on each call. getClientInfo joins most of the other methods' results with texts
 * kept in the user defaults into one dictionary. The user defaults are the shared state: vendorId
 * also writes there, so the first call for client information can store a new id.
 */
#include "shell/ZRACommonUtils.h"

#include "foundation/Category/NSDate+Extension.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Model/ModelBase.h"
#include "foundation/NumberText.h"
#include "foundation/SharedDeviceIdentifier.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/TimeZone.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIScreen.h"

#include <arpa/inet.h>
#include <cstdio>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>
#include <vector>

namespace {

constexpr size_t kMaxInterfaces = 32;
constexpr const char* kVendorIdKey = "ZRAVendorId";

// Only a missing value leaves the key out; a present but empty text is still set.
void setIfPresent(Dictionary& info, const char* key, const std::optional<std::string>& value)
{
    if (value)
        info.set(key, *value);
}

std::optional<std::string> storedText(std::string_view key)
{
    return NSUserDefaults::standardUserDefaults()->stringForKey(key);
}

// A UUID written as the platform writes one: upper-case, with hyphens.
std::string hyphenatedUUID()
{
    // Cuts the text at 8, 12, 16 and 20, so 32 digits become groups of 8, 4, 4, 4 and 12. The
    // letter case is whatever generateUUID gives, and substr throws if the text is shorter than
    // 20.
    std::string hex = ModelBase::generateUUID();
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

} // namespace

Dictionary ZRACommonUtils::getClientInfo()
{
    const UIScreen& screen = UIScreen::mainScreen();
    char density[32];
    // Two decimals are written even for a whole scale, so 2 becomes "2.00".
    std::snprintf(density, sizeof density, "%.2f", screen.scale());

    Dictionary info;
    setIfPresent(info, "appid", storedText("ZRAAppKey"));
    info.set("appver", NSBundle::mainBundle()->bundleVersion());
    setIfPresent(info, "channel", storedText("ZRAChannelId"));
    info.set("sdkver", "2.1.0.noidfa");
    info.set("userid", "");
    setIfPresent(info, "sessionid", storedText("ZRASessionId"));
    // "guid" and "udid" below carry the same value, since machineGuid returns the shared device
    // identifier.
    info.set("guid", machineGuid());
    info.set("imei", "");
    info.set("module", platform());
    info.set("sr", resolution());
    info.set("density", density);
    setIfPresent(info, "mac", macaddress());
    info.set("udid", SharedDeviceIdentifier::value());
    info.set("advertid", advertisingId());
    info.set("vendorid", vendorId());
    info.set("ismobile", isMobile() ? "1" : "0");
    info.set("isp", getCellularProviderName());
    setIfPresent(info, "ip", storedText("DODurodoziIP"));
    info.set("nettype", netType());
    info.set("netstatus", connectedToNetwork() ? "1" : "0");
    // These keys stay in the dictionary with empty texts, unlike the optional ones above, which
    // disappear when missing.
    for (const char* key : { "sim", "tel", "longitude", "latitude" })
        info.set(key, "");
    info.set("platform", "iOS");
    info.set("os", UIDevice::currentDevice().systemVersion());
    setIfPresent(info, "ln", getPreferredLanguage());
    info.set("timezone", TimeZone::local().name());
    info.set("requesttime", currentDate());
    return info;
}

std::string ZRACommonUtils::platform()
{
    utsname names {};
    if (uname(&names) != 0)
        return "";
    return names.machine;
}

std::string ZRACommonUtils::resolution()
{
    const UIScreen& screen = UIScreen::mainScreen();
    char text[64];
    // Bounds are in points, so each side is multiplied by the scale: 375 by 667 at scale 2 gives
    // "750*1334".
    std::snprintf(text, sizeof text, "%.0f*%.0f", screen.bounds().size.width * screen.scale(),
        screen.bounds().size.height * screen.scale());
    return text;
}

std::string ZRACommonUtils::getCellularProviderName()
{
    // This device has no SIM.
    return "";
}

bool ZRACommonUtils::connectedToNetwork()
{
    return Reachability::forInternetConnection()->isReachable();
}

std::string ZRACommonUtils::deviceIPAdress()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        std::perror("socket failed");
        return "";
    }
    std::vector<std::string> addresses;
    std::string previousName;
    // The limit counts addresses collected, not entries visited, so skipped entries don't use it
    // up.
    for (ifaddrs* entry = list; entry && addresses.size() < kMaxInterfaces; entry = entry->ifa_next) {
        // getifaddrs can list an interface without an address, so the pointer is checked before
        // its family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        std::string name = entry->ifa_name;
        // An alias such as "eth0:1" is cut to "eth0"; a name without a colon stays whole, because
        // find then returns npos.
        name = name.substr(0, name.find(':'));
        bool repeated = name == previousName;
        // The name is remembered before the check for being up, so a directly following entry of
        // the same name is skipped even if this one is down. With lo, eth0 and eth0:1 all up, two
        // addresses are kept and eth0's is returned.
        previousName = name;
        if (repeated || !(entry->ifa_flags & IFF_UP))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
        addresses.emplace_back(text);
    }
    // The texts were copied out, so the list can be freed here; the early return above has no list
    // to free.
    freeifaddrs(list);
    return addresses.size() > 1 ? addresses[1] : "";
}

std::optional<std::string> ZRACommonUtils::getPreferredLanguage()
{
    // A missing list, an empty one or a first element that isn't a string all give no language.
    auto languages = NSUserDefaults::standardUserDefaults()->arrayForKey("AppleLanguages");
    if (!languages || languages->empty() || !languages->front().isString())
        return std::nullopt;
    return languages->front().asString();
}

std::string ZRACommonUtils::vendorId()
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    // An empty stored text counts as missing and is replaced by a new id.
    if (auto stored = defaults->stringForKey(kVendorIdKey); stored && !stored->empty())
        return *stored;
    std::string made = hyphenatedUUID();
    // Stored before it is returned, so that later calls find the same id.
    defaults->setObject_forKey(made, kVendorIdKey);
    return made;
}

bool ZRACommonUtils::isMobile()
{
    // Compares only the beginning, so a longer model text starting with "iPhone" also counts.
    return TextUtil::hasPrefix(UIDevice::currentDevice().model(), "iPhone");
}

std::string ZRACommonUtils::netType()
{
    switch (Reachability::forInternetConnection()->currentStatus()) {
    case Reachability::Status::ReachableViaWiFi:
        return "WiFi";
    case Reachability::Status::ReachableViaWWAN:
        // No radio access technology is known here.
        return "Cellular";
    // Leaves the switch for the final return, which also answers for a status outside the listed
    // ones.
    case Reachability::Status::NotReachable:
        break;
    }
    return "No Connection";
}

std::string ZRACommonUtils::currentDate()
{
    return NumberText::whole(Date::now().timeIntervalSince1970());
}

std::string ZRACommonUtils::formatDate_date(std::string_view pattern, const Date& date)
{
    return stringDateWithFormat(date, pattern);
}

std::string ZRACommonUtils::machineGuid()
{
    return SharedDeviceIdentifier::value();
}

std::string ZRACommonUtils::zraMd5HexDigest(std::string_view text)
{
    return stringDecodingByMD5(text);
}

std::optional<std::string> ZRACommonUtils::macaddress()
{
    // if_nametoindex gives 0 when no interface has that name.
    if (if_nametoindex("en0") == 0)
        return std::nullopt;
    auto address = FileSystem::readTextFile("/sys/class/net/en0/address");
    if (!address)
        return std::nullopt;
    // The file's text ends in a newline, which must go before the digits are joined; "0a:1b" would
    // come out as "0A1B".
    std::string hex = TextUtil::replaceOccurrences(TextUtil::trimWhitespaceAndNewlines(*address), ":", "");
    return TextUtil::toUpperASCII(hex);
}
