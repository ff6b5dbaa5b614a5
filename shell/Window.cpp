#include "shell/Window.h"

#include "platform/foundation/NSNotificationCenter.h"

bool Window::pointInside_withEvent(CGPoint point, const UIEvent* event) const
{
    NSNotificationCenter::defaultCenter().postNotification(hitTestNotification);
    return UIWindow::pointInside_withEvent(point, event);
}
