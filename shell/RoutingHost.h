#pragma once

class UINavigationController;
class UIViewController;

// What the router asks of the application delegate, which makes itself the
// router's host at launch (PushAndSchemeManager::setHost).
class RoutingHost {
public:
    virtual ~RoutingHost() = default;

    // True once the app's screens exist; until then the router queues what
    // needs them.
    virtual bool isLaunched() const = 0;
    // The navigation controller every routed screen is pushed on (the
    // delegate's navigationConroller).
    virtual UINavigationController* navigationControllerForRouting() const = 0;
    // The screen on top: the navigation controller's top controller, or the
    // selected controller of a tab bar controller there.
    virtual UIViewController* topViewController() const = 0;
    // Re-arms the come-back reminder from the stored local-push settings.
    virtual void scheduleNotification() = 0;
};
