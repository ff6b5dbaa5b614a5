#pragma once

#include "platform/ui/UIGestureRecognizer.h"

// Discrete: recognized when the required number of fingers has come down and
// lifted the required number of times, each tap lifting within 1.5 s of
// touch-down, each next tap starting within 0.35 s of the last lift, and no
// finger moving or landing more than 45 points away. Until then it holds
// back the touched view's touch-up (delaysTouchesEnded), which a double tap
// relies on.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr double kMaximumTapDuration = 1.5;
    static constexpr double kMaximumIntervalBetweenTaps = 0.35;
    static constexpr CGFloat kAllowableMovement = 45;

    explicit UITapGestureRecognizer(Action action = {});

    long numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(long taps) { m_tapsRequired = std::max(1L, taps); }
    long numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(long touches) { m_touchesRequired = std::max(1L, touches); }

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent& event) override;

protected:
    void reset() override;

private:
    void failIfStillDown(unsigned tap);

    long m_tapsRequired { 1 };
    long m_touchesRequired { 1 };
    long m_tapsDone { 0 };
    long m_fingersThisTap { 0 };
    bool m_hasStart { false };
    CGPoint m_start;
};
