/*
 * Builds one tilt effect for each axis and attaches both to a view as a single group.
 */
#include "foundation/Category/UIView+MotionEffect.h"

#include "platform/ui/UIMotionEffect.h"

namespace {

// The range is symmetric, so a delta of 10 runs from -10 to +10 around the view's own place; a
// negative delta reverses the direction.
std::shared_ptr<UIInterpolatingMotionEffect> tilt(const char* keyPath, UIInterpolatingMotionEffectType type, double delta)
{
    auto effect = std::make_shared<UIInterpolatingMotionEffect>(keyPath, type);
    effect->minimumRelativeValue = -delta;
    effect->maximumRelativeValue = delta;
    return effect;
}

} // namespace

void addMotionEffectWithXDeltaValue_andYDeltaValue(UIView& view, double x, double y)
{
    auto group = std::make_shared<UIMotionEffectGroup>();
    group->motionEffects = { tilt("center.x", UIInterpolatingMotionEffectType::TiltAlongHorizontalAxis, x),
        tilt("center.y", UIInterpolatingMotionEffectType::TiltAlongVerticalAxis, y) };
    addMotionEffect(view, std::move(group));
}
