/*
 * Plays a GIF file on an image view as a key-frame animation. The start reads the frames and their
 * key times, keeps the finish block in the view's associated slot and adds the animation, whose
 * stop handler leads to animationDidStop_finished, where the block is taken out and run. A view
 * has one slot and one animation key, so the order of removing, storing and adding matters.
 */
#include "foundation/imageloader/UIImageView+GIF.h"

#include "foundation/Category/NSObject+Extention.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/CGImageSource.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace {

constexpr const char* kAnimationKey = "gifAnimation";
constexpr double kFrameTimeWithoutDelays = 0.1;

using FinishBlock = std::function<void()>;

// The finish block goes with the view in its owning associated slot.
void keepBlock(UIImageView& view, FinishBlock block)
{
    // A null block empties the slot, so that a block from an earlier start cannot run at the end
    // of this animation.
    setAssociatedObjectRetain(view.sharedView(), block ? std::make_shared<FinishBlock>(std::move(block)) : nullptr);
}

}

void startGifWithPath_repeatCount(UIImageView& view, const URL& fileURL, int repeatCount)
{
    startGifWithPath_repeatCount_finishBlock(view, fileURL, repeatCount, nullptr);
}

void startGifWithPath_repeatCount_finishBlock(UIImageView& view, const URL& fileURL, int repeatCount, std::function<void()> finishBlock)
{
    std::vector<std::shared_ptr<UIImage>> frames;
    std::vector<double> keyTimes;
    double totalTime = 0;
    if (fileURL.path().empty())
        return;
    getFrameInfo_setKeyFrames_keyTimes_totalTime(fileURL, frames, keyTimes, totalTime);
    // Nothing on the view has been touched yet: an animation already playing goes on with its own
    // block, and the new block is dropped without being called.
    if (frames.size() < 2)
        return;

    // An earlier animation ends first, with its own block.
    view.removeAnimationForKey(kAnimationKey);
    // Stored only after the removal above, as the earlier animation's end could otherwise take
    // this block out of the slot.
    keepBlock(view, std::move(finishBlock));
    // This is what the view shows once the animation no longer covers its contents.
    view.setImage(frames.back());
    auto animation = CAKeyframeAnimation::animationWithKeyPath("contents");
    for (const auto& frame : frames)
        animation->values.emplace_back(frame);
    animation->keyTimes = std::move(keyTimes);
    animation->duration = totalTime;
    animation->repeatCount = static_cast<float>(repeatCount);
    animation->calculationMode = CAAnimationCalculationMode::Discrete;
    // Weak, so that the animation does not keep alive the view it plays on; a stop that comes
    // after the view is gone does nothing.
    std::weak_ptr<UIView> weakView = view.sharedView();
    animation->didStop = [weakView](bool finished) {
        if (auto stopped = std::static_pointer_cast<UIImageView>(weakView.lock()))
            animationDidStop_finished(*stopped, finished);
    };
    view.addAnimation_forKey(animation, kAnimationKey);
}

// Appends to the vectors and adds to the total, so the caller must pass them empty and 0. A file
// that cannot be opened leaves them unchanged.
void getFrameInfo_setKeyFrames_keyTimes_totalTime(const URL& fileURL, std::vector<std::shared_ptr<UIImage>>& frames, std::vector<double>& keyTimes,
    double& totalTime)
{
    auto source = CGImageSource::createWithFile(fileURL.path());
    if (!source)
        return;
    std::vector<double> delays;
    for (size_t index = 0; index < source->count(); ++index) {
        frames.push_back(UIImage::imageWithCGImage(source->createImageAtIndex(index)));
        delays.push_back(source->gifDelayTimeAtIndex(index).value_or(0));
        totalTime += delays.back();
    }
    if (totalTime <= 0) {
        std::fill(delays.begin(), delays.end(), kFrameTimeWithoutDelays);
        totalTime = kFrameTimeWithoutDelays * static_cast<double>(delays.size());
    }
    double start = 0;
    // Each key time is the sum of the delays before the frame over the total: delays of 0.1, 0.3
    // and 0.1 s give 0, 0.2 and 0.8. Without frames the loop does not run, so nothing is divided
    // by a total of 0.
    for (double delay : delays) {
        keyTimes.push_back(start / totalTime);
        start += delay;
    }
}

// The flag is ignored, so an animation that was cut short runs its block too.
void animationDidStop_finished(UIImageView& view, bool)
{
    auto block = std::static_pointer_cast<FinishBlock>(associatedObjectRetain(view));
    // Emptied before the block runs, while the local pointer keeps the block alive: a second stop
    // finds nothing to run, and a block that starts another GIF can store its own. The removal
    // below comes first for the same reason, as it would otherwise take away that new animation.
    setAssociatedObjectRetain(view.sharedView(), nullptr);
    view.removeAnimationForKey(kAnimationKey);
    if (block)
        (*block)();
}
