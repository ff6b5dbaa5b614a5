/*
 * Shares one registration with the center: removing sets its flag and lets go of this pointer, and
 * the center sheds the entry later.
 */
#include "platform/foundation/NotificationObserver.h"

NotificationObserver::NotificationObserver(std::shared_ptr<Registration> registration)
    : m_registration(std::move(registration))
{
}

NotificationObserver::~NotificationObserver()
{
    remove();
}

NotificationObserver& NotificationObserver::operator=(NotificationObserver&& other) noexcept
{
    if (this == &other)
        return *this;
    // Without this the old registration would stay in the center with no token left to remove it.
    remove();
    m_registration = std::move(other.m_registration);
    return *this;
}

void NotificationObserver::remove()
{
    if (!m_registration)
        return;
    m_registration->isRemoved = true;
    m_registration = nullptr;
}

bool NotificationObserver::isRegistered() const
{
    return m_registration != nullptr;
}
