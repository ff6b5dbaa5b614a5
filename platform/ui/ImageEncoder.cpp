/*
 * Turns a bitmap into compressed bytes in memory, and for PNG optionally into a file. The two
 * formats take different paths from the same premultiplied pixels: PNG stores straight alpha, so
 * its rows go through a converted copy first, while JPEG reads the bitmap's own rows one at a
 * time. Both report failure as an empty vector, which the file writer relies on to tell whether
 * there is anything to write.
 */
#include "platform/ui/ImageEncoder.h"

#include "platform/foundation/FileSystem.h"

#include <cstdio>
#include <cstring>

#include <algorithm>
#include <csetjmp>
#include <jpeglib.h>
#include <png.h>

// Cairo's premultiplied ARGB32 rows as straight B, G, R, A bytes.
static std::vector<uint8_t> unpremultipliedBGRA(const CGImage& bitmap)
{
    // The copy is packed without row padding, though the source rows may be bytesPerRow() apart.
    size_t rowBytes = static_cast<size_t>(bitmap.width()) * 4;
    std::vector<uint8_t> pixels(rowBytes * bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint8_t* source = bitmap.data() + static_cast<size_t>(y) * bitmap.bytesPerRow();
        uint8_t* destination = pixels.data() + y * rowBytes;
        std::memcpy(destination, source, rowBytes);
        for (size_t x = 0; x < rowBytes; x += 4) {
            unsigned alpha = destination[x + 3];
            // Opaque pixels are the same in both forms, and alpha 0 would divide by zero.
            if (alpha == 255 || alpha == 0)
                continue;
            // Adding half of alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. The cap matters when a channel exceeds its alpha: 130 at 128 gives 259, which
            // would wrap to 3 in a byte.
            for (int channel = 0; channel < 3; ++channel)
                destination[x + channel] = static_cast<uint8_t>(std::min(255u, (destination[x + channel] * 255 + alpha / 2) / alpha));
        }
    }
    return pixels;
}

std::vector<uint8_t> ImageEncoder::encodePNG(const CGImage& bitmap)
{
    std::vector<uint8_t> pixels = unpremultipliedBGRA(bitmap);
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // This first pass only measures the output, and the second fills a buffer of that size. A row
    // stride of 0 means tightly packed rows.
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels.data(), 0, nullptr))
        return {};
    encoded.resize(size);
    return encoded;
}

namespace {

struct JpegEncoding {
    jpeg_compress_struct info;
    jpeg_error_mgr errorManager;
    jmp_buf errorJump;
    unsigned char* output { nullptr };
    unsigned long outputSize { 0 };
};

void jpegEncodeErrorExit(j_common_ptr info)
{
    longjmp(static_cast<JpegEncoding*>(info->client_data)->errorJump, 1);
}

}

std::vector<uint8_t> ImageEncoder::encodeJPEG(const CGImage& bitmap, int quality)
{
    auto encoding = std::make_unique<JpegEncoding>();
    jpeg_compress_struct& info = encoding->info;
    info.err = jpeg_std_error(&encoding->errorManager);
    // libjpeg's own error_exit ends the process, and a replacement must not return to the library,
    // hence the longjmp.
    encoding->errorManager.error_exit = jpegEncodeErrorExit;
    jpeg_create_compress(&info);
    info.client_data = encoding.get();
    if (setjmp(encoding->errorJump)) {
        jpeg_destroy_compress(&info);
        free(encoding->output);
        return {};
    }
    jpeg_mem_dest(&info, &encoding->output, &encoding->outputSize);
    info.image_width = static_cast<JDIMENSION>(bitmap.width());
    info.image_height = static_cast<JDIMENSION>(bitmap.height());
    info.input_components = 4;
    // The fourth byte is skipped. As the colours are already multiplied by alpha, dropping it
    // amounts to laying the picture over black.
    info.in_color_space = JCS_EXT_BGRX;
    // Needs the input colour space set above, and resets the quality, so jpeg_set_quality has to
    // follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(bitmap.data()) + static_cast<size_t>(info.next_scanline) * bitmap.bytesPerRow();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> encoded(encoding->output, encoding->output + encoding->outputSize);
    jpeg_destroy_compress(&info);
    free(encoding->output);
    return encoded;
}

bool ImageEncoder::writePNG(const CGImage& bitmap, const std::string& path)
{
    std::vector<uint8_t> encoded = encodePNG(bitmap);
    if (encoded.empty())
        return false;
    return FileSystem::writeFileAtomically(path, encoded.data(), encoded.size());
}
