#pragma once

#include "GameRequestTest.h"

#include "tests/foundation/DatabaseTestSupport.h"
#include "tests/support/ValuePrinter.h"

#include "Controller/Features.h"
#include "Model/Personal/DBUtil.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/ServiceSettings.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "shell/Analytics/DODurodozi.h"
#include "shell/Analytics/ZRALogFile.h"
#include "shell/AppDelegate.h"
#include "shell/AppPropertyApplier.h"
#include "shell/FeatureHooks.h"
#include "shell/NavigationController.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabScreenRegistry.h"

#include <memory>
#include <string>
#include <vector>

// Screen tests of the mobile-game library: the app launched for real
// against the stand-in with the features registered, on its tab bar, so
// that screens go onto the app's own navigation controller; a test clock
// moves the app's time and the driver taps like a finger.
class GameScreenTest : public GameRequestTest {
protected:
    void SetUp() override
    {
        resetDatabaseSandbox();
        DBUtil::dispose();
        GameRequestTest::SetUp();
        UIScreen::mainScreen().reset();
        FeatureHooks::reset();
        TabScreenRegistry::removeAllMakers();
        RouteScreenRegistry::shared().clear();
        FileSystem::writeFileAtomically(Sandbox::homeDirectory() + "/settings.json", std::string(R"({"loopbackPort": 0})"));
        std::string error;
        ASSERT_TRUE(ServiceSettings::shared().loadStandardFiles(error)) << error;
        ASSERT_TRUE(ServiceSettings::shared().setPortal(portal().baseURL()));
        // With the collector down the analytics records stay where
        // reportedEvents() reads them.
        addRoute(R"({"name": "test.collectorDown", "method": "POST", "path": "/analytics/pd", "status": 503})");
        beforeLaunch();
        m_propertiesObserver = NSNotificationCenter::defaultCenter().addObserver(AppPropertyApplier::configurationItemNotification, nullptr,
            [this](const NSNotification&) { m_propertiesApplied = true; });
        registerFeatures();
        app = std::make_shared<AppDelegate>();
        UIApplication::sharedApplication().setDelegate(app);
        UIApplication::sharedApplication().finishLaunchingWithOptions({});
        driver.runUntilIdle();
        driver.advance(1);
        ASSERT_TRUE(app->isLaunched());
        // The launch installed the real toast; the test hears it first.
        ToastPresenter::setPresenter([this](const std::string& message) {
            toasts.push_back(message);
            ToastView::showMessage(message);
        });
        // The launch's app properties switch features on and off (games,
        // gifts, ads, rows of the my page) and lay the tabs out anew, and
        // screens read their switches when they load. Under load they can
        // come long after the launch: every test starts once they have been
        // applied, so that what a test switches stays switched and the
        // screens it opens are the ones the launch leaves.
        waitForLaunchToSettle();
    }

    void TearDown() override
    {
        UIApplication::sharedApplication().setDelegate(nullptr);
        app.reset();
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
        FeatureHooks::reset();
        TabScreenRegistry::removeAllMakers();
        RouteScreenRegistry::shared().clear();
        FileSystem::remove(Sandbox::homeDirectory() + "/settings.json");
        std::string error;
        ServiceSettings::shared().loadStandardFiles(error);
        GameRequestTest::TearDown();
    }

    // What a test sets up on the stand-in before the app starts.
    virtual void beforeLaunch() { }

    // Waits until the launch's app properties have been applied and what
    // they set going (screens asking again as the properties now say) has
    // been answered: the app as it stands once its start is over.
    void waitForLaunchToSettle()
    {
        ASSERT_TRUE(waitFor([this] { return m_propertiesApplied; })) << "the launch's app properties never came";
        settle();
    }

    NavigationController& navigation() { return *app->navigationConroller(); }

    void push(const std::shared_ptr<UIViewController>& screen)
    {
        navigation().pushViewController_animated(screen, false);
        driver.runUntilIdle();
    }

    UIViewController* topScreen() { return navigation().topViewController(); }

    // Runs what is due and lays the window out, so that tables have made
    // the rows they show.
    void layOut()
    {
        driver.runUntilIdle();
        if (auto* window = navigation().view()->window())
            window->layoutIfNeeded();
    }

    // Pulls a list up past its end and lets go, as a finger does to load
    // more: from the end of what it holds when it holds more than it shows.
    void pullUpToLoadMore(UIScrollView& list)
    {
        layOut();
        CGFloat end = std::max<CGFloat>(0, list.contentSize().height - list.bounds().size.height);
        list.setContentOffset(CGPointMake(list.contentOffset().x, end));
        layOut();
        CGRect shown = list.convertRect_toView(list.bounds(), nullptr);
        CGPoint from { CGRectGetMidX(shown), CGRectGetMaxY(shown) - 10 };
        driver.drag(from, { from.x, from.y - 260 }, 20, 0.6, list.window());
        layOut();
    }

    // Pulls a list down from its top and lets go, as a finger does to
    // refresh; the finger starts on the rows, below any section header.
    void pullDownToRefresh(UIScrollView& list)
    {
        layOut();
        list.setContentOffset(CGPointMake(list.contentOffset().x, 0));
        layOut();
        CGRect shown = list.convertRect_toView(list.bounds(), nullptr);
        CGPoint from { CGRectGetMidX(shown), CGRectGetMinY(shown) + 100 };
        driver.drag(from, { from.x, from.y + 260 }, 20, 0.6, list.window());
        // The refresh starts with the first frame of the bounce back.
        driver.advance(0.1);
        layOut();
    }

    // Runs the app in real time (answers of the stand-in and the web engine
    // come in their own time) until `condition` holds.
    static bool waitFor(const std::function<bool()>& condition) { return runUntil(condition); }

    // The analytics records not sent yet, in order: {"event": name} for
    // plain events (with "params" when they have some), {"module": id,
    // "content": parsed content} for module events, {"page": name} for the
    // end of a page.
    static std::vector<Value> reportedEvents()
    {
        DODurodozi& library = DODurodozi::sharedInstance();
        library.waitUntilSendCyclesFinished();
        std::vector<Value> events;
        if (!library.logFile())
            return events;
        for (const Value& record : library.logFile()->records()) {
            std::string kind = record["currevent"].stringValue();
            if (kind == "define" && record["params"].isDictionary())
                events.push_back(Value::dictionary({ { "event", record["defineid"] }, { "params", record["params"] } }));
            else if (kind == "define")
                events.push_back(Value::dictionary({ { "event", record["defineid"] } }));
            else if (kind == "page")
                events.push_back(Value::dictionary({ { "page", record["pageid"] } }));
            else if (kind == "module")
                events.push_back(Value::dictionary({ { "module", record["moduleid"] }, { "content", JSON::parseOrNull(record["modulecnt"].stringValue()) } }));
        }
        return events;
    }

    static bool hasEvent(const Value& event)
    {
        auto events = reportedEvents();
        bool found = std::find(events.begin(), events.end(), event) != events.end();
        if (!found) {
            std::string recorded;
            for (const auto& each : events)
                recorded += JSON::write(each).value_or("") + "\n";
            ADD_FAILURE() << "recorded:\n" << recorded;
        }
        return found;
    }

    static bool hasPlainEvent(const std::string& name) { return hasEvent(Value::dictionary({ { "event", name } })); }
    static bool hasPageEnd(const std::string& name) { return hasEvent(Value::dictionary({ { "page", name } })); }

    static size_t countOf(const Value& event)
    {
        auto events = reportedEvents();
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }

    static bool hasModuleEvent(const std::string& module, std::string_view content)
    {
        return hasEvent(Value::dictionary({ { "module", module }, { "content", JSON::parseOrNull(content) } }));
    }

    UITestDriver driver;
    std::shared_ptr<AppDelegate> app;

private:
    NotificationObserver m_propertiesObserver;
    bool m_propertiesApplied { false };
};
