#pragma once

// Points, sizes and rectangles in points (CGFloat is double). A rectangle with
// a negative width or height is standardised by the helpers below as the
// platform does: its origin moves to the smaller corner first.
using CGFloat = double;

struct CGPoint {
    CGFloat x { 0 };
    CGFloat y { 0 };

    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width { 0 };
    CGFloat height { 0 };

    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;

    bool operator==(const CGRect&) const = default;
};

constexpr CGPoint CGPointZero {};
constexpr CGSize CGSizeZero {};
constexpr CGRect CGRectZero {};

constexpr CGPoint CGPointMake(CGFloat x, CGFloat y) { return { x, y }; }
constexpr CGSize CGSizeMake(CGFloat width, CGFloat height) { return { width, height }; }
constexpr CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return { { x, y }, { width, height } };
}

// The "null" rectangle answered by CGRectIntersection for disjoint rectangles.
extern const CGRect CGRectNull;
bool CGRectIsNull(const CGRect& rect);
bool CGRectIsEmpty(const CGRect& rect);
bool CGRectIsInfinite(const CGRect& rect);

CGRect CGRectStandardize(const CGRect& rect);
CGFloat CGRectGetMinX(const CGRect& rect);
CGFloat CGRectGetMidX(const CGRect& rect);
CGFloat CGRectGetMaxX(const CGRect& rect);
CGFloat CGRectGetMinY(const CGRect& rect);
CGFloat CGRectGetMidY(const CGRect& rect);
CGFloat CGRectGetMaxY(const CGRect& rect);
CGFloat CGRectGetWidth(const CGRect& rect);
CGFloat CGRectGetHeight(const CGRect& rect);

CGRect CGRectInset(const CGRect& rect, CGFloat dx, CGFloat dy);
CGRect CGRectOffset(const CGRect& rect, CGFloat dx, CGFloat dy);
// The smallest rectangle with whole-number edges that contains `rect`.
CGRect CGRectIntegral(const CGRect& rect);
CGRect CGRectUnion(const CGRect& a, const CGRect& b);
CGRect CGRectIntersection(const CGRect& a, const CGRect& b);
bool CGRectIntersectsRect(const CGRect& a, const CGRect& b);
// Half-open: the maximum edges are outside, as on the platform.
bool CGRectContainsPoint(const CGRect& rect, const CGPoint& point);
bool CGRectContainsRect(const CGRect& outer, const CGRect& inner);
bool CGRectEqualToRect(const CGRect& a, const CGRect& b);
bool CGPointEqualToPoint(const CGPoint& a, const CGPoint& b);
bool CGSizeEqualToSize(const CGSize& a, const CGSize& b);
