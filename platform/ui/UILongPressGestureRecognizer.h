#pragma once

#include "platform/ui/UIGestureRecognizer.h"

// Continuous: begins when the required fingers have stayed down for
// minimumPressDuration (0.5 s) without moving more than allowableMovement
// (10 points), changes as they move, ends when they lift. Lifting or
// moving away earlier fails it. The wait is a run-loop timer, so under a
// TestClock the press begins when the test advances the clock.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    explicit UILongPressGestureRecognizer(Action action = {});

    double minimumPressDuration() const { return m_minimumPressDuration; }
    void setMinimumPressDuration(double seconds) { m_minimumPressDuration = std::max(0.0, seconds); }
    CGFloat allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(CGFloat points) { m_allowableMovement = points; }
    long numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(long touches) { m_touchesRequired = std::max(1L, touches); }

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent& event) override;

protected:
    void reset() override { m_started = false; }

private:
    double m_minimumPressDuration { 0.5 };
    CGFloat m_allowableMovement { 10 };
    long m_touchesRequired { 1 };
    bool m_started { false };
    CGPoint m_start;
};
