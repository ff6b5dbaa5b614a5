#pragma once

#include "platform/ui/UIPanGestureRecognizer.h"

#include <functional>

// A scroll view's pan: a plain pan that also reports when the first finger
// comes down and when the last one lifts, whether or not a pan begins, so
// the scroll view knows it is touched (tracking) and can stop a motion. A
// recognizer that failed hears no more touches; its reset, once they have
// lifted, reports the lift then.
class ScrollPanGestureRecognizer : public UIPanGestureRecognizer {
public:
    explicit ScrollPanGestureRecognizer(Action action, std::function<void()> touchDown, std::function<void()> touchUp);

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent& event) override;

protected:
    void reset() override;

private:
    void lift();
    void liftIfLast(const UITouchSet& lifted);

    std::function<void()> m_touchDown;
    std::function<void()> m_touchUp;
    bool m_down { false };
};
