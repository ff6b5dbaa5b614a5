#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/CGGeometry.h"

// Geometry in dynamic values (the platform's boxed rectangles and points):
// a dictionary of "x", "y", "width" and "height", as notifications' user
// info carries them. Other values read as zero.
Value valueWithCGRect(const CGRect& rect);
CGRect CGRectValue(const Value& value);
Value valueWithCGPoint(const CGPoint& point);
CGPoint CGPointValue(const Value& value);
