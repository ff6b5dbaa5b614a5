#pragma once

#include "platform/foundation/NSNotification.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// The registration of one observer with an NSNotificationCenter. The
// observer stays registered as long as this token lives (or until remove()),
// so an object that keeps its tokens as members stops observing when it is
// destroyed. Move-only; remove() and the destructor are thread-safe.
class [[nodiscard]] NotificationObserver {
public:
    NotificationObserver() = default;
    ~NotificationObserver();
    NotificationObserver(NotificationObserver&& other) noexcept = default;
    NotificationObserver& operator=(NotificationObserver&& other) noexcept;
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;

    // No call starts on this thread after it returns; a delivery already
    // running on another thread may still finish its call.
    void remove();
    bool isRegistered() const;

private:
    friend class NSNotificationCenter;

    struct Registration {
        std::string name;
        const void* sender = nullptr;
        std::function<void(const NSNotification&)> callback;
        std::atomic<bool> isRemoved { false };
    };

    explicit NotificationObserver(std::shared_ptr<Registration> registration);

    std::shared_ptr<Registration> m_registration;
};
