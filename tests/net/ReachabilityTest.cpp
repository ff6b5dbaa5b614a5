/*
 * Checks that a status override reaches each Reachability object, while only the one whose
 * notifier runs announces a change. The override is static and outlives the objects, so the test
 * clears it at the end.
 */
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

namespace {

TEST(Reachability, TestsSetTheStatusAndRunningNotifiersAnnounceEachChange)
{
    auto internet = Reachability::forInternetConnection();
    auto loopback = Reachability::withHostName("127.0.0.1");
    EXPECT_TRUE(loopback->isReachable());

    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    std::vector<const void*> announced;
    auto observer = NSNotificationCenter::defaultCenter().addObserver(std::string(Reachability::changedNotification), nullptr,
        [&](const NSNotification& notification) { announced.push_back(notification.object); });
    internet->startNotifier();

    Reachability::setStatusOverride(Reachability::Status::ReachableViaWWAN);
    EXPECT_TRUE(internet->isReachableViaWWAN());
    EXPECT_TRUE(loopback->isReachableViaWWAN());
    // Repeating a status is no change, so the three calls made while the notifier runs give two
    // notifications. None carries loopback, whose notifier was never started.
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWWAN);
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    EXPECT_FALSE(internet->isReachable());
    EXPECT_EQ(announced, (std::vector<const void*> { internet.get(), internet.get() }));

    // The notifier stops before the override is dropped, so that step isn't announced and the
    // count stays at two.
    internet->stopNotifier();
    Reachability::setStatusOverride(std::nullopt);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_TRUE(loopback->isReachableViaWiFi());
    EXPECT_NE(internet->currentStatus(), Reachability::Status::ReachableViaWWAN) << "cellular exists only in tests";
}

}
