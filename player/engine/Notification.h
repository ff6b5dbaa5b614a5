#pragma once

#include <atomic>

class NotifyDelegate;

// Forwards the engine's events to its owner, when it has one.
class Notification {
public:
    void setOwner(NotifyDelegate* owner) { m_owner = owner; }
    void notify(int event, int arg1, int arg2);

private:
    std::atomic<NotifyDelegate*> m_owner { nullptr };
};
