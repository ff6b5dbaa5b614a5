/*
 * Drives a press through its states from the touch callbacks and one timer. While the state is
 * Possible, too many fingers, too much movement or an early lift fails it; once the timer has
 * begun the press, moves report changes and a lift ends it.
 */
#include "platform/ui/UILongPressGestureRecognizer.h"

#include <cmath>

UILongPressGestureRecognizer::UILongPressGestureRecognizer(Action action)
    : UIGestureRecognizer(std::move(action))
{
}

void UILongPressGestureRecognizer::touchesBegan_withEvent(const UITouchSet&, const UIEvent&)
{
    if (numberOfTouches() > m_touchesRequired) {
        setState(state() == UIGestureRecognizerState::Possible ? UIGestureRecognizerState::Failed : UIGestureRecognizerState::Cancelled);
        return;
    }
    // With two fingers required, the first returns here and the second starts the wait; m_started
    // keeps it from starting twice.
    if (numberOfTouches() < m_touchesRequired || m_started)
        return;
    m_started = true;
    m_start = centroid(touches());
    scheduleTimeout(m_minimumPressDuration, [this] {
        // The press may have failed during the wait.
        if (state() == UIGestureRecognizerState::Possible)
            setState(UIGestureRecognizerState::Began);
    });
}

void UILongPressGestureRecognizer::touchesMoved_withEvent(const UITouchSet&, const UIEvent&)
{
    if (state() == UIGestureRecognizerState::Possible) {
        CGPoint location = centroid(touches());
        // By default a shift of (6, 8) from the start is exactly 10 and still allowed; (7, 8) is
        // about 10.6 and fails.
        if (m_started && std::hypot(location.x - m_start.x, location.y - m_start.y) > m_allowableMovement)
            setState(UIGestureRecognizerState::Failed);
        return;
    }
    setState(UIGestureRecognizerState::Changed);
}

void UILongPressGestureRecognizer::touchesEnded_withEvent(const UITouchSet&, const UIEvent&)
{
    setState(state() == UIGestureRecognizerState::Possible ? UIGestureRecognizerState::Failed : UIGestureRecognizerState::Ended);
}

void UILongPressGestureRecognizer::touchesCancelled_withEvent(const UITouchSet&, const UIEvent&)
{
    setState(state() == UIGestureRecognizerState::Possible ? UIGestureRecognizerState::Failed : UIGestureRecognizerState::Cancelled);
}
