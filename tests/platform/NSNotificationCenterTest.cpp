#include "platform/foundation/NSNotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

TEST(NSNotificationCenter, DeliversInRegistrationOrderToMatchingObservers)
{
    NSNotificationCenter center;
    int senderA = 0;
    int senderB = 0;
    std::vector<std::string> calls;
    auto observe = [&](std::string name, const void* sender, std::string label) {
        return center.addObserver(std::move(name), sender, [&calls, label](const NSNotification&) { calls.push_back(label); });
    };
    auto anyNameAnySender = observe("", nullptr, "all");
    auto changedFromA = observe("changed", &senderA, "changed/A");
    auto changedFromAnyone = observe("changed", nullptr, "changed/any");
    auto otherFromB = observe("other", &senderB, "other/B");

    struct Case {
        std::string name;
        const void* sender;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "changed", &senderA, { "all", "changed/A", "changed/any" } },
        { "changed", &senderB, { "all", "changed/any" } },
        { "changed", nullptr, { "all", "changed/any" } },
        { "other", &senderB, { "all", "other/B" } },
        { "other", &senderA, { "all" } },
        { "unknown", nullptr, { "all" } },
    };
    for (auto& testCase : cases) {
        calls.clear();
        center.postNotification(testCase.name, testCase.sender);
        EXPECT_EQ(calls, testCase.expected) << testCase.name;
    }
}

TEST(NSNotificationCenter, PassesNameSenderAndUserInfo)
{
    NSNotificationCenter center;
    int sender = 0;
    NSNotification received;
    auto observer = center.addObserver("done", nullptr, [&](const NSNotification& notification) { received = notification; });
    center.postNotification("done", &sender, Value::dictionary({ { "count", 3 } }));
    EXPECT_EQ(received.name, "done");
    EXPECT_EQ(received.object, &sender);
    EXPECT_EQ(received.userInfo["count"].intValue(), 3);
}

TEST(NSNotificationCenter, ObserversAddedOrRemovedDuringDelivery)
{
    NSNotificationCenter center;
    std::vector<std::string> calls;
    NotificationObserver selfRemoving;
    NotificationObserver removedByFirst;
    NotificationObserver addedDuringDelivery;
    auto first = center.addObserver("ping", nullptr, [&](const NSNotification&) {
        calls.push_back("first");
        removedByFirst.remove();
        if (!addedDuringDelivery.isRegistered())
            addedDuringDelivery = center.addObserver("ping", nullptr, [&](const NSNotification&) { calls.push_back("added"); });
    });
    selfRemoving = center.addObserver("ping", nullptr, [&](const NSNotification&) {
        calls.push_back("self-removing");
        selfRemoving.remove();
    });
    removedByFirst = center.addObserver("ping", nullptr, [&](const NSNotification&) { calls.push_back("removed by first"); });

    center.postNotification("ping");
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "self-removing" }));

    calls.clear();
    center.postNotification("ping");
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "added" }));
}

TEST(NSNotificationCenter, TokenKeepsTheObserverAliveUntilItGoes)
{
    auto& center = NSNotificationCenter::defaultCenter();
    int calls = 0;
    NotificationObserver moved;
    {
        auto token = center.addObserver("tick", nullptr, [&](const NSNotification&) { ++calls; });
        center.postNotification("tick");
        moved = std::move(token);
    }
    center.postNotification("tick");
    EXPECT_EQ(calls, 2);

    moved = NotificationObserver();
    center.postNotification("tick");
    EXPECT_EQ(calls, 2);
}

TEST(NSNotificationCenter, PostsFromManyThreadsWhileObserversComeAndGo)
{
    NSNotificationCenter center;
    constexpr int threadCount = 8;
    constexpr int postsPerThread = 500;
    std::atomic<int> delivered = 0;
    std::atomic<int> deliveredToOwnObserver = 0;
    std::atomic<bool> deliveredOnAnotherThread = false;
    auto counter = center.addObserver("work", nullptr, [&](const NSNotification&) { ++delivered; });

    std::vector<std::thread> posters;
    for (int thread = 0; thread < threadCount; ++thread) {
        posters.emplace_back([&] {
            int sender = 0;
            auto poster = std::this_thread::get_id();
            for (int index = 0; index < postsPerThread; ++index) {
                // Registered for this one post of this thread only.
                auto own = center.addObserver("work", &sender, [&, poster](const NSNotification&) {
                    ++deliveredToOwnObserver;
                    if (std::this_thread::get_id() != poster)
                        deliveredOnAnotherThread = true;
                });
                center.postNotification("work", &sender);
            }
        });
    }
    for (auto& poster : posters)
        poster.join();

    EXPECT_EQ(delivered.load(), threadCount * postsPerThread);
    EXPECT_EQ(deliveredToOwnObserver.load(), threadCount * postsPerThread);
    EXPECT_FALSE(deliveredOnAnotherThread);
}
