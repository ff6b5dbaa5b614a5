/*
 * Answers whether a network is there by looking at the machine's interfaces, and tells running
 * monitors when that answer changes. Starting a monitor registers it in a global list and starts
 * one background thread that waits on a netlink socket. That thread never looks at the monitors
 * itself: it posts checkForChanges() to the main loop, which compares each monitor's status with
 * the one last announced. A status override takes precedence over everything else and goes through
 * the same check.
 */
#include "platform/net/Reachability.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Guards g_override and g_notifiers. It is not recursive and currentStatus() takes it, so it must
// not be held when that is called.
std::mutex g_lock;
std::optional<Reachability::Status> g_override;
// Weak, so that a running notifier does not keep its monitor alive.
std::vector<std::weak_ptr<Reachability>> g_notifiers;

// Connected as soon as one interface qualifies. A failure to list the interfaces counts as not
// reachable.
Reachability::Status systemInternetStatus()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return Reachability::Status::NotReachable;
    bool connected = false;
    for (auto* entry = interfaces; entry && !connected; entry = entry->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before the
        // family is read.
        if (!entry->ifa_addr || (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6))
            continue;
        auto flags = entry->ifa_flags;
        connected = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return connected ? Reachability::Status::ReachableViaWiFi : Reachability::Status::NotReachable;
}

bool isLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "::1")
        return true;
    in_addr address {};
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Listens to the kernel's address and link changes and has the main loop
// look at the monitors after each batch of them.
class NetworkChangeWatcher {
public:
    static void ensureRunning()
    {
        // Built on the first call only; later calls find the same watcher.
        static NetworkChangeWatcher watcher;
    }

private:
    NetworkChangeWatcher()
    {
        RunLoop::main();
        m_socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
        m_wake = ::eventfd(0, EFD_CLOEXEC);
        sockaddr_nl address {};
        address.nl_family = AF_NETLINK;
        address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
        // Without netlink (a locked-down sandbox) only test overrides change anything.
        if (m_socket < 0 || m_wake < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return;
        m_thread = std::thread([this] { watch(); });
    }

    ~NetworkChangeWatcher()
    {
        // The thread waits without a time limit, so it is woken through the eventfd and joined
        // before the descriptors it polls are closed.
        if (m_thread.joinable()) {
            uint64_t one = 1;
            [[maybe_unused]] auto written = ::write(m_wake, &one, sizeof(one));
            m_thread.join();
        }
        if (m_socket >= 0)
            ::close(m_socket);
        if (m_wake >= 0)
            ::close(m_wake);
    }

    void watch()
    {
        char buffer[8192];
        for (;;) {
            pollfd sources[2] = { { m_socket, POLLIN, 0 }, { m_wake, POLLIN, 0 } };
            if (::poll(sources, 2, -1) < 0)
                continue;
            // Looked at before the netlink socket, so that shutdown wins over messages still
            // waiting.
            if (sources[1].revents)
                return;
            // The messages are read only to empty the socket; what they say does not matter, since
            // the check looks at the interfaces afresh. MSG_DONTWAIT keeps the thread from
            // blocking here, where the eventfd could not wake it.
            if (::recv(m_socket, buffer, sizeof(buffer), MSG_DONTWAIT) > 0)
                RunLoop::main().post([] { Reachability::checkForChanges(); });
        }
    }

    int m_socket = -1;
    int m_wake = -1;
    std::thread m_thread;
};

}

std::shared_ptr<Reachability> Reachability::forInternetConnection()
{
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<Reachability>(new Reachability({}));
}

std::shared_ptr<Reachability> Reachability::withHostName(std::string hostName)
{
    return std::shared_ptr<Reachability>(new Reachability(std::move(hostName)));
}

Reachability::Reachability(std::string hostName)
    : m_hostName(std::move(hostName))
{
}

Reachability::~Reachability()
{
    // By now the weak pointers to this monitor have expired, so stopNotifier() removes its entry
    // as a dead one.
    stopNotifier();
}

Reachability::Status Reachability::currentStatus() const
{
    {
        std::lock_guard lock(g_lock);
        if (g_override)
            return *g_override;
    }
    if (isLoopbackHost(m_hostName))
        return Status::ReachableViaWiFi;
    return systemInternetStatus();
}

void Reachability::startNotifier()
{
    if (m_notifying)
        return;
    m_notifying = true;
    // The present status counts as already announced, so starting posts nothing; only a later
    // difference does.
    m_announcedStatus = currentStatus();
    NetworkChangeWatcher::ensureRunning();
    std::lock_guard lock(g_lock);
    g_notifiers.push_back(weak_from_this());
}

void Reachability::stopNotifier()
{
    if (!m_notifying)
        return;
    m_notifying = false;
    std::lock_guard lock(g_lock);
    // Entries of monitors that no longer exist are swept out along the way.
    std::erase_if(g_notifiers, [this](const auto& notifier) {
        auto alive = notifier.lock();
        return !alive || alive.get() == this;
    });
}

void Reachability::setStatusOverride(std::optional<Status> status)
{
    {
        std::lock_guard lock(g_lock);
        g_override = status;
    }
    checkForChanges();
}

void Reachability::checkForChanges()
{
    // Strong references are collected under the lock and used after it is released:
    // currentStatus() takes the lock again, observers may start or stop notifiers, and no monitor
    // can vanish while its notification is being delivered.
    std::vector<std::shared_ptr<Reachability>> notifiers;
    {
        std::lock_guard lock(g_lock);
        for (const auto& notifier : g_notifiers) {
            if (auto alive = notifier.lock())
                notifiers.push_back(std::move(alive));
        }
    }
    for (const auto& monitor : notifiers) {
        auto status = monitor->currentStatus();
        // An observer called earlier in this loop may have stopped this monitor, so the flag is
        // tested again.
        if (!monitor->m_notifying || status == monitor->m_announcedStatus)
            continue;
        // Recorded before posting, so that a check started by an observer does not announce the
        // same status twice.
        monitor->m_announcedStatus = status;
        NSNotificationCenter::defaultCenter().postNotification(std::string(changedNotification), monitor.get());
    }
}
