/*
 * Makes small test pictures in memory: plain bitmaps, PNG, JPEG and animated GIF bytes, and PNGs
 * whose header claims another size. The bitmap fill feeds the PNG encoder, while JPEG and GIF go
 * straight to their libraries. Each encoder gathers its output in a byte vector, which writeFile
 * can put on disk.
 */
#include "TestImages.h"

#include "platform/ui/ImageEncoder.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include <gif_lib.h>
#include <jpeglib.h>

namespace TestImages {

std::shared_ptr<CGImage> solid(int width, int height, CGPixel color)
{
    auto bitmap = CGImage::create(width, height, color.alpha != 255);
    // Each channel is scaled by alpha and packed with alpha in the top byte and blue in the
    // lowest: red 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
    uint32_t premultiplied = (uint32_t(color.alpha) << 24) | (uint32_t(color.red * color.alpha / 255) << 16)
        | (uint32_t(color.green * color.alpha / 255) << 8) | uint32_t(color.blue * color.alpha / 255);
    uint8_t* data = bitmap->mutableData();
    for (int y = 0; y < height; ++y) {
        // Rows are found through bytesPerRow because a row may be longer than width * 4 bytes.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * bitmap->bytesPerRow());
        for (int x = 0; x < width; ++x)
            row[x] = premultiplied;
    }
    bitmap->markDirty();
    return bitmap;
}

std::vector<uint8_t> png(int width, int height, CGPixel color)
{
    return ImageEncoder::encodePNG(*solid(width, height, color));
}

std::vector<uint8_t> jpeg(int width, int height, CGPixel color, bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // Given a null buffer, the library allocates and grows its own, which the caller must free.
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality and progression
    // then adjust them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = color.red;
        row[x * 3 + 1] = color.green;
        row[x * 3 + 2] = color.blue;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    // The pointer and size are final only after jpeg_finish_compress, so the copy waits for it.
    std::vector<uint8_t> bytes(output, output + size);
    jpeg_destroy_compress(&info);
    free(output);
    return bytes;
}

static int appendGifBytes(GifFileType* gif, const GifByteType* data, int length)
{
    // UserData is the vector that gif() passed to EGifOpen. Returning the full length tells the
    // library that nothing was cut short.
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

std::vector<uint8_t> gif(int width, int height, const std::vector<GifFrame>& frames)
{
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* file = EGifOpen(&bytes, appendGifBytes, &error);
    GifColorType colors[4] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 0, 0, 0 } };
    ColorMapObject* palette = GifMakeMapObject(4, colors);
    // Graphics control extensions belong to GIF89a, and the version must be chosen before the
    // screen descriptor writes the header.
    EGifSetGifVersion(file, true);
    EGifPutScreenDesc(file, width, height, 2, 0, palette);
    for (const GifFrame& frame : frames) {
        GraphicsControlBlock control { frame.disposal, false, frame.delayCentiseconds, 3 };
        GifByteType extension[4];
        size_t length = EGifGCBToExtension(&control, extension);
        // The extension applies to the image that follows, so it is written before each frame's
        // descriptor.
        EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        int frameWidth = frame.width > 0 ? frame.width : width;
        int frameHeight = frame.height > 0 ? frame.height : height;
        EGifPutImageDesc(file, frame.left, frame.top, frameWidth, frameHeight, false, nullptr);
        std::vector<GifPixelType> line(static_cast<size_t>(frameWidth), frame.colorIndex);
        for (int y = 0; y < frameHeight; ++y)
            EGifPutLine(file, line.data(), frameWidth);
    }
    // Closing writes the trailer into bytes, so it must come before the return.
    EGifCloseFile(file, &error);
    GifFreeMapObject(palette);
    return bytes;
}

static uint32_t crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

static void putBigEndian(uint8_t* out, uint32_t value)
{
    out[0] = value >> 24;
    out[1] = value >> 16;
    out[2] = value >> 8;
    out[3] = value;
}

std::vector<uint8_t> withPNGSize(std::vector<uint8_t> png, uint32_t width, uint32_t height)
{
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    putBigEndian(&png[16], width);
    putBigEndian(&png[20], height);
    // The checksum covers the type and 13 data bytes, 17 from offset 12, and sits at 29. It is
    // computed last because it includes the new sizes.
    putBigEndian(&png[29], crc32(&png[12], 17));
    return png;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}
