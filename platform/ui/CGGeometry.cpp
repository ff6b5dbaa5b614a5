/*
 * Rectangle arithmetic that copes with negative sizes and with a special null rectangle. Helpers
 * that work on edges first pass their input through CGRectStandardize, after which the origin is
 * the smaller corner. Null is recognised by its infinite origin, so union and intersection test
 * for it before they compute any edge. CGRectIntersectsRect and CGRectContainsRect are built on
 * those two and inherit their treatment of null and of touching edges.
 */
#include "platform/ui/CGGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

const CGRect CGRectNull = CGRectMake(std::numeric_limits<CGFloat>::infinity(),
    std::numeric_limits<CGFloat>::infinity(), 0, 0);

// Both origin coordinates must be infinite, of either sign; the size is not looked at.
bool CGRectIsNull(const CGRect& rect)
{
    return std::isinf(rect.origin.x) && std::isinf(rect.origin.y);
}

bool CGRectIsEmpty(const CGRect& rect)
{
    // Only an exact zero side counts, so a rectangle with sides of -4 is not empty.
    return CGRectIsNull(rect) || rect.size.width == 0 || rect.size.height == 0;
}

bool CGRectIsInfinite(const CGRect& rect)
{
    return std::isinf(rect.size.width) && std::isinf(rect.size.height);
}

CGRect CGRectStandardize(const CGRect& rect)
{
    CGRect result = rect;
    if (result.size.width < 0) {
        // The origin has to move while the width is still negative: x 10 with width -4 becomes x 6
        // with width 4.
        result.origin.x += result.size.width;
        result.size.width = -result.size.width;
    }
    if (result.size.height < 0) {
        result.origin.y += result.size.height;
        result.size.height = -result.size.height;
    }
    return result;
}

// The edge helpers agree for negative sizes too: x 10 with width -4 gives minimum 6, middle 8,
// maximum 10 and width 4.
CGFloat CGRectGetMinX(const CGRect& rect) { return CGRectStandardize(rect).origin.x; }
CGFloat CGRectGetMinY(const CGRect& rect) { return CGRectStandardize(rect).origin.y; }
CGFloat CGRectGetWidth(const CGRect& rect) { return std::fabs(rect.size.width); }
CGFloat CGRectGetHeight(const CGRect& rect) { return std::fabs(rect.size.height); }
CGFloat CGRectGetMidX(const CGRect& rect) { return CGRectGetMinX(rect) + CGRectGetWidth(rect) / 2; }
CGFloat CGRectGetMidY(const CGRect& rect) { return CGRectGetMinY(rect) + CGRectGetHeight(rect) / 2; }
CGFloat CGRectGetMaxX(const CGRect& rect) { return CGRectGetMinX(rect) + CGRectGetWidth(rect); }
CGFloat CGRectGetMaxY(const CGRect& rect) { return CGRectGetMinY(rect) + CGRectGetHeight(rect); }

CGRect CGRectInset(const CGRect& rect, CGFloat dx, CGFloat dy)
{
    CGRect r = CGRectStandardize(rect);
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    // Insetting a side of 10 by 5 leaves a zero side, which is kept; by 6 it leaves -2, which a
    // later standardise would flip into a real area, so the answer is null.
    if (r.size.width < 0 || r.size.height < 0)
        return CGRectNull;
    return r;
}

CGRect CGRectOffset(const CGRect& rect, CGFloat dx, CGFloat dy)
{
    if (CGRectIsNull(rect))
        return rect;
    CGRect r = CGRectStandardize(rect);
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

CGRect CGRectIntegral(const CGRect& rect)
{
    if (CGRectIsNull(rect))
        return rect;
    CGRect r = CGRectStandardize(rect);
    CGFloat minX = std::floor(r.origin.x);
    CGFloat minY = std::floor(r.origin.y);
    // The edges are rounded, not the width: x 1.6 with width 2.6 ends at 4.2, so the result runs
    // from 1 to 5. A width rounded up to 3 would stop at 4.
    CGFloat maxX = std::ceil(r.origin.x + r.size.width);
    CGFloat maxY = std::ceil(r.origin.y + r.size.height);
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectUnion(const CGRect& a, const CGRect& b)
{
    // Null adds nothing to a union. Without these checks its infinite origin would stretch the
    // result to infinity.
    if (CGRectIsNull(a))
        return CGRectStandardize(b);
    if (CGRectIsNull(b))
        return CGRectStandardize(a);
    CGRect ra = CGRectStandardize(a);
    CGRect rb = CGRectStandardize(b);
    CGFloat minX = std::min(ra.origin.x, rb.origin.x);
    CGFloat minY = std::min(ra.origin.y, rb.origin.y);
    CGFloat maxX = std::max(CGRectGetMaxX(ra), CGRectGetMaxX(rb));
    CGFloat maxY = std::max(CGRectGetMaxY(ra), CGRectGetMaxY(rb));
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectIntersection(const CGRect& a, const CGRect& b)
{
    if (CGRectIsNull(a) || CGRectIsNull(b))
        return CGRectNull;
    CGRect ra = CGRectStandardize(a);
    CGRect rb = CGRectStandardize(b);
    CGFloat minX = std::max(ra.origin.x, rb.origin.x);
    CGFloat minY = std::max(ra.origin.y, rb.origin.y);
    CGFloat maxX = std::min(CGRectGetMaxX(ra), CGRectGetMaxX(rb));
    CGFloat maxY = std::min(CGRectGetMaxY(ra), CGRectGetMaxY(rb));
    // Rectangles that merely touch, such as 0 to 10 and 10 to 20, give a zero-width result at 10
    // rather than null; CGRectIntersectsRect still answers false for them because that result is
    // empty.
    if (maxX < minX || maxY < minY)
        return CGRectNull;
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

bool CGRectIntersectsRect(const CGRect& a, const CGRect& b)
{
    return !CGRectIsEmpty(CGRectIntersection(a, b));
}

bool CGRectContainsPoint(const CGRect& rect, const CGPoint& point)
{
    if (CGRectIsNull(rect))
        return false;
    CGRect r = CGRectStandardize(rect);
    return point.x >= r.origin.x && point.x < CGRectGetMaxX(r) && point.y >= r.origin.y && point.y < CGRectGetMaxY(r);
}

bool CGRectContainsRect(const CGRect& outer, const CGRect& inner)
{
    // An inner rectangle that does not enlarge the union is contained, so shared edges are allowed
    // and a null inner is contained in everything.
    return CGRectEqualToRect(CGRectUnion(outer, inner), CGRectStandardize(outer));
}

bool CGRectEqualToRect(const CGRect& a, const CGRect& b)
{
    // Two nulls are equal whatever their sizes; one null never equals an ordinary rectangle.
    if (CGRectIsNull(a) || CGRectIsNull(b))
        return CGRectIsNull(a) && CGRectIsNull(b);
    return CGRectStandardize(a) == CGRectStandardize(b);
}

bool CGPointEqualToPoint(const CGPoint& a, const CGPoint& b) { return a == b; }
bool CGSizeEqualToSize(const CGSize& a, const CGSize& b) { return a == b; }
