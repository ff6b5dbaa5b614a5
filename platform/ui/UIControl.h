#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <vector>

class UITouch;

enum UIControlState : unsigned {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1 << 0,
    UIControlStateDisabled = 1 << 1,
    UIControlStateSelected = 1 << 2,
};

enum UIControlEvents : unsigned {
    UIControlEventTouchDown = 1 << 0,
    UIControlEventTouchDownRepeat = 1 << 1,
    UIControlEventTouchDragInside = 1 << 2,
    UIControlEventTouchDragOutside = 1 << 3,
    UIControlEventTouchDragEnter = 1 << 4,
    UIControlEventTouchDragExit = 1 << 5,
    UIControlEventTouchUpInside = 1 << 6,
    UIControlEventTouchUpOutside = 1 << 7,
    UIControlEventTouchCancel = 1 << 8,
    UIControlEventValueChanged = 1 << 12,
    UIControlEventEditingDidBegin = 1 << 16,
    UIControlEventEditingChanged = 1 << 17,
    UIControlEventEditingDidEnd = 1 << 18,
    UIControlEventEditingDidEndOnExit = 1 << 19,
    UIControlEventAllTouchEvents = 0x00000fff,
    UIControlEventAllEditingEvents = 0x000f0000,
    UIControlEventAllEvents = 0xffffffff,
};

enum class UIControlContentHorizontalAlignment : long {
    Center = 0,
    Left = 1,
    Right = 2,
    Fill = 3,
};

enum class UIControlContentVerticalAlignment : long {
    Center = 0,
    Top = 1,
    Bottom = 2,
    Fill = 3,
};

// A view that turns touches into control events sent to its targets:
// touch-down, drags inside and outside (a touch counts as inside within 70
// points of the bounds, as on the platform), touch-up inside or outside,
// cancel, and value-changed or editing events that subclasses send. The
// control is highlighted while its touch is inside. A disabled control
// takes no touches: hit testing passes through it.
//
// Targets are callbacks tagged with an owner pointer for removal; actions
// run in the order they were added. A control refuses to let the single
// taps of its ancestors' recognizers begin on it, so a button inside a
// tappable view still gets its own tap.
class UIControl : public UIView {
public:
    using Action = std::function<void(UIControl& sender)>;
    static constexpr CGFloat kTouchSlop = 70;

    UIControl();
    explicit UIControl(const CGRect& frame);

    void addTarget_action_forControlEvents(const void* target, Action action, unsigned events);
    // A nullptr target removes the actions of every target for `events`.
    void removeTarget_action_forControlEvents(const void* target, unsigned events);
    void sendActionsForControlEvents(unsigned events);
    // Whether any action is registered for any of `events`.
    bool hasActionsForControlEvents(unsigned events) const;

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;

    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }

    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return m_verticalAlignment; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment alignment);

    // Tracking hooks for subclasses, in the control's coordinates.
    virtual bool beginTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event);
    virtual bool continueTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event);
    virtual void endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event);
    virtual void cancelTrackingWithEvent(const UIEvent* event);

    UIView* hitTest_withEvent(CGPoint point, const UIEvent* event) override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event) override;

protected:
    // A state property changed: subclasses refresh their look.
    virtual void stateDidChange();

private:
    struct Target {
        const void* owner;
        Action action;
        unsigned events;
    };

    bool isInsideWithSlop(CGPoint point) const;

    std::vector<Target> m_targets;
    bool m_enabled { true };
    bool m_selected { false };
    bool m_highlighted { false };
    bool m_tracking { false };
    bool m_touchInside { false };
    UIControlContentHorizontalAlignment m_horizontalAlignment { UIControlContentHorizontalAlignment::Center };
    UIControlContentVerticalAlignment m_verticalAlignment { UIControlContentVerticalAlignment::Center };
};
