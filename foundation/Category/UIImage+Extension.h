#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>
#include <string>

class UIImage;

// Pictures by screen-specific names, read outside the image cache, scaled
// and turned upright.

// The named picture with the screen's suffix put between name and
// extension: "-568h@2x" on a 568-point-high screen, "@2x" on another
// scale-2 screen; a name that already has "-568h" or "@2x" is kept.
std::shared_ptr<UIImage> imageNamed2(const std::string& name);
// "<name>.png" of the main bundle's folder, read from the file each time.
std::shared_ptr<UIImage> unCachedImageWithName(const std::string& name);
// The picture redrawn to fill `size` at scale 1 (aspect not kept).
std::shared_ptr<UIImage> scaleToSize_size(const std::shared_ptr<UIImage>& image, CGSize size);
std::shared_ptr<UIImage> scaleToSize(const std::shared_ptr<UIImage>& image, CGSize size);
std::shared_ptr<UIImage> sizedImage(const std::shared_ptr<UIImage>& image, CGSize size);
// An upright copy at scale 1: the bitmap turned and mirrored as its
// orientation says.
std::shared_ptr<UIImage> rotateImage(const std::shared_ptr<UIImage>& image);
std::shared_ptr<UIImage> rotatedImage(const std::shared_ptr<UIImage>& image);
