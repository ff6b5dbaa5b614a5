#pragma once

#include "platform/ui/CGGeometry.h"

#include <functional>

class UIView;

// Short animations of the comment input bars and menus: no delay, user
// interaction allowed, no completion.
class AnimationTools {
public:
    // Sets the start frame, then animates to the end frame.
    static void showView_From_To_withTime(UIView& view, const CGRect& from, const CGRect& to, double seconds);
    // Fades in from alpha 0.
    static void showView_withTime(UIView& view, double seconds);
    // Fades out from alpha 1; the view stays in place (not hidden), invisible.
    static void hiddenView_withTime(UIView& view, double seconds);

private:
    static void animate(double seconds, const std::function<void()>& change);
};
