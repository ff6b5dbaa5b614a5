#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIResponder.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UIView;
class UIEvent;
class UITouch;
class UIGestureRecognizer;

enum class UIGestureRecognizerState {
    Possible,
    Began,
    Changed,
    Ended,
    Cancelled,
    Failed,
    Recognized = Ended,
};

// Optional hooks; delegates are held weakly.
class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer&) { return true; }
    virtual bool gestureRecognizer_shouldReceiveTouch(UIGestureRecognizer&, const UITouch&) { return true; }
    virtual bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&)
    {
        return false;
    }
};

// Turns touches into a gesture, with the platform's state machine. Discrete
// recognizers (tap, swipe) go from Possible to Ended (Recognized) or
// Failed; continuous ones (long press, pan, pinch) from Possible to Began,
// Changed..., then Ended or Cancelled, or to Failed. Actions run on Began,
// Changed, Ended and Cancelled. After a final state the recognizer resets
// to Possible once its touches have lifted.
//
// Touches and recognizers. At touch-down the touch is given to the enabled
// recognizers of the touched view and its ancestors (deepest first) whose
// delegate lets them receive it; recognizers see each phase before the view
// does. A recognizer may begin only if its delegate, its view and the
// touched view agree (gestureRecognizerShouldBegin), it is not waiting for
// others to fail (requireGestureRecognizerToFail: it recognizes when those
// fail and fails when one of them recognizes) and no active recognizer on
// the same touches prevents it. When it begins, it makes the other
// recognizers on its touches fail unless a delegate allows both at once.
//
// The view's share: with cancelsTouchesInView (on by default) the touched
// view gets touchesCancelled once the gesture is recognized, and no more
// touches; with delaysTouchesBegan the view gets nothing until the
// recognizer fails; with delaysTouchesEnded (on by default) the lift is
// held back while the recognizer might still recognize (a double tap).
//
// Recognizers are made with std::make_shared and kept by their view.
// Timers (long press, taps) run on the main run loop and obey the TestClock.
//
// Subclasses override the touch methods and call setState(); reset()
// clears their own state.
class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    using Action = std::function<void(UIGestureRecognizer&)>;

    explicit UIGestureRecognizer(Action action = {});
    virtual ~UIGestureRecognizer();
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    // `owner` tags the action for removeTarget.
    void addTarget(Action action, const void* owner = nullptr);
    void removeTarget(const void* owner);

    UIGestureRecognizerState state() const { return m_state; }
    UIView* view() const { return m_view; }
    bool isEnabled() const { return m_enabled; }
    // Disabling an active recognizer cancels it.
    void setEnabled(bool enabled);

    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }
    bool delaysTouchesBegan() const { return m_delaysTouchesBegan; }
    void setDelaysTouchesBegan(bool delays) { m_delaysTouchesBegan = delays; }
    bool delaysTouchesEnded() const { return m_delaysTouchesEnded; }
    void setDelaysTouchesEnded(bool delays) { m_delaysTouchesEnded = delays; }

    void requireGestureRecognizerToFail(const std::shared_ptr<UIGestureRecognizer>& other);
    std::shared_ptr<UIGestureRecognizerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UIGestureRecognizerDelegate>& delegate) { m_delegate = delegate; }

    // The middle of the recognizer's touches (the last one's place after
    // they lifted).
    CGPoint locationInView(const UIView* view) const;
    long numberOfTouches() const { return static_cast<long>(m_touches.size()); }
    CGPoint locationOfTouch_inView(long index, const UIView* view) const;

    virtual bool canPreventGestureRecognizer(const UIGestureRecognizer&) const { return true; }
    virtual bool canBePreventedByGestureRecognizer(const UIGestureRecognizer&) const { return true; }

    // Called by UIView when the recognizer is added or removed.
    void setView(UIView* view) { m_view = view; }

    virtual void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent& event);
    virtual void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent& event);

protected:
    // Requests a transition; the gesture environment applies the rules above.
    void setState(UIGestureRecognizerState state);
    virtual void reset() { }
    // Runs `call` after `delay` seconds unless the recognizer is reset
    // first.
    void scheduleTimeout(double delay, std::function<void()> call);
    const UITouchSet& touches() const { return m_touches; }
    // Window coordinates of the middle of `touches`.
    static CGPoint centroid(const UITouchSet& touches);

private:
    friend class UIGestureEnvironment;

    struct Target {
        Action action;
        const void* owner;
    };

    void sendActions();
    void resetToPossible();

    std::vector<Target> m_targets;
    UIGestureRecognizerState m_state { UIGestureRecognizerState::Possible };
    // A recognition held back until the recognizers it requires fail.
    std::optional<UIGestureRecognizerState> m_pendingState;
    UIView* m_view { nullptr };
    bool m_enabled { true };
    bool m_cancelsTouchesInView { true };
    bool m_delaysTouchesBegan { false };
    bool m_delaysTouchesEnded { true };
    std::vector<std::weak_ptr<UIGestureRecognizer>> m_failureRequirements;
    std::weak_ptr<UIGestureRecognizerDelegate> m_delegate;
    UITouchSet m_touches;
    CGPoint m_lastLocation;
    unsigned m_generation { 0 };
    // A timeout is scheduled: the recognizer may still recognize without
    // touches down (a double tap between its taps).
    bool m_waiting { false };
};
