/*
 * Builds a see-through black backdrop with a centred white panel and runs the animations that show
 * and remove it. The subclass or caller fills the container view; dismissal holds the view until
 * its fade has ended.
 */
#include "Controller/Personal/My/PopupPanelView.h"

#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIViewAnimator.h"

namespace {

constexpr double kBounceDuration = 0.3;

} // namespace

PopupPanelView::PopupPanelView(const CGRect& frame, CGSize panelSize)
    : UIView(frame)
    , m_containerView(std::make_shared<UIView>(CGRectMake((frame.size.width - panelSize.width) / 2, (frame.size.height - panelSize.height) / 2,
          panelSize.width, panelSize.height)))
{
    // The transparency is in the colour, not in the view's alpha, so the panel on top stays
    // opaque.
    setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_containerView->setBackgroundColor(UIColor::whiteColor());
    m_containerView->setCornerRadius(5);
    m_containerView->setClipsToBounds(true);
    addSubview(m_containerView);
}

void PopupPanelView::showWithBounceAnimation()
{
    auto bounce = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
    // Evenly spread over 0.3 s, the steps fall at 0, 0.1, 0.2 and 0.3 s. The last is the panel's
    // normal scale, so nothing jumps when the animation ends.
    bounce->values = { CGFloat(0.01), CGFloat(1.1), CGFloat(0.9), CGFloat(1.0) };
    bounce->duration = kBounceDuration;
    bounce->timingFunction = CAMediaTimingFunction::Linear;
    m_containerView->addAnimation_forKey(bounce, "bounce");
    auto appear = CABasicAnimation::animationWithKeyPath("opacity");
    appear->fromValue = CGFloat(0);
    appear->toValue = CGFloat(1);
    appear->duration = kBounceDuration;
    addAnimation_forKey(appear, "appear");
}

void PopupPanelView::dismissWithCompletionBlock(Completion completion)
{
    // The view stays alive until it has gone.
    auto self = std::static_pointer_cast<UIView>(shared_from_this());
    UIView::animateWithDuration_delay_options_animations_completion(0.4, 0.2, UIViewAnimationOptionCurveEaseIn, [self] { self->setAlpha(0); },
        [self, completion = std::move(completion)](bool finished) {
            // The view has left its parent before the block runs; callers may pass nullptr, hence
            // the check.
            self->removeFromSuperview();
            if (completion)
                completion(finished);
        });
}
