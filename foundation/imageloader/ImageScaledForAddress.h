#pragma once

#include "platform/foundation/ByteView.h"
#include "platform/ui/CGGeometry.h"

#include <memory>
#include <string_view>

class UIImage;

// The scale a picture gets from its address or cache key: 2 when the
// address ends in "@2x." and a 3- or 4-character extension ("a@2x.png",
// "a@2x.jpeg"; not behind a query), else 1. Characters are counted as the
// platform counts them (UTF-16 units).
CGFloat scaleForAddress(std::string_view address);

// The picture with the bitmap of `image` (every frame of an animated one,
// over the same duration) at the address's scale, keeping its orientation.
// nullptr for nullptr.
std::shared_ptr<UIImage> imageScaledForAddress(std::string_view address, const std::shared_ptr<UIImage>& image);
// A plain picture (a GIF's first frame) made from bytes, at the address's
// scale; nullptr when the bytes are no picture.
std::shared_ptr<UIImage> imageScaledForAddress(std::string_view address, ByteView data);
