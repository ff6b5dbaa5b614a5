#pragma once

#include "platform/ui/CGImage.h"

#include <cstdint>
#include <string>
#include <vector>

// Small pictures made with the real encoders, for decoding tests.
namespace TestImages {

// A bitmap filled with one colour (straight, not premultiplied).
std::shared_ptr<CGImage> solid(int width, int height, CGPixel color);
std::vector<uint8_t> png(int width, int height, CGPixel color);
std::vector<uint8_t> jpeg(int width, int height, CGPixel color, bool progressive);

struct GifFrame {
    uint8_t colorIndex;
    int delayCentiseconds;
    // GIF's disposal code: 0 unspecified, 1 keep, 2 background, 3 previous.
    int disposal = 0;
    // The frame's place on the canvas; no size is the whole canvas.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
// Frames on a `width` x `height` canvas over a palette of red, green, blue
// and a transparent fourth entry.
std::vector<uint8_t> gif(int width, int height, const std::vector<GifFrame>& frames);

// Replaces the width and height in a PNG's header, with a valid checksum.
std::vector<uint8_t> withPNGSize(std::vector<uint8_t> png, uint32_t width, uint32_t height);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}
