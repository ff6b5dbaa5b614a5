/*
 * Adds a touched state to the pan: m_down turns on with the first touch and off when the last one
 * ends, is cancelled or the recognizer resets, and the two callbacks report these changes in
 * pairs. Both callbacks are called unchecked, so they must be set.
 */
#include "platform/ui/ScrollPanGestureRecognizer.h"

ScrollPanGestureRecognizer::ScrollPanGestureRecognizer(Action action, std::function<void()> touchDown, std::function<void()> touchUp)
    : UIPanGestureRecognizer(std::move(action))
    , m_touchDown(std::move(touchDown))
    , m_touchUp(std::move(touchUp))
{
}

void ScrollPanGestureRecognizer::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event)
{
    // Further fingers find the flag set and report nothing.
    if (!m_down) {
        m_down = true;
        m_touchDown();
    }
    UIPanGestureRecognizer::touchesBegan_withEvent(touches, event);
}

void ScrollPanGestureRecognizer::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent& event)
{
    UIPanGestureRecognizer::touchesEnded_withEvent(touches, event);
    liftIfLast(touches);
}

void ScrollPanGestureRecognizer::touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent& event)
{
    UIPanGestureRecognizer::touchesCancelled_withEvent(touches, event);
    liftIfLast(touches);
}

// The recognizer still holds the lifting touches while it is told of them.
void ScrollPanGestureRecognizer::liftIfLast(const UITouchSet& lifted)
{
    // With two touches held, one lifting is no lift yet; both lifting together are.
    if (numberOfTouches() == static_cast<long>(lifted.size()))
        lift();
}

void ScrollPanGestureRecognizer::reset()
{
    UIPanGestureRecognizer::reset();
    lift();
}

void ScrollPanGestureRecognizer::lift()
{
    if (!m_down)
        return;
    // Cleared before the callback, so a reset after the lift doesn't report it twice.
    m_down = false;
    m_touchUp();
}
