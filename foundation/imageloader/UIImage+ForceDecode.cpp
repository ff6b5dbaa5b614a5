#include "foundation/imageloader/UIImage+ForceDecode.h"

#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

namespace {

bool hasNoAlpha(const CGImage& bitmap)
{
    auto info = bitmap.alphaInfo();
    return info == CGImageAlphaInfo::None || info == CGImageAlphaInfo::NoneSkipLast || info == CGImageAlphaInfo::NoneSkipFirst;
}

// Our decoders hand out finished bitmaps whose alpha already says whether
// they are opaque, so for a still, upright, plain picture the drawing would
// copy every pixel unchanged.
bool isDrawnAlready(const UIImage& image)
{
    return !image.isAnimated() && !image.isResizable() && image.imageOrientation() == UIImageOrientation::Up;
}

}

std::shared_ptr<UIImage> decodedImageWithImage(const std::shared_ptr<UIImage>& image)
{
    if (!image || !image->CGImage())
        return nullptr;
    if (isDrawnAlready(*image))
        return image;
    // At the picture's own scale, not the screen's: drawing a scale-1
    // picture at scale 2 would hold four times its pixels for the same look.
    CGSize size = image->size();
    UIGraphicsBeginImageContextWithOptions(size, hasNoAlpha(*image->CGImage()), image->scale());
    image->drawInRect({ { 0, 0 }, size });
    auto decoded = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return decoded;
}
