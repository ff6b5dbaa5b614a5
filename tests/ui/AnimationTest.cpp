/*
 * Tests how view changes made in animation blocks, begin/commit pairs, transitions and layer
 * animations are applied and reported. Without a current animator, changes land at once and
 * completions wait for the run loop; with RecordingAnimator installed, the records and completions
 * are kept for the test to look at and call. The animator and the enabled switch are not tied to
 * one view, so TearDown() puts both back.
 */
#include "UITestCase.h"

#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewAnimator.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

// Keeps what it is given and finishes nothing by itself.
class RecordingAnimator : public UIViewAnimator {
public:
    // Completions are only stored, so a test decides when an animation ends and with what result.
    void animate(UIViewAnimationRecord record, std::function<void(bool)> completion) override
    {
        records.push_back(std::move(record));
        completions.push_back(std::move(completion));
    }

    void addLayerAnimation(UIView&, const std::string& key, const std::shared_ptr<CAAnimation>&) override { layerKeys.push_back(key); }

    std::vector<UIViewAnimationRecord> records;
    std::vector<std::function<void(bool)>> completions;
    std::vector<std::string> layerKeys;
};

}

class AnimationTest : public UITestCase {
protected:
    void TearDown() override
    {
        UIViewAnimator::setCurrent(nullptr);
        UIView::setAnimationsEnabled(true);
        UITestCase::TearDown();
    }

    std::shared_ptr<UIView> view = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
};

TEST_F(AnimationTest, HeadlessAnimationsApplyAtOnceAndCompleteOnTheNextTurn)
{
    std::vector<bool> completions;
    UIView::animateWithDuration_animations_completion(0.3, [&] {
        view->setAlpha(0);
        view->setFrame(CGRectMake(50, 0, 100, 100));
    }, [&](bool finished) { completions.push_back(finished); });
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->frame().origin.x, 50);
    EXPECT_TRUE(completions.empty());
    RunLoop::main().runUntilIdle();
    // One call, with true: an animation without an animator counts as finished, not as cut short.
    EXPECT_EQ(completions, std::vector<bool> { true });

    // Endless repeats never complete headless.
    UIView::animateWithDuration_delay_options_animations_completion(1, 0, UIViewAnimationOptionRepeat, [&] { view->setAlpha(1); },
        [&](bool finished) { completions.push_back(finished); });
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(AnimationTest, TheAnimatorSeesEveryChangedPropertyWithBothValues)
{
    auto animator = std::make_shared<RecordingAnimator>();
    UIViewAnimator::setCurrent(animator);
    auto other = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));

    UIView::animateWithDuration_delay_options_animations_completion(0.5, 0.1, UIViewAnimationOptionCurveLinear, [&] {
        view->setCenter(CGPointMake(60, 50));
        // A second change of one property joins the first: the record runs from 50, the centre of
        // the 100-wide frame, to 70, and 60 never shows in it.
        view->setCenter(CGPointMake(70, 50));
        view->setTransform(CGAffineTransformMakeScale(2, 2));
        // Alpha is 1 already, so this leaves no change in the record.
        view->setAlpha(1);
        UIView::performWithoutAnimation([&] { other->setAlpha(0.5); });
        UIView::animateWithDuration_animations(0.1, [&] { other->setBackgroundColor(UIColor::redColor()); });
    }, nullptr);

    // The nested block ends first, so its record arrives before the enclosing one's. Each holds
    // only the changes made in its own block.
    ASSERT_EQ(animator->records.size(), 2u);
    const UIViewAnimationRecord& inner = animator->records[0];
    ASSERT_EQ(inner.changes.size(), 1u);
    EXPECT_EQ(inner.changes[0].property, UIViewAnimatableProperty::BackgroundColor);
    EXPECT_EQ(inner.changes[0].to, AnimatableValue(std::optional<UIColor>(UIColor::redColor())));

    const UIViewAnimationRecord& outer = animator->records[1];
    EXPECT_EQ(outer.duration, 0.5);
    EXPECT_EQ(outer.delay, 0.1);
    EXPECT_EQ(outer.curve, UIViewAnimationCurve::Linear);
    ASSERT_EQ(outer.changes.size(), 2u);
    EXPECT_EQ(outer.changes[0].property, UIViewAnimatableProperty::Center);
    EXPECT_EQ(outer.changes[0].from, AnimatableValue(CGPointMake(50, 50)));
    EXPECT_EQ(outer.changes[0].to, AnimatableValue(CGPointMake(70, 50)));
    EXPECT_EQ(outer.changes[1].property, UIViewAnimatableProperty::Transform);

    UIView::setAnimationsEnabled(false);
    UIView::animateWithDuration_animations(0.3, [&] { view->setAlpha(0); });
    // The outer record had two changes, so an empty last one must be new: with animations off a
    // block still reaches the animator, with nothing to animate.
    EXPECT_TRUE(animator->records.back().changes.empty());
}

TEST_F(AnimationTest, BeginCommitWithAStopHandler)
{
    auto animator = std::make_shared<RecordingAnimator>();
    UIViewAnimator::setCurrent(animator);
    std::vector<std::string> stopped;
    UIView::beginAnimations_context(" testAnimation ", nullptr);
    UIView::setAnimationCurve(UIViewAnimationCurve::Linear);
    // A count this large is taken as endless, as repeatsForever() shows below.
    UIView::setAnimationRepeatCount(9.2e18f);
    UIView::setAnimationDidStopHandler([&](const std::string& name, bool) { stopped.push_back(name); });
    view->setFrame(CGRectMake(-100, 0, 100, 100));
    UIView::commitAnimations();

    ASSERT_EQ(animator->records.size(), 1u);
    // No duration was set between begin and commit, so this is the default.
    EXPECT_EQ(animator->records[0].duration, 0.2);
    EXPECT_TRUE(animator->records[0].repeatsForever());
    EXPECT_EQ(animator->records[0].curve, UIViewAnimationCurve::Linear);
    EXPECT_EQ(view->frame().origin.x, -100);
    // Ended by hand, and as unfinished: the stop handler runs all the same, and gets the name with
    // its spaces untouched.
    animator->completions[0](false);
    EXPECT_EQ(stopped, std::vector<std::string> { " testAnimation " });
}

TEST_F(AnimationTest, TransitionReplacesTheView)
{
    auto container = std::make_shared<UIView>();
    auto from = std::make_shared<UIView>();
    auto to = std::make_shared<UIView>();
    // Plain views on both sides of `from` show that `to` takes its very place, index 1, and is not
    // just added on top.
    container->addSubview(std::make_shared<UIView>());
    container->addSubview(from);
    container->addSubview(std::make_shared<UIView>());
    bool done = false;
    UIView::transitionFromView_toView_duration_options_completion(from, to, 0.5, UIViewAnimationOptionTransitionCrossDissolve,
        [&](bool) { done = true; });
    EXPECT_EQ(container->subviews()[1], to);
    EXPECT_EQ(from->superview(), nullptr);
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(done);

    // With this option the outgoing view is hidden instead of removed, so `to` keeps its
    // superview.
    UIView::transitionFromView_toView_duration_options_completion(to, from, 0.5, UIViewAnimationOptionShowHideTransitionViews, nullptr);
    EXPECT_TRUE(to->isHidden());
    EXPECT_EQ(to->superview(), container.get());
}

TEST_F(AnimationTest, LayerAnimationsEndOrAreRemoved)
{
    std::vector<std::string> events;
    auto scale = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
    scale->values = { CGFloat(1.2), CGFloat(1.1), CGFloat(0.9), CGFloat(1.0) };
    scale->duration = 0.2;
    scale->didStop = [&](bool finished) { events.push_back(finished ? "scale finished" : "scale removed"); };
    view->addAnimation_forKey(scale, "bounce");
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation");
    spin->toValue = CGFloat(2 * std::numbers::pi);
    // Has no end of its own, so only removal can stop it.
    spin->repeatCount = CAAnimation::kRepeatForever;
    spin->didStop = [&](bool finished) { events.push_back(finished ? "spin finished" : "spin removed"); };
    view->addAnimation_forKey(spin, "spin");
    auto kept = CABasicAnimation::animationWithKeyPath("opacity");
    // Stays listed under its key after the loop has run; it has no stop handler, so it adds no
    // event.
    kept->removedOnCompletion = false;
    view->addAnimation_forKey(kept, "kept");

    EXPECT_EQ(view->animationKeys(), (std::vector<std::string> { "bounce", "spin", "kept" }));
    // The view holds another object than the one passed in, so `scale` cannot be used to recognise
    // the running animation.
    EXPECT_NE(view->animationForKey("bounce"), scale);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(events, std::vector<std::string> { "scale finished" });
    EXPECT_EQ(view->animationKeys(), (std::vector<std::string> { "spin", "kept" }));

    view->removeAllAnimations();
    // Removal tells the handler false, and `scale`, already over, is not told again.
    EXPECT_EQ(events, (std::vector<std::string> { "scale finished", "spin removed" }));
    EXPECT_TRUE(view->animationKeys().empty());
}
