/*
 * Builds, combines, inverts and applies 2D affine transforms, treating points as row vectors.
 * Products of two transforms are worked out in CGAffineTransformConcat alone; translate, scale and
 * rotate build a simple transform and put it in front of the given one. Rectangles are mapped
 * corner by corner. Results are returned as new values and no state is kept.
 */
#include "platform/ui/CGAffineTransform.h"

#include <algorithm>
#include <cmath>

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty)
{
    return { a, b, c, d, tx, ty };
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty)
{
    return { 1, 0, 0, 1, tx, ty };
}

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy)
{
    return { sx, 0, 0, sy, 0, 0 };
}

CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle)
{
    CGFloat cosine = std::cos(angle);
    CGFloat sine = std::sin(angle);
    return { cosine, sine, -sine, cosine, 0, 0 };
}

CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2)
{
    // The order matters: scaling by 2 and then moving by 10 leaves tx at 10, while moving first
    // gives 10 * 2 = 20.
    return {
        t1.a * t2.a + t1.b * t2.c,
        t1.a * t2.b + t1.b * t2.d,
        t1.c * t2.a + t1.d * t2.c,
        t1.c * t2.b + t1.d * t2.d,
        t1.tx * t2.a + t1.ty * t2.c + t2.tx,
        t1.tx * t2.b + t1.ty * t2.d + t2.ty,
    };
}

CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& t, CGFloat tx, CGFloat ty)
{
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(const CGAffineTransform& t, CGFloat sx, CGFloat sy)
{
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformRotate(const CGAffineTransform& t, CGFloat angle)
{
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t)
{
    CGFloat determinant = t.a * t.d - t.b * t.c;
    if (determinant == 0)
        return t;
    // The offset is undone through the inverted scale: a scale of 2 with tx 10 has determinant 4,
    // giving a = 0.5 and tx = (0 - 2 * 10) / 4 = -5.
    return {
        t.d / determinant,
        -t.b / determinant,
        -t.c / determinant,
        t.a / determinant,
        (t.c * t.ty - t.d * t.tx) / determinant,
        (t.b * t.tx - t.a * t.ty) / determinant,
    };
}

bool CGAffineTransformIsIdentity(const CGAffineTransform& t)
{
    // The comparison is exact, so rounding left by turning there and back can make this false.
    return t == CGAffineTransformIdentity;
}

bool CGAffineTransformEqualToTransform(const CGAffineTransform& a, const CGAffineTransform& b)
{
    return a == b;
}

CGPoint CGPointApplyAffineTransform(const CGPoint& p, const CGAffineTransform& t)
{
    return { t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty };
}

CGSize CGSizeApplyAffineTransform(const CGSize& s, const CGAffineTransform& t)
{
    // A size has no position, so tx and ty play no part; a quarter turn can make a side negative.
    return { t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height };
}

CGRect CGRectApplyAffineTransform(const CGRect& rect, const CGAffineTransform& t)
{
    if (CGRectIsNull(rect))
        return rect;
    CGRect r = CGRectStandardize(rect);
    CGPoint corners[4] = {
        CGPointApplyAffineTransform(r.origin, t),
        CGPointApplyAffineTransform({ CGRectGetMaxX(r), r.origin.y }, t),
        CGPointApplyAffineTransform({ r.origin.x, CGRectGetMaxY(r) }, t),
        CGPointApplyAffineTransform({ CGRectGetMaxX(r), CGRectGetMaxY(r) }, t),
    };
    // Once rotated, any corner may be the outermost, so all four are compared.
    CGFloat minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CGPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}
