/*
 * Keeps a recognizer's targets, failure requirements and touch geometry, and leaves state changes
 * to the shared gesture environment. setState only passes a request on, so the state may be
 * unchanged when it returns. A reset starts a new generation, which silences timeouts scheduled
 * before it. The touch handlers here do nothing; subclasses override the ones they need.
 */
#include "platform/ui/UIGestureRecognizer.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIGestureEnvironment.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

#include <algorithm>

UIGestureRecognizer::UIGestureRecognizer(Action action)
{
    if (action)
        m_targets.push_back({ std::move(action), nullptr });
}

UIGestureRecognizer::~UIGestureRecognizer() = default;

void UIGestureRecognizer::addTarget(Action action, const void* owner)
{
    if (action)
        m_targets.push_back({ std::move(action), owner });
}

void UIGestureRecognizer::removeTarget(const void* owner)
{
    // A null owner removes all untagged actions, including the one given to the constructor.
    std::erase_if(m_targets, [owner](const Target& target) { return target.owner == owner; });
}

void UIGestureRecognizer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    // One that follows no touches has nothing to end; failing it would
    // leave it failed, as nothing resets it before it is enabled again.
    if (!enabled && !m_touches.empty()) {
        bool active = m_state == UIGestureRecognizerState::Began || m_state == UIGestureRecognizerState::Changed;
        setState(active ? UIGestureRecognizerState::Cancelled : UIGestureRecognizerState::Failed);
    }
    m_enabled = enabled;
}

void UIGestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<UIGestureRecognizer>& other)
{
    if (other && other.get() != this)
        m_failureRequirements.push_back(other);
}

CGPoint UIGestureRecognizer::centroid(const UITouchSet& touches)
{
    CGPoint sum;
    for (const auto& touch : touches) {
        sum.x += touch->locationInWindow().x;
        sum.y += touch->locationInWindow().y;
    }
    // Avoids dividing by zero. Touches at (10, 20) and (30, 40) sum to (40, 60) and give (20, 30).
    if (touches.empty())
        return sum;
    return { sum.x / static_cast<CGFloat>(touches.size()), sum.y / static_cast<CGFloat>(touches.size()) };
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const
{
    CGPoint inWindow = m_touches.empty() ? m_lastLocation : centroid(m_touches);
    const UIView* reference = m_view;
    // Without a window the result stays in window coordinates, whatever `view` is.
    if (!reference || !reference->window())
        return inWindow;
    return view ? view->convertPoint_fromView(inWindow, nullptr) : inWindow;
}

CGPoint UIGestureRecognizer::locationOfTouch_inView(long index, const UIView* view) const
{
    if (index < 0 || index >= numberOfTouches())
        return CGPointZero;
    return m_touches[static_cast<size_t>(index)]->locationInView(view);
}

void UIGestureRecognizer::touchesBegan_withEvent(const UITouchSet&, const UIEvent&) { }
void UIGestureRecognizer::touchesMoved_withEvent(const UITouchSet&, const UIEvent&) { }
void UIGestureRecognizer::touchesEnded_withEvent(const UITouchSet&, const UIEvent&) { }
void UIGestureRecognizer::touchesCancelled_withEvent(const UITouchSet&, const UIEvent&) { }

void UIGestureRecognizer::setState(UIGestureRecognizerState state)
{
    UIGestureEnvironment::shared().requestState(*this, state);
}

void UIGestureRecognizer::scheduleTimeout(double delay, std::function<void()> call)
{
    m_waiting = true;
    // A call scheduled in generation 3 is dropped if a reset has made it 4 when the delay ends.
    // weak_from_this needs the recognizer to be owned by a shared_ptr.
    unsigned generation = m_generation;
    RunLoop::main().performAfterDelay(weak_from_this(), delay, [this, generation, call = std::move(call)] {
        if (m_generation == generation)
            call();
    });
}

void UIGestureRecognizer::sendActions()
{
    // Loops over a copy, since an action may add or remove targets; one removed midway still runs
    // this round.
    auto targets = m_targets;
    for (const Target& target : targets)
        target.action(*this);
}

void UIGestureRecognizer::resetToPossible()
{
    m_state = UIGestureRecognizerState::Possible;
    m_pendingState.reset();
    m_waiting = false;
    // Raised before reset(), so a timeout that a subclass schedules there belongs to the new
    // generation.
    ++m_generation;
    reset();
}
