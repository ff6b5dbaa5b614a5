#pragma once

#include "platform/ui/UIViewAnimator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIView;

// Runs the view animation API of UIView: opens a record, lets the
// animation block set the final values (views report each animatable
// property before it changes), then hands the record to the current
// UIViewAnimator. Blocks may nest; the older begin/commit form works the
// same way. Main thread only.
class UIViewAnimation {
public:
    struct Parameters {
        double duration { 0 };
        double delay { 0 };
        unsigned long options { 0 };
        float repeatCount { 0 };
        bool autoreverses { false };
        std::weak_ptr<UIView> transitionView;
    };

    static void animate(const Parameters& parameters, const std::function<void()>& animations, std::function<void(bool)> completion);

    static bool isRecording();
    static void recordChange(UIView& view, UIViewAnimatableProperty property, const AnimatableValue& before);

    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    static void performWithoutAnimation(const std::function<void()>& actions);

    // The begin/commit form; the setters change the innermost open one.
    static void beginAnimations(const std::string& identifier);
    static void commitAnimations();
    static void setDuration(double duration);
    static void setDelay(double delay);
    static void setCurve(UIViewAnimationCurve curve);
    static void setRepeatCount(float count);
    static void setRepeatAutoreverses(bool autoreverses);
    static void setBeginsFromCurrentState(bool begins);
    static void setDidStopHandler(std::function<void(const std::string& identifier, bool finished)> handler);

private:
    struct Frame;
    static std::vector<std::unique_ptr<Frame>>& stack();
    static Frame* innermost();
    static void open(const Parameters& parameters, std::function<void(bool)> completion);
    static void close();
};
