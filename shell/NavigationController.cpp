/*
 * Keeps the interface upright except for a few screens, recognized by the class name of the top
 * controller, and places the navigation bar below the status bar.
 */
#include "shell/NavigationController.h"

#include "foundation/ClassName.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UINavigationBar.h"

void NavigationController::viewDidAppear(bool animated)
{
    UIDevice::currentDevice().setOrientation(UIDeviceOrientation::Portrait);
    UINavigationController::viewDidAppear(animated);
}

void NavigationController::viewDidLayoutSubviews()
{
    UINavigationController::viewDidLayoutSubviews();
    CGRect frame = navigationBar()->frame();
    // Set after the base class has laid out its views, so this position stands. A hidden status
    // bar leaves no gap.
    frame.origin.y = UIApplication::sharedApplication().isStatusBarHidden() ? 0 : UIApplication::kStatusBarHeight;
    navigationBar()->setFrame(frame);
}

unsigned long NavigationController::supportedInterfaceOrientations() const
{
    UIViewController* top = topViewController();
    // An empty stack gives an empty name, which matches no screen and ends in portrait.
    std::string screen = top ? ClassName::of(*top) : std::string();
    // These two screens decide for themselves.
    if (screen == "VideoPlayerViewController" || screen == "LivePlayingViewController")
        return top->supportedInterfaceOrientations();
    if (screen == "PhotoViewController")
        return UIInterfaceOrientationMaskAllButUpsideDown;
    if (screen == "NewsVideoViewController")
        return UIInterfaceOrientationMaskLandscape;
    // Forgetting how the device is held lets the next portrait request turn
    // the interface back.
    UIDevice::currentDevice().setOrientation(UIDeviceOrientation::Unknown);
    return UIInterfaceOrientationMaskPortrait;
}
