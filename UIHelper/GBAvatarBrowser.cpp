/*
 * Opens a zoomable copy of a view's picture over the key window and animates it between the view's
 * place and the full width. Each showImage builds a new scroll view and image view and puts them
 * in the members, which the tap handlers and the zoom callback then read. m_oldframe is set on
 * opening and is where hideImage shrinks the picture to; m_doubleClick tells doubleTapBig whether
 * to zoom in or out.
 */
#include "UIHelper/GBAvatarBrowser.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

namespace {

// Other kinds of view give null; the browser still opens then, without a picture and with the
// sender's proportions.
std::shared_ptr<UIImage> pictureOf(UIView& sender)
{
    if (auto* button = dynamic_cast<UIButton*>(&sender))
        return button->currentImage();
    if (auto* imageView = dynamic_cast<UIImageView*>(&sender))
        return imageView->image();
    return nullptr;
}

// The proportions to fit to the screen's width: the picture's, else (no
// picture, or one without size) the sender's, else the screen's.
CGSize proportionsFor(const std::shared_ptr<UIImage>& picture, const CGRect& oldframe, CGSize screen)
{
    if (picture && picture->size().width > 0 && picture->size().height > 0)
        return picture->size();
    if (oldframe.size.width > 0 && oldframe.size.height > 0)
        return oldframe.size;
    return screen;
}

}

std::shared_ptr<GBAvatarBrowser> GBAvatarBrowser::shareInstance()
{
    // Lives as long as the process, past the static objects it uses.
    static const auto* instance = new std::shared_ptr<GBAvatarBrowser>(std::make_shared<GBAvatarBrowser>());
    return *instance;
}

void GBAvatarBrowser::showImage(UIView& sender)
{
    auto window = UIWindow::keyWindow();
    if (!window)
        return;
    // True means the next double tap zooms in. It is set on each opening because the last showing
    // may have been closed while zoomed in.
    m_doubleClick = true;
    auto picture = pictureOf(sender);
    // Window coordinates also serve as the image view's frame, since the scroll view covers the
    // screen from its origin.
    m_oldframe = sender.convertRect_toView(sender.bounds(), window.get());

    CGRect screen = UIScreen::mainScreen().bounds();
    m_mainScrollView = std::make_shared<UIScrollView>(screen);
    m_mainScrollView->setContentSize(screen.size);
    m_mainScrollView->setBounces(true);
    m_mainScrollView->setPagingEnabled(false);
    m_mainScrollView->setShowsHorizontalScrollIndicator(false);
    m_mainScrollView->setShowsVerticalScrollIndicator(false);
    m_mainScrollView->setDelegate(std::static_pointer_cast<GBAvatarBrowser>(sharedView()));
    m_mainScrollView->setMinimumZoomScale(1.0);
    m_mainScrollView->setMaximumZoomScale(2.0);
    m_mainScrollView->setBackgroundColor(UIColor::blackColor());
    m_mainScrollView->setAlpha(1.0);
    m_mainScrollView->setUserInteractionEnabled(true);
    window->addSubview(m_mainScrollView);

    m_imageView = std::make_shared<UIImageView>(m_oldframe);
    m_imageView->setImage(picture);
    m_imageView->setUserInteractionEnabled(true);
    m_imageView->setContentMode(UIViewContentMode::ScaleAspectFit);
    m_mainScrollView->addSubview(m_imageView);

    auto singleTap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& tap) { hideImage(tap); });
    auto doubleTap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& tap) { doubleTapBig(tap); });
    doubleTap->setNumberOfTapsRequired(2);
    // Without this, the first tap of a double tap would already close the browser.
    singleTap->requireGestureRecognizerToFail(doubleTap);
    m_imageView->addGestureRecognizer(singleTap);
    m_imageView->addGestureRecognizer(doubleTap);

    CGSize proportions = proportionsFor(picture, m_oldframe, screen.size);
    // A 400 x 300 picture on a 320 x 480 screen gets a height of 300 * 320 / 400 = 240 and starts
    // at y = (480 - 240) / 2 = 120.
    CGFloat height = proportions.height * screen.size.width / proportions.width;
    CGRect full = CGRectMake(0, (screen.size.height - height) / 2, screen.size.width, height);
    auto imageView = m_imageView;
    auto scrollView = m_mainScrollView;
    UIView::animateWithDuration_animations(kAnimationDuration, [imageView, scrollView, full] {
        imageView->setFrame(full);
        scrollView->setAlpha(1.0);
    });
}

void GBAvatarBrowser::hideImage(UIGestureRecognizer&)
{
    // The local copies tie the animation and the removal to this showing, even if showImage
    // replaces the members before they finish.
    auto imageView = m_imageView;
    auto scrollView = m_mainScrollView;
    if (!imageView || !scrollView)
        return;
    // Back to 1x first, so the frame below is the picture's own.
    scrollView->setZoomScale(1.0);
    CGRect oldframe = m_oldframe;
    UIView::animateWithDuration_animations_completion(kAnimationDuration,
        [imageView, scrollView, oldframe] {
            imageView->setFrame(oldframe);
            scrollView->setAlpha(0);
        },
        [scrollView](bool) { scrollView->removeFromSuperview(); });
}

void GBAvatarBrowser::doubleTapBig(UIGestureRecognizer& tap)
{
    if (!m_mainScrollView)
        return;
    // Measured in the image view because zoomToRect takes its rectangle in the coordinates of the
    // zoomed view.
    CGPoint point = tap.locationInView(m_imageView.get());
    if (m_doubleClick)
        m_mainScrollView->zoomToRect_animated(zoomRectForScale_withCenter_andScrollView(kDoubleTapScale, point, *m_mainScrollView), true);
    else
        m_mainScrollView->setZoomScale_animated(1.0, true);
    m_doubleClick = !m_doubleClick;
}

CGRect GBAvatarBrowser::zoomRectForScale_withCenter_andScrollView(CGFloat scale, CGPoint center, const UIScrollView& scrollView)
{
    // Showing a smaller area in the same frame is what enlarges it: a 320-wide frame at 1.9 gives
    // an area about 168.4 wide, and a centre at x = 160 puts its left edge at about 75.8.
    CGFloat width = scrollView.frame().size.width / scale;
    CGFloat height = scrollView.frame().size.height / scale;
    return CGRectMake(center.x - width / 2, center.y - height / 2, width, height);
}

UIView* GBAvatarBrowser::viewForZoomingInScrollView(UIScrollView&)
{
    return m_imageView.get();
}
