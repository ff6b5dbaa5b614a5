/*
 * Carries the touches of one event and filters them by view, window or recognizer. Each filter
 * builds a new set in the event's order, empty when nothing matches.
 */
#include "platform/ui/UIEvent.h"

#include "platform/ui/UITouch.h"

#include <algorithm>

UIEvent::UIEvent(UIEventType type, double timestamp, UITouchSet touches)
    : m_type(type)
    , m_timestamp(timestamp)
    , m_touches(std::move(touches))
{
}

UITouchSet UIEvent::touchesForView(const UIView* view) const
{
    UITouchSet result;
    // Compares for identity: a touch on a subview does not count for its superview.
    std::copy_if(m_touches.begin(), m_touches.end(), std::back_inserter(result), [view](const auto& touch) { return touch->view() == view; });
    return result;
}

UITouchSet UIEvent::touchesForWindow(const UIWindow* window) const
{
    UITouchSet result;
    std::copy_if(m_touches.begin(), m_touches.end(), std::back_inserter(result), [window](const auto& touch) { return touch->window() == window; });
    return result;
}

UITouchSet UIEvent::touchesForGestureRecognizer(const UIGestureRecognizer* recognizer) const
{
    UITouchSet result;
    for (const auto& touch : m_touches) {
        // Held in a local so that begin() and end() below belong to the same list.
        auto recognizers = touch->gestureRecognizers();
        if (std::any_of(recognizers.begin(), recognizers.end(), [recognizer](const auto& r) { return r.get() == recognizer; }))
            result.push_back(touch);
    }
    return result;
}
