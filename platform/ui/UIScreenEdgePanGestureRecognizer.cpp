/*
 * Lets a pan go on only if its first touch lands near a chosen edge; later fingers go straight to
 * the base recognizer.
 */
#include "platform/ui/UIScreenEdgePanGestureRecognizer.h"

#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

UIScreenEdgePanGestureRecognizer::UIScreenEdgePanGestureRecognizer(Action action)
    : UIPanGestureRecognizer(std::move(action))
{
}

bool UIScreenEdgePanGestureRecognizer::isNearEdge(const UITouch& touch) const
{
    UIWindow* window = touch.window();
    if (!window)
        return false;
    CGPoint point = touch.locationInWindow();
    CGSize size = window->bounds().size;
    // Both bounds count: in a window 375 wide the left band ends at 20 and the right one starts at
    // 355.
    return ((m_edges & UIRectEdgeLeft) && point.x <= kEdgeWidth) || ((m_edges & UIRectEdgeRight) && point.x >= size.width - kEdgeWidth)
        || ((m_edges & UIRectEdgeTop) && point.y <= kEdgeWidth) || ((m_edges & UIRectEdgeBottom) && point.y >= size.height - kEdgeWidth);
}

void UIScreenEdgePanGestureRecognizer::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event)
{
    // True when the fingers now down are just the ones in this call, so none was there before.
    bool firstFinger = numberOfTouches() == static_cast<long>(touches.size());
    if (state() == UIGestureRecognizerState::Possible && firstFinger && !touches.empty() && !isNearEdge(*touches.front())) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    UIPanGestureRecognizer::touchesBegan_withEvent(touches, event);
}
