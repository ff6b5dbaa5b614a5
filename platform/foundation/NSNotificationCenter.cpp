/*
 * Keeps shared registrations in one list under a mutex and calls them outside it. A post copies
 * the matching entries while locked and then runs their callbacks unlocked, so a callback may add,
 * remove or post without deadlock. Removal through a token only sets a flag; adding and posting
 * both sweep flagged entries out of the list first.
 */
#include "platform/foundation/NSNotificationCenter.h"

#include <algorithm>
#include <iterator>

NSNotificationCenter& NSNotificationCenter::defaultCenter()
{
    // Never destroyed: tokens held by static objects may still go away
    // after it would have.
    static auto* center = new NSNotificationCenter;
    return *center;
}

NotificationObserver NSNotificationCenter::addObserver(std::string name, const void* sender, std::function<void(const NSNotification&)> callback)
{
    auto registration = std::make_shared<Registration>();
    registration->name = std::move(name);
    registration->sender = sender;
    registration->callback = std::move(callback);

    // Declared before the lock, so it is destroyed after the unlock; swapping the two lines would
    // destroy callbacks with the mutex held.
    std::vector<std::shared_ptr<Registration>> removed;
    std::lock_guard lock(m_mutex);
    removed = takeRemovedLocked();
    m_registrations.push_back(registration);
    return NotificationObserver(std::move(registration));
}

void NSNotificationCenter::postNotification(const NSNotification& notification)
{
    for (auto& registration : observersFor(notification)) {
        // The flag is read again here because an earlier callback of this same post may have
        // removed an observer further down the copied list.
        if (!registration->isRemoved && registration->callback)
            registration->callback(notification);
    }
}

void NSNotificationCenter::postNotification(std::string name, const void* object, Value userInfo)
{
    postNotification(NSNotification { std::move(name), object, std::move(userInfo) });
}

std::vector<std::shared_ptr<NSNotificationCenter::Registration>> NSNotificationCenter::observersFor(const NSNotification& notification)
{
    std::vector<std::shared_ptr<Registration>> matching;
    std::vector<std::shared_ptr<Registration>> removed;
    std::lock_guard lock(m_mutex);
    removed = takeRemovedLocked();
    for (auto& registration : m_registrations) {
        if (!registration->name.empty() && registration->name != notification.name)
            continue;
        // Addresses are compared, so a registration with a sender misses posts whose object is
        // null.
        if (registration->sender && registration->sender != notification.object)
            continue;
        matching.push_back(registration);
    }
    return matching;
}

std::vector<std::shared_ptr<NSNotificationCenter::Registration>> NSNotificationCenter::takeRemovedLocked()
{
    // The partition must be stable, since the order of this list is the order of delivery.
    auto removedBegin = std::stable_partition(m_registrations.begin(), m_registrations.end(), [](auto& entry) { return !entry->isRemoved.load(); });
    std::vector<std::shared_ptr<Registration>> removed(std::make_move_iterator(removedBegin), std::make_move_iterator(m_registrations.end()));
    m_registrations.erase(removedBegin, m_registrations.end());
    return removed;
}
