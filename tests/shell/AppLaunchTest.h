#pragma once

#include "AnalyticsEvents.h"
#include "ShellRequestTest.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TestClock.h"
#include "platform/net/ServiceSettings.h"
#include "platform/services/ShareService.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewAnimator.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"
#include "shell/FeatureHooks.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"
#include "shell/WelcomeViewController.h"

#include <memory>
#include <string>
#include <vector>

// The app launched for real against the stand-in: the application
// delegate, its window and splash, the router, a test clock the test
// moves, the loopback server on any free port, and the calls into later
// parts of the app (FeatureHooks) recorded by name, in order.
class AppLaunchTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        Clock::setCurrent(clock);
        UIScreen::mainScreen().reset();
        FeatureHooks::reset();
        ShareService::shared().reset();
        TabScreenRegistry::removeAllMakers();
        RouteScreenRegistry::shared().clear();
        FileSystem::writeFileAtomically(Sandbox::homeDirectory() + "/settings.json", std::string(R"({"loopbackPort": 0})"));
        std::string error;
        ASSERT_TRUE(ServiceSettings::shared().loadStandardFiles(error)) << error;
        // With the collector down, every analytics record stays in the
        // library's log, where analyticsEvents() reads it.
        addRoute(R"({"name": "test.collectorDown", "method": "POST", "path": "/analytics/pd", "status": 503})");
        recordHooks();
    }

    void TearDown() override
    {
        closeApp();
        FeatureHooks::reset();
        TabScreenRegistry::removeAllMakers();
        RouteScreenRegistry::shared().clear();
        FileSystem::remove(Sandbox::homeDirectory() + "/settings.json");
        std::string error;
        ServiceSettings::shared().loadStandardFiles(error);
        ShellRequestTest::TearDown();
    }

    // Launches a new application delegate; the splash appears on the next
    // turn of the loop, which this runs.
    void launch(const Value& options = {})
    {
        startLaunch(options);
        driver.runUntilIdle();
    }

    // Only the launch itself, before any reply or posted work.
    void startLaunch(const Value& options = {})
    {
        app = std::make_shared<AppDelegate>();
        UIApplication::sharedApplication().setDelegate(app);
        UIApplication::sharedApplication().finishLaunchingWithOptions(options);
    }

    // The app gone with its windows, for the next launch.
    void closeApp()
    {
        UIApplication::sharedApplication().setDelegate(nullptr);
        app.reset();
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
    }

    // Launches and lets the splash (closing at once without an ad) hand
    // over to the tab bar.
    void launchToTabBar(const Value& options = {})
    {
        launch(options);
        advance(1);
        ASSERT_TRUE(app->isLaunched());
        ASSERT_FALSE(app->welcomeViewController());
    }

    void advance(double seconds) { driver.advance(seconds); }

    bool called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }

    // A picture of `width` x `height` pixels (scale 1) in one colour.
    static std::shared_ptr<UIImage> pictureOfPixels(CGFloat width, CGFloat height, const UIColor& color);

    // A screen of a later part of the app, named by what it shows.
    class NamedScreen : public UIViewController {
    public:
        explicit NamedScreen(std::string name)
            : name(std::move(name))
        {
        }

        std::string name;
    };

    // The router opens `screen` as a NamedScreen called `name` followed by
    // the request's content id or index.
    void routeToNamedScreen(RouteScreen screen, const std::string& name)
    {
        RouteScreenRegistry::shared().registerFactory(screen, [name](const RouteScreenRequest& request) {
            return std::make_shared<NamedScreen>(name + " " + std::to_string(request.index.value_or(request.contentId)));
        });
    }

    UIViewController* topScreen() const { return app->navigationControllerForRouting()->topViewController(); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'433'000'000, 1000);
    UITestDriver driver;
    std::shared_ptr<AppDelegate> app;
    std::vector<std::string> calls;

private:
    void recordHooks();
};
