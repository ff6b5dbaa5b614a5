/*
 * Gives router tests a complete surrounding in which each effect of a route can be read back. The
 * fixture registers a factory for the screens, and the router pushes what they make onto the
 * host's navigation controller, where opened() finds the requests. Other effects are collected by
 * the stats recorder, the store sheet list, the host's reminder counter and a log file. The screen
 * registry, stats service, log and clock are process-wide, so SetUp installs them and TearDown
 * undoes the registry, stats and log in an order that matters.
 */
#pragma once

#include "ShellRequestTest.h"

#include "UIHelper/AlertView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TestClock.h"
#include "platform/services/PushService.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "shell/Analytics/StatsRecorder.h"
#include "shell/Model/PushModel.h"
#include "shell/PushAndSchemeManager.h"
#include "shell/PushTagService.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/RoutingHost.h"

#include <filesystem>
#include <fstream>
#include <sstream>

// A screen made by the test factories: it keeps what the router asked of it.
class RoutedScreen : public UIViewController {
public:
    explicit RoutedScreen(RouteScreenRequest request)
        : request(std::move(request))
    {
    }

    // Holds its own copy of the request, so a test can inspect it after the routing call has
    // returned.
    RouteScreenRequest request;
};

// The players the router must not interrupt, and the feedback screen, which
// counts how often it was told to fetch its replies.
class TestVideoPlayer : public RoutedScreen {
    using RoutedScreen::RoutedScreen;
};
class TestLiveRoom : public RoutedScreen {
    using RoutedScreen::RoutedScreen;
};
class TestFeedbackScreen : public RoutedScreen {
public:
    using RoutedScreen::RoutedScreen;
    // Raised by the callback that registerScreens() hands over together with this class.
    int replyFetches = 0;
};

// The application delegate's part: a navigation controller on a plain root.
class TestRoutingHost : public RoutingHost {
public:
    // Tests change the public fields below to put the host in another state, such as an app that
    // is not launched yet.
    bool isLaunched() const override { return launched; }
    UINavigationController* navigationControllerForRouting() const override { return navigation.get(); }
    UIViewController* topViewController() const override { return navigation->topViewController(); }
    void scheduleNotification() override { ++reminderSchedules; }

    bool launched = true;
    int reminderSchedules = 0;
    // Declared before the navigation controller because members are initialised in this order and
    // the controller is built from this root.
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<UINavigationController> navigation = std::make_shared<UINavigationController>(root);
};

// A fresh router with its host, a factory for every screen, the stand-in
// push service and a log file to read refusals from.
class RouterTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        Clock::setCurrent(clock);
        PushService::install(nullptr);
        PushTagService::install(nullptr);
        registerScreens();
        // The factories are registered and the host is set before a test can route anything.
        router = PushAndSchemeManager::create();
        router->setHost(host);
        StatsService::setShared(stats);
        // The process id keeps test processes that run at the same time from writing to one file.
        logPath = std::filesystem::temp_directory_path() / ("router-" + std::to_string(getpid()) + ".log");
        ASSERT_TRUE(Log::attachFile(logPath, Log::Level::Info));
    }

    void TearDown() override
    {
        // The log lets go of its file before the file is removed. Alerts are dismissed while the
        // router still exists, and the registry is cleared because its store sheet callback
        // captures this fixture.
        Log::detachAll();
        std::filesystem::remove(logPath);
        dismissAlerts();
        router = nullptr;
        StatsService::setShared(nullptr);
        RouteScreenRegistry::shared().clear();
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
        ShellRequestTest::TearDown();
    }

    void registerScreens()
    {
        RouteScreenRegistry& registry = RouteScreenRegistry::shared();
        registry.clear();
        // Counts through the enumerators from 0, so it relies on NewsVideoViewController being the
        // last and on the values having no gaps. A screen added behind it would get no factory
        // here.
        for (int kind = 0; kind <= static_cast<int>(RouteScreen::NewsVideoViewController); ++kind)
            registry.registerFactory(static_cast<RouteScreen>(kind), [](const RouteScreenRequest& request) { return std::make_shared<RoutedScreen>(request); });
        // These three replace the plain factory that the loop has just set, so they must come
        // after it.
        registry.registerFactory(RouteScreen::VideoPlayerViewController, [](const RouteScreenRequest& request) { return std::make_shared<TestVideoPlayer>(request); });
        registry.registerFactory(RouteScreen::LivePlayingViewController, [](const RouteScreenRequest& request) { return std::make_shared<TestLiveRoom>(request); });
        registry.registerFactory(RouteScreen::FeedBackViewController, [](const RouteScreenRequest& request) { return std::make_shared<TestFeedbackScreen>(request); });
        // Ties the C++ type to the screen, so that a player already showing can be told apart from
        // a plain RoutedScreen.
        registry.registerScreenClass<TestVideoPlayer>(RouteScreen::VideoPlayerViewController);
        registry.registerScreenClass<TestLiveRoom>(RouteScreen::LivePlayingViewController);
        // The callback receives the existing screen, so a fetch is counted on that object and no
        // new one is made.
        registry.registerScreenClass<TestFeedbackScreen>(RouteScreen::FeedBackViewController, [](TestFeedbackScreen& screen) { ++screen.replyFetches; });
        registry.registerAppStoreSheet([this](const std::string& address) { appStoreSheets.push_back(address); });
    }

    // The screens pushed on the host's navigation controller, bottom first.
    std::vector<RouteScreenRequest> opened() const
    {
        std::vector<RouteScreenRequest> requests;
        for (const auto& controller : host->navigation->viewControllers()) {
            // The root is a plain view controller, so the cast gives null and it is left out. An
            // empty result therefore means that nothing was pushed.
            if (auto routed = std::dynamic_pointer_cast<RoutedScreen>(controller))
                requests.push_back(routed->request);
        }
        return requests;
    }

    // The kinds of the pushes reported as opened, in order.
    std::vector<std::string> pushReports() const
    {
        std::vector<std::string> kinds;
        for (const auto& call : stats->calls()) {
            // The argument count is tested before the arguments are read, as other recorded calls
            // may have fewer. The first one marks an opened push and the second is its kind.
            if (call.operation == "trackEvent_label" && call.arguments.size() == 2 && call.arguments[0] == "PUSH点击-")
                kinds.push_back(call.arguments[1]);
        }
        return kinds;
    }

    // Reads the file from its start on each call, so the text includes everything logged since
    // SetUp. A file that cannot be opened gives an empty string.
    std::string logText() const
    {
        std::ifstream file(logPath);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static void enableEverything()
    {
        Config::setEnableQita(true);
        Config::setEnableGame(true);
        Config::setEnableAD(true);
        Config::setEnableAppDownLoad(true);
    }

    // The alerts on screen.
    static std::vector<std::shared_ptr<AlertView>> shownAlerts()
    {
        // Work still queued may show an alert, so the loop runs dry before the windows are
        // searched.
        RunLoop::main().runUntilIdle();
        std::vector<std::shared_ptr<AlertView>> alerts;
        for (const auto& window : UIWindow::windows())
            collectAlerts(*window, alerts);
        return alerts;
    }

    // Goes on below every subview, an alert or not, so nested alerts are found too. Hidden alerts
    // are passed over.
    static void collectAlerts(const UIView& view, std::vector<std::shared_ptr<AlertView>>& alerts)
    {
        for (const auto& subview : view.subviews()) {
            auto alert = std::dynamic_pointer_cast<AlertView>(subview);
            if (alert && alert->isVisible())
                alerts.push_back(alert);
            collectAlerts(*subview, alerts);
        }
    }

    // Closes every alert as the router's dismiss-all does (a hidden alert
    // would keep its window alive).
    static void dismissAlerts()
    {
        // The list holds its own shared pointers, so an alert leaving its window does not disturb
        // the loop. The run afterwards lets the dismissals finish.
        for (const auto& alert : shownAlerts())
            alert->dismissWithClickedButtonIndex_animated(PushAndSchemeManager::dismissAllButtonIndex, false);
        RunLoop::main().runUntilIdle();
    }

    // Sends the touch to each button with this title, then runs what the tap queued. Without a
    // match nothing happens and no failure is raised.
    static void tap(const std::shared_ptr<AlertView>& alert, const std::string& title)
    {
        for (long index = 0; index < alert->numberOfButtons(); ++index) {
            if (alert->buttonTitleAtIndex(index) == title)
                alert->buttonAtIndex(index)->sendActionsForControlEvents(UIControlEventTouchUpInside);
        }
        RunLoop::main().runUntilIdle();
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'433'000'000, 1000);
    std::shared_ptr<TestRoutingHost> host = std::make_shared<TestRoutingHost>();
    std::shared_ptr<PushAndSchemeManager> router;
    // Installed as the shared stats service in SetUp, which is how calls made by the router end up
    // in pushReports().
    std::shared_ptr<StatsRecorder> stats = std::make_shared<StatsRecorder>();
    // Filled by the store sheet callback with the address of each sheet asked for; no real sheet
    // is shown.
    std::vector<std::string> appStoreSheets;
    std::filesystem::path logPath;
};
