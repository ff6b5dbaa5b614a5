/*
 * Checks rectangle helpers and affine transforms against values worked out by hand. Rectangle
 * results are compared exactly, while transformed points and boxes are allowed an error of 1e-9,
 * because pi / 2 has no exact floating-point value.
 */
#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIGeometry.h"

#include <gtest/gtest.h>

#include <numbers>

static void expectNear(CGPoint actual, CGPoint expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(Geometry, RectHelpers)
{
    CGRect r = CGRectMake(10, 20, 30, 40);
    EXPECT_EQ(CGRectGetMaxX(r), 40);
    EXPECT_EQ(CGRectGetMidY(r), 40);
    EXPECT_EQ(CGRectInset(r, 5, 10), CGRectMake(15, 30, 20, 20));
    // Taking 20 from both sides of a width of 30 would leave -10, which yields the null rectangle.
    EXPECT_TRUE(CGRectIsNull(CGRectInset(r, 20, 0)));
    EXPECT_EQ(CGRectOffset(r, -10, 5), CGRectMake(0, 25, 30, 40));
    EXPECT_EQ(CGRectUnion(r, CGRectMake(0, 0, 5, 5)), CGRectMake(0, 0, 40, 60));
    EXPECT_EQ(CGRectIntersection(r, CGRectMake(30, 50, 100, 100)), CGRectMake(30, 50, 10, 10));
    // r ends at x = 40, where the other begins; a shared edge is no intersection.
    EXPECT_FALSE(CGRectIntersectsRect(r, CGRectMake(40, 20, 10, 10)));
    // x runs from 0.5 to 2.6 and widens to 0 to 3; y runs from 1.2 to 3.2 and widens to 1 to 4.
    EXPECT_EQ(CGRectIntegral(CGRectMake(0.5, 1.2, 2.1, 2.0)), CGRectMake(0, 1, 3, 3));
    EXPECT_EQ(CGRectStandardize(CGRectMake(10, 10, -5, -5)), CGRectMake(5, 5, 5, 5));
    EXPECT_TRUE(CGRectContainsPoint(r, CGPointMake(10, 20)));
    // The far edges are outside: x = 40 equals the maximum x of r.
    EXPECT_FALSE(CGRectContainsPoint(r, CGPointMake(40, 30)));
    EXPECT_TRUE(CGRectIsEmpty(CGRectMake(1, 1, 0, 5)));
    EXPECT_TRUE(CGRectIsEmpty(CGRectZero));
    // Insets go top, left, bottom, right: the width is 30 - 2 - 4 = 24 and the height 40 - 1 - 3 =
    // 36.
    EXPECT_EQ(UIEdgeInsetsInsetRect(r, UIEdgeInsetsMake(1, 2, 3, 4)), CGRectMake(12, 21, 24, 36));
}

TEST(Geometry, TransformsComposeInThePlatformsOrder)
{
    // Translate applied first, then the scale it was derived from.
    CGAffineTransform t = CGAffineTransformTranslate(CGAffineTransformMakeScale(2, 2), 10, 0);
    // (1 + 10) * 2 = 22; scaling first would give 12.
    expectNear(CGPointApplyAffineTransform(CGPointMake(1, 1), t), CGPointMake(22, 2));

    CGAffineTransform rotation = CGAffineTransformMakeRotation(std::numbers::pi / 2);
    expectNear(CGPointApplyAffineTransform(CGPointMake(1, 0), rotation), CGPointMake(0, 1));

    CGAffineTransform both = CGAffineTransformConcat(rotation, CGAffineTransformMakeTranslation(5, 5));
    CGPoint there = CGPointApplyAffineTransform(CGPointMake(3, 4), both);
    expectNear(CGPointApplyAffineTransform(there, CGAffineTransformInvert(both)), CGPointMake(3, 4));

    CGRect box = CGRectApplyAffineTransform(CGRectMake(0, 0, 10, 20), rotation);
    // The quarter turn sends (x, y) to (-y, x), so the box spans x from -20 to 0 and y from 0 to
    // 10.
    EXPECT_NEAR(box.origin.x, -20, 1e-9);
    EXPECT_NEAR(box.size.width, 20, 1e-9);
    EXPECT_NEAR(box.size.height, 10, 1e-9);

    CGAffineTransform singular = CGAffineTransformMakeScale(0, 1);
    // A zero determinant has no inverse, and the transform comes back unchanged.
    EXPECT_EQ(CGAffineTransformInvert(singular), singular);
}
