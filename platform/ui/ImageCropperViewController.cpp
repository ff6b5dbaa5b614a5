/*
 * Lets the user place a picture under a fixed crop frame and renders the part under it as a new
 * image. viewDidLoad works out the starting scale and frame; the pan and pinch handlers change
 * them through moveImageBy and setImageScale, which both finish in clampImageFrame, where the
 * limits are applied and the image view is updated. croppedImage divides by the same scale to get
 * back to picture points, so m_imageFrame's size must stay the picture's size times m_scale. The
 * buttons end in confirm and cancel, which report to the delegate.
 */
#include "platform/ui/ImageCropperViewController.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIPinchGestureRecognizer.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>

// A ratio below 1 is raised to 1, so the upper scale limit can't fall below the lower one, an
// order std::clamp in setImageScale requires.
ImageCropperViewController::ImageCropperViewController(std::shared_ptr<UIImage> image, CGRect cropFrame, double limitScaleRatio)
    : m_image(std::move(image))
    , m_cropFrame(cropFrame)
    , m_limitScaleRatio(std::max(limitScaleRatio, 1.0))
{
}

void ImageCropperViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    setView(std::make_shared<UIView>(CGRectMake(0, 0, screen.size.width, screen.size.height - 64)));
}

void ImageCropperViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    setEdgesForExtendedLayout(UIRectEdgeNone);
    view()->setBackgroundColor(UIColor::blackColor());
    view()->setClipsToBounds(true);

    CGSize size = m_image ? m_image->size() : CGSizeMake(1, 1);
    // Covering the frame is the smallest scale.
    m_minimumScale = std::max(m_cropFrame.size.width / std::max<CGFloat>(size.width, 1), m_cropFrame.size.height / std::max<CGFloat>(size.height, 1));
    m_scale = m_minimumScale;
    // For a 300 by 300 crop frame at x = 10 and a 600 by 400 picture, the scale is max(0.5, 0.75)
    // = 0.75. The picture becomes 450 by 300, and centring it gives x = 10 + (300 - 450) / 2 =
    // -65.
    m_imageFrame = CGRectMake(0, 0, size.width * m_scale, size.height * m_scale);
    m_imageFrame.origin.x = m_cropFrame.origin.x + (m_cropFrame.size.width - m_imageFrame.size.width) / 2;
    m_imageFrame.origin.y = m_cropFrame.origin.y + (m_cropFrame.size.height - m_imageFrame.size.height) / 2;
    m_imageView = std::make_shared<UIImageView>(m_imageFrame);
    m_imageView->setImage(m_image);
    view()->addSubview(m_imageView);

    auto frameOverlay = std::make_shared<UIView>(m_cropFrame);
    frameOverlay->setUserInteractionEnabled(false);
    frameOverlay->setBorderColor(UIColor::whiteColor());
    frameOverlay->setBorderWidth(1);
    view()->addSubview(frameOverlay);

    // The handlers are kept by objects under the controller's own view, so a strong pointer in
    // them would form a cycle and keep the controller alive.
    std::weak_ptr<ImageCropperViewController> weakSelf = std::static_pointer_cast<ImageCropperViewController>(sharedController());
    view()->addGestureRecognizer(std::make_shared<UIPanGestureRecognizer>([weakSelf](UIGestureRecognizer& recognizer) {
        auto screen = weakSelf.lock();
        auto& pan = static_cast<UIPanGestureRecognizer&>(recognizer);
        if (!screen)
            return;
        // The translation counts from the start of the gesture, so the remembered value has to
        // start at zero for each new drag.
        if (pan.state() == UIGestureRecognizerState::Began)
            screen->m_lastTranslation = CGPoint {};
        CGPoint translation = pan.translationInView(screen->view().get());
        // Only the step since the last event is applied: translations of 10 and then 25 move the
        // picture by 10 and then 15.
        screen->moveImageBy(CGPoint { translation.x - screen->m_lastTranslation.x, translation.y - screen->m_lastTranslation.y });
        screen->m_lastTranslation = translation;
    }));
    view()->addGestureRecognizer(std::make_shared<UIPinchGestureRecognizer>([weakSelf](UIGestureRecognizer& recognizer) {
        auto screen = weakSelf.lock();
        auto& pinch = static_cast<UIPinchGestureRecognizer&>(recognizer);
        if (!screen)
            return;
        if (pinch.state() == UIGestureRecognizerState::Began)
            screen->m_pinchStartScale = screen->m_scale;
        // The pinch scale is also relative to the gesture's start, so it multiplies the scale
        // saved then. Multiplying m_scale at each event would compound the factors.
        screen->setImageScale(screen->m_pinchStartScale * pinch.scale());
    }));

    CGRect bounds = view()->bounds();
    auto makeButton = [&](CGRect frame, const char* title, void (ImageCropperViewController::*action)()) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(frame);
        button->setTitle_forState(title, UIControlStateNormal);
        button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
        button->addTarget_action_forControlEvents(this, [weakSelf, action](UIControl&) {
            if (auto screen = weakSelf.lock())
                ((*screen).*action)();
        }, UIControlEventTouchUpInside);
        view()->addSubview(button);
        return button;
    };
    m_cancelButton = makeButton(CGRectMake(0, bounds.size.height - 50, 100, 50), "取消", &ImageCropperViewController::cancel);
    m_confirmButton = makeButton(CGRectMake(bounds.size.width - 100, bounds.size.height - 50, 100, 50), "确定", &ImageCropperViewController::confirm);
}

void ImageCropperViewController::moveImageBy(CGPoint delta)
{
    m_imageFrame.origin.x += delta.x;
    m_imageFrame.origin.y += delta.y;
    clampImageFrame();
}

void ImageCropperViewController::setImageScale(double scale)
{
    if (!m_image)
        return;
    scale = std::clamp(scale, m_minimumScale, m_minimumScale * m_limitScaleRatio);
    CGPoint centre { m_cropFrame.origin.x + m_cropFrame.size.width / 2, m_cropFrame.origin.y + m_cropFrame.size.height / 2 };
    // Points are stretched away from the crop centre, which stays put. With the centre at 160, the
    // origin at -65 and a factor of 2, the new origin is 160 - 225 * 2 = -290. m_scale must still
    // hold the old scale here.
    double factor = scale / m_scale;
    m_imageFrame.origin.x = centre.x - (centre.x - m_imageFrame.origin.x) * factor;
    m_imageFrame.origin.y = centre.y - (centre.y - m_imageFrame.origin.y) * factor;
    m_imageFrame.size.width *= factor;
    m_imageFrame.size.height *= factor;
    m_scale = scale;
    clampImageFrame();
}

void ImageCropperViewController::clampImageFrame()
{
    // The left edge may not pass the crop frame's left, nor the right edge its right: a frame from
    // 10 to 310 and a width of 450 allow origins from -140 to 10. The range is in order only while
    // the picture is at least as large as the crop frame, which is what the minimum scale is for.
    m_imageFrame.origin.x = std::clamp(m_imageFrame.origin.x, CGRectGetMaxX(m_cropFrame) - m_imageFrame.size.width, m_cropFrame.origin.x);
    m_imageFrame.origin.y = std::clamp(m_imageFrame.origin.y, CGRectGetMaxY(m_cropFrame) - m_imageFrame.size.height, m_cropFrame.origin.y);
    if (m_imageView)
        m_imageView->setFrame(m_imageFrame);
}

std::shared_ptr<UIImage> ImageCropperViewController::croppedImage() const
{
    if (!m_image)
        return nullptr;
    // In the picture's own points.
    CGFloat x = (m_cropFrame.origin.x - m_imageFrame.origin.x) / m_scale;
    // Undoes the on-screen offset and scale: a crop frame at 10 over a picture at -65 with scale
    // 0.75 starts 75 / 0.75 = 100 points into the picture, and its 300 points span 400.
    CGFloat y = (m_cropFrame.origin.y - m_imageFrame.origin.y) / m_scale;
    CGSize size = CGSizeMake(m_cropFrame.size.width / m_scale, m_cropFrame.size.height / m_scale);
    CGSize whole = m_image->size();
    UIGraphicsBeginImageContextWithOptions(size, false, m_image->scale());
    // The whole picture is drawn shifted up and left, and the context's bounds cut away what lies
    // outside the crop.
    m_image->drawInRect(CGRectMake(-x, -y, whole.width, whole.height));
    auto cropped = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return cropped;
}

void ImageCropperViewController::confirm()
{
    // The delegate may let go of this controller during the call; the local reference keeps it
    // alive until the call returns. With no picture the delegate is still told, with a null image.
    auto keepAlive = sharedController();
    if (auto delegate = m_delegate.lock())
        delegate->imageCropper_didFinished(*this, croppedImage());
}

void ImageCropperViewController::cancel()
{
    auto keepAlive = sharedController();
    if (auto delegate = m_delegate.lock())
        delegate->imageCropperDidCancel(*this);
}
