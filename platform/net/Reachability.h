#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Whether the network can be reached, as the platform's reachability monitor
// answers it: none, cellular or Wi-Fi. On Linux an interface that is up and
// running, is not the loopback and has an address counts as Wi-Fi; cellular
// exists only when a test sets it. A monitor for a host answers the
// internet's status, except that a loopback host is always reachable.
//
// A monitor whose notifier runs posts changedNotification (object: the
// monitor) on the main thread whenever its status changes; the system's
// changes are watched through a netlink socket. Main thread, except
// currentStatus().
class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    enum class Status { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

    static constexpr std::string_view changedNotification = "NetworkReachabilityChangedNotification";

    static std::shared_ptr<Reachability> forInternetConnection();
    static std::shared_ptr<Reachability> withHostName(std::string hostName);
    ~Reachability();

    Status currentStatus() const;
    bool isReachable() const { return currentStatus() != Status::NotReachable; }
    bool isReachableViaWiFi() const { return currentStatus() == Status::ReachableViaWiFi; }
    bool isReachableViaWWAN() const { return currentStatus() == Status::ReachableViaWWAN; }

    void startNotifier();
    void stopNotifier();

    // Replaces what the system reports, for every monitor, until called with
    // nothing; running notifiers hear the change.
    static void setStatusOverride(std::optional<Status> status);
    // Compares every running notifier's status with the one it last
    // announced and announces the changes. The system watcher calls it after
    // every change of the interfaces.
    static void checkForChanges();

private:
    explicit Reachability(std::string hostName);

    const std::string m_hostName;
    Status m_announcedStatus = Status::NotReachable;
    bool m_notifying = false;
};
