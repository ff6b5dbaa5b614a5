#pragma once

#include "foundation/imageloader/GifImageDelegate.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GifImageView;
class Picture;
class ZRImageZoomableView;

class ZRImageZoomableViewDelegate {
public:
    virtual ~ZRImageZoomableViewDelegate() = default;
    virtual void imageZoomableViewSingleTapped(ZRImageZoomableView&) { }
};

// One page of the full-screen picture viewer: loads one picture (animated
// GIF pictures play), fits it to the page, zooms by pinching and by a double
// tap, and passes a single tap on (its touches to the next responder, the
// tap to its delegate) 0.3 seconds after it, unless a second tap in that
// time makes it a double tap. The viewer recycles
// pages and gives each an index and a picture.
class ZRImageZoomableView : public UIScrollView, public UIScrollViewDelegate, public GifImageDelegate {
public:
    static constexpr double kTapWait = 0.3;

    explicit ZRImageZoomableView(const CGRect& frame);
    ~ZRImageZoomableView() override;

    // The pictures a page shows: a picture of a group (its big picture,
    // whose known size gives the placeholder), a strategy group's picture
    // (the screen's size variant of its address) or an address used as it
    // is.
    void displayImage(const Picture& picture);
    void displayImageWithUrl(const std::string& address);
    void displayMobileGameImage(const std::string& address);
    void cancelImageRequest();

    // The size variant of a strategy picture for this screen: 604 points on
    // a screen of scale 2 or more, else 280; nothing when the address of a
    // sized image store has no extension.
    static std::optional<std::string> sizedStrategyPictureAddress(const std::string& address);

    // The picture's frame fitted into the page less 20 points of height.
    CGRect frameForPageWithImage(const Picture& picture) const;
    // Minimum 1; maximum 3 on a page as wide as the screen, else 2.
    void setMaxMinZoomScalesForCurrentBounds();

    // Around a rotation of the viewer.
    CGPoint pointToCenterAfterRotation() const;
    CGFloat scaleToRestoreAfterRotation() const;
    void restoreCenterPoint_scale(CGPoint oldCenter, CGFloat oldScale);
    CGPoint maximumContentOffset() const;
    CGPoint minimumContentOffset() const;

    long index() const { return m_index; }
    void setIndex(long index) { m_index = index; }
    std::weak_ptr<ZRImageZoomableViewDelegate> tapDelegate;
    bool isTapZoomAllowed() const { return m_tapZoomAllowed; }
    const std::shared_ptr<GifImageView>& imageView() const { return m_imageView; }

    void loadImageFinish(const std::shared_ptr<UIImage>& image) override;
    UIView* viewForZoomingInScrollView(UIScrollView&) override;
    void layoutSubviews() override;
    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;

private:
    void load(const std::string& address, CGSize placeholderSize);
    void handleDoubleTap();
    CGRect fittedFrame(CGSize pictureSize) const;

    std::shared_ptr<GifImageView> m_imageView;
    long m_index { 0 };
    bool m_tapZoomAllowed { false };
};
