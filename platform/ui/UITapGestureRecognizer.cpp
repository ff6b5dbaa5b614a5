/*
 * Counts fingers and completed taps until the required numbers are reached, and fails on the first
 * departure. A tap ends when its last finger lifts; timeouts police both a finger held down and
 * the pause between taps. All distances are measured from the first finger of the first tap.
 */
#include "platform/ui/UITapGestureRecognizer.h"

#include "platform/ui/UITouch.h"

#include <cmath>

UITapGestureRecognizer::UITapGestureRecognizer(Action action)
    : UIGestureRecognizer(std::move(action))
{
}

void UITapGestureRecognizer::reset()
{
    m_tapsDone = 0;
    m_fingersThisTap = 0;
    m_hasStart = false;
}

void UITapGestureRecognizer::touchesBegan_withEvent(const UITouchSet& newTouches, const UIEvent&)
{
    if (numberOfTouches() > m_touchesRequired) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    for (const auto& touch : newTouches) {
        CGPoint location = touch->locationInWindow();
        if (!m_hasStart) {
            m_start = location;
            m_hasStart = true;
        } else if (std::hypot(location.x - m_start.x, location.y - m_start.y) > kAllowableMovement) {
            setState(UIGestureRecognizerState::Failed);
            return;
        }
    }
    if (m_fingersThisTap == 0) {
        // The timeout remembers which tap it was set for: once that tap has lifted, m_tapsDone has
        // moved on and failIfStillDown ignores the late call.
        long tap = m_tapsDone;
        scheduleTimeout(kMaximumTapDuration, [this, tap] { failIfStillDown(static_cast<unsigned>(tap)); });
    }
    m_fingersThisTap += static_cast<long>(newTouches.size());
}

void UITapGestureRecognizer::failIfStillDown(unsigned tap)
{
    if (m_tapsDone == static_cast<long>(tap) && m_fingersThisTap > 0)
        setState(UIGestureRecognizerState::Failed);
}

void UITapGestureRecognizer::touchesMoved_withEvent(const UITouchSet& moved, const UIEvent&)
{
    for (const auto& touch : moved) {
        CGPoint location = touch->locationInWindow();
        // Every finger is measured from m_start, not from its own landing point: one that landed
        // 40 points away fails after moving a little over 5 points further out.
        if (std::hypot(location.x - m_start.x, location.y - m_start.y) > kAllowableMovement) {
            setState(UIGestureRecognizerState::Failed);
            return;
        }
    }
}

void UITapGestureRecognizer::touchesEnded_withEvent(const UITouchSet& lifted, const UIEvent&)
{
    // Lifted touches are still counted until this call returns.
    if (numberOfTouches() > static_cast<long>(lifted.size()))
        return;
    // Counts landings, so a finger that lifts and lands again while another stays down counts
    // twice.
    if (m_fingersThisTap != m_touchesRequired) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    m_fingersThisTap = 0;
    ++m_tapsDone;
    if (m_tapsDone >= m_tapsRequired) {
        setState(UIGestureRecognizerState::Recognized);
        return;
    }
    long tapsSoFar = m_tapsDone;
    scheduleTimeout(kMaximumIntervalBetweenTaps, [this, tapsSoFar] {
        if (m_tapsDone == tapsSoFar && m_fingersThisTap == 0)
            setState(UIGestureRecognizerState::Failed);
    });
}

void UITapGestureRecognizer::touchesCancelled_withEvent(const UITouchSet&, const UIEvent&)
{
    setState(UIGestureRecognizerState::Failed);
}
