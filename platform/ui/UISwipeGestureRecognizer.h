#pragma once

#include "platform/ui/UIGestureRecognizer.h"

enum UISwipeGestureRecognizerDirection : unsigned {
    UISwipeGestureRecognizerDirectionRight = 1 << 0,
    UISwipeGestureRecognizerDirectionLeft = 1 << 1,
    UISwipeGestureRecognizerDirectionUp = 1 << 2,
    UISwipeGestureRecognizerDirectionDown = 1 << 3,
};

// Discrete: recognized as soon as the fingers have travelled 50 points in
// one of the allowed directions (right by default) within 0.5 s of
// touch-down, straying sideways by at most half the distance travelled.
// Travel of 50 points another way, lifting early or taking too long fails it.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr CGFloat kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    explicit UISwipeGestureRecognizer(Action action = {});

    unsigned direction() const { return m_direction; }
    void setDirection(unsigned direction) { m_direction = direction; }
    long numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(long touches) { m_touchesRequired = std::max(1L, touches); }

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent& event) override;

protected:
    void reset() override { m_started = false; }

private:
    unsigned m_direction { UISwipeGestureRecognizerDirectionRight };
    long m_touchesRequired { 1 };
    bool m_started { false };
    CGPoint m_start;
    double m_startTime { 0 };
};
