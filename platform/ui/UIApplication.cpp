/*
 * Holds the application's shared state and reports its changes to the delegate and, for most of
 * them, through notifications. The life-cycle methods move m_state, which also decides whether a
 * fired local notification goes straight to the delegate or waits to be opened. canOpenURL and
 * openURL share routeFor, so they refuse the same addresses. A device turn must pass
 * interfaceMayTurnTo, while setStatusBarOrientation skips that check; both end in rotateInterface.
 * Without a delegate the hooks are skipped, but the notifications are still posted.
 */
#include "platform/ui/UIApplication.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/PangoSupport.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UILocalNotification.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <glib.h>

namespace {

// Each string reaches the program as one argument with no shell between, so characters such as &
// or ; in an address stay plain text. The answer tells only whether the program started, not how
// it ended.
bool spawnWithoutShell(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    std::vector<char*> arguments;
    // The pointers borrow the strings in argv, which outlive the call. The cast is there because
    // GLib's parameter type is not const.
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // GLib finds the end of the argument vector by this null pointer.
    arguments.push_back(nullptr);
    GError* error = nullptr;
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib reaps the child itself.
    auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
    bool started = g_spawn_async(nullptr, arguments.data(), nullptr, flags, nullptr, nullptr, nullptr, &error);
    if (!started) {
        Log::warn("UIApplication: could not start {}: {}", argv.front(), error ? error->message : "unknown error");
        g_clear_error(&error);
    }
    return started;
}

// The launcher is created on first use and shared by the static setter and the URL functions. An
// empty one stands for the default, spawnWithoutShell.
UIApplication::URLLauncher& urlLauncher()
{
    static UIApplication::URLLauncher launcher;
    return launcher;
}

enum class URLRoute { Browser, Application, Refused };

// Web addresses open in the desktop's browser through this program.
constexpr const char* kBrowserLauncher = "xdg-open";

// Whether a web address can be handed on: to the launcher set, or to the
// desktop's program when this system has one.
bool browserLauncherAvailable()
{
    if (urlLauncher())
        return true;
    gchar* program = g_find_program_in_path(kBrowserLauncher);
    bool found = program != nullptr;
    // The found path is a newly allocated string that the caller must free; g_free accepts null,
    // so the not-found case needs no branch.
    g_free(program);
    return found;
}

URLRoute routeFor(const URL& url)
{
    if (!url.isValid())
        return URLRoute::Refused;
    std::string scheme = TextUtil::toLowerASCII(url.scheme());
    // A web address without a host is refused although its scheme matches.
    if (scheme == "http" || scheme == "https")
        return url.host().empty() ? URLRoute::Refused : URLRoute::Browser;
    if (scheme == UIApplication::kAppURLScheme)
        return URLRoute::Application;
    return URLRoute::Refused;
}

UIViewController* controllerOnScreen(const UIWindow* window)
{
    if (!window || !window->rootViewController())
        return nullptr;
    return window->rootViewController()->topPresentedViewController();
}

}

UIApplication& UIApplication::sharedApplication()
{
    // Created on first use and never deleted, so the reference stays valid even while other static
    // objects are destroyed at exit.
    static auto* application = new UIApplication;
    return *application;
}

void UIApplication::post(const char* name, Value userInfo)
{
    NSNotificationCenter::defaultCenter().postNotification(name, this, std::move(userInfo));
}

// Life cycle ----------------------------------------------------------------

bool UIApplication::finishLaunchingWithOptions(const Value& options)
{
    m_state = UIApplicationState::Inactive;
    // The first screen measures its texts in the system fonts: they load on
    // a helper thread while the delegate reads its settings and databases.
    PangoSupport::prepareContext({ UIFont::systemFontOfSize(UIFont::systemFontSize()) });
    // Without a delegate the launch counts as successful. A false answer is only returned to the
    // caller: the notification and becomeActive still follow.
    bool launched = !m_delegate || m_delegate->application_didFinishLaunchingWithOptions(*this, options);
    post(UIApplicationDidFinishLaunchingNotification, options);
    becomeActive();
    return launched;
}

void UIApplication::becomeActive()
{
    if (m_state == UIApplicationState::Active)
        return;
    // The state changes before the hook, so the delegate already reads Active here. In
    // resignActive it changes last, so the hook and the notification's observers still read
    // Active.
    m_state = UIApplicationState::Active;
    if (m_delegate)
        m_delegate->applicationDidBecomeActive(*this);
    post(UIApplicationDidBecomeActiveNotification);
}

void UIApplication::resignActive()
{
    if (m_state != UIApplicationState::Active)
        return;
    if (m_delegate)
        m_delegate->applicationWillResignActive(*this);
    post(UIApplicationWillResignActiveNotification);
    m_state = UIApplicationState::Inactive;
}

void UIApplication::enterBackground()
{
    // resignActive does nothing unless the state is Active, so this is right from either state.
    // From Active the delegate hears that it resigns, then that it entered the background; from
    // Inactive it hears only the second.
    resignActive();
    if (m_state == UIApplicationState::Background)
        return;
    m_state = UIApplicationState::Background;
    if (m_delegate)
        m_delegate->applicationDidEnterBackground(*this);
    post(UIApplicationDidEnterBackgroundNotification);
}

void UIApplication::enterForeground()
{
    if (m_state != UIApplicationState::Background)
        return;
    // The hook and the notification below still see the Background state; Inactive is set only
    // after both.
    if (m_delegate)
        m_delegate->applicationWillEnterForeground(*this);
    post(UIApplicationWillEnterForegroundNotification);
    m_state = UIApplicationState::Inactive;
    becomeActive();
}

void UIApplication::terminate()
{
    resignActive();
    if (m_delegate)
        m_delegate->applicationWillTerminate(*this);
    post(UIApplicationWillTerminateNotification);
}

void UIApplication::receiveMemoryWarning()
{
    if (m_delegate)
        m_delegate->applicationDidReceiveMemoryWarning(*this);
    post(UIApplicationDidReceiveMemoryWarningNotification);
}

void UIApplication::cancelLocalNotification(const UILocalNotification& notification)
{
    // A copy taken before anything is removed, because the notification passed in may itself be
    // owned by one of the two lists.
    Value cancelled = notification.dictionary();
    m_localNotifications.cancelIf([&](const UILocalNotification& scheduled) { return scheduled.dictionary() == cancelled; });
    std::erase_if(m_deliveredLocalNotifications, [&](const auto& delivered) { return delivered->dictionary() == cancelled; });
}

void UIApplication::localNotificationFired(const std::shared_ptr<UILocalNotification>& notification)
{
    // Only Active delivers at once; Inactive is treated like Background and keeps the notification
    // for later.
    if (m_state == UIApplicationState::Active) {
        if (m_delegate)
            m_delegate->application_didReceiveLocalNotification(*this, notification);
        return;
    }
    // A badge number of 0 or less leaves the present badge alone rather than clearing it.
    if (notification->applicationIconBadgeNumber > 0)
        setApplicationIconBadgeNumber(notification->applicationIconBadgeNumber);
    m_deliveredLocalNotifications.push_back(notification);
}

void UIApplication::openLocalNotification(const std::shared_ptr<UILocalNotification>& notification)
{
    // The search is by pointer, unlike cancelLocalNotification, which compares contents: an equal
    // copy is not found here, and nothing happens.
    auto found = std::find(m_deliveredLocalNotifications.begin(), m_deliveredLocalNotifications.end(), notification);
    if (found == m_deliveredLocalNotifications.end())
        return;
    m_deliveredLocalNotifications.erase(found);
    if (m_delegate)
        m_delegate->application_didReceiveLocalNotification(*this, notification);
}

// URLs ----------------------------------------------------------------------

void UIApplication::setURLLauncher(URLLauncher launcher)
{
    urlLauncher() = std::move(launcher);
}

bool UIApplication::canOpenURL(const URL& url) const
{
    URLRoute route = routeFor(url);
    // A web address also needs something to open it. For the app's own scheme the route alone
    // decides, whether or not a delegate is set.
    return route == URLRoute::Browser ? browserLauncherAvailable() : route != URLRoute::Refused;
}

bool UIApplication::openURL(const URL& url)
{
    switch (routeFor(url)) {
    case URLRoute::Browser: {
        std::vector<std::string> argv { kBrowserLauncher, url.absoluteString() };
        return urlLauncher() ? urlLauncher()(argv) : spawnWithoutShell(argv);
    }
    case URLRoute::Application:
        // As when the system hands the app a URL: later, not inside the caller.
        RunLoop::main().post([this, url] {
            // The delegate is looked up when the posted block runs, so one set in the meantime
            // gets the URL. openURL has already answered true by then, and the hook's own answer
            // is not used.
            if (m_delegate)
                m_delegate->application_openURL_sourceApplication_annotation(*this, url, NSBundle::mainBundle()->bundleIdentifier(), Value());
        });
        return true;
    case URLRoute::Refused:
        break;
    }
    Log::info("UIApplication: refused to open {}", Log::safeURL(url.absoluteString()));
    return false;
}

// Windows and status bar ----------------------------------------------------

std::shared_ptr<UIWindow> UIApplication::keyWindow() const
{
    return UIWindow::keyWindow();
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::windows() const
{
    return UIWindow::windows();
}

void UIApplication::setStatusBarHidden(bool hidden)
{
    // Setting the same value again posts nothing, so observers hear only of real changes.
    if (hidden == m_statusBarHidden)
        return;
    m_statusBarHidden = hidden;
    post(UIApplicationDidChangeStatusBarFrameNotification);
}

CGRect UIApplication::statusBarFrame() const
{
    if (m_statusBarHidden || UIInterfaceOrientationIsLandscape(m_orientation))
        return CGRectZero;
    return CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kStatusBarHeight);
}

void UIApplication::updateStatusBarAppearance()
{
    UIViewController* controller = controllerOnScreen(UIWindow::keyWindow().get());
    // With no controller on screen the status bar keeps its present style and visibility.
    if (!controller)
        return;
    setStatusBarStyle(controller->preferredStatusBarStyle());
    setStatusBarHidden(controller->prefersStatusBarHidden());
}

// Orientation ---------------------------------------------------------------

void UIApplication::setStatusBarOrientation(UIInterfaceOrientation orientation)
{
    setStatusBarOrientation_animated(orientation, false);
}

void UIApplication::setStatusBarOrientation_animated(UIInterfaceOrientation orientation, bool animated)
{
    rotateInterface(orientation, animated);
}

bool UIApplication::interfaceMayTurnTo(UIInterfaceOrientation orientation) const
{
    // The shared pointer keeps the window alive while its controller and the delegate are asked.
    std::shared_ptr<UIWindow> window = UIWindow::keyWindow();
    UIViewController* controller = controllerOnScreen(window.get());
    // Nothing on screen can object, so the turn is allowed without asking the delegate.
    if (!controller)
        return true;
    unsigned long allowed = controller->supportedInterfaceOrientations();
    // Both masks must contain the orientation: if the controller allows portrait and landscape but
    // the delegate only portrait, a turn to landscape is refused.
    if (m_delegate)
        allowed &= m_delegate->application_supportedInterfaceOrientationsForWindow(const_cast<UIApplication&>(*this), window.get());
    return controller->shouldAutorotate() && (allowed & maskForInterfaceOrientation(orientation));
}

void UIApplication::deviceOrientationDidChange()
{
    std::optional<UIInterfaceOrientation> orientation = interfaceOrientationFor(UIDevice::currentDevice().orientation());
    // An empty result, for a device orientation with no matching interface orientation, leaves the
    // interface as it is.
    if (orientation && *orientation != m_orientation && interfaceMayTurnTo(*orientation))
        rotateInterface(*orientation, true);
}

void UIApplication::resizeScreenFor(UIInterfaceOrientation orientation)
{
    UIScreen& screen = UIScreen::mainScreen();
    CGRect old = screen.bounds();
    bool landscape = UIInterfaceOrientationIsLandscape(orientation);
    bool wide = old.size.width > old.size.height;
    // Going from one landscape side to the other needs no swap. A 320 by 568 screen turned to
    // landscape becomes 568 by 320; turned to the other landscape side, it stays so.
    if (landscape == wide)
        return;
    CGRect turned = CGRectMake(0, 0, old.size.height, old.size.width);
    screen.setBounds(turned);
    for (const auto& window : UIWindow::windows()) {
        // Only windows that exactly covered the old screen are resized; others keep their frame.
        // The comparison relies on the old bounds saved before setBounds.
        if (window->frame() == old)
            window->setFrame(turned);
    }
}

void UIApplication::rotateInterface(UIInterfaceOrientation orientation, bool animated)
{
    if (orientation == m_orientation || orientation == UIInterfaceOrientation::Unknown)
        return;
    UIInterfaceOrientation old = m_orientation;
    double duration = animated ? kRotationDuration : 0;
    post(UIApplicationWillChangeStatusBarOrientationNotification,
        Value::dictionary({ { UIApplicationStatusBarOrientationUserInfoKey, static_cast<long>(orientation) } }));
    // The controllers are collected once, before the first hook, and held by shared pointers. The
    // same ones thus get the will and did calls, even if a hook changes what is on screen.
    std::vector<std::shared_ptr<UIViewController>> onScreen;
    for (const auto& window : UIWindow::windows()) {
        if (const auto& root = window->rootViewController())
            root->forEachControllerOnScreen([&](UIViewController& controller) { onScreen.push_back(controller.sharedController()); });
    }
    for (const auto& controller : onScreen)
        controller->willRotateToInterfaceOrientation_duration(orientation, duration);
    // The will-rotate hooks above still read the old orientation; from here on, resizing, layout
    // and the later hooks read the new one.
    m_orientation = orientation;
    resizeScreenFor(orientation);
    UIView::animateWithDuration_animations(duration, [&] {
        for (const auto& controller : onScreen)
            controller->willAnimateRotationToInterfaceOrientation_duration(orientation, duration);
        // Layout is done inside the block so that the frame changes it makes belong to the
        // rotation's animation.
        for (const auto& window : UIWindow::windows())
            window->layoutIfNeeded();
    });
    for (const auto& controller : onScreen)
        controller->didRotateFromInterfaceOrientation(old);
    post(UIApplicationDidChangeStatusBarOrientationNotification,
        Value::dictionary({ { UIApplicationStatusBarOrientationUserInfoKey, static_cast<long>(old) } }));
    // The frame depends on the orientation: a turn from portrait to landscape makes statusBarFrame
    // empty, with the hidden flag unchanged.
    post(UIApplicationDidChangeStatusBarFrameNotification);
}
