#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UIControl.h"

#include <memory>
#include <string>

class UIImageView;

// One screenshot of the detail page's strip; a landscape picture is turned
// upright, and a tap opens the whole list in the picture viewer.
class QGScreenshotsControl : public UIControl {
public:
    explicit QGScreenshotsControl(const CGRect& frame);

    // Nothing for an empty address.
    void setUrl(const std::string& address);
    void setImages(Array images) { m_images = std::move(images); }
    void setIndex(long index) { m_index = index; }
    const Array& images() const { return m_images; }
    long index() const { return m_index; }
    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }

    // The picture a tile shows for a loaded picture: turned a quarter when
    // it is wider than high.
    static std::shared_ptr<UIImage> uprightImage(const std::shared_ptr<UIImage>& image);

    void didTappedPicture();

private:
    std::shared_ptr<UIImageView> m_imageView;
    Array m_images;
    long m_index = 0;
};
