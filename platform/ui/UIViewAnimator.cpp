#include "platform/ui/UIViewAnimator.h"

#include "platform/ui/HeadlessAnimator.h"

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
    installedAnimator() = animator ? std::move(animator) : std::make_shared<HeadlessAnimator>();
}
