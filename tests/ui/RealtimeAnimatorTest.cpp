/*
 * Steps an animator through time with a test clock and compares what it shows with values worked
 * out by hand. A view's own properties take their final values at once, while the animator works
 * out the values on the way there, and the renderer draws those. Layer animations added under a
 * key go the same way but leave the view's properties alone. The animator is installed as shared
 * static state, so the fixture sets it before each test and clears it afterwards.
 */
#include "UITestCase.h"

#include "platform/render/Renderer.h"
#include "platform/ui/AnimationInterpolation.h"
#include "platform/ui/CAAnimationGroup.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/RealtimeAnimator.h"
#include "platform/ui/UIView.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

// The animator a window installs, stepped with the test clock.
class RealtimeAnimatorTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        UIViewAnimator::setCurrent(animator);
        view->setBackgroundColor(UIColor::redColor());
    }

    void TearDown() override
    {
        UIViewAnimator::setCurrent(nullptr);
        UITestCase::TearDown();
    }

    // What is on show at the current clock time, as opposed to the values the view itself holds.
    UIViewPresentation shown() const { return animator->presentation(*view); }

    std::shared_ptr<RealtimeAnimator> animator = std::make_shared<RealtimeAnimator>();
    std::shared_ptr<UIView> view = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    // One entry for each completion call, holding its finished flag, so the size also tells how
    // often a completion ran.
    std::vector<bool> completions;
};

TEST(AnimationCurves, FollowThePlatformsBezierCurves)
{
    struct Case {
        UIViewAnimationCurve curve;
        double at;
        double expected;
    };
    // The curves mirror each other: 0.1292 + 0.8708 = 1 for EaseInOut at 0.25 and 0.75, and 0.3154
    // + 0.6846 = 1 for EaseIn and EaseOut at 0.5. Progress past the end, as 1.5, is held at 1.
    const Case cases[] = {
        { UIViewAnimationCurve::EaseInOut, 0.25, 0.1292 },
        { UIViewAnimationCurve::EaseInOut, 0.5, 0.5 },
        { UIViewAnimationCurve::EaseInOut, 0.75, 0.8708 },
        { UIViewAnimationCurve::EaseIn, 0.5, 0.3154 },
        { UIViewAnimationCurve::EaseOut, 0.5, 0.6846 },
        { UIViewAnimationCurve::Linear, 0.3, 0.3 },
        { UIViewAnimationCurve::EaseInOut, 0, 0 },
        { UIViewAnimationCurve::EaseInOut, 1, 1 },
        { UIViewAnimationCurve::EaseInOut, 1.5, 1 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(easedProgress(c.curve, c.at), c.expected, 1e-3) << static_cast<int>(c.curve) << " at " << c.at;
}

TEST(AnimationCurves, TransformsTurnRatherThanShrink)
{
    // Averaging the matrix entries would give a = b = 0.5, a view shrunk to 0.707 of its size.
    // Turning by half the angle gives a = b = 0.707, whose length is 1.
    auto half = std::get<CGAffineTransform>(
        interpolateAnimatable(CGAffineTransformIdentity, CGAffineTransformMakeRotation(std::numbers::pi / 2), 0.5));
    auto expected = CGAffineTransformMakeRotation(std::numbers::pi / 4);
    EXPECT_NEAR(half.a, expected.a, 1e-9);
    EXPECT_NEAR(half.b, expected.b, 1e-9);
    EXPECT_NEAR(std::hypot(half.a, half.b), 1, 1e-9);
}

TEST_F(RealtimeAnimatorTest, ShowsValuesInBetweenOnTheEaseInOutCurveAndCompletesOnTime)
{
    UIView::animateWithDuration_animations_completion(1, [&] {
        view->setAlpha(0);
        view->setCenter(CGPointMake(150, 50));
    }, [&](bool finished) { completions.push_back(finished); });
    // The view already holds the final value, although the animation has only begun.
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_TRUE(animator->isAnimating());

    EXPECT_DOUBLE_EQ(shown().alpha, 1);
    advance(0.25);
    // A quarter of the time is 0.1292 of the way on this curve: alpha has fallen to 0.8708, and
    // the centre has gone from 50 to 62.92.
    EXPECT_NEAR(shown().alpha, 1 - 0.1292, 1e-3);
    EXPECT_NEAR(shown().center.x, 50 + 100 * 0.1292, 0.1);
    advance(0.25);
    EXPECT_NEAR(shown().alpha, 0.5, 1e-6);
    EXPECT_TRUE(completions.empty());

    advance(0.5);
    EXPECT_EQ(completions, std::vector<bool> { true });
    EXPECT_EQ(shown().alpha, 0);
    EXPECT_FALSE(animator->isAnimating());
}

TEST_F(RealtimeAnimatorTest, DelayShowsTheStartRepeatsReverseAndEndlessNeverComplete)
{
    UIView::animateWithDuration_delay_options_animations_completion(0.5, 0.5, UIViewAnimationOptionCurveLinear,
        [&] { view->setAlpha(0); }, [&](bool finished) { completions.push_back(finished); });
    // At 0.4 s the delay of 0.5 s still holds the start. At 0.75 s half of the 0.5 s run is over,
    // and at 1 s it ends.
    advance(0.4);
    EXPECT_EQ(shown().alpha, 1);
    advance(0.35);
    EXPECT_NEAR(shown().alpha, 0.5, 1e-6);
    advance(0.25);
    EXPECT_EQ(completions.size(), 1u);

    auto other = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    UIView::animateWithDuration_delay_options_animations_completion(1, 0,
        UIViewAnimationOptionCurveLinear | UIViewAnimationOptionRepeat | UIViewAnimationOptionAutoreverse,
        [&] { other->setAlpha(0); }, [&](bool finished) { completions.push_back(finished); });
    // One second takes alpha down to 0, and the next half second brings it back up to 0.5. A
    // quarter second later it stands at 0.75.
    advance(1.5);
    EXPECT_NEAR(animator->presentation(*other).alpha, 0.5, 1e-6);
    advance(0.25);
    EXPECT_NEAR(animator->presentation(*other).alpha, 0.75, 1e-6);
    advance(100);
    // The one entry is from the first animation; 100 s of repeats have added none.
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_TRUE(animator->isAnimating());

    // Once the view is gone, nothing is left to move.
    other.reset();
    // This needs an animator that doesn't keep the view alive: the test held the last reference,
    // and the blocks capture it by reference.
    EXPECT_FALSE(animator->isAnimating());
}

TEST_F(RealtimeAnimatorTest, AnAnimationOfAMovingPropertyStartsWhereItIsShown)
{
    UIView::animateWithDuration_delay_options_animations_completion(1, 0, UIViewAnimationOptionCurveLinear,
        [&] { view->setCenter(CGPointMake(150, 50)); }, nullptr);
    advance(0.5);
    ASSERT_NEAR(shown().center.x, 100, 1e-6);

    UIView::animateWithDuration_delay_options_animations_completion(1, 0, UIViewAnimationOptionCurveLinear,
        [&] { view->setCenter(CGPointMake(0, 50)); }, nullptr);
    // The second animation sets out from the 100 on show, not from the 150 the view holds. Half
    // way to 0 is then 50; from 150 it would be 75.
    EXPECT_NEAR(shown().center.x, 100, 1e-6);
    advance(0.5);
    EXPECT_NEAR(shown().center.x, 50, 1e-6);
}

TEST_F(RealtimeAnimatorTest, LayerAnimationsShowTheirKeyPathsWithoutChangingTheView)
{
    auto scale = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
    // Without key times the four values are spread evenly: three steps of 0.1 s, so 1.1 is reached
    // exactly at 0.1 s.
    scale->values = { 0.01, 1.1, 0.9, 1.0 };
    scale->duration = 0.3;
    scale->timingFunction = CAMediaTimingFunction::Linear;
    auto fade = CABasicAnimation::animationWithKeyPath("opacity");
    fade->fromValue = 0.0;
    fade->toValue = 1.0;
    fade->duration = 0.3;
    bool fadeStopped = false;
    // Becomes true only if the callback runs and reports a finished animation.
    fade->didStop = [&](bool finished) { fadeStopped = finished; };
    view->addAnimation_forKey(scale, "bounce");
    view->addAnimation_forKey(fade, "fade");

    advance(0.1);
    EXPECT_NEAR(shown().transform.a, 1.1, 1e-6);
    EXPECT_NEAR(shown().transform.d, 1.1, 1e-6);
    EXPECT_NEAR(shown().alpha, 1.0 / 3, 1e-6);
    EXPECT_TRUE(CGAffineTransformIsIdentity(view->transform()));
    EXPECT_EQ(view->alpha(), 1);

    advance(0.2);
    EXPECT_TRUE(fadeStopped);
    // Both animations leave the view when they end, and the view's untouched values show again.
    EXPECT_TRUE(view->animationKeys().empty());
    EXPECT_TRUE(CGAffineTransformIsIdentity(shown().transform));
    EXPECT_EQ(shown().alpha, 1);
}

TEST_F(RealtimeAnimatorTest, AnEndlessGroupSpinsUntilRemovedAndAFilledAnimationKeepsItsEnd)
{
    auto spin = CAKeyframeAnimation::animationWithKeyPath("transform.rotation");
    spin->values = { 0.0, std::numbers::pi, 2 * std::numbers::pi };
    spin->keyTimes = { 0, 0.5, 1 };
    spin->duration = 0.8;
    spin->repeatCount = CAAnimation::kRepeatForever;
    auto group = std::make_shared<CAAnimationGroup>();
    group->animations = { spin };
    // The group itself practically never ends, so the child's endless repeats aren't cut off.
    group->duration = std::numeric_limits<double>::max();
    view->addAnimation_forKey(group, "refreshAnimation");

    // Ten full turns and 0.2 s of the next: a quarter of 0.8 s, so a quarter turn.
    advance(0.8 * 10 + 0.2);
    auto turned = CGAffineTransformMakeRotation(std::numbers::pi / 2);
    EXPECT_NEAR(shown().transform.b, turned.b, 1e-6);
    EXPECT_TRUE(animator->isAnimating());
    view->removeAnimationForKey("refreshAnimation");
    EXPECT_FALSE(animator->isAnimating());
    EXPECT_TRUE(CGAffineTransformIsIdentity(shown().transform));

    auto slide = CABasicAnimation::animationWithKeyPath("position.x");
    slide->toValue = 300.0;
    slide->duration = 0.5;
    // Both settings are needed to keep the end on show: the fill holds the value past the
    // duration, and the animation must stay on the view to supply it.
    slide->fillMode = CAFillMode::Forwards;
    slide->removedOnCompletion = false;
    view->addAnimation_forKey(slide, "slide");
    // Twice the duration, so 300 is the held end and not a value on the way.
    advance(1);
    EXPECT_EQ(shown().center.x, 300);
    EXPECT_EQ(view->center().x, 50);
}

TEST_F(RealtimeAnimatorTest, TheRendererDrawsTheValuesShown)
{
    auto window = shownWindow();
    window->setBackgroundColor(UIColor::whiteColor());
    window->addSubview(view);
    UIView::animateWithDuration_delay_options_animations_completion(1, 0, UIViewAnimationOptionCurveLinear, [&] {
        view->setAlpha(0);
        view->setCenter(CGPointMake(250, 50));
    }, nullptr);
    Renderer renderer;

    // Half way: the square stands at x 100..200, half transparent.
    advance(0.5);
    const CGImage& frame = renderer.renderFrame();
    // The frame is in pixels, two to a point. Red at half alpha over white keeps red at 255 and
    // brings green and blue to about 128.
    CGPixel middle = frame.pixelAt(150 * 2, 50 * 2);
    EXPECT_NEAR(middle.red, 255, 1);
    EXPECT_NEAR(middle.green, 128, 2);
    EXPECT_EQ(frame.pixelAt(50 * 2, 50 * 2), (CGPixel { 255, 255, 255, 255 }));

    // The fading view is still drawn while its own alpha is already 0.
    advance(0.25);
    // At 0.75 s the centre is at 200 and the square covers 150..250, so x 175 lies inside it at a
    // quarter of its strength.
    EXPECT_NE(renderer.renderFrame().pixelAt(175 * 2, 50 * 2), (CGPixel { 255, 255, 255, 255 }));
}
