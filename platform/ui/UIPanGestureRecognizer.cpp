/*
 * Follows the centroid of the fingers and turns its movement into a translation and a velocity.
 * The touch handlers update m_origin, m_current and the timed samples before they set the state,
 * so an action that runs on a state change reads current values. When a finger joins or leaves,
 * the origin moves along with the centroid and the samples start again. The points are kept in
 * window coordinates and converted only when a caller asks.
 */
#include "platform/ui/UIPanGestureRecognizer.h"

#include "platform/ui/UIEvent.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

#include <algorithm>
#include <cmath>

UIPanGestureRecognizer::UIPanGestureRecognizer(Action action)
    : UIGestureRecognizer(std::move(action))
{
}

void UIPanGestureRecognizer::reset()
{
    m_samples.clear();
    m_origin = m_current = CGPointZero;
}

UITouchSet UIPanGestureRecognizer::without(const UITouchSet& all, const UITouchSet& removed)
{
    UITouchSet rest;
    std::copy_if(all.begin(), all.end(), std::back_inserter(rest), [&](const auto& touch) {
        return std::find(removed.begin(), removed.end(), touch) == removed.end();
    });
    return rest;
}

void UIPanGestureRecognizer::addSample(double time)
{
    m_samples.push_back({ time, m_current });
    while (m_samples.size() > 2 && time - m_samples[1].time >= kVelocityWindow)
        m_samples.pop_front();
}

void UIPanGestureRecognizer::touchesBegan_withEvent(const UITouchSet& added, const UIEvent& event)
{
    bool active = state() == UIGestureRecognizerState::Began || state() == UIGestureRecognizerState::Changed;
    if (numberOfTouches() > m_maximumTouches) {
        if (!active)
            setState(UIGestureRecognizerState::Failed);
        return;
    }
    // touches() already holds the added fingers, so the earlier set has to be rebuilt.
    UITouchSet before = without(touches(), added);
    CGPoint now = centroid(touches());
    if (before.empty()) {
        m_origin = now;
    } else {
        // Shifts the origin by the centroid's jump. With origin x 80 and a finger at 100, a second
        // finger at 200 moves the centroid to 150 and the origin to 130: the translation stays 20.
        CGPoint previous = centroid(before);
        m_origin.x += now.x - previous.x;
        m_origin.y += now.y - previous.y;
    }
    m_current = now;
    // Samples from before the jump would read as sudden speed.
    m_samples.clear();
    addSample(event.timestamp());
}

void UIPanGestureRecognizer::touchesMoved_withEvent(const UITouchSet&, const UIEvent& event)
{
    m_current = centroid(touches());
    addSample(event.timestamp());
    if (state() != UIGestureRecognizerState::Possible) {
        setState(UIGestureRecognizerState::Changed);
        return;
    }
    if (numberOfTouches() < m_minimumTouches)
        return;
    // A move of 6 across and 8 down is exactly 10 points and begins the pan.
    if (std::hypot(m_current.x - m_origin.x, m_current.y - m_origin.y) >= kHysteresis)
        setState(UIGestureRecognizerState::Began);
}

void UIPanGestureRecognizer::touchesEnded_withEvent(const UITouchSet& lifted, const UIEvent& event)
{
    UITouchSet remaining = without(touches(), lifted);
    // The lifted fingers are still in touches(), so the final translation and velocity include
    // where they came up.
    m_current = centroid(touches());
    addSample(event.timestamp());
    bool active = state() == UIGestureRecognizerState::Began || state() == UIGestureRecognizerState::Changed;
    if (static_cast<long>(remaining.size()) < m_minimumTouches) {
        // A touch that never became a pan fails instead of ending.
        setState(active ? UIGestureRecognizerState::Ended : UIGestureRecognizerState::Failed);
        return;
    }
    CGPoint after = centroid(remaining);
    // The reverse of a finger joining: lifting the one at 200 takes the centroid from 150 to 100
    // and the origin from 130 to 80, still 20 apart.
    m_origin.x += after.x - m_current.x;
    m_origin.y += after.y - m_current.y;
    m_current = after;
    m_samples.clear();
    addSample(event.timestamp());
}

void UIPanGestureRecognizer::touchesCancelled_withEvent(const UITouchSet&, const UIEvent&)
{
    bool active = state() == UIGestureRecognizerState::Began || state() == UIGestureRecognizerState::Changed;
    setState(active ? UIGestureRecognizerState::Cancelled : UIGestureRecognizerState::Failed);
}

static CGPoint inView(CGPoint windowPoint, const UIView* view)
{
    return view ? view->convertPoint_fromView(windowPoint, nullptr) : windowPoint;
}

CGPoint UIPanGestureRecognizer::translationInView(const UIView* view) const
{
    // Both points are converted before subtracting, so the view's own offset cancels out.
    CGPoint current = inView(m_current, view);
    CGPoint origin = inView(m_origin, view);
    return { current.x - origin.x, current.y - origin.y };
}

void UIPanGestureRecognizer::setTranslation_inView(CGPoint translation, const UIView* view)
{
    // Moves the origin and leaves m_current and the samples alone, so the velocity is unaffected.
    // A zero translation makes later moves count from here.
    CGPoint current = inView(m_current, view);
    CGPoint origin { current.x - translation.x, current.y - translation.y };
    m_origin = view ? view->convertPoint_toView(origin, nullptr) : origin;
}

CGPoint UIPanGestureRecognizer::velocityInView(const UIView* view) const
{
    // One sample, as after a finger comes down, gives no speed yet.
    if (m_samples.size() < 2)
        return CGPointZero;
    const Sample& first = m_samples.front();
    const Sample& last = m_samples.back();
    double elapsed = last.time - first.time;
    if (elapsed <= 0)
        return CGPointZero;
    CGPoint from = inView(first.location, view);
    CGPoint to = inView(last.location, view);
    // From x 100 at 0.05 s to x 122 at 0.16 s is 22 / 0.11 = 200 points per second.
    return { (to.x - from.x) / elapsed, (to.y - from.y) / elapsed };
}
