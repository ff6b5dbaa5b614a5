/*
 * Makes up a random device token when the single service object is first used and delivers it to
 * the application delegate through the main run loop.
 */
#include "platform/services/RemoteNotificationService.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIApplication.h"

#include <random>

namespace {

constexpr size_t kDeviceTokenSize = 32;

Bytes randomToken()
{
    std::random_device source;
    Bytes token(kDeviceTokenSize);
    for (auto& byte : token)
        byte = static_cast<uint8_t>(source());
    return token;
}

}

RemoteNotificationService& RemoteNotificationService::shared()
{
    static auto* service = new RemoteNotificationService;
    return *service;
}

RemoteNotificationService::RemoteNotificationService()
    : m_deviceToken(randomToken())
{
}

void RemoteNotificationService::registerForRemoteNotifications()
{
    // The token is copied into the task, while the delegate is looked up only at delivery, so one
    // set after this call still receives it. Registering again delivers the same token again.
    RunLoop::main().post([token = m_deviceToken] {
        UIApplication& application = UIApplication::sharedApplication();
        if (auto delegate = application.delegate())
            delegate->application_didRegisterForRemoteNotificationsWithDeviceToken(application, token);
    });
}
