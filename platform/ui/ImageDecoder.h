#pragma once

#include "platform/ui/CGImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Decodes PNG (libpng), JPEG including progressive (libjpeg-turbo) and GIF
// with all its frames composed as a viewer shows them (giflib) into bitmaps.
// Every decoder checks the declared size against CGImage's pixel cap before
// it allocates anything; the frames of one GIF share that cap. Malformed or
// unsupported data gives an empty result, never a crash. A JPEG cut short
// after its header decodes to the rows that arrived (the rest grey), which
// is what a picture still downloading shows.
class ImageDecoder {
public:
    enum class Format {
        Unknown,
        PNG,
        JPEG,
        GIF,
    };

    struct Frame {
        std::shared_ptr<CGImage> image;
        // The GIF frame's delay in seconds; nullopt when the frame has no
        // graphic control block (and for other formats).
        std::optional<double> delay;
    };

    static Format sniff(const uint8_t* data, size_t size);
    // At most `maxFrames` frames; empty when the data is no readable image.
    static std::vector<Frame> decode(const uint8_t* data, size_t size, size_t maxFrames = SIZE_MAX);
    // A still picture (a GIF's first frame) whose PNG pixels are decoded
    // when first used: only the header is read now, so the size and alpha
    // are known, and a PNG whose body turns out broken shows transparent.
    // Other formats decode now. nullptr when the header is no readable
    // image.
    static std::shared_ptr<CGImage> decodeWhenUsed(std::shared_ptr<const std::vector<uint8_t>> data);

private:
    static std::shared_ptr<CGImage> decodePNG(const uint8_t* data, size_t size);
    static std::shared_ptr<CGImage> decodePNGWhenUsed(std::shared_ptr<const std::vector<uint8_t>> data);
    static std::shared_ptr<CGImage> decodeJPEG(const uint8_t* data, size_t size);
    static std::vector<Frame> decodeGIF(const uint8_t* data, size_t size, size_t maxFrames);
};
