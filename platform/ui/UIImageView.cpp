/*
 * Shows a still picture, an animated image or a list of frames, choosing what to paint from the
 * time elapsed at each draw. Changing the image or the highlight re-evaluates whether the shown
 * image's own frames play, and the ticker is started or stopped to match. Ticks request redraws
 * and end a finished animation but count no frames, so a late tick skips frames instead of slowing
 * playback.
 */
#include "platform/ui/UIImageView.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

#include <cmath>

namespace {

constexpr double kDefaultFrameTime = 1.0 / 30;

double now()
{
    return Clock::current()->monotonicTime();
}

}

UIImageView::UIImageView()
    : UIImageView(CGRectZero)
{
}

UIImageView::UIImageView(const CGRect& frame)
    : UIView(frame)
{
    setUserInteractionEnabled(false);
    setOpaque(false);
}

UIImageView::UIImageView(const std::shared_ptr<UIImage>& image)
    : UIImageView(CGRect { CGPointZero, image ? image->size() : CGSizeZero })
{
    setImage(image);
}

void UIImageView::setImage(const std::shared_ptr<UIImage>& image)
{
    // Setting the same image object again changes nothing and leaves a running animation
    // undisturbed.
    if (m_image == image)
        return;
    m_image = image;
    updateAnimatedImage();
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(const std::shared_ptr<UIImage>& image)
{
    m_highlightedImage = image;
    updateAnimatedImage();
    setNeedsDisplay();
}

void UIImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    updateAnimatedImage();
    setNeedsDisplay();
}

void UIImageView::setAnimationImages(std::vector<std::shared_ptr<UIImage>> images)
{
    std::erase(images, nullptr);
    m_animationImages = std::move(images);
    if (m_animationImages.empty())
        stopAnimating();
}

double UIImageView::animationDuration() const
{
    if (m_animationDuration > 0)
        return m_animationDuration;
    // Without a set duration each image gets a thirtieth of a second: 15 images last 0.5 seconds.
    return static_cast<double>(m_animationImages.size()) * kDefaultFrameTime;
}

void UIImageView::startAnimating()
{
    if (m_animationImages.empty())
        return;
    // A snapshot: later changes to the duration, repeat count or a non-empty image list take
    // effect at the next start. Starting again while running begins from the first frame.
    m_frameAnimation = { m_animationImages, animationDuration(), m_animationRepeatCount, now() };
    m_animating = true;
    ensureTicking();
    setNeedsDisplay();
}

void UIImageView::stopAnimating()
{
    if (!m_animating)
        return;
    // Cleared before updateAnimatedImage, which would otherwise still hold back the image's own
    // frames.
    m_animating = false;
    m_frameAnimation = {};
    updateAnimatedImage();
    setNeedsDisplay();
}

bool UIImageView::isAnimating() const
{
    // Turns false once the repeats are over, even if no tick has stopped the animation yet.
    return m_animating && !hasFinished(m_frameAnimation, now());
}

// Plays the shown UIImage's own frames when it is an animated image and no
// frame animation runs.
void UIImageView::updateAnimatedImage()
{
    std::shared_ptr<UIImage> shown = m_highlighted && m_highlightedImage ? m_highlightedImage : m_image;
    bool animated = shown && shown->isAnimated() && shown->duration() > 0;
    if (m_animating || !animated)
        m_imageAnimation = {};
    else if (m_imageAnimation.frames != shown->images())
        m_imageAnimation = { shown->images(), shown->duration(), 0, now() };
    ensureTicking();
}

double UIImageView::tickInterval() const
{
    const FrameClock& playing = m_animating ? m_frameAnimation : m_imageAnimation;
    if (playing.frames.empty())
        return 0;
    // One tick per frame: 10 frames over 1 second tick every 0.1 seconds.
    return playing.duration / static_cast<double>(playing.frames.size());
}

void UIImageView::ensureTicking()
{
    double interval = tickInterval();
    if (interval <= 0) {
        m_ticker.stop();
        return;
    }
    m_ticker.start(*this, interval, [](UIView& view) {
        auto& self = static_cast<UIImageView&>(view);
        self.setNeedsDisplay();
        if (self.m_animating && hasFinished(self.m_frameAnimation, now()))
            self.stopAnimating();
    });
}

bool UIImageView::hasFinished(const FrameClock& clock, double time)
{
    // A repeat count of 0 runs forever; 3 repeats of 2 seconds finish after 6.
    return clock.repeats > 0 && time - clock.start >= clock.duration * static_cast<double>(clock.repeats);
}

std::shared_ptr<UIImage> UIImageView::frameAt(const FrameClock& clock, double time)
{
    if (clock.frames.empty())
        return nullptr;
    size_t count = clock.frames.size();
    if (clock.duration <= 0 || hasFinished(clock, time))
        return clock.frames.back();
    // With 4 frames over 2 seconds, 3.1 seconds in leaves 1.1 of the cycle, and 1.1 / 2 * 4 = 2.2
    // picks index 2. The min below guards against rounding up to the count.
    double cycle = std::fmod(std::max(0.0, time - clock.start), clock.duration);
    size_t index = static_cast<size_t>(cycle / clock.duration * static_cast<double>(count));
    return clock.frames[std::min(index, count - 1)];
}

std::shared_ptr<UIImage> UIImageView::displayedImage() const
{
    double time = now();
    // A running frame animation outranks the image's own frames, which outrank the still picture.
    if (m_animating && !hasFinished(m_frameAnimation, time))
        return frameAt(m_frameAnimation, time);
    if (!m_imageAnimation.frames.empty())
        return frameAt(m_imageAnimation, time);
    return m_highlighted && m_highlightedImage ? m_highlightedImage : m_image;
}

CGSize UIImageView::sizeThatFits(CGSize) const
{
    return m_image ? m_image->size() : bounds().size;
}

void UIImageView::drawRect(const CGRect& rect)
{
    ensureTicking();
    std::shared_ptr<UIImage> image = displayedImage();
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!image || !context)
        return;
    // A resizable image fills the whole rectangle; the content mode places only the others.
    CGRect placed = image->isResizable() ? rect : contentRectForMode(contentMode(), image->size(), rect);
    image->draw(*context, placed, 1, CGBlendMode::Normal);
}
