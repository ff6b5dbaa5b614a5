#pragma once

class UIView;

// Moves the view's centre with the device's tilt: "center.x" from -x to +x
// along the horizontal tilt and "center.y" from -y to +y along the
// vertical, as one group of effects kept with the view.
void addMotionEffectWithXDeltaValue_andYDeltaValue(UIView& view, double x, double y);
