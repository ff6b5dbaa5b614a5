/*
 * Collects the property changes that view setters make while an animation is open and passes them
 * to the current UIViewAnimator as one record. Opening an animation pushes a frame, recordChange()
 * notes old values in the innermost frame, and closing pops it, reads the new values from the
 * views and hands over. The block form and the begin/commit form share this stack, so animations
 * nest. The setters for duration, delay, curve and the like act on the innermost frame and do
 * nothing when none is open.
 */
#include "platform/ui/UIViewAnimation.h"

#include "platform/ui/UIView.h"

#include <algorithm>

namespace {

// The platform's default length of a begin/commit animation.
constexpr double kDefaultBeginDuration = 0.2;

bool s_animationsEnabled = true;
// A count rather than a flag, so the end of a nested performWithoutAnimation() does not turn
// recording back on inside the outer one.
int s_withoutAnimationDepth = 0;

// The curve sits in bits 16 and 17 of the options: 0x20000 gives the curve with value 2.
UIViewAnimationCurve curveFromOptions(unsigned long options)
{
    return static_cast<UIViewAnimationCurve>((options >> 16) & 0x3);
}

// Clears the old curve bits before setting the new ones: 0x10004 with curve value 2 becomes
// 0x20004.
unsigned long optionsWithCurve(unsigned long options, UIViewAnimationCurve curve)
{
    return (options & ~(0x3ul << 16)) | (static_cast<unsigned long>(curve) << 16);
}

}

struct UIViewAnimation::Frame {
    UIViewAnimationRecord record;
    std::function<void(bool)> completion;
    // Only for the begin/commit form.
    std::string identifier;
    std::function<void(const std::string&, bool)> didStop;
};

// Frames are held by pointer, so a Frame* from innermost() stays valid when a nested animation
// makes the vector grow.
std::vector<std::unique_ptr<UIViewAnimation::Frame>>& UIViewAnimation::stack()
{
    static std::vector<std::unique_ptr<Frame>> frames;
    return frames;
}

UIViewAnimation::Frame* UIViewAnimation::innermost()
{
    return stack().empty() ? nullptr : stack().back().get();
}

void UIViewAnimation::open(const Parameters& parameters, std::function<void(bool)> completion)
{
    auto frame = std::make_unique<Frame>();
    UIViewAnimationRecord& record = frame->record;
    record.duration = std::max(0.0, parameters.duration);
    record.delay = std::max(0.0, parameters.delay);
    record.options = parameters.options;
    record.curve = curveFromOptions(parameters.options);
    record.repeatCount = parameters.repeatCount;
    record.autoreverses = parameters.autoreverses || (parameters.options & UIViewAnimationOptionAutoreverse);
    record.transitionView = parameters.transitionView;
    frame->completion = std::move(completion);
    stack().push_back(std::move(frame));
}

// Takes the after-values from the views and hands the record over.
void UIViewAnimation::close()
{
    if (stack().empty())
        return;
    // Popped before the animator runs, so changes made from there on can't land in this frame.
    std::unique_ptr<Frame> frame = std::move(stack().back());
    stack().pop_back();
    for (auto& change : frame->record.changes) {
        if (auto view = change.view.lock())
            change.to = view->animatableValue(change.property);
    }
    // A property set and then put back, such as alpha 1 to 0 to 1, is dropped. The record goes to
    // the animator even when no change is left, since the completion travels with it.
    std::erase_if(frame->record.changes, [](const auto& change) { return change.view.expired() || change.from == change.to; });
    std::function<void(bool)> completion = std::move(frame->completion);
    if (frame->didStop) {
        // The identifier is copied because the frame is destroyed when close() returns.
        completion = [identifier = frame->identifier, didStop = std::move(frame->didStop)](bool finished) { didStop(identifier, finished); };
    }
    UIViewAnimator::current().animate(std::move(frame->record), std::move(completion));
}

void UIViewAnimation::animate(const Parameters& parameters, const std::function<void()>& animations, std::function<void(bool)> completion)
{
    open(parameters, std::move(completion));
    if (animations)
        animations();
    close();
}

bool UIViewAnimation::isRecording()
{
    // While animations are off, frames still open and close; they just collect no changes.
    return !stack().empty() && s_animationsEnabled && s_withoutAnimationDepth == 0;
}

void UIViewAnimation::recordChange(UIView& view, UIViewAnimatableProperty property, const AnimatableValue& before)
{
    Frame* frame = innermost();
    if (!frame || !isRecording())
        return;
    auto& changes = frame->record.changes;
    // Only the first old value of a property counts: alpha going 1, 0.5, 0 in one block is
    // recorded as from 1 to 0.
    bool known = std::any_of(changes.begin(), changes.end(), [&](const auto& change) {
        return change.property == property && change.view.lock().get() == &view;
    });
    // The second `before` is a placeholder that close() overwrites. A view no shared pointer owns
    // yields an empty reference, and close() drops its change.
    if (!known)
        changes.push_back({ view.sharedView(), property, before, before });
}

void UIViewAnimation::setAnimationsEnabled(bool enabled)
{
    s_animationsEnabled = enabled;
}

bool UIViewAnimation::areAnimationsEnabled()
{
    return s_animationsEnabled;
}

void UIViewAnimation::performWithoutAnimation(const std::function<void()>& actions)
{
    ++s_withoutAnimationDepth;
    if (actions)
        actions();
    --s_withoutAnimationDepth;
}

void UIViewAnimation::beginAnimations(const std::string& identifier)
{
    Parameters parameters;
    parameters.duration = kDefaultBeginDuration;
    open(parameters, nullptr);
    innermost()->identifier = identifier;
}

void UIViewAnimation::commitAnimations()
{
    close();
}

void UIViewAnimation::setDuration(double duration)
{
    if (Frame* frame = innermost())
        frame->record.duration = std::max(0.0, duration);
}

void UIViewAnimation::setDelay(double delay)
{
    if (Frame* frame = innermost())
        frame->record.delay = std::max(0.0, delay);
}

void UIViewAnimation::setCurve(UIViewAnimationCurve curve)
{
    if (Frame* frame = innermost()) {
        frame->record.curve = curve;
        // The curve is kept both as a field and in the option bits, so both must change together.
        frame->record.options = optionsWithCurve(frame->record.options, curve);
    }
}

// A count of 2^63 (as some screens use) or infinity repeats for ever.
void UIViewAnimation::setRepeatCount(float count)
{
    Frame* frame = innermost();
    if (!frame)
        return;
    bool forever = count >= 1e9f;
    // Endless repetition is stored as count 0 plus the Repeat option: 3 stays 3, 1e10 becomes 0,
    // both with Repeat set, while 0 or less stores 0 and leaves the option as it was.
    frame->record.repeatCount = forever ? 0 : std::max(0.0f, count);
    if (forever || count > 0)
        frame->record.options |= UIViewAnimationOptionRepeat;
}

void UIViewAnimation::setRepeatAutoreverses(bool autoreverses)
{
    if (Frame* frame = innermost())
        frame->record.autoreverses = autoreverses;
}

void UIViewAnimation::setBeginsFromCurrentState(bool begins)
{
    Frame* frame = innermost();
    if (!frame)
        return;
    if (begins)
        frame->record.options |= UIViewAnimationOptionBeginFromCurrentState;
    else
        frame->record.options &= ~static_cast<unsigned long>(UIViewAnimationOptionBeginFromCurrentState);
}

void UIViewAnimation::setDidStopHandler(std::function<void(const std::string& identifier, bool finished)> handler)
{
    if (Frame* frame = innermost())
        frame->didStop = std::move(handler);
}
