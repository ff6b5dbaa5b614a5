#pragma once

#include "platform/ui/CAAnimation.h"
#include "platform/ui/UIViewAnimator.h"

#include <optional>
#include <string_view>

// The arithmetic of animations played over time: timing curves and values
// in between.

// Where an animation with `curve` stands at linear progress `t` (0 to 1):
// the platform's cubic Bézier curves (ease-in-out 0.42, 0, 0.58, 1).
double easedProgress(UIViewAnimationCurve curve, double t);
// A layer animation's curve; Default (no timing function set) paces
// linearly, as it does on the platform.
double easedProgress(CAMediaTimingFunction function, double t);

// The value a fraction `t` of the way from `from` to `to`. Transforms are
// split into translation, rotation, scale and shear so that a rotation
// turns rather than shrinks; a missing colour counts as clear; values that
// cannot be blended (pictures, or two kinds of value) switch at the end.
AnimatableValue interpolateAnimatable(const AnimatableValue& from, const AnimatableValue& to, double t);

// Where a repeating, possibly reversing animation is after `elapsed`
// seconds, as progress from 0 to 1 through its duration: 1 (or 0 when it
// ends reversed) once all its cycles are done. `cycles` of 0 plays once; a
// negative count repeats for ever.
double cycleProgress(double elapsed, double duration, double cycles, bool autoreverses);
// The length of all the cycles; infinity for ever.
double activeDuration(double duration, double cycles, bool autoreverses);

// A layer animation's key path ("opacity", "position", "position.x",
// "bounds", "bounds.size", "transform", "transform.scale", ".scale.x",
// ".scale.y", "transform.rotation", ".rotation.z", "transform.translation.x",
// ".translation.y", "backgroundColor") read from or written into what is
// shown. Sub-paths of "transform" read and replace one part of the shown
// transform. Unknown paths read nothing; unknown paths and values of
// another kind are not written.
std::optional<AnimatableValue> presentationValue(const UIViewPresentation& shown, std::string_view keyPath);
void setPresentationValue(UIViewPresentation& shown, std::string_view keyPath, const AnimatableValue& value);
