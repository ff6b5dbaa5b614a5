/*
 * Chooses a picture's scale from its address, 2 for an "@2x." name and 1 otherwise, and applies it
 * to a decoded image or to raw bytes.
 */
#include "foundation/imageloader/ImageScaledForAddress.h"

#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIImage.h"

CGFloat scaleForAddress(std::string_view address)
{
    size_t length = TextUtil::utf16Length(address);
    // Also keeps the unsigned length - 8 below from wrapping round.
    if (length < 8)
        return 1;
    // The five characters that start eight before the end: "@2x." sits
    // there for "@2x.png" and, one further on, for "@2x.jpeg".
    auto window = TextUtil::substringWithRange(address, length - 8, 5);
    return window.find("@2x.") != std::string::npos ? 2 : 1;
}

std::shared_ptr<UIImage> imageScaledForAddress(std::string_view address, const std::shared_ptr<UIImage>& image)
{
    if (!image)
        return nullptr;
    // Each frame is rescaled by the same address; the total duration stays.
    if (image->isAnimated()) {
        std::vector<std::shared_ptr<UIImage>> frames;
        for (const auto& frame : image->images())
            frames.push_back(imageScaledForAddress(address, frame));
        return UIImage::animatedImageWithImages_duration(std::move(frames), image->duration());
    }
    // The CGImage carries no orientation, so it is passed along. At scale 2, 200 pixels measure
    // 100 points.
    return UIImage::imageWithCGImage_scale_orientation(image->CGImage(), scaleForAddress(address), image->imageOrientation());
}

std::shared_ptr<UIImage> imageScaledForAddress(std::string_view address, ByteView data)
{
    return UIImage::imageWithData(data.data(), data.size(), scaleForAddress(address));
}
