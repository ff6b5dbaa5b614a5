/*
 * Translates the way the device is held into an interface orientation and announces changes of it.
 * A change is stored first, then posted to observers, and last handed to the application.
 */
#include "platform/ui/UIDevice.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIApplication.h"

std::optional<UIInterfaceOrientation> interfaceOrientationFor(UIDeviceOrientation orientation)
{
    switch (orientation) {
    case UIDeviceOrientation::Portrait: return UIInterfaceOrientation::Portrait;
    case UIDeviceOrientation::PortraitUpsideDown: return UIInterfaceOrientation::PortraitUpsideDown;
    case UIDeviceOrientation::LandscapeLeft: return UIInterfaceOrientation::LandscapeRight;
    case UIDeviceOrientation::LandscapeRight: return UIInterfaceOrientation::LandscapeLeft;
    case UIDeviceOrientation::Unknown:
    case UIDeviceOrientation::FaceUp:
    case UIDeviceOrientation::FaceDown:
        break;
    }
    return std::nullopt;
}

UIDevice& UIDevice::currentDevice()
{
    // Allocated once and not destroyed, so references stay valid even while static objects are
    // torn down at exit.
    static auto* device = new UIDevice;
    return *device;
}

void UIDevice::setOrientation(UIDeviceOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    // Stored before the notification goes out, so observers that read orientation() get the new
    // value.
    m_orientation = orientation;
    NSNotificationCenter::defaultCenter().postNotification(UIDeviceOrientationDidChangeNotification, this);
    UIApplication::sharedApplication().deviceOrientationDidChange();
}
