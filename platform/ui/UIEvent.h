#pragma once

#include "platform/ui/UIResponder.h"

class UIView;
class UIWindow;
class UIGestureRecognizer;

enum class UIEventType {
    Touches,
};

// A touch event: every touch currently down, the ones that changed in this
// event carrying their new phase.
class UIEvent {
public:
    UIEvent(UIEventType type, double timestamp, UITouchSet touches);

    UIEventType type() const { return m_type; }
    double timestamp() const { return m_timestamp; }
    const UITouchSet& allTouches() const { return m_touches; }
    UITouchSet touchesForView(const UIView* view) const;
    UITouchSet touchesForWindow(const UIWindow* window) const;
    UITouchSet touchesForGestureRecognizer(const UIGestureRecognizer* recognizer) const;

private:
    UIEventType m_type;
    double m_timestamp;
    UITouchSet m_touches;
};
