#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The pictures the stand-in serves, made with libpng, libjpeg-turbo and
// giflib when the fixture routes are read, so that no binary file sits among
// the fixtures. A route names its picture by a description:
//
//   "picture": {"format": "jpeg", "width": 64, "height": 48,
//               "color": "#3366cc", "noise": true, "quality": 90,
//               "progressive": true}
//   "picture": {"format": "gif", "width": 8, "height": 8,
//               "frames": [{"color": "#ff0000", "delay": 5}, {"color": "#00ff00"}]}
//
// "color" is "#rrggbb" or "#aarrggbb" (alpha only for PNG); "noise" adds a
// fixed pseudo-random texture, which makes a JPEG of realistic size; a GIF
// frame without "delay" has no graphic control block at all. Tests and
// benchmarks use the same makers directly.
class PortalPictures {
public:
    struct GifFrame {
        uint32_t rgb = 0;
        // Hundredths of a second; none: the frame carries no delay.
        std::optional<int> delayCentiseconds;
    };

    // Colours are 0xAARRGGBB.
    static Bytes png(int width, int height, uint32_t argb);
    static Bytes jpeg(int width, int height, uint32_t rgb, int quality = 90, bool progressive = false, bool noise = false);
    static Bytes gif(int width, int height, const std::vector<GifFrame>& frames);

    // Pictures of drawn pixels: rows of RGB bytes, top first.
    static Bytes jpegOfPixels(int width, int height, const std::vector<uint8_t>& rgb, int quality = 90, bool progressive = false);
    // Each frame shown for `delayCentiseconds`, looping, in a fixed palette.
    static Bytes gifOfPixels(int width, int height, const std::vector<std::vector<uint8_t>>& rgbFrames, int delayCentiseconds);

    // The bytes of a described picture; nothing, with `error` set, for a bad
    // description.
    static std::optional<Bytes> fromValue(const Value& description, std::string& error);
    static std::string contentTypeOf(const Value& description);
};
