/*
 * Turns raw touches into event masks and runs the matching actions. The touch handlers keep three
 * flags, tracking, touch-inside and highlighted, and each handler gathers its event bits into one
 * mask before calling sendActionsForControlEvents, which compares that mask with the one stored
 * for each target. The property setters return early when nothing changes and otherwise go through
 * stateDidChange, so subclasses have one place to refresh their look.
 */
#include "platform/ui/UIControl.h"

#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

UIControl::UIControl()
    : UIControl(CGRectZero)
{
}

UIControl::UIControl(const CGRect& frame)
    : UIView(frame)
{
}

void UIControl::addTarget_action_forControlEvents(const void* target, Action action, unsigned events)
{
    // An entry with an empty action would throw when called, and one with a zero mask could match
    // nothing, so neither is stored.
    if (action && events)
        m_targets.push_back({ target, std::move(action), events });
}

void UIControl::removeTarget_action_forControlEvents(const void* target, unsigned events)
{
    // Clears just the given bits: an entry added for TouchDown | TouchUpInside that loses
    // TouchDown still fires on TouchUpInside.
    for (Target& entry : m_targets) {
        if (!target || entry.owner == target)
            entry.events &= ~events;
    }
    // An entry without event bits can no longer match, so it is dropped, and its captured state
    // with it.
    std::erase_if(m_targets, [](const Target& entry) { return entry.events == 0; });
}

void UIControl::sendActionsForControlEvents(unsigned events)
{
    // The matching actions are copied out first because an action may add or remove targets, which
    // would invalidate a loop over m_targets. An action removed by an earlier one therefore still
    // runs in this round.
    std::vector<Action> actions;
    for (const Target& entry : m_targets) {
        // One shared bit is enough, and an entry is taken once however many bits match.
        if (entry.events & events)
            actions.push_back(entry.action);
    }
    // An action may release the control (closing its screen).
    auto keepAlive = sharedView();
    for (const Action& action : actions)
        action(*this);
}

bool UIControl::hasActionsForControlEvents(unsigned events) const
{
    return std::any_of(m_targets.begin(), m_targets.end(), [events](const Target& entry) { return entry.events & events; });
}

unsigned UIControl::state() const
{
    // The flags combine: highlighted and selected together give 1 | 4 = 5, and a control with no
    // flag set stays at Normal, 0.
    unsigned state = UIControlStateNormal;
    if (m_highlighted)
        state |= UIControlStateHighlighted;
    if (!m_enabled)
        state |= UIControlStateDisabled;
    if (m_selected)
        state |= UIControlStateSelected;
    return state;
}

void UIControl::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Cleared directly rather than through setHighlighted, so stateDidChange runs once for both
    // changes.
    if (!enabled)
        m_highlighted = false;
    stateDidChange();
}

void UIControl::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateDidChange();
}

void UIControl::setHighlighted(bool highlighted)
{
    // touchesMoved calls this for each move; the early return spares a layout and redraw while the
    // touch stays on the same side.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateDidChange();
}

void UIControl::stateDidChange()
{
    setNeedsLayout();
    setNeedsDisplay();
}

void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment)
{
    m_horizontalAlignment = alignment;
    setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment alignment)
{
    m_verticalAlignment = alignment;
    setNeedsLayout();
}

// The default hooks accept the touch and keep tracking it. Returning false from begin or continue
// stops the later hooks, but the control events are still sent.
bool UIControl::beginTrackingWithTouch_withEvent(const UITouch&, const UIEvent*) { return true; }
bool UIControl::continueTrackingWithTouch_withEvent(const UITouch&, const UIEvent*) { return true; }
void UIControl::endTrackingWithTouch_withEvent(const UITouch&, const UIEvent*) { }
void UIControl::cancelTrackingWithEvent(const UIEvent*) { }

UIView* UIControl::hitTest_withEvent(CGPoint point, const UIEvent* event)
{
    // Returning before the base search also hides the subviews of a disabled control from touches.
    if (!m_enabled)
        return nullptr;
    return UIView::hitTest_withEvent(point, event);
}

bool UIControl::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer)
{
    // Recognizers on the control itself may begin. Of the others just the one-finger single tap is
    // refused, so a double tap or a pan on an ancestor still works.
    if (recognizer.view() == this)
        return true;
    auto* tap = dynamic_cast<UITapGestureRecognizer*>(&recognizer);
    return !(tap && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1);
}

bool UIControl::isInsideWithSlop(CGPoint point) const
{
    // Negative insets grow the rectangle: bounds of 100 by 40 at the origin accept x from -70 to
    // 170 and y from -70 to 110.
    return CGRectContainsPoint(CGRectInset(bounds(), -kTouchSlop, -kTouchSlop), point);
}

void UIControl::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    // While one touch is tracked, further ones that land are ignored.
    if (!m_enabled || m_tracking || touches.empty())
        return;
    const UITouch& touch = *touches.front();
    m_tracking = beginTrackingWithTouch_withEvent(touch, event);
    m_touchInside = true;
    setHighlighted(true);
    // A second tap sends both bits in one call, so an action registered for both runs once.
    unsigned events = UIControlEventTouchDown;
    if (touch.tapCount() > 1)
        events |= UIControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void UIControl::touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (!m_enabled || touches.empty())
        return;
    const UITouch& touch = *touches.front();
    // The previous side is needed to spot a crossing: going from inside to outside sends
    // DragOutside together with DragExit.
    bool wasInside = m_touchInside;
    m_touchInside = isInsideWithSlop(touch.locationInView(this));
    setHighlighted(m_touchInside);
    if (m_tracking)
        m_tracking = continueTrackingWithTouch_withEvent(touch, event);
    unsigned events = m_touchInside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
    if (wasInside != m_touchInside)
        events |= m_touchInside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
    sendActionsForControlEvents(events);
}

void UIControl::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (touches.empty())
        return;
    const UITouch& touch = *touches.front();
    // Tested again at the final location, which may differ from that of the last move.
    bool inside = isInsideWithSlop(touch.locationInView(this));
    m_touchInside = inside;
    // The highlight and the tracking flag are cleared before the actions run, so they see a
    // control that is already released.
    setHighlighted(false);
    if (m_tracking)
        endTrackingWithTouch_withEvent(touch, event);
    m_tracking = false;
    if (m_enabled)
        sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
    // Reset after the actions, so that isTouchInside() still tells them where the touch lifted.
    m_touchInside = false;
}

void UIControl::touchesCancelled_withEvent(const UITouchSet&, const UIEvent* event)
{
    setHighlighted(false);
    if (m_tracking)
        cancelTrackingWithEvent(event);
    m_tracking = false;
    m_touchInside = false;
    sendActionsForControlEvents(UIControlEventTouchCancel);
}
