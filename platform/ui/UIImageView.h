#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewTicker.h"

#include <memory>
#include <vector>

// Shows an image placed by the content mode (scale to fill by default). Like
// a layer's contents the picture may reach past the bounds (aspect fill)
// unless the view clips. No user interaction by default.
//
// Frame animation: animationImages play over animationDuration (default
// 1/30 s per frame) animationRepeatCount times (0: forever) between
// startAnimating and stopAnimating. An animated UIImage plays by itself,
// forever. The frame shown is chosen from the clock when drawing; a run-loop
// timer asks for a new frame when it is time, so under a TestClock frames
// move as the test advances the clock.
class UIImageView : public UIView {
public:
    UIImageView();
    explicit UIImageView(const CGRect& frame);
    // Sized to the image.
    explicit UIImageView(const std::shared_ptr<UIImage>& image);

    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(const std::shared_ptr<UIImage>& image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const std::shared_ptr<UIImage>& image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    const std::vector<std::shared_ptr<UIImage>>& animationImages() const { return m_animationImages; }
    void setAnimationImages(std::vector<std::shared_ptr<UIImage>> images);
    double animationDuration() const;
    void setAnimationDuration(double seconds) { m_animationDuration = std::max(0.0, seconds); }
    long animationRepeatCount() const { return m_animationRepeatCount; }
    void setAnimationRepeatCount(long count) { m_animationRepeatCount = std::max(0L, count); }
    void startAnimating();
    void stopAnimating();
    // Frame animation only; false again once the repeats have run out.
    bool isAnimating() const;

    // The picture that drawing would show now.
    std::shared_ptr<UIImage> displayedImage() const;

    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(const CGRect& rect) override;
    bool contentMayExceedBounds() const override { return !clipsToBounds(); }

private:
    struct FrameClock {
        std::vector<std::shared_ptr<UIImage>> frames;
        double duration { 0 };
        long repeats { 0 };
        double start { 0 };
    };

    static std::shared_ptr<UIImage> frameAt(const FrameClock& clock, double now);
    static bool hasFinished(const FrameClock& clock, double now);
    double tickInterval() const;
    // Keeps the ticker at the current frame interval while something plays.
    void ensureTicking();
    void updateAnimatedImage();

    std::shared_ptr<UIImage> m_image;
    std::shared_ptr<UIImage> m_highlightedImage;
    bool m_highlighted { false };
    std::vector<std::shared_ptr<UIImage>> m_animationImages;
    double m_animationDuration { 0 };
    long m_animationRepeatCount { 0 };
    bool m_animating { false };
    FrameClock m_frameAnimation;
    FrameClock m_imageAnimation;
    ViewTicker m_ticker;
};
