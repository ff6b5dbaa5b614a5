#pragma once

#include "platform/ui/CGGeometry.h"

// A 2D affine transform as the platform writes it: a point (x, y) maps to
// (a*x + c*y + tx, b*x + d*y + ty). Concatenation T1 then T2 is
// CGAffineTransformConcat(T1, T2); the "make and apply" helpers below
// (Translate, Scale, Rotate) apply the new operation before `t`, as the
// platform does, so CGAffineTransformTranslate(CGAffineTransformMakeScale(2, 2), 10, 0)
// moves a point 10 points and then scales it.
struct CGAffineTransform {
    CGFloat a { 1 };
    CGFloat b { 0 };
    CGFloat c { 0 };
    CGFloat d { 1 };
    CGFloat tx { 0 };
    CGFloat ty { 0 };

    bool operator==(const CGAffineTransform&) const = default;
};

constexpr CGAffineTransform CGAffineTransformIdentity {};

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy);
// Radians; positive angles turn clockwise on screen (y grows downwards).
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle);

CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& t, CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformScale(const CGAffineTransform& t, CGFloat sx, CGFloat sy);
CGAffineTransform CGAffineTransformRotate(const CGAffineTransform& t, CGFloat angle);
// `first` applied, then `second`.
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& first, const CGAffineTransform& second);
// A transform that cannot be inverted (determinant 0) is returned unchanged.
CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t);

bool CGAffineTransformIsIdentity(const CGAffineTransform& t);
bool CGAffineTransformEqualToTransform(const CGAffineTransform& a, const CGAffineTransform& b);

CGPoint CGPointApplyAffineTransform(const CGPoint& point, const CGAffineTransform& t);
CGSize CGSizeApplyAffineTransform(const CGSize& size, const CGAffineTransform& t);
// The bounding box of the transformed rectangle.
CGRect CGRectApplyAffineTransform(const CGRect& rect, const CGAffineTransform& t);
