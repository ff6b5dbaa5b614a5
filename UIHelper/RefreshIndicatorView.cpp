/*
 * Draws pull progress on a ring and turns the whole view while a load runs. The ring is a subview
 * that holds the percentage, whereas the spin is a keyed animation on this view. The flag
 * m_isAnimating ties them together: it is set when the animation reports its start, blocks
 * percentage changes while set, and decides whether a stopped animation is begun again.
 */
#include "UIHelper/RefreshIndicatorView.h"

#include "platform/ui/CAAnimationGroup.h"
#include "platform/ui/CAKeyframeAnimation.h"

#include <limits>
#include <numbers>

RefreshIndicatorView::RefreshIndicatorView(const CGRect& frame)
    : UIView(frame)
{
    addAnimationLayer();
}

void RefreshIndicatorView::addAnimationLayer()
{
    m_isAnimating = false;
    m_percentLayer = std::make_shared<GoalBarLayer>(bounds());
    m_percentLayer->setPercent(0);
    m_percentLayer->setClipsToBounds(false);
    m_percentLayer->setNeedsDisplay();
    // A quarter turn of the ring alone; the spin and the reset in setPercent act on the outer
    // view, so this stays.
    m_percentLayer->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 2));
    addSubview(m_percentLayer);
}

void RefreshIndicatorView::setPercent(double percent)
{
    if (m_isAnimating)
        return;
    m_percentLayer->setPercent(percent);
    setNeedsLayout();
    m_percentLayer->setNeedsDisplay();
    // Back at zero, any rotation left on the view is cleared so the next pull begins upright.
    if (percent == 0)
        setTransform(CGAffineTransformIdentity);
}

void RefreshIndicatorView::startRefreshAnimation()
{
    // startAnimation gives up if the view has any animation, so the old spin has to go first.
    removeAnimationForKey(kAnimationKey);
    startAnimation();
}

void RefreshIndicatorView::startAnimation()
{
    if (!animationKeys().empty())
        return;
    auto spin = CAKeyframeAnimation::animationWithKeyPath("transform.rotation");
    spin->duration = 0.8;
    // The half-turn keyframe fixes the path: 0.4 s to reach pi, then 0.4 s more to complete the
    // turn.
    spin->values = { CGFloat(0), CGFloat(std::numbers::pi), CGFloat(2 * std::numbers::pi) };
    spin->keyTimes = { 0, 0.5, 1 };
    spin->repeatCount = CAAnimation::kRepeatForever;
    auto group = std::make_shared<CAAnimationGroup>();
    group->animations = { spin };
    // A group cuts its children off at its own duration, so the endless spin needs a practically
    // endless group.
    group->duration = std::numeric_limits<double>::max();
    // The callbacks are kept with the animation; a strong pointer in them would let the view keep
    // itself alive.
    std::weak_ptr<UIView> weakSelf = sharedView();
    group->didStart = [weakSelf] {
        if (auto self = std::static_pointer_cast<RefreshIndicatorView>(weakSelf.lock()))
            self->animationDidStart();
    };
    group->didStop = [weakSelf](bool finished) {
        if (auto self = std::static_pointer_cast<RefreshIndicatorView>(weakSelf.lock()))
            self->animationDidStop(finished);
    };
    addAnimation_forKey(group, kAnimationKey);
}

void RefreshIndicatorView::animationDidStart()
{
    m_isAnimating = true;
}

void RefreshIndicatorView::animationDidStop(bool)
{
    // A flag still set means the stop did not come from stopRefreshAnimation, so the spin is taken
    // up again.
    if (m_isAnimating)
        startAnimation();
}

void RefreshIndicatorView::stopRefreshAnimation()
{
    // The flag must fall before the removal, or animationDidStop would see it set and restart the
    // spin.
    m_isAnimating = false;
    removeAnimationForKey(kAnimationKey);
}
