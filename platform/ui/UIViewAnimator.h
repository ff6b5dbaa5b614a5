#pragma once

#include "platform/ui/CAAnimation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIView;

enum UIViewAnimationOptions : unsigned long {
    UIViewAnimationOptionLayoutSubviews = 1 << 0,
    UIViewAnimationOptionAllowUserInteraction = 1 << 1,
    UIViewAnimationOptionBeginFromCurrentState = 1 << 2,
    UIViewAnimationOptionRepeat = 1 << 3,
    UIViewAnimationOptionAutoreverse = 1 << 4,
    UIViewAnimationOptionOverrideInheritedDuration = 1 << 5,
    UIViewAnimationOptionOverrideInheritedCurve = 1 << 6,
    UIViewAnimationOptionAllowAnimatedContent = 1 << 7,
    UIViewAnimationOptionShowHideTransitionViews = 1 << 8,
    UIViewAnimationOptionCurveEaseInOut = 0 << 16,
    UIViewAnimationOptionCurveEaseIn = 1 << 16,
    UIViewAnimationOptionCurveEaseOut = 2 << 16,
    UIViewAnimationOptionCurveLinear = 3 << 16,
    UIViewAnimationOptionTransitionNone = 0 << 20,
    UIViewAnimationOptionTransitionFlipFromLeft = 1 << 20,
    UIViewAnimationOptionTransitionFlipFromRight = 2 << 20,
    UIViewAnimationOptionTransitionCurlUp = 3 << 20,
    UIViewAnimationOptionTransitionCurlDown = 4 << 20,
    UIViewAnimationOptionTransitionCrossDissolve = 5 << 20,
    UIViewAnimationOptionTransitionFlipFromTop = 6 << 20,
    UIViewAnimationOptionTransitionFlipFromBottom = 7 << 20,
};

enum class UIViewAnimationCurve : long {
    EaseInOut = 0,
    EaseIn = 1,
    EaseOut = 2,
    Linear = 3,
};

// The view properties that animate.
enum class UIViewAnimatableProperty {
    Center,
    Bounds,
    Transform,
    Alpha,
    BackgroundColor,
};

// One view animation as its block left it: the timing, and every property
// the block changed with its value before and after. The view already holds
// the values after.
struct UIViewAnimationRecord {
    struct Change {
        std::weak_ptr<UIView> view;
        UIViewAnimatableProperty property;
        AnimatableValue from;
        AnimatableValue to;
    };

    double duration { 0 };
    double delay { 0 };
    unsigned long options { 0 };
    UIViewAnimationCurve curve { UIViewAnimationCurve::EaseInOut };
    // 0 with the repeat option means for ever.
    float repeatCount { 0 };
    bool autoreverses { false };
    // The view of a transition (transitionWithView...), else empty.
    std::weak_ptr<UIView> transitionView;
    std::vector<Change> changes;

    bool repeatsForever() const;
};

// What the renderer draws for a view at this moment: the view's own values,
// or, while an animation plays them in a window, the values in between.
struct UIViewPresentation {
    CGPoint center;
    CGRect bounds;
    CGAffineTransform transform;
    CGFloat alpha { 1 };
    std::optional<UIColor> backgroundColor;

    static UIViewPresentation of(const UIView& view);
    // From the view's coordinates to its superview's.
    CGAffineTransform transformToSuperview() const;
    // The bounding box in the superview.
    CGRect frame() const;
};

// Plays animations. Views apply final values at once and hand each
// animation here: the headless animator (the default) finishes every one on
// the next turn of the main run loop; the window host installs one that
// shows the changes over time (ease-in-out by default) and calls the
// completions when they end. Animations that repeat for ever never complete
// (their completion runs with false only if they are cut short).
class UIViewAnimator {
public:
    virtual ~UIViewAnimator() = default;

    static UIViewAnimator& current();
    // nullptr goes back to the headless animator.
    static void setCurrent(std::shared_ptr<UIViewAnimator> animator);

    virtual void animate(UIViewAnimationRecord record, std::function<void(bool finished)> completion) = 0;
    // A layer animation was added to `view` under `key`; when it ends the
    // animator calls view.layerAnimationDidFinish(key, animation).
    virtual void addLayerAnimation(UIView& view, const std::string& key, const std::shared_ptr<CAAnimation>& animation) = 0;
    // The values to draw for `view` now; its own unless an animation shows
    // others.
    virtual UIViewPresentation presentation(const UIView& view) const { return UIViewPresentation::of(view); }
};
