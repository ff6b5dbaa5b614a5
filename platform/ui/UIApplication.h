#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/LocalNotificationScheduler.h"
#include "platform/ui/UIInterfaceOrientation.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIApplication;
class UILocalNotification;
class UIWindow;

inline constexpr const char* UIApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* UIApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* UIApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* UIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline constexpr const char* UIApplicationDidReceiveMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
inline constexpr const char* UIApplicationWillChangeStatusBarOrientationNotification = "UIApplicationWillChangeStatusBarOrientationNotification";
inline constexpr const char* UIApplicationDidChangeStatusBarOrientationNotification = "UIApplicationDidChangeStatusBarOrientationNotification";
inline constexpr const char* UIApplicationDidChangeStatusBarFrameNotification = "UIApplicationDidChangeStatusBarFrameNotification";
// The orientation (an integer) in the user info of the orientation
// notifications: the new one before the change, the old one after it.
inline constexpr const char* UIApplicationStatusBarOrientationUserInfoKey = "UIApplicationStatusBarOrientationUserInfoKey";

// Launch options: the address of the app's scheme the app was opened with.
inline constexpr const char* UIApplicationLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";

enum class UIApplicationState : long {
    Active = 0,
    Inactive = 1,
    Background = 2,
};

enum class UIStatusBarAnimation : long {
    None = 0,
    Fade = 1,
    Slide = 2,
};

enum UIUserNotificationType : unsigned long {
    UIUserNotificationTypeNone = 0,
    UIUserNotificationTypeBadge = 1 << 0,
    UIUserNotificationTypeSound = 1 << 1,
    UIUserNotificationTypeAlert = 1 << 2,
};

// The application's delegate: every hook optional.
class UIApplicationDelegate : public virtual NSObjectProtocol {
public:

    virtual bool application_didFinishLaunchingWithOptions(UIApplication&, const Value&) { return true; }
    virtual void applicationWillResignActive(UIApplication&) { }
    virtual void applicationDidEnterBackground(UIApplication&) { }
    virtual void applicationWillEnterForeground(UIApplication&) { }
    virtual void applicationDidBecomeActive(UIApplication&) { }
    virtual void applicationWillTerminate(UIApplication&) { }
    virtual void applicationDidReceiveMemoryWarning(UIApplication&) { }
    // URLs of the app's own scheme. The platform asks the newer hook, whose
    // default passes the URL to the older one.
    virtual bool application_handleOpenURL(UIApplication&, const URL&) { return false; }
    virtual bool application_openURL_sourceApplication_annotation(UIApplication& application, const URL& url, const std::string&, const Value&)
    {
        return application_handleOpenURL(application, url);
    }
    // Called by the push and local-notification services.
    virtual void application_didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const Bytes&) { }
    virtual void application_didReceiveRemoteNotification(UIApplication&, const Value&) { }
    virtual void application_didReceiveLocalNotification(UIApplication&, const std::shared_ptr<UILocalNotification>&) { }
    virtual unsigned long application_supportedInterfaceOrientationsForWindow(UIApplication&, UIWindow*) { return UIInterfaceOrientationMaskAll; }
};

// The running application: its delegate, its life-cycle state, the status
// bar, the screen's orientation, and opening URLs. Main thread only.
//
// Life cycle. The window host (and tests) drive it with the methods below;
// each calls the delegate's hook first and then posts the notification of
// the same name, in the platform's order:
// - finishLaunchingWithOptions: did finish launching, then did become active;
// - resignActive: will resign active (state Inactive);
// - enterBackground: resigns first when active, then did enter background;
// - enterForeground: will enter foreground (state Inactive), then did
//   become active;
// - terminate: resigns when active, then will terminate.
//
// URLs. openURL hands "http" and "https" addresses to the desktop's browser
// as one argument of an argument vector (xdg-open URL, no shell), passes
// addresses of the app's own scheme "app.orvik" to the delegate on the next
// turn of the main run loop, and refuses everything else (answers false).
// Tests replace the launcher.
//
// Orientation. The status bar follows the interface orientation. When the
// device turns (UIDevice), the interface follows when the controller on
// screen of the key window allows it (shouldAutorotate and its
// supportedInterfaceOrientations, masked by the delegate's answer for the
// window): will-change notification; will-rotate on the controllers on
// screen; the screen's bounds turn (landscape swaps width and height) and
// full-screen windows follow; will-animate inside the rotation's animation;
// did-rotate; did-change notifications. The status bar is hidden in
// landscape, as on the platform's phones.
class UIApplication {
public:
    static constexpr const char* kAppURLScheme = "app.orvik";
    static constexpr CGFloat kStatusBarHeight = 20;
    static constexpr double kRotationDuration = 0.3;

    static UIApplication& sharedApplication();

    // The application keeps its delegate for the life of the process.
    const std::shared_ptr<UIApplicationDelegate>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { m_delegate = std::move(delegate); }

    UIApplicationState applicationState() const { return m_state; }
    // Driven by the window host and tests (see above).
    bool finishLaunchingWithOptions(const Value& options);
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    void receiveMemoryWarning();

    bool openURL(const URL& url);
    // Whether openURL can hand the address on: a web address only when
    // something here opens it (the launcher set, or the desktop's program).
    bool canOpenURL(const URL& url) const;
    // Starts a program with `argv` (argv[0] the program, found on PATH);
    // answers whether it started.
    using URLLauncher = std::function<bool(const std::vector<std::string>& argv)>;
    // nullptr restores the default, which spawns without a shell.
    static void setURLLauncher(URLLauncher launcher);

    std::shared_ptr<UIWindow> keyWindow() const;
    std::vector<std::shared_ptr<UIWindow>> windows() const;

    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }
    long applicationIconBadgeNumber() const { return m_badgeNumber; }
    void setApplicationIconBadgeNumber(long number) { m_badgeNumber = std::max(0L, number); }
    // Kept for the notification services.
    void registerUserNotificationSettings(unsigned long types) { m_userNotificationTypes = types; }
    unsigned long currentUserNotificationTypes() const { return m_userNotificationTypes; }
    // The local notifications the app scheduled, in that order, until they
    // fire for the last time (LocalNotificationScheduler) or the app cancels
    // them. One that fires while the app is active goes to the delegate's
    // application_didReceiveLocalNotification at once; otherwise it sets the
    // icon badge (when it has one) and waits among the delivered ones until
    // the person opens it. No notification centre shows them on this
    // desktop.
    const std::vector<std::shared_ptr<UILocalNotification>>& scheduledLocalNotifications() const { return m_localNotifications.scheduled(); }
    void scheduleLocalNotification(std::shared_ptr<UILocalNotification> notification) { m_localNotifications.schedule(std::move(notification)); }
    // Every scheduled or delivered one equal to it (the same fire date,
    // texts, badge, repeat and user info); nothing when none is.
    void cancelLocalNotification(const UILocalNotification& notification);
    void cancelAllLocalNotifications() { m_localNotifications.cancelAll(); }
    const std::vector<std::shared_ptr<UILocalNotification>>& deliveredLocalNotifications() const { return m_deliveredLocalNotifications; }
    // The person opened a delivered notification: it goes to the delegate.
    void openLocalNotification(const std::shared_ptr<UILocalNotification>& notification);

    // Status bar. Changes of its frame post the did-change-frame notification.
    UIStatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(UIStatusBarStyle style) { m_statusBarStyle = style; }
    void setStatusBarStyle_animated(UIStatusBarStyle style, bool) { setStatusBarStyle(style); }
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden);
    void setStatusBarHidden_withAnimation(bool hidden, UIStatusBarAnimation) { setStatusBarHidden(hidden); }
    // 20 points high across the top of the screen; empty while hidden or in
    // landscape.
    CGRect statusBarFrame() const;
    UIInterfaceOrientation statusBarOrientation() const { return m_orientation; }
    // Turns the interface to `orientation` whatever the controllers allow.
    void setStatusBarOrientation(UIInterfaceOrientation orientation);
    void setStatusBarOrientation_animated(UIInterfaceOrientation orientation, bool animated);

    // The status-bar preferences of the controller on screen in the key
    // window become the status bar's style and hidden flag.
    void updateStatusBarAppearance();
    // Called by UIDevice when the device has turned.
    void deviceOrientationDidChange();

private:
    UIApplication() = default;

    void post(const char* name, Value userInfo = {});
    void localNotificationFired(const std::shared_ptr<UILocalNotification>& notification);
    void rotateInterface(UIInterfaceOrientation orientation, bool animated);
    bool interfaceMayTurnTo(UIInterfaceOrientation orientation) const;
    void resizeScreenFor(UIInterfaceOrientation orientation);

    std::shared_ptr<UIApplicationDelegate> m_delegate;
    UIApplicationState m_state { UIApplicationState::Inactive };
    bool m_idleTimerDisabled { false };
    long m_badgeNumber { 0 };
    unsigned long m_userNotificationTypes { UIUserNotificationTypeNone };
    LocalNotificationScheduler m_localNotifications { [this](const auto& notification) { localNotificationFired(notification); } };
    std::vector<std::shared_ptr<UILocalNotification>> m_deliveredLocalNotifications;
    UIStatusBarStyle m_statusBarStyle { UIStatusBarStyle::Default };
    bool m_statusBarHidden { false };
    UIInterfaceOrientation m_orientation { UIInterfaceOrientation::Portrait };
};
