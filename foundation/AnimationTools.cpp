/*
 * Each effect puts the view in its start state at once and then hands the end state to animate(),
 * which passes it to UIView as the animated change.
 */
#include "foundation/AnimationTools.h"

#include "platform/ui/UIView.h"
#include "platform/ui/UIViewAnimator.h"

void AnimationTools::animate(double seconds, const std::function<void()>& change)
{
    // User interaction stays allowed, so touches still work while the animation runs.
    UIView::animateWithDuration_delay_options_animations_completion(seconds, 0, UIViewAnimationOptionAllowUserInteraction, change, nullptr);
}

void AnimationTools::showView_From_To_withTime(UIView& view, const CGRect& from, const CGRect& to, double seconds)
{
    view.setFrame(from);
    // The view is held by reference and must still exist when the block runs; the end frame is
    // copied.
    animate(seconds, [&view, to] { view.setFrame(to); });
}

void AnimationTools::showView_withTime(UIView& view, double seconds)
{
    view.setAlpha(0);
    animate(seconds, [&view] { view.setAlpha(1); });
}

void AnimationTools::hiddenView_withTime(UIView& view, double seconds)
{
    view.setAlpha(1);
    animate(seconds, [&view] { view.setAlpha(0); });
}
