/*
 * Supplies the values a view is drawn with when nothing animates it, the geometry that follows
 * from them, and the single animator that current() hands out. A headless animator is built on
 * first use, so there is one to call before a host installs its own.
 */
#include "platform/ui/UIViewAnimator.h"

#include "platform/ui/HeadlessAnimator.h"
#include "platform/ui/UIView.h"

UIViewPresentation UIViewPresentation::of(const UIView& view)
{
    return { view.center(), view.bounds(), view.transform(), view.alpha(), view.backgroundColor() };
}

// As UIView::transformToSuperview, from these values.
CGAffineTransform UIViewPresentation::transformToSuperview() const
{
    // Maps the middle of the bounds onto center. With bounds 0,0,100,40, center 60,30 and no
    // transform, the point 0,0 moves to -50,-20 and then to 10,10.
    CGPoint boundsMiddle { bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2 };
    CGAffineTransform t = CGAffineTransformMakeTranslation(-boundsMiddle.x, -boundsMiddle.y);
    t = CGAffineTransformConcat(t, transform);
    return CGAffineTransformConcat(t, CGAffineTransformMakeTranslation(center.x, center.y));
}

CGRect UIViewPresentation::frame() const
{
    if (CGAffineTransformIsIdentity(transform))
        return { { center.x - bounds.size.width / 2, center.y - bounds.size.height / 2 }, bounds.size };
    return CGRectApplyAffineTransform(bounds, transformToSuperview());
}

bool UIViewAnimationRecord::repeatsForever() const
{
    return (options & UIViewAnimationOptionRepeat) && repeatCount <= 0;
}

static std::shared_ptr<UIViewAnimator>& installedAnimator()
{
    static std::shared_ptr<UIViewAnimator> animator = std::make_shared<HeadlessAnimator>();
    return animator;
}

UIViewAnimator& UIViewAnimator::current()
{
    return *installedAnimator();
}

void UIViewAnimator::setCurrent(std::shared_ptr<UIViewAnimator> animator)
{
    // There is never an empty slot, so current() can dereference without a check.
    installedAnimator() = animator ? std::move(animator) : std::make_shared<HeadlessAnimator>();
}
