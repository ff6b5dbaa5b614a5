#pragma once

#include "platform/ui/CGImage.h"

#include <cstdint>
#include <string>
#include <vector>

// Encodes bitmaps as PNG (libpng) or JPEG (libjpeg-turbo). Empty results
// mean failure. JPEG has no alpha: transparent parts come out black, as on
// the platform.
class ImageEncoder {
public:
    static std::vector<uint8_t> encodePNG(const CGImage& bitmap);
    // quality from 0 to 100.
    static std::vector<uint8_t> encodeJPEG(const CGImage& bitmap, int quality);
    static bool writePNG(const CGImage& bitmap, const std::string& path);
};
