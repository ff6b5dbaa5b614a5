#pragma once

#include "devportal/PortalPictures.h"
#include "devportal/PortalTest.h"
#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIImage.h"

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <memory>

// Pictures for the image loader's tests: the stand-in's picture makers, and
// files that claim sizes no picture may have.
namespace ImageTestSupport {

inline Bytes png(uint32_t argb = 0xff3366cc, int width = 8, int height = 6)
{
    return PortalPictures::png(width, height, argb);
}

inline Bytes jpeg(uint32_t rgb = 0x20a040, int width = 8, int height = 6)
{
    return PortalPictures::jpeg(width, height, rgb);
}

inline Bytes gif(const std::vector<PortalPictures::GifFrame>& frames, int width = 4, int height = 3)
{
    return PortalPictures::gif(width, height, frames);
}

// A PNG whose header claims another size, with a valid checksum.
inline Bytes pngClaimingSize(uint32_t width, uint32_t height)
{
    Bytes bytes = png();
    auto put = [&](size_t offset, uint32_t value) {
        for (int shift = 24, index = 0; shift >= 0; shift -= 8, ++index)
            bytes[offset + index] = static_cast<uint8_t>(value >> shift);
    };
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    put(16, width);
    put(20, height);
    put(29, static_cast<uint32_t>(crc32(0, &bytes[12], 17)));
    return bytes;
}

// A GIF whose screen claims another size (little-endian, no checksum).
inline Bytes gifClaimingSize(uint16_t width, uint16_t height)
{
    Bytes bytes = gif({ { 0xff0000, 10 }, { 0x00ff00, 10 } });
    bytes[6] = static_cast<uint8_t>(width);
    bytes[7] = static_cast<uint8_t>(width >> 8);
    bytes[8] = static_cast<uint8_t>(height);
    bytes[9] = static_cast<uint8_t>(height >> 8);
    return bytes;
}

inline CGPixel centerPixel(const UIImage& image)
{
    const auto& bitmap = *image.CGImage();
    return bitmap.pixelAt(bitmap.width() / 2, bitmap.height() / 2);
}

inline bool runUntil(const std::function<bool()>& condition, double timeout = 20)
{
    return RunLoop::main().runUntil(condition, timeout);
}

// Where every image-loader test starts, whatever an earlier test of the
// same program left behind in the shared loader: no download, disk read or
// write still on its way (a write landing later would count in this test),
// nothing in memory and no file in either store.
inline void resetImageLoader()
{
    ASSERT_TRUE(PortalTest::runUntilQuiet()) << "an earlier test's image work never ended";
    KVImageCache& cache = *KVImageCache::sharedImageCache();
    cache.clearMemory();
    cache.clearDisk();
    FileSystem::remove(cache.permanentStorePath());
    FileSystem::createDirectory(cache.permanentStorePath());
}

}
