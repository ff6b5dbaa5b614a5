// Picture bytes through the decoders: never a crash, and never a picture
// beyond the pixel cap.
#include "platform/ui/ImageDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const ImageDecoder::Frame& frame : ImageDecoder::decode(data, size, 8)) {
        if (!frame.image || frame.image->width() <= 0 || frame.image->height() <= 0)
            std::abort();
        size_t pixels = static_cast<size_t>(frame.image->width()) * static_cast<size_t>(frame.image->height());
        if (pixels > CGImage::kMaxPixels)
            std::abort();
    }
    return 0;
}
