#pragma once

// What a screen may want to hear of the application's life: the
// application delegate passes each event to the screen on top (or, for
// clearMemory, to the tab screens whose views are loaded) when that screen
// implements this protocol. Every method is optional.
class AppLifeCycleRefreshing {
public:
    virtual ~AppLifeCycleRefreshing() = default;

    virtual void refreshAfterEnterForeground() { }
    virtual void refreshAfterBecomeActive() { }
    virtual void refreshAfterResignActive() { }
    virtual void refreshAfterNetworkNotReachable() { }
    virtual void refreshAfterShowActivity() { }
    virtual void refreshAfterDismissActivity() { }
    // The app properties or the feedback replies have arrived.
    virtual void refreshAfterRequest() { }
    // The caches were cleared from the settings screen.
    virtual void clearMemory() { }
};
