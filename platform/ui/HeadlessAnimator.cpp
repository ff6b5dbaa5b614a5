/*
 * Stands in for a display by queuing completions and layer-animation callbacks on the main run
 * loop, so a caller gets them after its own call has returned, not inside it.
 */
#include "platform/ui/HeadlessAnimator.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIView.h"

void HeadlessAnimator::animate(UIViewAnimationRecord record, std::function<void(bool finished)> completion)
{
    // An endless animation has no end to report, so its completion is dropped uncalled.
    if (!completion || record.repeatsForever())
        return;
    RunLoop::main().post([completion = std::move(completion)] { completion(true); });
}

void HeadlessAnimator::addLayerAnimation(UIView& view, const std::string& key, const std::shared_ptr<CAAnimation>& animation)
{
    // Held weakly: if either is gone when the task runs, no callback is made.
    std::weak_ptr<UIView> weakView = view.sharedView();
    std::weak_ptr<CAAnimation> weakAnimation = animation;
    RunLoop::main().post([weakView, key, weakAnimation] {
        auto view = weakView.lock();
        auto animation = weakAnimation.lock();
        if (!view || !animation)
            return;
        if (animation->didStart)
            animation->didStart();
        if (!animation->isEndless())
            view->layerAnimationDidFinish(key, animation.get());
    });
}
