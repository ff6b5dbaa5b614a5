#pragma once

#include "platform/foundation/Value.h"

// Launch options: the payload of the push the app was launched from.
inline constexpr const char* UIApplicationLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

// The system's registration for remote notifications: it gives the app the
// device's push token through the application delegate's
// application_didRegisterForRemoteNotificationsWithDeviceToken. Here the
// token is made up once per process, as no push network is reachable.
// Main thread.
class RemoteNotificationService {
public:
    static RemoteNotificationService& shared();

    // The delegate receives the token on a later turn of the main run loop.
    void registerForRemoteNotifications();
    const Bytes& deviceToken() const { return m_deviceToken; }

private:
    RemoteNotificationService();

    Bytes m_deviceToken;
};
