#pragma once

#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>

class UIGestureRecognizer;

// Shows the picture of a tapped button or image view full screen: it grows
// from its place to the screen's width on black, a double tap zooms in
// (1.9x around the tapped point) and out, a pinch zooms between 1x and 2x,
// and a single tap shrinks it back to its place and closes the browser.
// One browser per process; it is never shown itself.
class GBAvatarBrowser : public UIView, public UIScrollViewDelegate {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr CGFloat kDoubleTapScale = 1.9;

    static std::shared_ptr<GBAvatarBrowser> shareInstance();

    // `sender` is a UIButton (its current image) or a UIImageView.
    void showImage(UIView& sender);
    void hideImage(UIGestureRecognizer& tap);
    void doubleTapBig(UIGestureRecognizer& tap);
    static CGRect zoomRectForScale_withCenter_andScrollView(CGFloat scale, CGPoint center, const UIScrollView& scrollView);

    UIView* viewForZoomingInScrollView(UIScrollView& scrollView) override;

    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<UIScrollView>& mainScrollView() const { return m_mainScrollView; }

private:
    CGRect m_oldframe;
    bool m_doubleClick { true };
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UIScrollView> m_mainScrollView;
};
