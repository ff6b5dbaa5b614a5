#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIViewController.h"

#include <memory>

class ImageCropperViewController;
class UIButton;
class UIImage;
class UIImageView;

class ImageCropperDelegate : public virtual NSObjectProtocol {
public:
    virtual void imageCropper_didFinished(ImageCropperViewController&, const std::shared_ptr<UIImage>&) { }
    virtual void imageCropperDidCancel(ImageCropperViewController&) { }
};

// Frames a picture again: the picture lies under a fixed crop frame,
// covering it; a drag moves it and a pinch scales it, from covering the
// frame up to the scale limit times that, never leaving part of the frame
// empty. "确定" hands the delegate the part under the frame, at the
// picture's own resolution; "取消" hands nothing.
class ImageCropperViewController : public UIViewController {
public:
    ImageCropperViewController(std::shared_ptr<UIImage> image, CGRect cropFrame, double limitScaleRatio);

    std::shared_ptr<ImageCropperDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<ImageCropperDelegate>& delegate) { m_delegate = delegate; }

    CGRect cropFrame() const { return m_cropFrame; }
    // Where the picture lies now, in the view.
    CGRect imageFrame() const { return m_imageFrame; }
    const std::shared_ptr<UIButton>& confirmButton() const { return m_confirmButton; }
    const std::shared_ptr<UIButton>& cancelButton() const { return m_cancelButton; }

    // Scales about the crop frame's centre, within the limits.
    void setImageScale(double scale);
    // The part of the picture under the crop frame.
    std::shared_ptr<UIImage> croppedImage() const;

    void loadView() override;
    void viewDidLoad() override;

private:
    void moveImageBy(CGPoint delta);
    // Keeps the crop frame covered.
    void clampImageFrame();
    void confirm();
    void cancel();

    std::shared_ptr<UIImage> m_image;
    CGRect m_cropFrame;
    double m_limitScaleRatio;
    double m_minimumScale = 1;
    double m_scale = 1;
    CGRect m_imageFrame {};
    std::weak_ptr<ImageCropperDelegate> m_delegate;
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UIButton> m_confirmButton;
    std::shared_ptr<UIButton> m_cancelButton;
    CGPoint m_lastTranslation {};
    double m_pinchStartScale = 1;
};
