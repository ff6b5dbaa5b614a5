#pragma once

#include "platform/foundation/NSNotification.h"
#include "platform/foundation/NotificationObserver.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Delivers notifications to the observers registered for them.
//
// Delivery is synchronous, on the posting thread, in registration order.
// Observers may be added or removed during a delivery, including the one
// being called: one removed is not called afterwards; one added is not
// called for the post in progress. Thread-safe.
class NSNotificationCenter {
public:
    static NSNotificationCenter& defaultCenter();

    NSNotificationCenter() = default;
    NSNotificationCenter(const NSNotificationCenter&) = delete;
    NSNotificationCenter& operator=(const NSNotificationCenter&) = delete;

    // Calls `callback` for notifications named `name` (every name when
    // empty) posted by `sender` (any sender when null). The observer lives
    // as long as the returned token.
    NotificationObserver addObserver(std::string name, const void* sender, std::function<void(const NSNotification&)> callback);

    void postNotification(const NSNotification& notification);
    void postNotification(std::string name, const void* object = nullptr, Value userInfo = {});

private:
    using Registration = NotificationObserver::Registration;

    std::vector<std::shared_ptr<Registration>> observersFor(const NSNotification& notification);
    // Sheds the registrations whose tokens were removed. The caller lets go
    // of them after releasing the lock: a callback's captures may run code
    // that comes back to the center when destroyed.
    std::vector<std::shared_ptr<Registration>> takeRemovedLocked();

    std::mutex m_mutex;
    // Tokens only flag their registration as removed; the list sheds them
    // on the next add or post.
    std::vector<std::shared_ptr<Registration>> m_registrations;
};
