#pragma once

#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/UIApplication.h"
#include "shell/RoutingHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class AppLifeCycleRefreshing;
class AppPropertyRequest;
class HTTPServer;
class HyAd;
class HYRequester;
class HyAdPositionRequest;
class NavigationController;
class PushAndSchemeManager;
class Reachability;
class TabBarViewController;
class UILocalNotification;
class UIView;
class UIViewController;
class WelcomeViewController;
class Window;

// The application's delegate, the one object every part can reach
// (getAppDelegate): it runs the start-up sequence, owns the window, the one
// navigation controller and the tab bar controller, the loopback HTTP
// server that serves downloaded videos, the reachability watch and the
// start-up requests (splash ad, alert ad, ad positions, server app
// properties, feedback replies); it answers the application's life cycle,
// hands pushes, local notifications and links of the app's scheme on to the
// router (PushAndSchemeManager, whose host it is), and re-arms the
// come-back reminder on every activation. The calls it makes into later
// parts of the app go through FeatureHooks and the router's screen
// registry.
// Main thread.
class AppDelegate : public UIApplicationDelegate,
                    public RequestDelegate,
                    public RoutingHost,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    static constexpr const char* databaseVersion = "1.0.1";
    static constexpr const char* reactiveGeneration = "2.0";
    static constexpr const char* deviceTokenKey = "deviceToken";
    static constexpr const char* convertedSubscriptionsKey = "convertSubscribedrelationship";
    static constexpr const char* pictureSectionCacheKey = "jiongtuisusesectioncachekey";
    static constexpr const char* startupAlertAdPosition = "home_alert_AD_0007";
    static constexpr const char* wifiVideosKey = "kWifiVideoArray";
    static constexpr const char* cellularToast = "您当前处于非WiFi网络环境";
    static constexpr const char* networkUnreachableKey = "Network unreachable string";
    // Local notifications' user-info keys.
    static constexpr const char* comeBackReminderKey = "activityid";
    static constexpr const char* comeBackReminderId = "LocalNotification-orvik";
    static constexpr const char* giftReminderKey = "GiftLocalNotification";
    static constexpr const char* serverTestReminderKey = "kServerTestGameIDLocalNotification";
    static constexpr const char* comeBackReminderText = "您有多久没来关注游戏视频啦，新的玩法新的攻略为您精选！快来看看吧~";
    static constexpr long defaultComeBackDays = 7;
    static constexpr unsigned long weekdayCalendarUnit = 512;
    // The setting that holds the loopback server's port, which the
    // download module writes into stored playlists too; 0 takes any free
    // port.
    static constexpr const char* loopbackPortSetting = "loopbackPort";
    // How long the loopback server waits before it tries its port again.
    static constexpr double loopbackRetrySeconds = 1;

    // The running application's delegate; none when another delegate runs.
    static std::shared_ptr<AppDelegate> getAppDelegate();

    AppDelegate();
    ~AppDelegate() override;

    // Life cycle -------------------------------------------------------------
    bool application_didFinishLaunchingWithOptions(UIApplication& application, const Value& options) override;
    void applicationWillResignActive(UIApplication& application) override;
    void applicationDidEnterBackground(UIApplication& application) override;
    void applicationWillEnterForeground(UIApplication& application) override;
    void applicationDidBecomeActive(UIApplication& application) override;
    void applicationWillTerminate(UIApplication& application) override;
    void applicationDidReceiveMemoryWarning(UIApplication& application) override;
    bool application_handleOpenURL(UIApplication& application, const URL& url) override;
    bool application_openURL_sourceApplication_annotation(UIApplication& application, const URL& url, const std::string& sourceApplication,
        const Value& annotation) override;
    void application_didRegisterForRemoteNotificationsWithDeviceToken(UIApplication& application, const Bytes& deviceToken) override;
    void application_didReceiveRemoteNotification(UIApplication& application, const Value& payload) override;
    void application_didReceiveLocalNotification(UIApplication& application, const std::shared_ptr<UILocalNotification>& notification) override;

    // Answers of the start-up requests; failures change nothing.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper&, int32_t) override { }

    // What the app is made of -------------------------------------------------
    const std::shared_ptr<Window>& window() const { return m_window; }
    const std::shared_ptr<NavigationController>& navigationConroller() const { return m_navigationConroller; }
    // None until the welcome screen has closed.
    const std::shared_ptr<TabBarViewController>& tabBarViewController() const { return m_tabBarViewController; }
    // The navigation controller's top screen, or the selected tab's screen
    // when that is the tab bar controller.
    UIViewController* topViewController() const override;
    UINavigationController* navigationControllerForRouting() const override;
    const std::shared_ptr<PushAndSchemeManager>& pushManager() const { return m_pushManager; }
    // The top screen when it is the video screen.
    UIViewController* playerViewController() const;
    const std::shared_ptr<WelcomeViewController>& welcomeViewController() const { return m_welcomeViewController; }
    const HTTPServer* httpServer() const { return m_httpServer.get(); }
    bool isLaunched() const override { return m_isLaunched; }
    bool isAdAlertCanShow() const { return m_isAdAlertCanShow; }
    // The start-up alert ad waiting to be shown.
    const std::shared_ptr<HyAd>& advertisement() const { return m_advertisement; }
    void setAdvertisement(std::shared_ptr<HyAd> ad) { m_advertisement = std::move(ad); }
    const std::shared_ptr<UILocalNotification>& giftLocalNotification() const { return m_giftLocalNotification; }
    const std::shared_ptr<UIView>& netWarn() const { return m_netWarn; }

    // The welcome hand-over -----------------------------------------------------
    // Puts a new tab bar controller under the navigation controller, restores
    // the last tab and lets the router handle what launched the app.
    void showAppView();
    // Type 0 shows the start-up alert ad when it may, else lets its answer
    // show it; the address is not used.
    void showADWithType_withURL(long type, const std::optional<std::string>& address);
    void releaseAdView();

    // Services for the screens ------------------------------------------------
    void showActivityWithURL(const std::string& address);
    // An activity page closed (its delegate call).
    void dismissActivityViewWithActivityViewController(UIViewController& activity);
    void notifyClearMemory();
    void promotWWAN();
    void promotNetWarn(int64_t videoId);
    void scheduleNotification() override;

    void startHttpServer();
    void stopHttpServer();
    void requestAppProperty();
    void requestWelcomeAdvertisement();
    void requestAlertAdvertisement();
    void requestHyAdPosition();
    void requestFeedBackReply();
    void startNetworkNotify();
    void stopNetworkNotify();
    void reachabilityChangedNotification();
    void initializePlat();

    // Each passes the event to the top screen when it listens
    // (AppLifeCycleRefreshing); refreshAfterRequest then posts
    // "refreshAfterConfigRequest".
    void refreshAfterEnterForeground();
    void refreshAfterBecomeActive();
    void refreshAfterResignActive();
    void refreshAfterNetworkNotReachable();
    void refreshAfterShowActivity();
    void refreshAfterDismissActivity();
    void refreshAfterRequest();

    // Reminders that reached the app.
    void showServerTestForLocalNotification(const std::shared_ptr<UILocalNotification>& notification);
    void showGiftDetailForLocalNotification();
    void pushToServerTestForLocalNotification(const UILocalNotification& notification);
    void pushToGiftDetailForLocalNotification();
    void clearGiftLocalNotification();

private:
    void installFoundationHooks();
    void resetOlderGeneration();
    void setConnectionUserAgent();
    void prepareDatabases();
    void startUsageReporting();
    void applyNewVersionRules(const std::optional<std::string>& latestVersion);
    void makeWindow();
    void showWelcomeScreen();
    void askForStartupData();

    void alertAdArrived(const RequestResult& result);
    void feedbackRepliesArrived(const RequestResult& result);
    bool mayShowAlertAd(const std::shared_ptr<HyAd>& ad) const;
    void showAlertAd(const std::shared_ptr<HyAd>& ad);
    void showNetWarnView(std::optional<int64_t> videoId);
    void showReminderAlert(const std::string& message, std::function<void()> view, std::function<void()> cancel);
    void forwardToTopScreen(void (AppLifeCycleRefreshing::*event)());

    std::shared_ptr<Window> m_window;
    std::shared_ptr<NavigationController> m_navigationConroller;
    std::shared_ptr<TabBarViewController> m_tabBarViewController;
    std::shared_ptr<WelcomeViewController> m_welcomeViewController;
    std::shared_ptr<PushAndSchemeManager> m_pushManager;
    std::unique_ptr<HTTPServer> m_httpServer;
    std::shared_ptr<Reachability> m_notifyReachability;
    NotificationObserver m_reachabilityObserver;
    std::shared_ptr<UIView> m_netWarn;
    std::shared_ptr<HYRequester> m_welcomRequest;
    std::shared_ptr<HYRequester> m_alertRequest;
    std::shared_ptr<AppPropertyRequest> m_appPropertyRequest;
    std::shared_ptr<HyAdPositionRequest> m_hyAdPositionRequest;
    std::shared_ptr<RequestHelper> m_feedBackReply;
    std::shared_ptr<HyAd> m_advertisement;
    std::shared_ptr<UILocalNotification> m_giftLocalNotification;
    bool m_isLaunched { false };
    bool m_isAdAlertCanShow { false };
};
