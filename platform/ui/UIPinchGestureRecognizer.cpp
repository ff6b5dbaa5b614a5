/*
 * Turns the distance between two fingers into a continuous scale. The second finger's landing
 * records the starting spread, moves compare the present spread with it, and a lifted or third
 * finger ends the gesture, or fails it if it had not begun.
 */
#include "platform/ui/UIPinchGestureRecognizer.h"

#include "platform/ui/UIEvent.h"
#include "platform/ui/UITouch.h"

#include <cmath>

UIPinchGestureRecognizer::UIPinchGestureRecognizer(Action action)
    : UIGestureRecognizer(std::move(action))
{
}

void UIPinchGestureRecognizer::reset()
{
    m_scale = m_baseScale = 1;
    m_initialSpread = 0;
    m_velocity = 0;
}

CGFloat UIPinchGestureRecognizer::spread() const
{
    // Zero means there is no pair to measure; touchesMoved_withEvent() then ignores moves until a
    // start spread above zero is recorded.
    if (numberOfTouches() < 2)
        return 0;
    CGPoint a = touches()[0]->locationInWindow();
    CGPoint b = touches()[1]->locationInWindow();
    return std::hypot(a.x - b.x, a.y - b.y);
}

void UIPinchGestureRecognizer::setScale(CGFloat scale)
{
    m_scale = m_baseScale = scale;
    m_initialSpread = spread();
}

void UIPinchGestureRecognizer::touchesBegan_withEvent(const UITouchSet&, const UIEvent& event)
{
    if (numberOfTouches() > 2) {
        setState(state() == UIGestureRecognizerState::Possible ? UIGestureRecognizerState::Failed : UIGestureRecognizerState::Ended);
        return;
    }
    if (numberOfTouches() == 2) {
        m_initialSpread = spread();
        m_lastTime = event.timestamp();
    }
}

void UIPinchGestureRecognizer::touchesMoved_withEvent(const UITouchSet&, const UIEvent& event)
{
    if (numberOfTouches() != 2 || m_initialSpread <= 0)
        return;
    CGFloat current = spread();
    // With a start spread of 100 and a base of 1, 104 is ignored while still Possible, 105 begins
    // at 1.05 and 150 gives 1.5.
    if (state() == UIGestureRecognizerState::Possible && std::fabs(current - m_initialSpread) < kHysteresis)
        return;
    CGFloat scale = m_baseScale * current / m_initialSpread;
    // m_lastTime stands still during the ignored moves, so the first velocity is averaged from the
    // second finger's landing.
    double elapsed = event.timestamp() - m_lastTime;
    m_velocity = elapsed > 0 ? (scale - m_scale) / elapsed : 0;
    m_lastTime = event.timestamp();
    m_scale = scale;
    setState(state() == UIGestureRecognizerState::Possible ? UIGestureRecognizerState::Began : UIGestureRecognizerState::Changed);
}

void UIPinchGestureRecognizer::touchesEnded_withEvent(const UITouchSet&, const UIEvent&)
{
    setState(state() == UIGestureRecognizerState::Possible ? UIGestureRecognizerState::Failed : UIGestureRecognizerState::Ended);
}

void UIPinchGestureRecognizer::touchesCancelled_withEvent(const UITouchSet&, const UIEvent&)
{
    setState(state() == UIGestureRecognizerState::Possible ? UIGestureRecognizerState::Failed : UIGestureRecognizerState::Cancelled);
}
