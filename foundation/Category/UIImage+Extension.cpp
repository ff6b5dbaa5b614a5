/*
 * Loads pictures by screen-dependent or bundle file names and redraws them at scale 1. All scaling
 * and turning ends in one function that draws into a fresh bitmap context, so the source picture
 * is left as it was.
 */
#include "foundation/Category/UIImage+Extension.h"

#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/NSBundle.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<UIImage> imageNamed2(const std::string& name)
{
    std::string stem = name;
    std::string extension;
    auto dot = name.rfind('.');
    auto slash = name.rfind('/');
    // The dot starts an extension only if something follows it and it lies after the last slash:
    // "a.b/icon" has none, and "icon." keeps its dot in the stem.
    if (dot != std::string::npos && dot + 1 < name.size() && (slash == std::string::npos || dot > slash)) {
        extension = name.substr(dot + 1);
        stem = name.substr(0, dot);
    }
    if (!isContainString(stem, "-568h") && !isContainString(stem, "@2x")) {
        const auto& screen = UIScreen::mainScreen();
        // Height is tested before scale, so a 568-point screen gets the longer suffix whatever its
        // scale.
        if (screen.bounds().size.height == 568)
            stem += "-568h@2x";
        else if (screen.scale() == 2.0)
            stem += "@2x";
    }
    return UIImage::imageNamed(extension.empty() ? stem : stem + "." + extension);
}

std::shared_ptr<UIImage> unCachedImageWithName(const std::string& name)
{
    return UIImage::imageWithContentsOfFile(NSBundle::mainBundle()->resourcePath() + "/" + name + ".png");
}

std::shared_ptr<UIImage> scaleToSize_size(const std::shared_ptr<UIImage>& image, CGSize size)
{
    if (!image)
        return nullptr;
    // Not opaque, so transparent parts of the picture stay transparent. Each begin needs its
    // matching end, or later drawing would land in this context.
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    image->drawInRect({ { 0, 0 }, size });
    auto scaled = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return scaled;
}

std::shared_ptr<UIImage> scaleToSize(const std::shared_ptr<UIImage>& image, CGSize size)
{
    return scaleToSize_size(image, size);
}

std::shared_ptr<UIImage> sizedImage(const std::shared_ptr<UIImage>& image, CGSize size)
{
    return scaleToSize_size(image, size);
}

std::shared_ptr<UIImage> rotateImage(const std::shared_ptr<UIImage>& image)
{
    if (!image || !image->CGImage())
        return nullptr;
    // Drawing applies the orientation; at scale 1 the canvas has the
    // bitmap's pixels, sides swapped for the sideways orientations.
    auto pixels = UIImage::imageWithCGImage_scale_orientation(image->CGImage(), 1, image->imageOrientation());
    // A 100 x 50 bitmap with a sideways orientation reports 50 x 100 here, so the turned picture
    // fills the canvas exactly.
    return scaleToSize_size(pixels, pixels->size());
}

std::shared_ptr<UIImage> rotatedImage(const std::shared_ptr<UIImage>& image)
{
    return rotateImage(image);
}
