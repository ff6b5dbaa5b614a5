#pragma once

#include "platform/ui/UIGestureRecognizer.h"

#include <deque>

// Continuous: begins once the fingers (between the minimum and maximum
// number) have moved 10 points from where they came down, changes with every
// move and ends when they lift. The translation counts from touch-down, so
// it already holds the first 10 points when the pan begins; fingers added or
// lifted during the pan do not make it jump. The velocity is that of the
// last 0.1 s of movement, in points per second.
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr CGFloat kHysteresis = 10;
    static constexpr double kVelocityWindow = 0.1;

    explicit UIPanGestureRecognizer(Action action = {});

    long minimumNumberOfTouches() const { return m_minimumTouches; }
    void setMinimumNumberOfTouches(long touches) { m_minimumTouches = std::max(1L, touches); }
    long maximumNumberOfTouches() const { return m_maximumTouches; }
    void setMaximumNumberOfTouches(long touches) { m_maximumTouches = std::max(1L, touches); }

    // In `view`'s coordinates (window coordinates for nullptr).
    CGPoint translationInView(const UIView* view) const;
    void setTranslation_inView(CGPoint translation, const UIView* view);
    CGPoint velocityInView(const UIView* view) const;

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent& event) override;

protected:
    void reset() override;

private:
    struct Sample {
        double time;
        CGPoint location;
    };

    void addSample(double time);
    static UITouchSet without(const UITouchSet& all, const UITouchSet& removed);

    long m_minimumTouches { 1 };
    long m_maximumTouches { 1'000'000 };
    // Window coordinates: translation = current centroid - origin.
    CGPoint m_origin;
    CGPoint m_current;
    std::deque<Sample> m_samples;
};
