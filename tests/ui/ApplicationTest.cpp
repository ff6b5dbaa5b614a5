/*
 * Tests the application object through what it reports: life cycle, opening of addresses, turning
 * of the interface, and pasteboards. The delegate, the turning screen and the notification
 * observers write into one shared log, so a test can check the order between them as well as the
 * calls. take() hands over that log and empties it, so each check covers only what came since the
 * last one. The application, the device and the launcher outlive a test, and TearDown() puts them
 * back.
 */
#include "TestImages.h"
#include "UITestCase.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIViewController.h"
#include "tests/support/ScopedProgramPath.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Logs the life cycle calls and opened addresses under short names that differ from the
// notifications' names, so the two reports of one event can be told apart. Being asked for
// orientations leaves no entry, so it does not disturb an expected order.
class RecordingDelegate : public UIApplicationDelegate {
public:
    explicit RecordingDelegate(std::shared_ptr<Log> log)
        : m_log(std::move(log))
    {
    }

    bool application_didFinishLaunchingWithOptions(UIApplication&, const Value& options) override
    {
        // The launch option is logged too, to show that it reaches the delegate: "push" under
        // "from" gives "didFinishLaunching push".
        m_log->push_back("didFinishLaunching " + options["from"].stringValue());
        return true;
    }
    void applicationWillResignActive(UIApplication&) override { m_log->push_back("willResignActive"); }
    void applicationDidEnterBackground(UIApplication&) override { m_log->push_back("didEnterBackground"); }
    void applicationWillEnterForeground(UIApplication&) override { m_log->push_back("willEnterForeground"); }
    void applicationDidBecomeActive(UIApplication&) override { m_log->push_back("didBecomeActive"); }
    void applicationWillTerminate(UIApplication&) override { m_log->push_back("willTerminate"); }
    bool application_handleOpenURL(UIApplication&, const URL& url) override
    {
        m_log->push_back("open " + url.absoluteString());
        return true;
    }
    unsigned long application_supportedInterfaceOrientationsForWindow(UIApplication&, UIWindow*) override { return allowed; }

    // What the delegate permits on top of the screen's own mask; a test narrows it while the app
    // runs.
    unsigned long allowed { UIInterfaceOrientationMaskAll };

private:
    std::shared_ptr<Log> m_log;
};

// A screen that logs three steps of a turn, each with a value that step can prove: the new
// orientation, the width of its view, and the old orientation.
class TurningScreen : public UIViewController {
public:
    explicit TurningScreen(std::shared_ptr<Log> log)
        : m_log(std::move(log))
    {
    }
    unsigned long supportedInterfaceOrientations() const override { return allowed; }
    void willRotateToInterfaceOrientation_duration(UIInterfaceOrientation to, double) override
    {
        m_log->push_back("willRotate " + std::to_string(static_cast<long>(to)));
    }
    void willAnimateRotationToInterfaceOrientation_duration(UIInterfaceOrientation, double) override
    {
        // The width tells whether the view has its new size by this step: 667 after a turn from
        // portrait, not 375.
        m_log->push_back("willAnimate " + std::to_string(static_cast<long>(view()->bounds().size.width)));
    }
    void didRotateFromInterfaceOrientation(UIInterfaceOrientation from) override
    {
        m_log->push_back("didRotate " + std::to_string(static_cast<long>(from)));
    }

    unsigned long allowed { UIInterfaceOrientationMaskAllButUpsideDown };

private:
    std::shared_ptr<Log> m_log;
};

const std::vector<const char*> kLifeCycleNotifications = {
    UIApplicationDidFinishLaunchingNotification,
    UIApplicationDidBecomeActiveNotification,
    UIApplicationWillResignActiveNotification,
    UIApplicationDidEnterBackgroundNotification,
    UIApplicationWillEnterForegroundNotification,
    UIApplicationWillTerminateNotification,
    UIApplicationWillChangeStatusBarOrientationNotification,
    UIApplicationDidChangeStatusBarOrientationNotification,
};

}

class ApplicationTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        application().setDelegate(delegate);
        for (const char* name : kLifeCycleNotifications) {
            observers.push_back(NSNotificationCenter::defaultCenter().addObserver(name, nullptr,
                [this](const NSNotification& notification) { log->push_back(notification.name); }));
        }
    }

    void TearDown() override
    {
        // Dropped before the orientation is put back below, so that those turns are not logged.
        observers.clear();
        UIApplication::setURLLauncher(nullptr);
        UIDevice::currentDevice().setOrientation(UIDeviceOrientation::Portrait);
        // Set directly as well, because a turn of the device is followed only where the screen and
        // the delegate allow it.
        application().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
        application().setDelegate(nullptr);
        UITestCase::TearDown();
    }

    static UIApplication& application() { return UIApplication::sharedApplication(); }
    Log take() { return std::exchange(*log, {}); }

    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>(log);
    std::vector<NotificationObserver> observers;
};

TEST_F(ApplicationTest, LifeCycleInThePlatformsOrder)
{
    EXPECT_TRUE(application().finishLaunchingWithOptions(Value::dictionary({ { "from", "push" } })));
    // In each step the delegate is called before the matching notification is posted.
    EXPECT_EQ(take(), (Log { "didFinishLaunching push", UIApplicationDidFinishLaunchingNotification, "didBecomeActive",
                          UIApplicationDidBecomeActiveNotification }));
    EXPECT_EQ(application().applicationState(), UIApplicationState::Active);

    application().enterBackground();
    EXPECT_EQ(take(), (Log { "willResignActive", UIApplicationWillResignActiveNotification, "didEnterBackground",
                          UIApplicationDidEnterBackgroundNotification }));
    EXPECT_EQ(application().applicationState(), UIApplicationState::Background);
    // Already in the background: a second call reports nothing.
    application().enterBackground();
    EXPECT_TRUE(take().empty());

    application().enterForeground();
    EXPECT_EQ(take(), (Log { "willEnterForeground", UIApplicationWillEnterForegroundNotification, "didBecomeActive",
                          UIApplicationDidBecomeActiveNotification }));

    // Resigning alone leads to Inactive, without the step into the background.
    application().resignActive();
    EXPECT_EQ(application().applicationState(), UIApplicationState::Inactive);
    application().becomeActive();
    // Ending an active app makes it resign first; the background calls are not part of it.
    application().terminate();
    EXPECT_EQ(take(), (Log { "willResignActive", UIApplicationWillResignActiveNotification, "didBecomeActive",
                          UIApplicationDidBecomeActiveNotification, "willResignActive", UIApplicationWillResignActiveNotification,
                          "willTerminate", UIApplicationWillTerminateNotification }));
}

TEST_F(ApplicationTest, OpenURLRoutesByScheme)
{
    std::vector<std::vector<std::string>> launched;
    // Replaces the desktop's launcher and reports success, so no browser starts.
    UIApplication::setURLLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        std::string address;
        bool opens;
        bool browser;
    };
    // Only web addresses with a host and the app's own scheme open. The case of the scheme does
    // not matter, a bare space refuses the address, and local files, scripts, mail and phone links
    // are turned down.
    const std::vector<Case> cases = {
        { "http://example.com/page", true, true },
        { "HTTPS://example.com/a%20b;rm%20-rf%20~?q='x'&c=$(reboot)&d=%22;%60id%60", true, true },
        { "https://example.com/a b", false, false },
        { "http:///no-host", false, false },
        { "app.orvik://H5/http://example.com?name=x", true, false },
        { "file:///etc/passwd", false, false },
        { "javascript:alert(1)", false, false },
        { "mailto:someone@example.com", false, false },
        { "tel:10086", false, false },
        { "itms-apps://itunes.apple.com/app/id1", false, false },
        { "", false, false },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.address);
        launched.clear();
        URL url(entry.address);
        EXPECT_EQ(application().canOpenURL(url), entry.opens);
        EXPECT_EQ(application().openURL(url), entry.opens);
        if (!entry.browser) {
            EXPECT_TRUE(launched.empty());
            continue;
        }
        // One launch after both calls: canOpenURL() only answers and starts nothing.
        ASSERT_EQ(launched.size(), 1u);
        // The whole address is one argument, so its quotes, `&` and `$( )` do not split it.
        EXPECT_EQ(launched[0], (std::vector<std::string> { "xdg-open", url.absoluteString() }));
    }
    // The app's own scheme reaches the delegate on a later turn of the loop.
    EXPECT_TRUE(take().empty());
    RunLoop::main().runUntilIdle();
    // A single entry: of all the cases only this one is for the delegate.
    EXPECT_EQ(take(), (Log { "open app.orvik://H5/http://example.com?name=x" }));
}

// A web address goes to the desktop's browser through its launcher
// program: where the system has none, nothing can open it, and the app's
// own addresses still open.
TEST_F(ApplicationTest, AWebAddressOpensOnlyWhereTheDesktopCanOpenIt)
{
    URL page("https://example.com/page");
    URL own("app.orvik://H5/http://example.com");
    // The launcher is missing first and there second, so an answer remembered from the first round
    // would fail the second.
    for (bool launcherHere : { false, true }) {
        SCOPED_TRACE(launcherHere ? "with the launcher" : "without the launcher");
        // No launcher function is set in this test, so the program is looked for on the search
        // path, where the script put there just succeeds.
        ScopedProgramPath programs(launcherHere ? std::vector<std::string> { "xdg-open" } : std::vector<std::string> {});
        EXPECT_EQ(application().canOpenURL(page), launcherHere);
        EXPECT_EQ(application().openURL(page), launcherHere);
        EXPECT_TRUE(application().canOpenURL(own));
    }
    RunLoop::main().runUntilIdle();
}

TEST_F(ApplicationTest, InterfaceTurnsWhenTheScreenAllowsIt)
{
    auto window = shownWindow();
    auto screen = std::make_shared<TurningScreen>(log);
    window->setRootViewController(screen);
    take();

    UIDevice::currentDevice().setOrientation(UIDeviceOrientation::LandscapeLeft);
    // Turning the device left turns the interface right, orientation 3, from portrait, 1. The
    // status bar notifications enclose the screen's three calls.
    EXPECT_EQ(take(), (Log { UIApplicationWillChangeStatusBarOrientationNotification, "willRotate 3", "willAnimate 667", "didRotate 1",
                          UIApplicationDidChangeStatusBarOrientationNotification }));
    EXPECT_EQ(application().statusBarOrientation(), UIInterfaceOrientation::LandscapeRight);
    // Screen and window swap their sides with the turn, from 375 by 667 to 667 by 375, and the
    // status bar takes no room.
    EXPECT_EQ(UIScreen::mainScreen().bounds(), CGRectMake(0, 0, 667, 375));
    EXPECT_EQ(window->frame(), CGRectMake(0, 0, 667, 375));
    EXPECT_EQ(application().statusBarFrame(), CGRectZero);

    // Upside down is not allowed; the delegate may narrow what screens allow.
    UIDevice::currentDevice().setOrientation(UIDeviceOrientation::PortraitUpsideDown);
    EXPECT_EQ(application().statusBarOrientation(), UIInterfaceOrientation::LandscapeRight);
    delegate->allowed = UIInterfaceOrientationMaskLandscape;
    UIDevice::currentDevice().setOrientation(UIDeviceOrientation::Portrait);
    // The screen allows portrait, but the delegate's landscape mask does not: a turn needs both.
    EXPECT_EQ(application().statusBarOrientation(), UIInterfaceOrientation::LandscapeRight);
    delegate->allowed = UIInterfaceOrientationMaskAll;
    UIDevice::currentDevice().setOrientation(UIDeviceOrientation::LandscapeRight);
    EXPECT_EQ(application().statusBarOrientation(), UIInterfaceOrientation::LandscapeLeft);
    take();

    UIDevice::currentDevice().setOrientation(UIDeviceOrientation::Portrait);
    EXPECT_EQ(application().statusBarOrientation(), UIInterfaceOrientation::Portrait);
    EXPECT_EQ(UIScreen::mainScreen().bounds(), CGRectMake(0, 0, 375, 667));
    EXPECT_EQ(application().statusBarFrame(), CGRectMake(0, 0, 375, 20));
}

TEST_F(ApplicationTest, NamedPasteboardsPersistInPrivateFiles)
{
    const std::string name = "zruc_sdk_paste_board";
    // Without the create flag a name that does not exist gives null.
    EXPECT_EQ(UIPasteboard::pasteboardWithName_create(name, false), nullptr);
    auto pasteboard = UIPasteboard::pasteboardWithName_create(name, true);
    ASSERT_TRUE(pasteboard);
    EXPECT_EQ(UIPasteboard::pasteboardWithName_create(name, false), pasteboard);
    pasteboard->setPersistent(true);
    // A zero and a 255 byte show that the record is kept as bytes, not as text.
    const Bytes record { '{', '}', 0, 255 };
    pasteboard->setData_forPasteboardType(record, "zruc_sdk_paste_board_data_type");

    auto files = FileSystem::contentsOfDirectory(Sandbox::homeDirectory() + "/Pasteboards");
    ASSERT_TRUE(files && files->size() == 1);
    struct stat info {};
    ASSERT_EQ(stat((Sandbox::homeDirectory() + "/Pasteboards/" + files->front()).c_str(), &info), 0);
    // The mask drops the file type bits; what stays must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Another program of the same user replaces the record; opening the
    // pasteboard again reads it from its file.
    auto otherProgram = std::make_shared<UIPasteboard>(name);
    // Made directly instead of looked up by name, so it is a second object that meets `pasteboard`
    // only through the file.
    otherProgram->setPersistent(true);
    const Bytes otherRecord { 'o', 't', 'h', 'e', 'r' };
    otherProgram->setData_forPasteboardType(otherRecord, "zruc_sdk_paste_board_data_type");
    // The object in hand still answers with its old record; it is the next opening by name that
    // reads the file.
    EXPECT_EQ(pasteboard->dataForPasteboardType("zruc_sdk_paste_board_data_type"), record);
    auto stored = UIPasteboard::pasteboardWithName_create(name, false);
    ASSERT_EQ(stored, pasteboard);
    EXPECT_EQ(stored->dataForPasteboardType("zruc_sdk_paste_board_data_type"), otherRecord);

    // Emptying the items drops the data but not the pasteboard, which is removed on its own below.
    stored->setItems({});
    EXPECT_FALSE(stored->dataForPasteboardType("zruc_sdk_paste_board_data_type"));
    UIPasteboard::removePasteboardWithName(name);
    EXPECT_EQ(UIPasteboard::pasteboardWithName_create(name, false), nullptr);
    EXPECT_TRUE(FileSystem::contentsOfDirectory(Sandbox::homeDirectory() + "/Pasteboards")->empty());
}

TEST_F(ApplicationTest, PasteboardHoldsTextURLsAndImages)
{
    auto pasteboard = UIPasteboard::pasteboardWithName_create("../../escape", true);
    pasteboard->setPersistent(true);
    pasteboard->setStrings({ "第一", "second" });
    EXPECT_EQ(pasteboard->string(), "第一");
    EXPECT_EQ(pasteboard->strings(), (std::vector<std::string> { "第一", "second" }));
    // Each string is an item of its own, and string() answers with the first.
    EXPECT_EQ(pasteboard->numberOfItems(), 2);

    pasteboard->setURL(URL("https://example.com/x"));
    // Setting one kind replaces the earlier contents, so the strings are gone.
    EXPECT_FALSE(pasteboard->string());
    EXPECT_EQ(pasteboard->URL()->absoluteString(), "https://example.com/x");

    pasteboard->setImage(std::make_shared<UIImage>(TestImages::solid(3, 2, { 255, 0, 0, 255 }), 1, UIImageOrientation::Up));
    ASSERT_TRUE(pasteboard->image());
    EXPECT_EQ(pasteboard->image()->size(), CGSizeMake(3, 2));
    // One each for the strings, the URL and the image; making the pasteboard persistent does not
    // count.
    EXPECT_EQ(pasteboard->changeCount(), 3);
    // The name stays inside the pasteboard folder.
    EXPECT_EQ(FileSystem::contentsOfDirectory(Sandbox::homeDirectory() + "/Pasteboards")->size(), 1u);

    auto general = UIPasteboard::generalPasteboard();
    general->setString("复制");
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), "复制");
    UIPasteboard::removePasteboardWithName("../../escape");
}
