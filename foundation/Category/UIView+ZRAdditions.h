#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

class UIView;

// Border colour, corner radius and border width in one call; clipping is
// left as it was.
void setBorderColor_width_cornerRadius(UIView& view, const UIColor& color, CGFloat width, CGFloat radius);
