#pragma once

#include "platform/ui/UIGestureRecognizer.h"

// Continuous, two fingers: begins when the distance between them has changed
// by 5 points, then reports scale = distance now / distance at touch-down
// (times the scale last set), and ends when a finger lifts.
class UIPinchGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr CGFloat kHysteresis = 5;

    explicit UIPinchGestureRecognizer(Action action = {});

    CGFloat scale() const { return m_scale; }
    // Makes the current spread count as `scale` from now on.
    void setScale(CGFloat scale);
    // Scale change per second over the last move.
    CGFloat velocity() const { return m_velocity; }

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent& event) override;

protected:
    void reset() override;

private:
    CGFloat spread() const;

    CGFloat m_scale { 1 };
    CGFloat m_baseScale { 1 };
    CGFloat m_initialSpread { 0 };
    CGFloat m_velocity { 0 };
    double m_lastTime { 0 };
};
