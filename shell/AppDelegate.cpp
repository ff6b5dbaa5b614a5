/*
 * Starts the app and routes its system events. Launch sets up what the lower layers need, prepares
 * the databases, puts the splash over an empty navigation controller and sends the start-up
 * requests, whose answers come back through requestSuccessed_result. showAppView later installs
 * the tab bar, marks the app as launched and opens what had waited for it. Life-cycle, network and
 * reminder events then go to the top screen, the push manager or the optional FeatureHooks. The
 * alert ad depends on two shared members: m_advertisement keeps the ad, and m_isAdAlertCanShow
 * tells whether an arriving one may appear at once.
 */
#include "shell/AppDelegate.h"

#include "UIHelper/AlertViewBridge.h"
#include "UIHelper/ToastView.h"
#include "foundation/ClassName.h"
#include "foundation/KeychainHelper.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/ModelList.h"
#include "foundation/Model/PersonalDatabaseManager.h"
#include "foundation/Model/Sqlite/DBConnection.h"
#include "foundation/Model/Sqlite/DataBaseUpdate.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/Protocol/RequestHelper.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVImageCache.h"
#include "foundation/imageloader/KVWebImageDownloader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UncaughtExceptionHandler.h"
#include "platform/net/HTTPServer.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIAlertAction.h"
#include "platform/ui/UILocalNotification.h"
#include "platform/ui/UIScreen.h"
#include "shell/AdvertisementAlertView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/AppPropertyApplier.h"
#include "shell/Config.h"
#include "shell/DataProtocolManager.h"
#include "shell/FeatureHooks.h"
#include "shell/Model/AppPropertyList.h"
#include "shell/Model/HyAd.h"
#include "shell/NavigationController.h"
#include "shell/OperationLogReporter.h"
#include "shell/Protocol/AppPropertyRequest.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/Protocol/HyAdPositionRequest.h"
#include "shell/Protocol/LocalPush.h"
#include "shell/PushAndSchemeManager.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabBarViewController.h"
#include "shell/Theme/ZRPublicResources.h"
#include "shell/WelcomeViewController.h"
#include "shell/Window.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

constexpr long secondsPerDay = 86400;

// Runs a hook only when it is set, so a feature that installed none is skipped quietly. The hook's
// result is dropped; where an answer matters, the code tests and calls the hook directly.
template<typename Hook, typename... Args>
void call(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

bool isMissing(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

// The resident size, as the memory figure of a memory warning.
void printMemoryInUse()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        // A failed read need not set errno, so EIO stands in to give the message a reason.
        std::fprintf(stderr, "Error with task_info(): %s\n", std::strerror(errno ? errno : EIO));
        return;
    }
    // statm counts in pages: 25600 resident pages of 4096 bytes are 104857600 bytes, printed as
    // 100 m.
    double bytes = static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
    std::fprintf(stderr, "Memory in use (in m-bytes): %f m\n", bytes / 1048576);
}

// Another window may be key at the moment. The fallback is null until makeWindow has run, so
// callers must test the result.
std::shared_ptr<UIWindow> keyWindowOr(const std::shared_ptr<Window>& fallback)
{
    auto key = UIWindow::keyWindow();
    return key ? key : fallback;
}

}

// Answers null when the application's delegate is not set or is of another class.
std::shared_ptr<AppDelegate> AppDelegate::getAppDelegate()
{
    return std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
}

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    stopNetworkNotify();
    // A pending server retry is filed under the address of this member, so it has to be cancelled
    // before the member goes away.
    RunLoop::main().cancelPreviousPerformRequests(&m_httpServer);
    if (m_appPropertyRequest)
        m_appPropertyRequest->delegate.reset();
}

// Start-up --------------------------------------------------------------------

bool AppDelegate::application_didFinishLaunchingWithOptions(UIApplication& application, const Value& options)
{
    // Comes first, so that an exception in any of the steps below already meets the handler.
    UncaughtExceptionHandler::install();
    installFoundationHooks();
    resetOlderGeneration();
    // While this is false, an alert ad that arrives is only kept. showADWithType_withURL and
    // dismissActivityViewWithActivityViewController decide when it may appear.
    m_isAdAlertCanShow = false;
    m_isLaunched = false;
    OperationLogReporter::sharedReporter()->setReportServerAddress(ServiceSettings::shared().serviceAddress("pushServer"));
    application.registerUserNotificationSettings(UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert);
    m_pushManager = PushAndSchemeManager::sharePushAndSchemeManager();
    // weak_from_this() yields a usable pointer only when a shared_ptr owns the delegate. The same
    // holds for the request delegates and callbacks set up later in launch.
    m_pushManager->setHost(weak_from_this());
    FeatureHooks& hooks = FeatureHooks::shared();
    setConnectionUserAgent();
    call(hooks.updateSuggestionDatabase);
    prepareDatabases();
    // Must be read before saveLatestVersion() below: applyNewVersionRules compares this earlier
    // value with the running version.
    std::optional<std::string> latestVersion = Config::latestVersion();
    call(hooks.initPassportSDK);
    startUsageReporting();
    applyNewVersionRules(latestVersion);
    Config::saveLatestVersion();
    startNetworkNotify();
    makeWindow();
    showWelcomeScreen();
    call(hooks.setUpCommentService);
    initializePlat();
    DataProtocolManager::shareDataProtocolManager();
    if (Config::isFisrtLaunch())
        Config::setLocalAd(true);
    askForStartupData();
    m_pushManager->initApplicationPush_withLaunchOptions(application, options);
    // A reminder that launched the app is kept here. Its gift alert waits for showAppView, while
    // the server test alert on the next line is raised at once, over the splash stage.
    m_giftLocalNotification = UILocalNotification::notificationWithDictionary(options[UIApplicationLaunchOptionsLocalNotificationKey]);
    showServerTestForLocalNotification(m_giftLocalNotification);
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, pictureSectionCacheKey);
    return true;
}

// What the layers below the shell get from it: credentials, the toast, the
// touch rule, the channel id, the navigation controller class, the
// operation log of subscriptions and the theme of the bars.
void AppDelegate::installFoundationHooks()
{
    Config::installRequestCredentials();
    // The provider stays with ToastView, so it holds the delegate weakly: it does not prolong the
    // delegate's life and answers no window once the delegate is gone.
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    ToastView::setMainWindowProvider([weakSelf]() -> std::shared_ptr<UIWindow> {
        auto self = weakSelf.lock();
        return self ? self->m_window : nullptr;
    });
    ToastView::installAsToastPresenter();
    UIView::setExclusiveTouchEverywhere(true);
    Utility::setAppChannelIDSource(Config::appChannelID);
    Utility::setNavigationControllerMaker([](const std::shared_ptr<UIViewController>& root) -> std::shared_ptr<UINavigationController> {
        return root ? std::make_shared<NavigationController>(root) : std::make_shared<NavigationController>();
    });
    OperationLogReporter::installForSubscriptionStore();
    ZRUtility::setTheme(ZRPublicResources::zrUtilityTheme());
}

// The first run of this generation of the app: the device fetches its user
// id again and binds its push token anew.
void AppDelegate::resetOlderGeneration()
{
    // Any stored, non-empty generation ends the method here. The value is not compared with
    // reactiveGeneration, so changing that constant alone does not run the reset again on a device
    // that already has one.
    if (!isMissing(Config::reactiveVersion()))
        return;
    KeychainHelper::shareKeychainHelper().resetKeychain();
    Config::setIsActivateSuccess(false);
    Config::setReactiveVersion(reactiveGeneration);
    NSUserDefaults::standardUserDefaults()->removeObjectForKey(deviceTokenKey);
}

// The image downloader, plain HTTP requests and protocol requests each keep their own user agent,
// so all three are given the same text. Launch does this before it sends its own requests.
void AppDelegate::setConnectionUserAgent()
{
    std::string userAgent = Config::connectionUserAgent();
    KVWebImageDownloader::setConnectionUA(userAgent);
    HttpRequest::setDefaultUserAgent(userAgent);
    RequestHelper::setConnectionUA(userAgent);
}

void AppDelegate::prepareDatabases()
{
    // The version and the updater are set before either manager below is asked to convert its old
    // data.
    DBConnection::setDBVersion(databaseVersion);
    DataBaseUpdate::installSharedUpdate(databaseVersion);
    // An integer that was never stored reads as 0, so a fresh install goes through handleOldData()
    // as well. The flag is only read here, not set.
    if (NSUserDefaults::standardUserDefaults()->integerForKey(convertedSubscriptionsKey) != 1)
        DatabaseManager::sharedDatabaseManager()->handleOldData();
    PersonalDatabaseManager::sharePersonalDatabaseManager()->handleOldHistory();
}

void AppDelegate::startUsageReporting()
{
    const ServiceSettings& settings = ServiceSettings::shared();
    // An absent channel id is reported as empty text, so the key is present in any case.
    DataReporter::startWithParams({
        { "StatsAppID", settings.string("statsAppId") },
        { "appChannelID", Config::appChannelID().value_or("") },
        { "StatsCPAAppID", settings.string("statsCpaAppId") },
        { "BIAppID", settings.string("analyticsAppKey") },
    });
}

// A new version opens on the first tab and shows the guide again.
void AppDelegate::applyNewVersionRules(const std::optional<std::string>& latestVersion)
{
    std::string bundleVersion = NSBundle::mainBundle()->bundleVersion();
    // The two tests differ only when the bundle has no version: with "2.1" stored and an empty
    // bundle version, the tab goes back to the first one but the guide is not shown again.
    if (isMissing(latestVersion) || *latestVersion != bundleVersion)
        Config::setLastTabBarItemType(0);
    if (isMissing(latestVersion) || (!bundleVersion.empty() && *latestVersion != bundleVersion))
        Config::setIsGuideShown(false);
}

void AppDelegate::makeWindow()
{
    m_window = std::make_shared<Window>(UIScreen::mainScreen().bounds());
    m_window->setBackgroundColor(UIColor::whiteColor());
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
    m_window->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The static cast relies on the maker set in installFoundationHooks, which builds
    // NavigationController objects; with another maker the cast would be invalid. The null root
    // leaves the stack empty until showAppView fills it.
    m_navigationConroller = std::static_pointer_cast<NavigationController>(Utility::navigationControllerWithRootController(nullptr));
    m_window->setRootViewController(m_navigationConroller);
    m_window->makeKeyAndVisible();
}

// The splash lies over the window, outside any controller: its appearance
// is announced on the next turn, once the launch is through, as the
// platform does for a view put straight into a window.
void AppDelegate::showWelcomeScreen()
{
    m_welcomeViewController = std::make_shared<WelcomeViewController>();
    const auto& welcomeView = m_welcomeViewController->view();
    welcomeView->setFrame(m_window->frame());
    m_window->addSubview(welcomeView);
    // Held weakly because releaseAdView may drop the splash before the next turn. In that case, or
    // when its view has left the window, no appearance is announced.
    std::weak_ptr<WelcomeViewController> weakWelcome = m_welcomeViewController;
    RunLoop::main().post([weakWelcome] {
        auto welcome = weakWelcome.lock();
        if (!welcome || !welcome->view()->window())
            return;
        // The pair, without animation, delivers both the will-appear and the did-appear step in
        // the same turn.
        welcome->beginAppearanceTransition(true, false);
        welcome->endAppearanceTransition();
    });
}

void AppDelegate::askForStartupData()
{
    requestWelcomeAdvertisement();
    requestAlertAdvertisement();
    requestHyAdPosition();
    startHttpServer();
    requestAppProperty();
    requestFeedBackReply();
}

void AppDelegate::initializePlat()
{
    ShareService& shareService = ShareService::shared();
    // The window never turns, so the share service's screens stay upright.
    shareService.registerApp(ServiceSettings::shared().string("shareAppKey"));
    Value apps = ServiceSettings::shared().value("shareApps");
    // Captures apps by reference, which holds because the lambda is used only within this method.
    auto keysOf = [&apps](const char* name) {
        const Value& app = apps[name];
        return ShareAppKeys { app["appKey"].stringValue(), app["redirectUri"].stringValue() };
    };
    shareService.connectPlatform(ShareType::SinaWeibo, keysOf("sinaWeibo"));
    // One set of keys serves both the session and the timeline, as the "qq" entry does for QQ and
    // QQSpace below.
    shareService.connectPlatform(ShareType::WeixiSession, keysOf("weChat"));
    shareService.connectPlatform(ShareType::WeixiTimeline, keysOf("weChat"));
    shareService.connectPlatform(ShareType::QQ, keysOf("qq"));
    shareService.connectPlatform(ShareType::QQSpace, keysOf("qq"));
    shareService.connectPlatform(ShareType::TencentWeibo, keysOf("tencentWeibo"));
    // Saved credentials are put back only after their platforms have been connected above. A
    // platform with nothing saved is left as connected.
    if (auto sinaWeibo = Config::sinaWeiboCredentialData())
        shareService.setCredential(ShareType::SinaWeibo, *sinaWeibo);
    if (auto qqZone = Config::QQSpaceCredentialData())
        shareService.setCredential(ShareType::QQSpace, *qqZone);
    if (auto tencentWeibo = Config::tencentWeiboCredentialData())
        shareService.setCredential(ShareType::TencentWeibo, *tencentWeibo);
}

// Requests --------------------------------------------------------------------

void AppDelegate::requestWelcomeAdvertisement()
{
    // Built once and reused, since every return to the foreground asks again.
    // requestSuccessed_result also recognises the request by this object's address, so it must
    // stay in the member while an answer is due. The other request methods follow the same
    // pattern.
    if (!m_welcomRequest) {
        m_welcomRequest = std::make_shared<HYRequester>();
        m_welcomRequest->isPersistenceCache = true;
        m_welcomRequest->delegate = weak_from_this();
    }
    m_welcomRequest->getHYADWithGroup(HYRequester::startupGroup);
}

void AppDelegate::requestAlertAdvertisement()
{
    if (!m_alertRequest) {
        m_alertRequest = std::make_shared<HYRequester>();
        m_alertRequest->isPersistenceCache = true;
        m_alertRequest->delegate = weak_from_this();
    }
    m_alertRequest->getHYADWithGroup(HYRequester::startupAlertGroup);
}

void AppDelegate::requestHyAdPosition()
{
    if (!m_hyAdPositionRequest) {
        m_hyAdPositionRequest = std::make_shared<HyAdPositionRequest>();
        m_hyAdPositionRequest->delegate = weak_from_this();
    }
    m_hyAdPositionRequest->getHyAdPositionRequest();
}

void AppDelegate::requestAppProperty()
{
    if (!m_appPropertyRequest) {
        m_appPropertyRequest = std::make_shared<AppPropertyRequest>();
        m_appPropertyRequest->delegate = weak_from_this();
    }
    m_appPropertyRequest->requestAppProperty();
}

void AppDelegate::requestFeedBackReply()
{
    FeatureHooks& hooks = FeatureHooks::shared();
    // All three hooks are needed to find the last reply, build the request and send it; with one
    // unset there is nothing to ask.
    if (!hooks.lastFeedbackReplyId || !hooks.makeFeedBackReply || !hooks.getFeedBackReply)
        return;
    int64_t lastId = hooks.lastFeedbackReplyId();
    // An id of 0 means there is no earlier reply to ask from, so no request is sent.
    if (lastId == 0)
        return;
    if (!m_feedBackReply) {
        m_feedBackReply = hooks.makeFeedBackReply();
        // The maker may answer nothing. The member then stays empty and the next call tries again.
        if (!m_feedBackReply)
            return;
        m_feedBackReply->delegate = weak_from_this();
    }
    hooks.getFeedBackReply(*m_feedBackReply, lastId);
}

void AppDelegate::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Answers are told apart by the address of their request object. A member that is still null
    // matches none, and an answer from m_hyAdPositionRequest falls through to the end and is
    // ignored here.
    if (&request == m_feedBackReply.get()) {
        feedbackRepliesArrived(result);
        return;
    }
    // Both members are created as HYRequester, which is what makes the downcast below valid.
    if (&request == m_alertRequest.get() || &request == m_welcomRequest.get()) {
        // The splash reads its own ad from the reply archive.
        if (static_cast<HYRequester&>(request).currentHYRequestGroup() == HYRequester::startupAlertGroup)
            alertAdArrived(result);
        return;
    }
    if (&request != m_appPropertyRequest.get())
        return;
    auto properties = result.modelAs<AppPropertyList>();
    // An answer that does not parse leaves the current settings as they are and notifies no one.
    if (!properties)
        return;
    // Applied before the notifications go out, so that whoever reacts to them reads the new
    // settings.
    AppPropertyApplier::applyAppProperties(*properties);
    AppPropertyApplier::postSettingsNotifications([this] { forwardToTopScreen(&AppLifeCycleRefreshing::refreshAfterRequest); });
}

void AppDelegate::feedbackRepliesArrived(const RequestResult& result)
{
    auto list = result.modelAs<ModelList>();
    // The answer may be a parsed ModelList or a plain array, and either counts when it is not
    // empty. An empty answer does not clear a flag set earlier.
    bool hasReplies = list ? list->count() > 0 : result.value.isArray() && !result.value.empty();
    if (hasReplies)
        Config::setHasNewFeedback(true);
    refreshAfterRequest();
}

// The start-up alert ad ---------------------------------------------------------

void AppDelegate::alertAdArrived(const RequestResult& result)
{
    if (!Config::enableAD())
        return;
    // Kept even if it may not appear yet: showADWithType_withURL or the dismissal of the activity
    // view can still show it later.
    m_advertisement = result.modelForKey<HyAd>(startupAlertAdPosition);
    // The once-a-day gate is asked last: asking uses up the day.
    if (m_isAdAlertCanShow && mayShowAlertAd(m_advertisement) && Config::enableAD()
        && DataProtocolManager::shareDataProtocolManager()->isEnableDisplayAlertAD())
        showAlertAd(m_advertisement);
}

// Settles the alert ad for the given type; the address is not used. A type other than 0 leaves the
// ad closed. For type 0 the kept ad is shown now, or else the flag is opened so that
// alertAdArrived can show one when its answer comes.
void AppDelegate::showADWithType_withURL(long type, const std::optional<std::string>&)
{
    m_isAdAlertCanShow = false;
    if (type != 0)
        return;
    // The once-a-day gate is again the last operand: && stops at the first false test, so a
    // missing ad does not use up the day.
    if (mayShowAlertAd(m_advertisement) && Config::isStartAdHidden() && DataProtocolManager::shareDataProtocolManager()->isEnableDisplayAlertAD())
        showAlertAd(m_advertisement);
    else
        m_isAdAlertCanShow = true;
}

// Accepts null: the pointers are tested in order before the address is read. An ad without custom
// data or with an empty address is not shown.
bool AppDelegate::mayShowAlertAd(const std::shared_ptr<HyAd>& ad) const
{
    return ad && ad->custom && !ad->custom->ad_url.empty();
}

void AppDelegate::showAlertAd(const std::shared_ptr<HyAd>& ad)
{
    // Closed before anything else, so that another answer arriving while this alert is up does not
    // stack a second one over it.
    m_isAdAlertCanShow = false;
    auto window = keyWindowOr(m_window);
    if (!window)
        return;
    auto alert = AdvertisementAlertView::loadFromXibWithFrame(window->frame());
    alert->loadAdvertiseData(ad);
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    // The alert keeps this block, so the delegate is held weakly. Forgetting the ad here keeps a
    // later dismissal of the activity view from showing it again.
    alert->setCompleteBlock([weakSelf](const std::shared_ptr<HyAd>& tapped) {
        call(FeatureHooks::shared().clickAd, *tapped);
        if (auto self = weakSelf.lock())
            self->m_advertisement = nullptr;
    });
    window->addSubview(alert);
    alert->showWithBounceAnimation();
}

// Takes up the alert ad once the activity view has gone: a kept ad is shown straight away,
// otherwise the flag lets the next arriving one through. The once-a-day gate is not asked on this
// path.
void AppDelegate::dismissActivityViewWithActivityViewController(UIViewController&)
{
    refreshAfterDismissActivity();
    if (mayShowAlertAd(m_advertisement))
        showAlertAd(m_advertisement);
    else
        m_isAdAlertCanShow = true;
}

// The welcome hand-over ---------------------------------------------------------

void AppDelegate::showAppView()
{
    UIApplication::sharedApplication().setStatusBarHidden(false);
    m_tabBarViewController = std::make_shared<TabBarViewController>();
    // Must come before the pushes and reminders below are handled: topViewController() finds the
    // tabs only once they are on the stack, and the gift alert is presented from there.
    m_navigationConroller->setViewControllers({ m_tabBarViewController });
    m_tabBarViewController->setSelectedIndex(Config::lastTabBarItemType());
    // Launched from here on: what waited for the launch now opens at once.
    m_isLaunched = true;
    m_pushManager->dealPushOrSchemeWhenAppLaunched();
    showGiftDetailForLocalNotification();
}

void AppDelegate::releaseAdView()
{
    m_welcomeViewController.reset();
}

// Screens -------------------------------------------------------------------------

UIViewController* AppDelegate::topViewController() const
{
    // Looks through the tab bar: with the tabs on top the selected tab's screen is answered,
    // otherwise the pushed screen. The pointer does not own the screen, so use it at once and test
    // it for null, as there is no navigation controller before makeWindow.
    if (!m_navigationConroller)
        return nullptr;
    UIViewController* top = m_navigationConroller->topViewController();
    if (auto* tabs = dynamic_cast<UITabBarController*>(top))
        return tabs->selectedViewController();
    return top;
}

UIViewController* AppDelegate::playerViewController() const
{
    UIViewController* top = topViewController();
    // Compared as text, so the shell needs no header of the player. The name here has to follow if
    // that class is renamed.
    return top && ClassName::of(*top) == "VideoPlayerViewController" ? top : nullptr;
}

UINavigationController* AppDelegate::navigationControllerForRouting() const
{
    return m_navigationConroller.get();
}

void AppDelegate::showActivityWithURL(const std::string& address)
{
    if (m_pushManager)
        m_pushManager->showActivityWithURL(address);
}

// Reaches all tabs, not just the visible one, but not the screens pushed over them. A tab whose
// view is not loaded is passed over.
void AppDelegate::notifyClearMemory()
{
    if (!m_tabBarViewController)
        return;
    for (const auto& screen : m_tabBarViewController->viewControllers()) {
        auto* listener = dynamic_cast<AppLifeCycleRefreshing*>(screen.get());
        if (listener && screen->isViewLoaded())
            listener->clearMemory();
    }
}

// Calls the given member function on the screen topViewController() finds. A screen without
// AppLifeCycleRefreshing is skipped, and so is a null one, because dynamic_cast of null gives
// null; events before the window exists are therefore harmless.
void AppDelegate::forwardToTopScreen(void (AppLifeCycleRefreshing::*event)())
{
    if (auto* screen = dynamic_cast<AppLifeCycleRefreshing*>(topViewController()))
        (screen->*event)();
}

void AppDelegate::refreshAfterEnterForeground()
{
    forwardToTopScreen(&AppLifeCycleRefreshing::refreshAfterEnterForeground);
}

void AppDelegate::refreshAfterBecomeActive()
{
    forwardToTopScreen(&AppLifeCycleRefreshing::refreshAfterBecomeActive);
}

void AppDelegate::refreshAfterResignActive()
{
    forwardToTopScreen(&AppLifeCycleRefreshing::refreshAfterResignActive);
}

void AppDelegate::refreshAfterNetworkNotReachable()
{
    forwardToTopScreen(&AppLifeCycleRefreshing::refreshAfterNetworkNotReachable);
}

void AppDelegate::refreshAfterShowActivity()
{
    forwardToTopScreen(&AppLifeCycleRefreshing::refreshAfterShowActivity);
}

void AppDelegate::refreshAfterDismissActivity()
{
    forwardToTopScreen(&AppLifeCycleRefreshing::refreshAfterDismissActivity);
}

void AppDelegate::refreshAfterRequest()
{
    forwardToTopScreen(&AppLifeCycleRefreshing::refreshAfterRequest);
    // The notification reaches listeners other than the top screen, which the line above has
    // already told.
    NSNotificationCenter::defaultCenter().postNotification(AppPropertyApplier::refreshAfterConfigRequestNotification);
}

// Network -------------------------------------------------------------------------

void AppDelegate::promotWWAN()
{
    if (Reachability::forInternetConnection()->currentStatus() == Reachability::Status::ReachableViaWWAN && Config::isNetworkNotify())
        ToastView::showMessage(cellularToast);
}

void AppDelegate::promotNetWarn(int64_t videoId)
{
    // The same test as in promotWWAN, but it raises the sheet for this one video instead of a
    // toast.
    if (Reachability::forInternetConnection()->currentStatus() == Reachability::Status::ReachableViaWWAN && Config::isNetworkNotify())
        showNetWarnView(videoId);
}

// Puts the warning sheet over the key window. videoId is empty when no particular download is
// concerned. Without the hook, a window or a view from the hook, nothing is shown.
void AppDelegate::showNetWarnView(std::optional<int64_t> videoId)
{
    FeatureHooks& hooks = FeatureHooks::shared();
    auto window = keyWindowOr(m_window);
    if (!hooks.makeNetWarnView || !window)
        return;
    auto warning = hooks.makeNetWarnView(window->frame(), videoId);
    if (!warning)
        return;
    window->addSubview(warning);
    // Kept so that a change to Wi-Fi can hand the sheet to cancelNetWarn. The move comes after
    // addSubview because it empties the local pointer.
    m_netWarn = std::move(warning);
}

void AppDelegate::startNetworkNotify()
{
    // A second call while watching changes nothing, so there is one observer at a time.
    if (m_notifyReachability)
        return;
    m_notifyReachability = Reachability::forInternetConnection();
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    // Registered for this one Reachability object, so changes posted by other instances do not
    // arrive here.
    m_reachabilityObserver = NSNotificationCenter::defaultCenter().addObserver(std::string(Reachability::changedNotification),
        m_notifyReachability.get(), [weakSelf](const NSNotification&) {
            if (auto self = weakSelf.lock())
                self->reachabilityChangedNotification();
        });
    // Started only once the observer is in place, so that the first change is not missed.
    m_notifyReachability->startNotifier();
}

void AppDelegate::stopNetworkNotify()
{
    // The observer goes first, so no change is delivered while the notifier is being stopped.
    // Clearing the member at the end lets startNetworkNotify() begin again.
    m_reachabilityObserver.remove();
    if (m_notifyReachability)
        m_notifyReachability->stopNotifier();
    m_notifyReachability.reset();
}

void AppDelegate::reachabilityChangedNotification()
{
    // Despite its name this goes out on every change, to Wi-Fi and cellular as well, before the
    // status is looked at.
    refreshAfterNetworkNotReachable();
    if (!m_notifyReachability)
        return;
    FeatureHooks& hooks = FeatureHooks::shared();
    switch (m_notifyReachability->currentStatus()) {
    case Reachability::Status::ReachableViaWiFi:
        if (m_netWarn)
            call(hooks.cancelNetWarn, *m_netWarn);
        // The videos kept for Wi-Fi are handed over once: a later change to
        // Wi-Fi does not restart what the user has paused since.
        if (auto waiting = Config::getVideoFromWifiDownLoadForKey(wifiVideosKey)) {
            Config::removeWifiVideoArray_forKey(*waiting, wifiVideosKey);
            for (const Value& videoId : *waiting)
                call(hooks.resumeDownloadVideo, static_cast<int64_t>(videoId.longValue()));
        }
        break;
    case Reachability::Status::ReachableViaWWAN:
        // The queue is resumed first and the count read after it: if anything is then downloading,
        // it is all paused again and the sheet asks about it. With no running download only the
        // toast may follow.
        call(hooks.resumeCurrentDownloadQueue);
        if (hooks.downloadingCount && hooks.downloadingCount() > 0) {
            // The sheet acts on the download it interrupts.
            std::optional<int64_t> running = hooks.currentDownloadVideoId ? hooks.currentDownloadVideoId() : std::nullopt;
            // Comes after the id has been read, since a paused queue may no longer have a current
            // download.
            call(hooks.pauseAllDownload);
            showNetWarnView(running);
        }
        promotWWAN();
        break;
    case Reachability::Status::NotReachable:
        ToastView::showMessage(NSLocalizedString(networkUnreachableKey));
        break;
    }
}

// Called at launch, on each return to the foreground and by its own retry, so a server that is
// already running is left alone.
void AppDelegate::startHttpServer()
{
    if (m_httpServer && m_httpServer->isRunning())
        return;
    auto server = std::make_unique<HTTPServer>();
    // The cast keeps only the low 16 bits, so the setting must lie within 0 to 65535: 70000 would
    // become port 4464.
    server->setPort(static_cast<uint16_t>(ServiceSettings::shared().integer(loopbackPortSetting)));
    server->setDocumentRoot(Config::videoCacheDir());
    std::string error;
    if (!server->start(error)) {
        Log::warn("the loopback server did not start: {}", error);
        // A copy of the program killed a moment ago may still hold the port
        // while it ends: without another try the downloaded videos would
        // not play for the rest of this run.
        std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
        // Each failed try plans the next one, until a start succeeds or the plan is cancelled. The
        // address of m_httpServer is the key by which stopHttpServer() and the destructor cancel
        // it.
        RunLoop::main().performAfterDelay(&m_httpServer, loopbackRetrySeconds, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->startHttpServer();
        });
        return;
    }
    // Stored only after a successful start; a server that failed is destroyed on return and never
    // reaches the member.
    m_httpServer = std::move(server);
}

void AppDelegate::stopHttpServer()
{
    // The waiting retry is cancelled too, otherwise it would bring the server back up after this
    // stop.
    RunLoop::main().cancelPreviousPerformRequests(&m_httpServer);
    m_httpServer.reset();
}

// Life cycle ------------------------------------------------------------------------

void AppDelegate::applicationWillResignActive(UIApplication&)
{
    refreshAfterResignActive();
}

void AppDelegate::applicationDidEnterBackground(UIApplication&)
{
    // Saved for showAppView, which selects this tab at the next launch. Before the tab bar exists,
    // or with no tab selected, the value stored earlier stays.
    if (m_tabBarViewController && m_tabBarViewController->selectedIndex() != UITabBarController::kNoSelection)
        Config::setLastTabBarItemType(m_tabBarViewController->selectedIndex());
    stopHttpServer();
}

void AppDelegate::applicationWillEnterForeground(UIApplication&)
{
    // Entering the background stopped the server, so it is started again before the top screen
    // refreshes and may need it.
    startHttpServer();
    refreshAfterEnterForeground();
    // Closes the alert ad again, as at launch, until one of the two methods that open it is
    // called.
    m_isAdAlertCanShow = false;
    requestWelcomeAdvertisement();
    requestAppProperty();
    promotWWAN();
    call(FeatureHooks::shared().pauseAllDownload);
    // Follows the pause, so that the top screen refreshes with the downloads already stopped.
    refreshAfterNetworkNotReachable();
}

void AppDelegate::applicationDidBecomeActive(UIApplication& application)
{
    scheduleNotification();
    refreshAfterBecomeActive();
    // Takes away the badge of 1 that the come-back reminder brings when it fires.
    application.setApplicationIconBadgeNumber(0);
}

void AppDelegate::applicationWillTerminate(UIApplication&)
{
    call(FeatureHooks::shared().pauseAllDownload);
    refreshAfterNetworkNotReachable();
}

void AppDelegate::applicationDidReceiveMemoryWarning(UIApplication&)
{
    printMemoryInUse();
    KVImageCache::sharedImageCache()->clearMemory();
    // Printed a second time so that the two figures show what clearing the image cache gave back.
    printMemoryInUse();
}

bool AppDelegate::application_handleOpenURL(UIApplication& application, const URL& url)
{
    return application_openURL_sourceApplication_annotation(application, url, std::string(), Value());
}

bool AppDelegate::application_openURL_sourceApplication_annotation(UIApplication&, const URL& url, const std::string&,
    const Value&)
{
    // The push manager sees every address, including those meant for the share service. The result
    // comes from the share service alone, so it can be false for an address the push manager has
    // acted on.
    if (m_pushManager)
        m_pushManager->dealOpenUrlWithUrl(url);
    return ShareService::shared().handleOpenURL(url);
}

void AppDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const Bytes& deviceToken)
{
    // The manager is set during launch; a token that came before that would be dropped here.
    if (m_pushManager)
        m_pushManager->didRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
}

void AppDelegate::application_didReceiveRemoteNotification(UIApplication& application, const Value& payload)
{
    if (m_pushManager)
        m_pushManager->application_didReceiveRemoteNotification(application, payload);
}

void AppDelegate::application_didReceiveLocalNotification(UIApplication& application, const std::shared_ptr<UILocalNotification>& notification)
{
    application.setApplicationIconBadgeNumber(0);
    // Stored first, because the gift methods read the notification from this member and not from
    // an argument.
    m_giftLocalNotification = notification;
    showGiftDetailForLocalNotification();
    // Both reminder methods are asked: each looks for its own key in userInfo and returns when it
    // is absent.
    showServerTestForLocalNotification(notification);
}

// Local reminders ---------------------------------------------------------------------

// The come-back reminder: one at a time, moved on by every activation, so
// that it fires only after the configured absence.
void AppDelegate::scheduleNotification()
{
    UIApplication& application = UIApplication::sharedApplication();
    for (const auto& scheduled : application.scheduledLocalNotifications()) {
        if (scheduled->userInfo[comeBackReminderKey].stringValue() == comeBackReminderId) {
            application.cancelLocalNotification(*scheduled);
            // Leaves the loop at once: there is at most one such reminder, and cancelling may
            // change the list being walked.
            break;
        }
    }

    auto settings = std::make_shared<LocalPush>()->getLocalPushSettingCache();
    long days = settings ? (*settings)["NotLogin"].longValue() : 0;
    // Points into settings, which lives until the end of the method.
    const Value* text = settings ? settings->find("NotLogin_text") : nullptr;

    auto reminder = std::make_shared<UILocalNotification>();
    // A missing or non-positive setting falls back to defaultComeBackDays. With 3 days set, the
    // reminder fires 3 * 86400 = 259200 seconds from now.
    reminder->fireDate = Date::dateWithTimeIntervalSinceNow(static_cast<double>((days >= 1 ? days : defaultComeBackDays) * secondsPerDay));
    reminder->alertBody = text && text->isString() ? text->asString() : comeBackReminderText;
    reminder->soundName = UILocalNotification::defaultSoundName;
    reminder->applicationIconBadgeNumber = 1;
    reminder->repeatInterval = weekdayCalendarUnit;
    // The mark by which the loop above finds and cancels this reminder at the next activation.
    reminder->userInfo = Value::dictionary({ { comeBackReminderKey, comeBackReminderId } });
    application.scheduleLocalNotification(std::move(reminder));
}

// Asks with a cancel and a view button, and runs the callback that was chosen. The bridge offers
// either an alert controller, which needs a screen to present it, or an alert view, which shows
// itself; both branches must keep the same two outcomes. Both callbacks must be set, since they
// are called without a test.
void AppDelegate::showReminderAlert(const std::string& message, std::function<void()> view, std::function<void()> cancel)
{
    AlertViewBridge bridge("提示", message, nullptr, std::string("取消"), std::string("查看"));
    if (auto controller = bridge.alertController()) {
        controller->addAction(UIAlertAction::actionWithTitle_style_handler("取消", UIAlertActionStyle::Cancel, [cancel](UIAlertAction&) { cancel(); }));
        controller->addAction(UIAlertAction::actionWithTitle_style_handler("查看", UIAlertActionStyle::Default, [view](UIAlertAction&) { view(); }));
        UIViewController* presenter = topViewController();
        // During launch the navigation stack is still empty and has no top screen, so the
        // navigation controller itself presents. Without either, nothing is shown and neither
        // callback runs.
        if (!presenter)
            presenter = m_navigationConroller.get();
        if (presenter)
            presenter->presentViewController_animated_completion(controller, true, nullptr);
        return;
    }
    if (auto alert = bridge.alertView()) {
        // Button 0 is the cancel button; any other index counts as view.
        alert->setHandleBlock([view, cancel](AlertView&, long buttonIndex) { buttonIndex == 0 ? cancel() : view(); });
        alert->show();
    }
}

void AppDelegate::showServerTestForLocalNotification(const std::shared_ptr<UILocalNotification>& notification)
{
    if (!notification || !notification->userInfo.contains(serverTestReminderKey))
        return;
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    // Copies the shared pointer, so the notification lives until the user has answered. Both
    // answers cancel it, the view answer only after the screen has been opened.
    auto remove = [notification] { UIApplication::sharedApplication().cancelLocalNotification(*notification); };
    showReminderAlert(notification->alertBody, [weakSelf, notification, remove] {
        if (auto self = weakSelf.lock())
            self->pushToServerTestForLocalNotification(*notification);
        remove();
    }, remove);
}

void AppDelegate::pushToServerTestForLocalNotification(const UILocalNotification& notification)
{
    int64_t type = notification.userInfo[serverTestReminderKey].longValue();
    FeatureHooks& hooks = FeatureHooks::shared();
    UIViewController* top = topViewController();
    // The screen on top gets the first chance to switch to the wanted segment by itself. A new
    // screen is pushed only when it declines or the hook is not set.
    if (top && hooks.selectServerTestSegment && hooks.selectServerTestSegment(*top, type))
        return;
    if (!m_navigationConroller)
        return;
    if (auto screen = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::ServerTestViewController, .index = type }))
        m_navigationConroller->pushViewController_animated(screen, true);
}

void AppDelegate::showGiftDetailForLocalNotification()
{
    if (!m_giftLocalNotification || !m_giftLocalNotification->userInfo.contains(giftReminderKey))
        return;
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    showReminderAlert(m_giftLocalNotification->alertBody, [weakSelf] {
        if (auto self = weakSelf.lock()) {
            // Opened before the reminder is cleared, because the gift id is read from the member
            // that clearing empties.
            self->pushToGiftDetailForLocalNotification();
            self->clearGiftLocalNotification();
        }
    }, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->clearGiftLocalNotification();
    });
}

void AppDelegate::pushToGiftDetailForLocalNotification()
{
    if (!m_giftLocalNotification || !m_navigationConroller)
        return;
    int64_t giftId = m_giftLocalNotification->userInfo[giftReminderKey].longValue();
    FeatureHooks& hooks = FeatureHooks::shared();
    UIViewController* top = topViewController();
    // The wanted gift is already on screen, so no second copy is pushed.
    if (top && hooks.isShowingGiftDetail && hooks.isShowingGiftDetail(*top, giftId))
        return;
    // Made before the stack is touched, so that a failure leaves the current screen where it is.
    auto detail = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::GiftDetailViewController, .contentId = giftId });
    if (!detail)
        return;
    // The detail takes the place of a pushed screen: [tabs, other] becomes [tabs, detail]. With
    // the tabs alone the pop does nothing, since a root stays, and the result is the same.
    m_navigationConroller->popViewControllerAnimated(false);
    m_navigationConroller->pushViewController_animated(detail, true);
}

void AppDelegate::clearGiftLocalNotification()
{
    // Cancelled while the member still holds the notification, as the call needs it. A second call
    // finds the member empty and does nothing.
    if (m_giftLocalNotification)
        UIApplication::sharedApplication().cancelLocalNotification(*m_giftLocalNotification);
    m_giftLocalNotification = nullptr;
}
