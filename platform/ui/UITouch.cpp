/*
 * Holds the state of one touch and converts its window-space locations into a view's space on
 * request. The window, view and recognizers are held weakly, so each getter locks them at the
 * moment of the call.
 */
#include "platform/ui/UITouch.h"

#include "platform/ui/UIWindow.h"

UITouch::UITouch(long identifier, std::shared_ptr<UIWindow> window, CGPoint location, double timestamp, long tapCount)
    : m_identifier(identifier)
    , m_window(window)
    , m_location(location)
    , m_previousLocation(location)
    , m_timestamp(timestamp)
    , m_tapCount(tapCount)
{
}

UIView* UITouch::view() const
{
    // The temporary shared_ptr dies on return, so the raw pointer is good only while something
    // else owns the view.
    return m_view.lock().get();
}

UIWindow* UITouch::window() const
{
    return m_window.lock().get();
}

CGPoint UITouch::convertFromWindow(CGPoint point, const UIView* view) const
{
    UIWindow* window = this->window();
    if (!view || !window)
        return point;
    return view->convertPoint_fromView(point, window);
}

CGPoint UITouch::locationInView(const UIView* view) const
{
    return convertFromWindow(m_location, view);
}

CGPoint UITouch::previousLocationInView(const UIView* view) const
{
    return convertFromWindow(m_previousLocation, view);
}

std::vector<std::shared_ptr<UIGestureRecognizer>> UITouch::gestureRecognizers() const
{
    std::vector<std::shared_ptr<UIGestureRecognizer>> result;
    for (const auto& weak : m_recognizers) {
        // Recognizers destroyed since they were assigned are skipped, not returned as null.
        if (auto recognizer = weak.lock())
            result.push_back(std::move(recognizer));
    }
    return result;
}

void UITouch::update(UITouchPhase phase, CGPoint location, double timestamp)
{
    m_phase = phase;
    // Must run before m_location is overwritten, or both would hold the new point.
    m_previousLocation = m_location;
    m_location = location;
    m_timestamp = timestamp;
}

void UITouch::setGestureRecognizers(const std::vector<std::shared_ptr<UIGestureRecognizer>>& recognizers)
{
    m_recognizers.assign(recognizers.begin(), recognizers.end());
}
