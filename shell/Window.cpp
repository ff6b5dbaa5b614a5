/*
 * Posts a notification on each hit test before the inherited test decides the result, and hides or
 * reveals subviews of the key window.
 */
#include "shell/Window.h"

#include "platform/foundation/NSNotificationCenter.h"

bool Window::pointInside_withEvent(CGPoint point, const UIEvent* event) const
{
    NSNotificationCenter::defaultCenter().postNotification(hitTestNotification);
    return UIWindow::pointInside_withEvent(point, event);
}

void Window::hideKeyWindowOverlays()
{
    auto window = UIWindow::keyWindow();
    if (!window)
        return;
    // Index 0 stays visible; with one subview or none the loop ends at once.
    for (size_t i = 1; i < window->subviews().size(); ++i)
        window->subviews()[i]->setHidden(true);
}

void Window::showKeyWindowSubviews()
{
    auto window = UIWindow::keyWindow();
    if (!window)
        return;
    for (const auto& view : window->subviews())
        view->setHidden(false);
}
