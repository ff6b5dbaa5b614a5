/*
 * Keeps lists of running view and layer animations and works out how a view looks under them at a
 * given moment. animate() and addLayerAnimation() first drop dead entries, then list the new one,
 * set its timers and ask for a redraw. presentation() starts from the view's own values and
 * applies view animations, then layer animations, each in the order they were added, so a later
 * one works on what earlier ones left. Nothing is written back to the view, which is why removing
 * an entry is enough to show its final values.
 */
#include "platform/ui/RealtimeAnimator.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AnimationInterpolation.h"
#include "platform/ui/CAAnimationGroup.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace {

AnimatableValue shownValue(const UIViewPresentation& shown, UIViewAnimatableProperty property)
{
    switch (property) {
    case UIViewAnimatableProperty::Center: return shown.center;
    case UIViewAnimatableProperty::Bounds: return shown.bounds;
    case UIViewAnimatableProperty::Transform: return shown.transform;
    case UIViewAnimatableProperty::Alpha: return shown.alpha;
    case UIViewAnimatableProperty::BackgroundColor: return shown.backgroundColor;
    }
    return shown.alpha;
}

template<typename T>
void assignIfHolds(T& target, const AnimatableValue& value)
{
    // A value of another type leaves the target as it was, where std::get would throw.
    if (auto held = std::get_if<T>(&value))
        target = *held;
}

void setShownValue(UIViewPresentation& shown, UIViewAnimatableProperty property, const AnimatableValue& value)
{
    switch (property) {
    case UIViewAnimatableProperty::Center: assignIfHolds(shown.center, value); break;
    case UIViewAnimatableProperty::Bounds: assignIfHolds(shown.bounds, value); break;
    case UIViewAnimatableProperty::Transform: assignIfHolds(shown.transform, value); break;
    case UIViewAnimatableProperty::Alpha: assignIfHolds(shown.alpha, value); break;
    case UIViewAnimatableProperty::BackgroundColor: assignIfHolds(shown.backgroundColor, value); break;
    }
}

// Repeat counts as cycleProgress() takes them: negative for ever.
double viewCycles(const UIViewAnimationRecord& record)
{
    if (record.repeatsForever())
        return -1;
    // Without the repeat option the count is 0, whatever repeatCount holds.
    return (record.options & UIViewAnimationOptionRepeat) ? record.repeatCount : 0;
}

double layerCycles(const CAAnimation& animation)
{
    // Layer animations mark endless repeats with infinity, which is turned into the negative count
    // used here.
    return std::isinf(animation.repeatCount) ? -1 : animation.repeatCount;
}

double layerActiveDuration(const CAAnimation& animation)
{
    // Infinity has two effects: the end test in applyLayerAnimation() is not reached at any finite
    // time, and scheduleLayerCallbacks() sets no finish timer.
    if (animation.isEndless())
        return INFINITY;
    return activeDuration(animation.duration, layerCycles(animation), animation.autoreverses);
}

// `value` moved by `by` (added, or taken away with a negative sign); only
// numbers and points add up.
std::optional<AnimatableValue> offsetValue(const AnimatableValue& value, const AnimatableValue& by, double sign)
{
    auto number = std::get_if<CGFloat>(&value);
    auto numberBy = std::get_if<CGFloat>(&by);
    if (number && numberBy)
        return *number + sign * *numberBy;
    auto point = std::get_if<CGPoint>(&value);
    auto pointBy = std::get_if<CGPoint>(&by);
    if (point && pointBy)
        return CGPointMake(point->x + sign * pointBy->x, point->y + sign * pointBy->y);
    return std::nullopt;
}

void applyBasic(const CABasicAnimation& animation, double eased, UIViewPresentation& shown)
{
    // Read from `shown` and not from the view, so a missing end continues from what earlier
    // animations left there.
    std::optional<AnimatableValue> current = presentationValue(shown, animation.keyPath);
    std::optional<AnimatableValue> from = animation.fromValue;
    std::optional<AnimatableValue> to = animation.toValue;
    // Missing ends are filled in this order because each step may need the one before. With only
    // to = 10 and by = 4, from becomes 6. With only by = 4 and a shown value of 3, from becomes 3
    // and then to becomes 7. When both ends are given, byValue is ignored. Where offsetValue()
    // cannot add the types, the shown value steps in.
    if (!from && to && animation.byValue)
        from = offsetValue(*to, *animation.byValue, -1);
    if (!from)
        from = current;
    if (!to && from && animation.byValue)
        to = offsetValue(*from, *animation.byValue, 1);
    if (!to)
        to = current;
    if (from && to)
        setPresentationValue(shown, animation.keyPath, interpolateAnimatable(*from, *to, eased));
}

void applyKeyframes(const CAKeyframeAnimation& animation, double eased, UIViewPresentation& shown)
{
    const auto& values = animation.values;
    size_t count = values.size();
    if (count == 0)
        return;
    std::vector<double> times = animation.keyTimes;
    // Key times count only when there is one for each value; otherwise the values are spaced
    // evenly, so five values get 0, 0.25, 0.5, 0.75 and 1. A single value gets 0, which avoids
    // dividing by zero.
    if (times.size() != count) {
        times.clear();
        for (size_t i = 0; i < count; ++i)
            times.push_back(count == 1 ? 0 : static_cast<double>(i) / static_cast<double>(count - 1));
    }
    // Finds the segment that holds `eased`, taking the key times as ascending. With times 0, 0.5,
    // 1 and eased 0.6 it stops at segment 1, and `within` becomes (0.6 - 0.5) / 0.5 = 0.2. At
    // eased 1 it reaches the last value, which has no successor to blend with and is shown as it
    // is.
    size_t segment = 0;
    while (segment + 1 < count && times[segment + 1] <= eased)
        ++segment;
    if (segment + 1 == count || animation.calculationMode == CAAnimationCalculationMode::Discrete) {
        setPresentationValue(shown, animation.keyPath, values[segment]);
        return;
    }
    double span = times[segment + 1] - times[segment];
    double within = span > 0 ? (eased - times[segment]) / span : 1;
    setPresentationValue(shown, animation.keyPath, interpolateAnimatable(values[segment], values[segment + 1], within));
}

// Shows `animation` as it stands `elapsed` seconds after it began (negative
// before).
void applyLayerAnimation(const CAAnimation& animation, double elapsed, UIViewPresentation& shown)
{
    bool fillsBackwards = animation.fillMode == CAFillMode::Backwards || animation.fillMode == CAFillMode::Both;
    bool fillsForwards = animation.fillMode == CAFillMode::Forwards || animation.fillMode == CAFillMode::Both;
    if (elapsed < 0 && !fillsBackwards)
        return;
    // The end itself counts as over: with an active duration of 2 seconds, an elapsed time of
    // exactly 2 shows only when filled forwards.
    if (elapsed >= layerActiveDuration(animation) && !fillsForwards)
        return;
    double progress = cycleProgress(elapsed, animation.duration, layerCycles(animation), animation.autoreverses);
    if (auto group = dynamic_cast<const CAAnimationGroup*>(&animation)) {
        // Members run on the group's time line; one that plays once (often
        // for "ever", the largest duration there is) is the elapsed time
        // itself, which a division by that duration would blur.
        bool once = animation.repeatCount == 0 && !animation.autoreverses;
        // The cap matters when the group is filled forwards: elapsed goes on growing, and the
        // members must stay at the group's end.
        double groupTime = once ? std::min(elapsed, animation.duration) : progress * animation.duration;
        for (const auto& member : group->animations) {
            // A member's beginTime counts from the group's start: at group time 1, a member with
            // beginTime 0.4 is 0.6 seconds in. Its own fill mode decides whether it shows before
            // its start or after its end.
            if (member)
                applyLayerAnimation(*member, groupTime - member->beginTime, shown);
        }
        return;
    }
    double eased = easedProgress(animation.timingFunction, progress);
    if (auto basic = dynamic_cast<const CABasicAnimation*>(&animation))
        applyBasic(*basic, eased, shown);
    else if (auto keyframes = dynamic_cast<const CAKeyframeAnimation*>(&animation))
        applyKeyframes(*keyframes, eased, shown);
}

}

double RealtimeAnimator::now()
{
    return Clock::current()->monotonicTime();
}

void RealtimeAnimator::animate(UIViewAnimationRecord record, std::function<void(bool finished)> completion)
{
    removeFinished();
    // Must run before the new entry is listed, or the entry itself would count as an earlier
    // animation of its properties.
    startsFromShownValues(record);
    auto animation = std::make_shared<ViewAnimation>();
    animation->start = now() + record.delay;
    animation->cycles = viewCycles(record);
    // A view that is already gone leaves a null here, which keeps the indices in step with
    // record.changes.
    for (const auto& change : record.changes)
        animation->targets.push_back(change.view.lock().get());
    // Worked out before the record is moved away below. A delay of 1 and an active duration of 2
    // put the completion 3 seconds from now.
    double after = record.delay + activeDuration(record.duration, animation->cycles, record.autoreverses);
    animation->record = std::move(record);
    m_viewAnimations.push_back(animation);
    scheduleCompletion(animation, after, std::move(completion));
    UIWindow::requestDisplay();
}

// A property still moving from an earlier animation goes on from where it
// is shown instead of jumping back to its old value.
void RealtimeAnimator::startsFromShownValues(UIViewAnimationRecord& record) const
{
    for (auto& change : record.changes) {
        auto view = change.view.lock();
        if (!view)
            continue;
        // Looks for the same view and the same property, so a running move of the centre does not
        // change where an alpha animation starts.
        bool moving = std::any_of(m_viewAnimations.begin(), m_viewAnimations.end(), [&](const auto& animation) {
            for (size_t i = 0; i < animation->targets.size(); ++i) {
                if (animation->targets[i] == view.get() && animation->record.changes[i].property == change.property)
                    return true;
            }
            return false;
        });
        // If alpha is on its way from 0 to 1 and shown at 0.4, a new animation to 0 runs from 0.4.
        if (moving)
            change.from = shownValue(presentation(*view), change.property);
    }
}

void RealtimeAnimator::scheduleCompletion(const std::shared_ptr<ViewAnimation>& animation, double after, std::function<void(bool)> completion)
{
    // An endless animation gets no timer: its completion is not called, and its entry stays until
    // all its views are gone.
    if (std::isinf(after))
        return;
    // Held weakly so that the timer does not keep the animator alive. The completion runs even if
    // the animator is gone by then.
    std::weak_ptr<RealtimeAnimator> weakSelf = weak_from_this();
    Timer::scheduledTimer(after, false, [weakSelf, animation, completion = std::move(completion)](Timer&) {
        // Removed before the completion runs, so a completion that asks for presentation() no
        // longer sees this animation.
        if (auto self = weakSelf.lock())
            std::erase(self->m_viewAnimations, animation);
        UIWindow::requestDisplay();
        if (completion)
            completion(true);
    });
}

void RealtimeAnimator::addLayerAnimation(UIView& view, const std::string& key, const std::shared_ptr<CAAnimation>& animation)
{
    removeFinished();
    LayerAnimation entry;
    // The view and the animation are both held weakly, so listing an animation does not prolong
    // the life of either.
    entry.view = view.sharedView();
    entry.target = &view;
    entry.animation = animation;
    // A negative beginTime counts as 0. scheduleLayerCallbacks() limits it in the same way, so
    // that the timers agree with what is shown.
    entry.start = now() + std::max(0.0, animation->beginTime);
    m_layerAnimations.push_back(entry);
    scheduleLayerCallbacks(view, key, animation);
    UIWindow::requestDisplay();
}

void RealtimeAnimator::scheduleLayerCallbacks(UIView& view, const std::string& key, const std::shared_ptr<CAAnimation>& animation)
{
    std::weak_ptr<UIView> weakView = view.sharedView();
    std::weak_ptr<CAAnimation> weakAnimation = animation;
    double delay = std::max(0.0, animation->beginTime);
    Timer::scheduledTimer(delay, false, [weakView, weakAnimation](Timer&) {
        auto view = weakView.lock();
        auto animation = weakAnimation.lock();
        // A view or an animation released before its start gets no callback.
        if (view && animation && animation->didStart)
            animation->didStart();
    });
    double end = delay + layerActiveDuration(*animation);
    if (std::isinf(end))
        return;
    Timer::scheduledTimer(end, false, [weakView, key, weakAnimation](Timer&) {
        auto view = weakView.lock();
        auto animation = weakAnimation.lock();
        UIWindow::requestDisplay();
        // The entry is not erased here. It goes once the animation object is released, so one that
        // is kept and filled forwards stays visible.
        if (view && animation)
            view->layerAnimationDidFinish(key, animation.get());
    });
}

UIViewPresentation RealtimeAnimator::presentation(const UIView& view) const
{
    UIViewPresentation shown = UIViewPresentation::of(view);
    if (m_viewAnimations.empty() && m_layerAnimations.empty())
        return shown;
    // Read once, so that both passes show the same instant.
    double time = now();
    applyViewAnimations(view, shown, time);
    applyLayerAnimations(view, shown, time);
    return shown;
}

void RealtimeAnimator::applyViewAnimations(const UIView& view, UIViewPresentation& shown, double time) const
{
    for (const auto& animation : m_viewAnimations) {
        const UIViewAnimationRecord& record = animation->record;
        for (size_t i = 0; i < animation->targets.size(); ++i) {
            // The pointer comparison is quick but not enough: a new view may be allocated at the
            // address of a freed one, and the expired weak pointer tells them apart.
            if (animation->targets[i] != &view || record.changes[i].view.expired())
                continue;
            const auto& change = record.changes[i];
            double progress = cycleProgress(time - animation->start, record.duration, animation->cycles, record.autoreverses);
            // During the delay the elapsed time is negative; progress 0 shows the starting value.
            if (time < animation->start)
                progress = 0;
            double eased = easedProgress(record.curve, progress);
            setShownValue(shown, change.property, interpolateAnimatable(change.from, change.to, eased));
        }
    }
}

void RealtimeAnimator::applyLayerAnimations(const UIView& view, UIViewPresentation& shown, double time) const
{
    for (const auto& entry : m_layerAnimations) {
        // The address may have been reused here too, hence the second test.
        if (entry.target != &view || entry.view.expired())
            continue;
        if (auto animation = entry.animation.lock())
            applyLayerAnimation(*animation, time - entry.start, shown);
    }
}

bool RealtimeAnimator::isAnimating()
{
    removeFinished();
    // A listed view animation counts even during its delay, and an endless one keeps the answer
    // true while one of its views lives.
    if (!m_viewAnimations.empty())
        return true;
    double time = now();
    return std::any_of(m_layerAnimations.begin(), m_layerAnimations.end(), [time](const auto& entry) {
        auto animation = entry.animation.lock();
        // A layer animation counts from the time it is added until its end, then no more, even if
        // it is kept and filled: started at 10 and active for 2 seconds, it counts until 12. The
        // value it holds no longer changes, so it needs no further frames.
        return animation && time < entry.start + layerActiveDuration(*animation);
    });
}

// Drops what can no longer show: animations of views that are gone, and
// layer animations their view let go of. Finite view animations leave on
// their completion timer.
void RealtimeAnimator::removeFinished()
{
    std::erase_if(m_viewAnimations, [](const auto& animation) {
        const auto& changes = animation->record.changes;
        // An animation goes only when all its views are gone. all_of is also true for an empty
        // list, so one without changes is dropped here; its completion still runs, because the
        // timer holds it.
        return std::all_of(changes.begin(), changes.end(), [](const auto& change) { return change.view.expired(); });
    });
    std::erase_if(m_layerAnimations, [](const auto& entry) { return entry.view.expired() || entry.animation.expired(); });
}
