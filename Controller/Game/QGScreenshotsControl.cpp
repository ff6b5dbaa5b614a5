/*
 * Shows one picture in an image view that fills the control and turns a tap into a call to the
 * picture viewer. The address given to setUrl feeds only the picture shown here. The tap uses the
 * list and index from setImages and setIndex, so the owner sets those as well.
 */
#include "Controller/Game/QGScreenshotsControl.h"

#include "Controller/Game/GamePictureViewer.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIImage+ImageEffects.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace {

constexpr const char* kPlaceholder = "placeholder_270_325";

} // namespace

QGScreenshotsControl::QGScreenshotsControl(const CGRect& frame)
    : UIControl(frame)
{
    m_imageView = std::make_shared<UIImageView>(bounds());
    m_imageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_imageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Touches must reach the control itself, since the tap is registered on it and not on the
    // picture.
    m_imageView->setUserInteractionEnabled(false);
    addSubview(m_imageView);
    addTarget_action_forControlEvents(this, [this](UIControl&) { didTappedPicture(); }, UIControlEventTouchUpInside);
}

std::shared_ptr<UIImage> QGScreenshotsControl::uprightImage(const std::shared_ptr<UIImage>& image)
{
    // Null, square and upright pictures come back as they are: 720 by 1280 is kept, 1280 by 720 is
    // turned.
    if (!image || image->size().width <= image->size().height)
        return image;
    return image_rotation(image, 2);
}

void QGScreenshotsControl::setUrl(const std::string& address)
{
    auto trimmed = trimString(address);
    if (!trimmed)
        return;
    auto placeholder = UIImage::imageNamed(kPlaceholder);
    // The load may end after the tile is gone, so both callbacks hold the view weakly.
    std::weak_ptr<UIImageView> weakView = m_imageView;
    setImageWithURL_placeholderImage_success_failure(*m_imageView, *trimmed, placeholder,
        [weakView](const std::shared_ptr<UIImage>& image, bool) {
            if (auto view = weakView.lock())
                view->setImage(uprightImage(image));
        },
        [weakView, placeholder](const std::optional<NSError>&) {
            if (auto view = weakView.lock())
                view->setImage(placeholder);
        });
}

void QGScreenshotsControl::didTappedPicture()
{
    if (!m_images.empty())
        GamePictureViewer::show(m_images, m_index);
}
