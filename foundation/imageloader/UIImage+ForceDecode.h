#pragma once

#include <memory>

class UIImage;

// A still, upright copy of the picture drawn once into a bitmap, opaque when
// the picture has no alpha, so that showing it costs no decoding on the
// main thread. An animated picture comes back as its first frame. nullptr
// for nullptr.
std::shared_ptr<UIImage> decodedImageWithImage(const std::shared_ptr<UIImage>& image);
