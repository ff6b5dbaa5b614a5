/*
 * Finds an interface's hardware address by walking the system's list of interface addresses; the
 * fixed-name variant only supplies the name.
 */
#include "foundation/Category/UIDevice+Extension.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdio>

std::optional<std::string> macAddress()
{
    return macAddressOfInterface("en0");
}

std::optional<std::string> macAddressOfInterface(std::string_view name)
{
    std::string interface(name);
    // Index 0 means that no such interface exists, so the list need not be fetched.
    if (::if_nametoindex(interface.c_str()) == 0)
        return std::nullopt;
    ifaddrs* addresses = nullptr;
    if (::getifaddrs(&addresses) != 0)
        return std::nullopt;
    std::optional<std::string> found;
    for (ifaddrs* entry = addresses; entry && !found; entry = entry->ifa_next) {
        // An interface appears once per address, and ifa_addr may be null; only AF_PACKET entries
        // carry the hardware address.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || interface != entry->ifa_name)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen < 6)
            continue;
        // Six pairs, five colons and the closing NUL make 18 characters.
        char text[18];
        std::snprintf(text, sizeof(text), "%02x:%02x:%02x:%02x:%02x:%02x", link->sll_addr[0], link->sll_addr[1], link->sll_addr[2],
            link->sll_addr[3], link->sll_addr[4], link->sll_addr[5]);
        found = text;
    }
    ::freeifaddrs(addresses);
    return found;
}
