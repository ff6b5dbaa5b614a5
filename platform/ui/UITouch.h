#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>
#include <vector>

class UIView;
class UIWindow;
class UIGestureRecognizer;

enum class UITouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Cancelled,
};

// One finger on the screen, from touch-down to lift. The window that
// receives it hit-tests once, at touch-down; the touch then stays with that
// view (and the gesture recognizers of it and its ancestors) even when the
// finger leaves it. Locations are kept in window coordinates.
class UITouch {
public:
    UITouch(long identifier, std::shared_ptr<UIWindow> window, CGPoint location, double timestamp, long tapCount);

    long identifier() const { return m_identifier; }
    UITouchPhase phase() const { return m_phase; }
    double timestamp() const { return m_timestamp; }
    long tapCount() const { return m_tapCount; }
    // nullptr once the view or window is gone, or when no view took the touch.
    UIView* view() const;
    UIWindow* window() const;
    std::shared_ptr<UIView> sharedView() const { return m_view.lock(); }

    // In `view`'s coordinates; window coordinates for nullptr.
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;
    CGPoint locationInWindow() const { return m_location; }

    // The recognizers that receive this touch.
    std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers() const;

    // Set by the window: the touched view, and whether that view's touch
    // methods see this touch (not when it is a second finger on a view
    // without multiple touch).
    void setView(const std::shared_ptr<UIView>& view) { m_view = view; }
    bool deliversToView() const { return m_deliversToView; }
    void setDeliversToView(bool delivers) { m_deliversToView = delivers; }
    void update(UITouchPhase phase, CGPoint location, double timestamp);
    void setGestureRecognizers(const std::vector<std::shared_ptr<UIGestureRecognizer>>& recognizers);

private:
    CGPoint convertFromWindow(CGPoint point, const UIView* view) const;

    long m_identifier;
    std::weak_ptr<UIWindow> m_window;
    std::weak_ptr<UIView> m_view;
    CGPoint m_location;
    CGPoint m_previousLocation;
    double m_timestamp;
    long m_tapCount;
    UITouchPhase m_phase { UITouchPhase::Began };
    bool m_deliversToView { true };
    std::vector<std::weak_ptr<UIGestureRecognizer>> m_recognizers;
};
