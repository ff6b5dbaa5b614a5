/*
 * Guards one flag with a mutex; the flag, not the notification, ends a wait, so wait() returns at
 * once after an earlier signal().
 */
#include "platform/foundation/OneShotEvent.h"

void OneShotEvent::signal()
{
    std::lock_guard lock(m_mutex);
    m_isSignaled = true;
    m_signaled.notify_all();
}

void OneShotEvent::wait()
{
    std::unique_lock lock(m_mutex);
    m_signaled.wait(lock, [this] { return m_isSignaled; });
}

bool OneShotEvent::isSignaled() const
{
    std::lock_guard lock(m_mutex);
    return m_isSignaled;
}
