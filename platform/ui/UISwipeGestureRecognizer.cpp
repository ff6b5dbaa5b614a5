/*
 * Judges a swipe from one vector: how far the centroid of the touches has moved since the first
 * touch. The first touchesBegan stores the place and time, and touchesMoved compares with them.
 * m_started keeps later touches from shifting that origin until reset clears it.
 */
#include "platform/ui/UISwipeGestureRecognizer.h"

#include "platform/ui/UIEvent.h"

#include <cmath>

UISwipeGestureRecognizer::UISwipeGestureRecognizer(Action action)
    : UIGestureRecognizer(std::move(action))
{
}

void UISwipeGestureRecognizer::touchesBegan_withEvent(const UITouchSet&, const UIEvent& event)
{
    if (numberOfTouches() > m_touchesRequired) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    if (m_started)
        return;
    m_started = true;
    m_start = centroid(touches());
    m_startTime = event.timestamp();
}

void UISwipeGestureRecognizer::touchesMoved_withEvent(const UITouchSet&, const UIEvent& event)
{
    if (event.timestamp() - m_startTime > kMaximumDuration) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    // Moves made before the last required finger is down are skipped, not failed; only the time
    // limit above still runs.
    if (numberOfTouches() != m_touchesRequired)
        return;
    CGPoint now = centroid(touches());
    CGFloat dx = now.x - m_start.x;
    CGFloat dy = now.y - m_start.y;
    struct Candidate {
        unsigned direction;
        CGFloat along;
        CGFloat across;
    };
    const Candidate candidates[] = {
        { UISwipeGestureRecognizerDirectionRight, dx, dy },
        { UISwipeGestureRecognizerDirectionLeft, -dx, dy },
        { UISwipeGestureRecognizerDirectionDown, dy, dx },
        { UISwipeGestureRecognizerDirectionUp, -dy, dx },
    };
    for (const Candidate& candidate : candidates) {
        // With dx 60 and dy 30 this is a right swipe, as 30 is not above 60 / 2; with dy 31 no
        // candidate matches. The length test after the loop then fails such diagonals at 100
        // points.
        if (candidate.along < kMinimumDistance || std::fabs(candidate.across) > candidate.along / 2)
            continue;
        setState(m_direction & candidate.direction ? UIGestureRecognizerState::Recognized : UIGestureRecognizerState::Failed);
        return;
    }
    if (std::hypot(dx, dy) >= 2 * kMinimumDistance)
        setState(UIGestureRecognizerState::Failed);
}

void UISwipeGestureRecognizer::touchesEnded_withEvent(const UITouchSet&, const UIEvent&)
{
    setState(UIGestureRecognizerState::Failed);
}

void UISwipeGestureRecognizer::touchesCancelled_withEvent(const UITouchSet&, const UIEvent&)
{
    setState(UIGestureRecognizerState::Failed);
}
