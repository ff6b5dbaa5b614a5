#include "devportal/PortalPictures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace {

constexpr int kLargestSide = 4096;

uint8_t channel(uint32_t color, int shift)
{
    return static_cast<uint8_t>((color >> shift) & 0xff);
}

// A fixed texture so that the same description always gives the same bytes.
uint8_t noiseAt(int x, int y, int component)
{
    uint32_t value = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ static_cast<uint32_t>(component) * 83492791u;
    value ^= value >> 13;
    value *= 0x5bd1e995u;
    value ^= value >> 15;
    return static_cast<uint8_t>(value & 0x7f);
}

std::optional<uint32_t> parseColor(const Value& value)
{
    if (value.isNull())
        return 0xff808080u;
    std::string text = value.stringValue();
    if (text.starts_with('#'))
        text.erase(0, 1);
    if ((text.size() != 6 && text.size() != 8) || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    auto color = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return text.size() == 6 ? (0xff000000u | color) : color;
}

}

Bytes PortalPictures::png(int width, int height, uint32_t argb)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t index = 0; index < pixels.size(); index += 4) {
        pixels[index] = channel(argb, 16);
        pixels[index + 1] = channel(argb, 8);
        pixels[index + 2] = channel(argb, 0);
        pixels[index + 3] = channel(argb, 24);
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channel(argb, 24) == 0xff ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    if (image.format == PNG_FORMAT_RGB) {
        // Drop the alpha bytes: an opaque picture is written without alpha.
        size_t out = 0;
        for (size_t index = 0; index < pixels.size(); index += 4) {
            pixels[out++] = pixels[index];
            pixels[out++] = pixels[index + 1];
            pixels[out++] = pixels[index + 2];
        }
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        return {};
    Bytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

Bytes PortalPictures::jpeg(int width, int height, uint32_t rgb, int quality, bool progressive, bool noise)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            for (int component = 0; component < 3; ++component) {
                int base = channel(rgb, 16 - component * 8);
                int value = noise ? (base / 2 + noiseAt(x, y, component)) : base;
                row[static_cast<size_t>(x) * 3 + component] = static_cast<uint8_t>(value);
            }
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    Bytes bytes(output, output + size);
    jpeg_destroy_compress(&info);
    std::free(output);
    return bytes;
}

namespace {

int appendGifBytes(GifFileType* file, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(file->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

}

Bytes PortalPictures::gif(int width, int height, const std::vector<GifFrame>& frames)
{
    // One palette entry per frame; giflib wants a power of two.
    int colorCount = 2;
    while (colorCount < static_cast<int>(frames.size()))
        colorCount *= 2;
    std::vector<GifColorType> colors(static_cast<size_t>(colorCount), GifColorType { 0, 0, 0 });
    for (size_t index = 0; index < frames.size(); ++index)
        colors[index] = { channel(frames[index].rgb, 16), channel(frames[index].rgb, 8), channel(frames[index].rgb, 0) };

    Bytes bytes;
    int error = 0;
    GifFileType* file = EGifOpen(&bytes, appendGifBytes, &error);
    if (!file)
        return {};
    ColorMapObject* palette = GifMakeMapObject(colorCount, colors.data());
    EGifSetGifVersion(file, true);
    bool written = EGifPutScreenDesc(file, width, height, 8, 0, palette) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (size_t index = 0; written && index < frames.size(); ++index) {
        if (frames[index].delayCentiseconds) {
            GraphicsControlBlock control { DISPOSAL_UNSPECIFIED, false, *frames[index].delayCentiseconds, NO_TRANSPARENT_COLOR };
            GifByteType extension[4];
            size_t length = EGifGCBToExtension(&control, extension);
            written = EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
        }
        written = written && EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) == GIF_OK;
        std::fill(line.begin(), line.end(), static_cast<GifPixelType>(index));
        for (int y = 0; written && y < height; ++y)
            written = EGifPutLine(file, line.data(), width) == GIF_OK;
    }
    EGifCloseFile(file, &error);
    GifFreeMapObject(palette);
    return written ? bytes : Bytes {};
}

std::optional<Bytes> PortalPictures::fromValue(const Value& description, std::string& error)
{
    std::string format = description["format"].stringValue();
    int width = static_cast<int>(description["width"].intValue());
    int height = static_cast<int>(description["height"].intValue());
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        error = "a picture needs a width and a height from 1 to 4096";
        return std::nullopt;
    }
    auto color = parseColor(description["color"]);
    if (!color) {
        error = "a picture colour is #rrggbb or #aarrggbb";
        return std::nullopt;
    }
    Bytes bytes;
    if (format == "png") {
        bytes = png(width, height, *color);
    } else if (format == "jpeg") {
        int quality = description.contains("quality") ? static_cast<int>(description["quality"].intValue()) : 90;
        bytes = jpeg(width, height, *color, quality, description["progressive"].boolValue(), description["noise"].boolValue());
    } else if (format == "gif") {
        std::vector<GifFrame> frames;
        for (const auto& frame : description["frames"].asArray()) {
            auto frameColor = parseColor(frame["color"]);
            if (!frameColor) {
                error = "a frame colour is #rrggbb";
                return std::nullopt;
            }
            GifFrame made { *frameColor & 0xffffffu, std::nullopt };
            if (frame.contains("delay"))
                made.delayCentiseconds = static_cast<int>(frame["delay"].intValue());
            frames.push_back(made);
        }
        if (frames.empty() || frames.size() > 256) {
            error = "a GIF has 1 to 256 frames";
            return std::nullopt;
        }
        bytes = gif(width, height, frames);
    } else {
        error = "a picture's format is png, jpeg or gif";
        return std::nullopt;
    }
    if (bytes.empty()) {
        error = "the " + format + " encoder failed";
        return std::nullopt;
    }
    return bytes;
}

std::string PortalPictures::contentTypeOf(const Value& description)
{
    return "image/" + description["format"].stringValue();
}
