/*
 * Launches the whole app over prepared stored state and checks what start-up does with it: the
 * order of its calls, the settings it writes, the requests it sends and the links it follows.
 * State has to be stored before the launch, because start-up reads and rewrites it. Tests with
 * several cases close the app and empty the store before each one, so nothing carries over. The
 * launch is finished only after some seconds of the moved clock, and links that arrive earlier
 * wait for the tab bar.
 */
#include "AppLaunchTest.h"

#include "foundation/Model/Sqlite/DBConnection.h"
#include "platform/net/HTTPServer.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/ShareService.h"
#include "shell/NavigationController.h"
#include "shell/OperationLogReporter.h"
#include "shell/PushAndSchemeManager.h"
#include "shell/TabBarViewController.h"
#include "shell/Window.h"

namespace {

// Home has no switch of its own, so these three make four tabs and a stored index of 3 is in
// range.
void switchOnFourTabs()
{
    Config::setEnableGame(true);
    Config::setTabbar_Strategy(true);
    Config::setTabbar_My(true);
}

} // namespace

TEST_F(AppLaunchTest, StartUpCallsTheOtherPartsInItsOrderAndTheRouterOpensTheLaunchLinkOnceTheTabBarExists)
{
    // The result is dropped: the call is made for its effect on the stored state.
    Config::isFisrtLaunch();
    Config::setLocalAd(true);
    Config::saveSinaWeiboCredentialData(Bytes { 1, 2, 3 });
    routeToNamedScreen(RouteScreen::NewsDetialViewController, "news");
    URL link("app.orvik://gl/news?id=15&s=/ops/news/");
    launch(Value::dictionary({ { UIApplicationLaunchOptionsURLKey, link.absoluteString() } }));
    // The platform hands over a launch link twice, in the launch options and again through
    // openURL, and the test does the same.
    UIApplication::sharedApplication().openURL(link);
    driver.runUntilIdle();

    std::vector<std::string> expected { "updateSuggestionDatabase", "initPassportSDK", "setUpCommentService" };
    EXPECT_EQ(calls, expected);
    // The share platforms are registered and the stored Sina Weibo
    // authorisation handed back to the share service.
    EXPECT_TRUE(ShareService::shared().isConnected(ShareType::QQSpace));
    EXPECT_EQ(ShareService::shared().appKey(), ServiceSettings::shared().string("shareAppKey"));
    EXPECT_EQ(ServiceSettings::shared().string("shareAppKey").size(), 11u);
    EXPECT_TRUE(ServiceSettings::shared().isSecret("shareAppKey"));
    EXPECT_EQ(ShareService::shared().credential(ShareType::SinaWeibo), (Bytes { 1, 2, 3 }));
    // Registering a platform is not the same as being authorised: QQ Zone is connected above, yet
    // has no authorisation.
    EXPECT_FALSE(ShareService::shared().hasAuthorized(ShareType::QQSpace));
    EXPECT_EQ(app->pushManager(), PushAndSchemeManager::sharePushAndSchemeManager());
    EXPECT_FALSE(app->isLaunched());
    // The link is already known here, but its screen must not open while there is no tab bar to
    // open it over.
    EXPECT_FALSE(dynamic_cast<NamedScreen*>(topScreen()));

    for (int second = 0; second < 4; ++second)
        advance(1);
    ASSERT_TRUE(app->isLaunched());
    ASSERT_TRUE(app->tabBarViewController());
    EXPECT_EQ(app->navigationConroller()->viewControllers().front(), app->tabBarViewController());
    // The cast gives null for any other screen, so it is checked before the name is read. The name
    // joins the routed word and the link's id: "news" and 15.
    auto* opened = dynamic_cast<NamedScreen*>(topScreen());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name, "news 15");
}

// Links of switched paths are followed on the switches as they stand,
// even while the app properties are on their way (an answer that never
// comes holds nothing back).
TEST_F(AppLaunchTest, ASwitchedLinkFollowsTheSwitchesAsTheyStandWhileTheAppPropertiesAreOnTheirWay)
{
    routeToNamedScreen(RouteScreen::QGGameDetailViewController, "game");
    // The property request stays unanswered until releaseHeldReply, so the switches below are
    // changed while it is pending.
    ASSERT_TRUE(portal().setFault("content.sysProperty", PortalFault { .kind = PortalFault::Kind::Hold }));
    launch();
    for (int second = 0; second < 4; ++second)
        advance(1);
    ASSERT_TRUE(app->isLaunched());
    // Gives an empty string when the top screen is not one of the named substitutes, so a
    // comparison fails instead of reading through null.
    auto shownName = [&] {
        auto* shown = dynamic_cast<NamedScreen*>(topScreen());
        return shown ? shown->name : std::string();
    };

    Config::setEnableGame(true);
    UIApplication::sharedApplication().openURL(URL("app.orvik://gl/game?gamecode=1201&gametype=1"));
    driver.runUntilIdle();
    EXPECT_EQ(shownName(), "game 1201");

    // A closed switch drops the link; properties that open it later do not
    // bring it back.
    Config::setEnableGame(false);
    UIApplication::sharedApplication().openURL(URL("app.orvik://gl/game?gamecode=1202&gametype=1"));
    // The released answer switches games on again, as the check below shows, which is the moment a
    // remembered link would be opened.
    portal().releaseHeldReply();
    // Waits until nothing is left to run, so a late opening of game 1202 would be seen.
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_TRUE(Config::enableGame());
    EXPECT_EQ(shownName(), "game 1201");
}

TEST_F(AppLaunchTest, StartUpPreparesTheAppAndAsksForItsStartUpData)
{
    launch();

    EXPECT_EQ(Config::reactiveVersion(), "2.0");
    EXPECT_EQ(OperationLogReporter::sharedReporter()->reportServerAddress(), ServiceSettings::shared().serviceAddress("pushServer"));
    EXPECT_EQ(UIApplication::sharedApplication().currentUserNotificationTypes(), 7u);
    EXPECT_EQ(HttpRequest::defaultUserAgent(), Config::connectionUserAgent());
    EXPECT_EQ(DBConnection::dbVersion(), "1.0.1");
    EXPECT_EQ(stored(AppDelegate::convertedSubscriptionsKey).longValue(), 1);
    EXPECT_EQ(stored(AppDelegate::pictureSectionCacheKey).longValue(), 1);
    // The very first launch switches the local ad on, for the next splash.
    EXPECT_TRUE(Config::isLocalAdHidden());

    EXPECT_EQ(UIWindow::keyWindow(), app->window());
    EXPECT_EQ(app->window()->rootViewController(), app->navigationConroller());
    ASSERT_TRUE(app->httpServer());
    EXPECT_TRUE(app->httpServer()->isRunning());

    // These requests leave some time after the launch call, in an order that does not matter, so
    // the wait ends when both are on record.
    EXPECT_TRUE(runUntil([&] {
        return !requestsTo("/content/cms/v3/rest/sys/sysProperty").empty() && !requestsTo("/content/cms/v3/rest/adinfo/getAllyesAd").empty();
    }));
}

TEST_F(AppLaunchTest, ANewGenerationForgetsTheDeviceIdentityAndPushToken)
{
    struct Case {
        // Empty means that no generation is stored at all.
        std::optional<std::string> reactiveVersion;
        bool identityKept;
    };
    for (const Case& c : { Case { std::nullopt, false }, Case { "2.0", true } }) {
        closeApp();
        resetDatabaseSandbox();
        if (c.reactiveVersion)
            Config::setReactiveVersion(*c.reactiveVersion);
        // Identity and token are stored before the launch in both cases, so a missing one
        // afterwards was removed by start-up.
        Config::setCurrentUid("device-uid");
        NSUserDefaults::standardUserDefaults()->setObject_forKey("token-text", AppDelegate::deviceTokenKey);
        startLaunch();

        EXPECT_EQ(Config::reactiveVersion(), "2.0");
        EXPECT_EQ(stored(AppDelegate::deviceTokenKey).isString(), c.identityKept);
        EXPECT_EQ(Config::currentUid(), c.identityKept ? "device-uid" : "");
    }
}

TEST_F(AppLaunchTest, ANewAppVersionOpensOnTheFirstTabAndShowsTheGuideAgain)
{
    struct Case {
        std::optional<std::string> latestVersion;
        unsigned long lastTab;
        bool guideShown;
    };
    std::string running = NSBundle::mainBundle()->bundleVersion();
    // Without a stored version, or with 2.9.0, the tab falls from 3 to 0 and the guide is due
    // again. With the running version both survive.
    for (const Case& c : { Case { std::nullopt, 0, false }, Case { running, 3, true }, Case { "2.9.0", 0, false } }) {
        closeApp();
        resetDatabaseSandbox();
        // Needed before the launch: with fewer tabs a stored 3 would be out of range and fall to 0
        // for that reason alone.
        switchOnFourTabs();
        if (c.latestVersion)
            NSUserDefaults::standardUserDefaults()->setObject_forKey(*c.latestVersion, "kLatestVersionKey-fldajfldka");
        Config::setLastTabBarItemType(3);
        Config::setIsGuideShown(true);
        launch();

        EXPECT_EQ(Config::lastTabBarItemType(), c.lastTab) << c.latestVersion.value_or("none");
        ASSERT_TRUE(app->tabBarViewController());
        EXPECT_EQ(app->tabBarViewController()->selectedIndex(), c.lastTab);
        EXPECT_EQ(Config::isGuideShown(), c.guideShown);
        EXPECT_EQ(Config::latestVersion(), running);
    }
}
