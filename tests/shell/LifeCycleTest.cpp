/*
 * Drives a launched application through background, foreground, termination, reachability changes,
 * local notifications, ads and links, and checks how the delegate and the screen in front respond.
 * The fixture registers a home screen that writes down its life-cycle calls in order, while hooks
 * and the inherited calls list record work handed to other features. Some effects come later, so
 * tests pump the driver or wait with runUntil before they look. Lists are cleared where only what
 * follows the launch should count.
 */
#include "AppLaunchTest.h"

#include "UIHelper/ToastView.h"
#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/net/HTTPServer.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UILocalNotification.h"
#include "shell/AdvertisementAlertView.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/AppPropertyApplier.h"
#include "shell/BaseUIViewController.h"
#include "shell/CodeTabbar.h"
#include "shell/Model/HyAd.h"
#include "shell/NavigationController.h"
#include "shell/TabBarViewController.h"

namespace {

// A front page that records what the application tells it.
class ListeningScreen : public BaseUIViewController, public AppLifeCycleRefreshing {
public:
    void refreshAfterEnterForeground() override { heard.push_back("enterForeground"); }
    void refreshAfterBecomeActive() override { heard.push_back("becomeActive"); }
    void refreshAfterResignActive() override { heard.push_back("resignActive"); }
    void refreshAfterNetworkNotReachable() override { heard.push_back("networkNotReachable"); }
    void refreshAfterDismissActivity() override { heard.push_back("dismissActivity"); }
    void refreshAfterRequest() override { heard.push_back("request"); }
    void clearMemory() override { heard.push_back("clearMemory"); }

    std::vector<std::string> heard;
};

std::shared_ptr<UILocalNotification> reminder(const char* key, long value, const std::string& body)
{
    auto notification = std::make_shared<UILocalNotification>();
    notification->alertBody = body;
    // The key tells the kind of reminder and the number says what to open, for example 901 under
    // the gift key.
    notification->userInfo = Value::dictionary({ { key, value } });
    return notification;
}

} // namespace

class LifeCycleTest : public AppLaunchTest {
protected:
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        // The maker has to be registered before a test launches, since the home tab's screen comes
        // from it. Each run replaces front, so front is the newest screen made.
        TabScreenRegistry::registerMaker(CodeTabbar::homeKey, [this] {
            front = std::make_shared<ListeningScreen>();
            return front;
        });
    }

    static UIApplication& application() { return UIApplication::sharedApplication(); }

    // Other reminders are left out. When this count equals the number of all scheduled
    // notifications, an opened gift or server-test reminder is therefore gone.
    std::vector<std::shared_ptr<UILocalNotification>> comeBackReminders() const
    {
        std::vector<std::shared_ptr<UILocalNotification>> found;
        for (const auto& scheduled : application().scheduledLocalNotifications()) {
            if (scheduled->userInfo[AppDelegate::comeBackReminderKey] == Value(AppDelegate::comeBackReminderId))
                found.push_back(scheduled);
        }
        return found;
    }

    std::shared_ptr<ListeningScreen> front;
};

TEST_F(LifeCycleTest, TheBackgroundKeepsTheTabAndStopsTheServerTheForegroundAsksAgain)
{
    Config::setEnableGame(true);
    bool propertiesApplied = false;
    NotificationObserver applied = NSNotificationCenter::defaultCenter().addObserver(AppPropertyApplier::configurationItemNotification, nullptr,
        [&propertiesApplied](const NSNotification&) { propertiesApplied = true; });
    launchToTabBar();
    // Arriving properties rebuild the tabs onto the stored tab: the tab is
    // chosen once they are in, or their answer could undo the choice.
    ASSERT_TRUE(runUntil([&] { return propertiesApplied; }));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/sys/sysProperty").size(), 1u);
    app->tabBarViewController()->setSelectedIndex(1);
    // The stored tab is put back to 0 after tab 1 was selected, so the 1 read below has to come
    // from entering the background.
    Config::setLastTabBarItemType(0);
    Config::setStartAd(true);

    application().enterBackground();
    EXPECT_EQ(Config::lastTabBarItemType(), 1u);
    EXPECT_FALSE(app->httpServer());

    application().enterForeground();
    ASSERT_TRUE(app->httpServer());
    EXPECT_TRUE(app->httpServer()->isRunning());
    EXPECT_FALSE(app->isAdAlertCanShow());
    EXPECT_TRUE(called("pauseAllDownload"));
    // The requests go out later, so the test waits. The count was 1 before, so 2 means the return
    // asked for the properties once more; an ad request has to be made as well.
    EXPECT_TRUE(runUntil([&] { return requestsTo("/content/cms/v3/rest/sys/sysProperty").size() == 2 && !requestsTo("/ad/").empty(); }));
}

TEST_F(LifeCycleTest, TheScreenOnTopHearsTheLifeCycleInTheApplicationsOrder)
{
    // A failing answer keeps the properties from arriving, which would otherwise rebuild the tabs
    // and add a request entry while the screen is listening.
    addRoute(R"({"name": "test.noProperties", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "status": 500})");
    launchToTabBar();
    ASSERT_TRUE(front);
    front->heard.clear();

    application().enterBackground();
    application().enterForeground();
    application().terminate();
    // networkNotReachable is heard although the test changes nothing about the network: between
    // enterForeground and becomeActive, and again at the very end, on termination.
    std::vector<std::string> expected { "resignActive", "enterForeground", "networkNotReachable", "becomeActive", "resignActive",
        "networkNotReachable" };
    EXPECT_EQ(front->heard, expected);
    // The calls list is not cleared after the launch, so this total covers the launch as well.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "pauseAllDownload"), 2);
}

TEST_F(LifeCycleTest, ArrivingAppPropertiesRebuildTheTabsAndTellTheTopScreen)
{
    std::vector<std::string> posted;
    std::vector<NotificationObserver> observers;
    for (const char* name : { AppPropertyApplier::refreshAfterConfigRequestNotification, AppPropertyApplier::headPageReloadNotification,
             AppPropertyApplier::configurationItemNotification })
        observers.push_back(NSNotificationCenter::defaultCenter().addObserver(name, nullptr, [&posted](const NSNotification& note) {
            posted.push_back(note.name);
        }));
    launchToTabBar();
    ASSERT_TRUE(runUntil([&] { return posted.size() == 3; }));

    EXPECT_EQ(posted, (std::vector<std::string> { "refreshAfterConfigRequest", "HeadPageReloadWithSettingFinished", "ConfigurationItem_IOS_V3.1" }));
    // The list was not cleared, so this is everything the screen now in front has heard since it
    // was made.
    EXPECT_EQ(front->heard, std::vector<std::string> { "request" });
    // The stand-in switches the game, strategy and my tabs on.
    EXPECT_EQ(app->tabBarViewController()->tabKeys(), (std::vector<std::string> { "home", "game", "strategy", "my" }));
}

TEST_F(LifeCycleTest, TheComeBackReminderIsMovedOnByEveryActivation)
{
    // The time counts days: 3 becomes 3 * 86400 = 259200 seconds in the last checks. The route is
    // set before the launch so that the first answer already carries it.
    addRoute(R"({"name": "test.localPush", "method": "POST", "path": "/content/push/rest/push/localPush", "body": {"page": {"content": [
        {"contentType": {"name": "NotLogin"}, "keyValue": {"time": 3}, "content": "三天没来了"}]}}})");
    Date launched = Date::now();
    // The launch is only started here, so the built-in reminder can be seen before the server's
    // text replaces it.
    startLaunch();
    auto first = comeBackReminders();
    ASSERT_EQ(first.size(), 1u);
    // Until the settings arrive, the reminder is due 604800 seconds after the launch, which is 7 *
    // 86400 or seven days.
    EXPECT_EQ(first[0]->fireDate, launched.dateByAddingTimeInterval(604800));
    EXPECT_EQ(first[0]->alertBody, AppDelegate::comeBackReminderText);
    EXPECT_EQ(first[0]->applicationIconBadgeNumber, 1);
    EXPECT_EQ(first[0]->repeatInterval, 512u);
    EXPECT_FALSE(first[0]->timeZone);

    // The router re-arms it with the server's fresh local-push settings.
    ASSERT_TRUE(runUntil([&] {
        // The size is part of the condition: the new reminder has to replace the old one, not join
        // it.
        auto now = comeBackReminders();
        return now.size() == 1 && now[0]->alertBody == "三天没来了";
    }));
    // An hour passes and the badge is set to 4 so that both effects of the next activation show: a
    // fire date counted from the new time, and a badge back at 0.
    advance(3600);
    application().setApplicationIconBadgeNumber(4);
    application().resignActive();
    application().becomeActive();

    auto moved = comeBackReminders();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0]->fireDate, Date::dateWithTimeIntervalSinceNow(3 * 86400));
    EXPECT_EQ(moved[0]->alertBody, "三天没来了");
    EXPECT_EQ(application().applicationIconBadgeNumber(), 0);
}

TEST_F(LifeCycleTest, ReachabilityChangesResumePauseAndWarn)
{
    // These videos wait for Wi-Fi. Once it is there they are resumed in this order and the list is
    // removed, so a later change finds nothing to resume.
    Config::setAutoDownLoadVideo_forKey(Array { 31, 32 }, AppDelegate::wifiVideosKey);
    std::vector<std::string> warnings;
    FeatureHooks& hooks = FeatureHooks::shared();
    hooks.downloadingCount = [] { return 1L; };
    hooks.currentDownloadVideoId = [] { return std::optional<int64_t>(44); };
    hooks.makeNetWarnView = [&warnings](const CGRect&, std::optional<int64_t> videoId) {
        warnings.push_back(videoId ? std::to_string(*videoId) : "queue");
        return std::make_shared<UIView>();
    };
    hooks.cancelNetWarn = [&warnings](UIView&) { warnings.push_back("cancelled"); };
    hooks.resumeDownloadVideo = [this](int64_t videoId) { calls.push_back("resume " + std::to_string(videoId)); };
    launchToTabBar();
    calls.clear();

    Reachability::setStatusOverride(Reachability::Status::ReachableViaWWAN);
    driver.runUntilIdle();
    // On cellular data the queue is resumed first and paused second. The order matters: the other
    // way round, the last word would be to go on downloading.
    EXPECT_EQ(calls, (std::vector<std::string> { "resumeCurrentDownloadQueue", "pauseAllDownload" }));
    EXPECT_EQ(warnings, std::vector<std::string> { "44" });
    ASSERT_TRUE(app->netWarn());
    EXPECT_EQ(app->netWarn()->superview(), UIWindow::keyWindow().get());
    EXPECT_EQ(ToastView::sharedInstance().hud()->message(), AppDelegate::cellularToast);

    // A warning can also be asked for directly; it then gets the id passed in, 77, and not the
    // current download's 44.
    app->promotNetWarn(77);
    EXPECT_EQ(warnings.back(), "77");

    calls.clear();
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    driver.runUntilIdle();
    EXPECT_EQ(warnings.back(), "cancelled");
    EXPECT_EQ(calls, (std::vector<std::string> { "resume 31", "resume 32" }));
    EXPECT_EQ(Config::getVideoFromWifiDownLoadForKey(AppDelegate::wifiVideosKey), std::nullopt);

    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    driver.runUntilIdle();
    EXPECT_EQ(ToastView::sharedInstance().hud()->message(), "当前网络不可用，请检查网络设置");
}

TEST_F(LifeCycleTest, AGiftReminderOpensItsGiftOnceAndIsRemoved)
{
    routeToNamedScreen(RouteScreen::GiftDetailViewController, "gift");
    FeatureHooks::shared().isShowingGiftDetail = [](UIViewController& top, int64_t giftId) {
        auto* screen = dynamic_cast<NamedScreen*>(&top);
        return screen && screen->name == "gift " + std::to_string(giftId);
    };
    launchToTabBar();
    auto gift = reminder(AppDelegate::giftReminderKey, 901, "礼包开抢了");
    application().scheduleLocalNotification(gift);

    // Delivery only brings up a question; the screen opens after 查看 is tapped.
    app->application_didReceiveLocalNotification(application(), gift);
    ASSERT_TRUE(driver.findByText("礼包开抢了"));
    ASSERT_TRUE(driver.tap(driver.findByText("查看")));
    driver.advance(1);
    auto* opened = dynamic_cast<NamedScreen*>(topScreen());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name, "gift 901");
    EXPECT_EQ(comeBackReminders().size(), application().scheduledLocalNotifications().size());
    EXPECT_FALSE(app->giftLocalNotification());

    // The same gift again, while it is on screen: nothing more opens.
    app->application_didReceiveLocalNotification(application(), reminder(AppDelegate::giftReminderKey, 901, "礼包开抢了"));
    ASSERT_TRUE(driver.tap(driver.findByText("查看")));
    driver.advance(1);
    // The two controllers are the root and the gift screen opened before. The pointer comparison
    // below shows that it is still the same screen and not a new one with an equal name.
    EXPECT_EQ(app->navigationConroller()->viewControllers().size(), 2u);
    EXPECT_EQ(topScreen(), opened);
}

TEST_F(LifeCycleTest, AServerTestReminderThatLaunchedTheAppAsksThenOpensItsTab)
{
    routeToNamedScreen(RouteScreen::ServerTestViewController, "server test");
    // Returning false says that the screen on top did not take the segment, so a new screen has to
    // open.
    FeatureHooks::shared().selectServerTestSegment = [](UIViewController&, int64_t) { return false; };
    auto serverTest = reminder(AppDelegate::serverTestReminderKey, 2, "明天开测");
    application().scheduleLocalNotification(serverTest);
    // The delegate gets a dictionary here, not the scheduled object, so it has to match the
    // reminder by its contents to remove it.
    launch(Value::dictionary({ { UIApplicationLaunchOptionsLocalNotificationKey, serverTest->dictionary() } }));
    advance(1);

    ASSERT_TRUE(driver.findByText("明天开测"));
    ASSERT_TRUE(driver.tap(driver.findByText("查看")));
    driver.advance(1);
    auto* opened = dynamic_cast<NamedScreen*>(topScreen());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name, "server test 2");
    // The launch option is the scheduled reminder as a dictionary.
    EXPECT_EQ(comeBackReminders().size(), application().scheduledLocalNotifications().size());
}

TEST_F(LifeCycleTest, TheAlertAdShowsOncePerDayAndOnlyWithAPicture)
{
    FeatureHooks::shared().clickAd = [this](HyAd&) { calls.push_back("click"); };
    launchToTabBar();
    Config::setStartAd(true);
    // There is a custom part but no picture address in it, so no alert comes up and the flag stays
    // on.
    auto withoutPicture = std::make_shared<HyAd>();
    withoutPicture->custom = std::make_shared<HyAdCustom>();
    app->setAdvertisement(withoutPicture);
    app->showADWithType_withURL(0, std::nullopt);
    EXPECT_FALSE(driver.find<AdvertisementAlertView>());
    EXPECT_TRUE(app->isAdAlertCanShow());

    auto ad = std::make_shared<HyAd>();
    ad->custom = std::make_shared<HyAdCustom>();
    ad->custom->ad_url = "http://img.orvik.example/ad/alert.png";
    // The picture is kept in memory under the ad's own address, so it is at hand when the alert
    // needs it, with no download.
    KVImageCache::sharedImageCache()->storeImage_forKey_toDisk(pictureOfPixels(270, 360, UIColor(0.2, 0.4, 0.8, 1)), ad->custom->ad_url, false);
    app->setAdvertisement(ad);
    // Type 1 turns the flag off and shows nothing. The ad stays in place: the type 0 call that
    // follows shows it although the flag is off.
    app->showADWithType_withURL(1, std::nullopt);
    EXPECT_FALSE(app->isAdAlertCanShow());
    EXPECT_FALSE(driver.find<AdvertisementAlertView>());

    app->showADWithType_withURL(0, std::nullopt);
    auto alert = driver.find<AdvertisementAlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->advertisement(), ad);
    // One tap on the picture closes the alert, reports the click and lets go of the ad, which is
    // why the ad is set again below.
    ASSERT_TRUE(driver.tap(alert->advertisementView()));
    driver.advance(1);
    EXPECT_FALSE(alert->superview());
    EXPECT_TRUE(called("click"));
    EXPECT_FALSE(app->advertisement());

    app->setAdvertisement(ad);
    // The same ad on the same day does not appear again, and the flag is back on afterwards.
    app->showADWithType_withURL(0, std::nullopt);
    EXPECT_FALSE(driver.find<AdvertisementAlertView>());
    EXPECT_TRUE(app->isAdAlertCanShow());
}

TEST_F(LifeCycleTest, LinksGoToTheRouterAndClearedCachesToTheLoadedTabs)
{
    routeToNamedScreen(RouteScreen::NewsDetialViewController, "news");
    launchToTabBar();
    EXPECT_TRUE(application().openURL(URL("app.orvik://gl/news?id=16&s=/ops/news/")));
    driver.runUntilIdle();
    driver.advance(1);
    auto* opened = dynamic_cast<NamedScreen*>(topScreen());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name, "news 16");

    front->heard.clear();
    // The news screen covers the front page by now, so this shows that the call reaches the tabs
    // themselves and not just the screen on top.
    app->notifyClearMemory();
    EXPECT_EQ(front->heard, std::vector<std::string> { "clearMemory" });
}
