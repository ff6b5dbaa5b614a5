/*
 * Encodes PNG, JPEG and GIF pictures in memory, from a described colour or from drawn pixels. The
 * description is checked first and then handed to the maker of its format. Both GIF makers only
 * fill a plan, which one shared writer carries out row by row, and the plain JPEG maker paints its
 * pixels and passes them to the pixel encoder. Empty bytes are the makers' sign of failure, which
 * the description reader turns into an error text.
 */
#include "devportal/PortalPictures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace {

// Bounds the memory a description can ask for: at four bytes a pixel, the largest PNG buffer is
// 4096 * 4096 * 4 bytes, or 64 MiB.
constexpr int kPictureLargestSide = 4096;

// The shift picks the byte of a 0xAARRGGBB colour: 24 is alpha, 16 red, 8 green and 0 blue.
uint8_t channel(uint32_t color, int shift)
{
    return static_cast<uint8_t>((color >> shift) & 0xff);
}

// A fixed texture so that the same description always gives the same bytes.
uint8_t noiseAt(int x, int y, int component)
{
    // The arithmetic is unsigned on purpose, since these products overflow and only unsigned
    // overflow is defined to wrap.
    uint32_t value = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ static_cast<uint32_t>(component) * 83492791u;
    value ^= value >> 13;
    value *= 0x5bd1e995u;
    value ^= value >> 15;
    // The mask keeps the texture within 0 to 127, so that the JPEG maker can add it to half a
    // channel without leaving a byte.
    return static_cast<uint8_t>(value & 0x7f);
}

// A missing colour is an opaque mid grey. Six digits get full alpha, so "#3366cc" becomes
// 0xff3366cc, while eight digits are taken with the alpha they carry.
std::optional<uint32_t> parseColor(const Value& value)
{
    if (value.isNull())
        return 0xff808080u;
    std::string text = value.stringValue();
    if (text.starts_with('#'))
        text.erase(0, 1);
    // Length and digits are checked before the conversion because strtoul itself accepts blanks, a
    // sign or "0x" and silently stops at the first character it cannot read.
    if ((text.size() != 6 && text.size() != 8) || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    auto color = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return text.size() == 6 ? (0xff000000u | color) : color;
}

}

Bytes PortalPictures::png(int width, int height, uint32_t argb)
{
    // The cast comes first so that the whole product is computed as size_t rather than int.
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
    // Packing in place works because the write position never overtakes the read position: three
    // bytes go out for every four read. The vector keeps its old length, and libpng reads just the
    // packed part.
    if (image.format == PNG_FORMAT_RGB) {
        // Drop the alpha bytes: an opaque picture is written without alpha.
        size_t out = 0;
        for (size_t index = 0; index < pixels.size(); index += 4) {
            pixels[out++] = pixels[index];
            pixels[out++] = pixels[index + 1];
            pixels[out++] = pixels[index + 2];
        }
    }
    // The first call has no buffer and only reports the size needed; the second one writes. A row
    // stride of 0 tells libpng that the rows follow each other without padding.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        return {};
    Bytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        return {};
    // The second call sets the size to the bytes really written, so the buffer is cut to that.
    bytes.resize(size);
    return bytes;
}

Bytes PortalPictures::jpeg(int width, int height, uint32_t rgb, int quality, bool progressive, bool noise)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int component = 0; component < 3; ++component) {
                int base = channel(rgb, 16 - component * 8);
                // With noise the colour is halved to make room for the texture: a channel of 204
                // ranges from 102 to 229, and even 255 gives at most 127 + 127 = 254.
                int value = noise ? (base / 2 + noiseAt(x, y, component)) : base;
                pixels[(static_cast<size_t>(y) * width + x) * 3 + component] = static_cast<uint8_t>(value);
            }
        }
    }
    return jpegOfPixels(width, height, pixels, quality, progressive);
}

Bytes PortalPictures::jpegOfPixels(int width, int height, const std::vector<uint8_t>& rgb, int quality, bool progressive)
{
    // A buffer that is too short is refused, as the row pointers below would run past its end.
    // Surplus bytes are ignored.
    if (rgb.size() < static_cast<size_t>(width) * height * 3)
        return {};
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before the compressor is created, because creation can
    // already report an error through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates and grows one itself and leaves it to the caller to
    // free. It keeps the addresses of both variables, so they must live until compression is
    // finished.
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, which is why that is set before. Quality and
    // progression change those defaults, so they have to follow; set earlier, they would be
    // overwritten.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // The library advances next_scanline itself with every row it takes, so the loop needs no
    // counter of its own.
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows it does not write to as non-const pointers.
        auto* row = const_cast<uint8_t*>(rgb.data()) + static_cast<size_t>(info.next_scanline) * width * 3;
        JSAMPROW pointer = row;
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    // The pointer and the size are final only once compression has finished. The bytes are copied
    // out before the buffer, which came from malloc, is released with free.
    Bytes bytes(output, output + size);
    jpeg_destroy_compress(&info);
    std::free(output);
    return bytes;
}

namespace {

// Output callback of giflib: UserData is the Bytes object given to EGifOpen. The full length is
// returned because giflib treats a smaller count as a failed write.
int appendGifBytes(GifFileType* file, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(file->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// What a GIF writer needs of a sequence of frames: the palette (a power of
// two entries), each frame's delay (none: no graphic control block) and
// each frame's rows of palette indexes.
struct GifPlan {
    // Every frame covers this whole area; partial frames are not supported.
    int width = 0;
    int height = 0;
    std::vector<GifColorType> palette;
    size_t frameCount = 0;
    bool loops = false;
    // Asked once per frame. An empty result leaves the control block out, whereas a delay of 0
    // still writes one.
    std::function<std::optional<int>(size_t frame)> delayOf;
    // Must set all `width` entries of the line, with indexes that lie inside the palette. The same
    // line buffer is reused for every row, so anything left unset keeps the previous row's value.
    std::function<void(size_t frame, int y, std::vector<GifPixelType>& line)> fillLine;
};

// Writes the application extension that players read as a repeat count: the name block first, then
// a block holding 1 and a 16-bit count, where 0 means without end. It belongs after the screen
// description and before the first frame.
bool putLoopForever(GifFileType* file)
{
    static const GifByteType application[] = { 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0' };
    static const GifByteType forever[] = { 1, 0, 0 };
    return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK
        && EGifPutExtensionBlock(file, sizeof(application), application) == GIF_OK
        && EGifPutExtensionBlock(file, sizeof(forever), forever) == GIF_OK
        && EGifPutExtensionTrailer(file) == GIF_OK;
}

// `written` carries the first failure through the rest: once false, no later step writes, yet the
// file is still closed and the palette freed. A partly written picture is never returned.
Bytes writeGif(const GifPlan& plan)
{
    Bytes bytes;
    int error = 0;
    GifFileType* file = EGifOpen(&bytes, appendGifBytes, &error);
    if (!file)
        return {};
    ColorMapObject* palette = GifMakeMapObject(static_cast<int>(plan.palette.size()), plan.palette.data());
    // Extensions belong to GIF89a, and the version goes out together with the screen description,
    // so it must be chosen before that call.
    EGifSetGifVersion(file, true);
    // giflib copies the palette into the file's own structure, so this one remains ours to free at
    // the end.
    bool written = EGifPutScreenDesc(file, plan.width, plan.height, 8, 0, palette) == GIF_OK;
    if (written && plan.loops)
        written = putLoopForever(file);
    std::vector<GifPixelType> line(static_cast<size_t>(plan.width));
    for (size_t index = 0; written && index < plan.frameCount; ++index) {
        if (auto delay = plan.delayOf(index)) {
            GraphicsControlBlock control { DISPOSAL_UNSPECIFIED, false, *delay, NO_TRANSPARENT_COLOR };
            GifByteType extension[4];
            size_t length = EGifGCBToExtension(&control, extension);
            written = EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
        }
        // No palette of its own is given for the frame, so its indexes refer to the shared one.
        written = written && EGifPutImageDesc(file, 0, 0, plan.width, plan.height, false, nullptr) == GIF_OK;
        for (int y = 0; written && y < plan.height; ++y) {
            plan.fillLine(index, y, line);
            written = EGifPutLine(file, line.data(), plan.width) == GIF_OK;
        }
    }
    // Closing writes the trailer byte that ends a GIF, so the bytes are complete only after this
    // call.
    EGifCloseFile(file, &error);
    GifFreeMapObject(palette);
    return written ? bytes : Bytes {};
}

// Six levels of red, seven of green and six of blue: 252 colours that any
// drawn frame maps onto without a quantiser.
constexpr int kRedLevels = 6;
constexpr int kGreenLevels = 7;
constexpr int kBlueLevels = 6;

// The cube fills entries 0 to 251; the last four stay black and only bring the count to 256, a
// power of two.
std::vector<GifColorType> cubePalette()
{
    std::vector<GifColorType> palette(256, GifColorType { 0, 0, 0 });
    for (int r = 0; r < kRedLevels; ++r) {
        for (int g = 0; g < kGreenLevels; ++g) {
            for (int b = 0; b < kBlueLevels; ++b) {
                // Blue varies fastest, then green, then red. Each level is spread over 0 to 255:
                // red and blue in steps of 51, green as 0, 42, 85, 127, 170, 212 and 255.
                palette[static_cast<size_t>((r * kGreenLevels + g) * kBlueLevels + b)] = {
                    static_cast<GifByteType>(r * 255 / (kRedLevels - 1)),
                    static_cast<GifByteType>(g * 255 / (kGreenLevels - 1)),
                    static_cast<GifByteType>(b * 255 / (kBlueLevels - 1)) };
            }
        }
    }
    return palette;
}

GifPixelType cubeIndexOf(const uint8_t* rgb)
{
    // Adding 127 before the division rounds to the nearest level instead of down: a red of 200
    // gives 1127 / 255 = 4, which the palette shows as 204.
    auto level = [](uint8_t value, int levels) { return (value * (levels - 1) + 127) / 255; };
    // The formula must stay the same as in cubePalette, or colours would point at wrong entries.
    // Pure green, for example, is (0 * 7 + 6) * 6 + 0 = 36.
    return static_cast<GifPixelType>((level(rgb[0], kRedLevels) * kGreenLevels + level(rgb[1], kGreenLevels)) * kBlueLevels + level(rgb[2], kBlueLevels));
}

}

Bytes PortalPictures::gif(int width, int height, const std::vector<GifFrame>& frames)
{
    // One palette entry per frame; giflib wants a power of two.
    size_t colorCount = 2;
    // Three frames give four entries, the last one staying black.
    while (colorCount < frames.size())
        colorCount *= 2;
    GifPlan plan { width, height, std::vector<GifColorType>(colorCount, GifColorType { 0, 0, 0 }), frames.size(), false, {}, {} };
    for (size_t index = 0; index < frames.size(); ++index)
        plan.palette[index] = { channel(frames[index].rgb, 16), channel(frames[index].rgb, 8), channel(frames[index].rgb, 0) };
    plan.delayOf = [&frames](size_t frame) { return frames[frame].delayCentiseconds; };
    // The frame number is itself the palette index, so frames of equal colour still have an entry
    // each. An index is one byte, which limits this maker to 256 frames.
    plan.fillLine = [](size_t frame, int, std::vector<GifPixelType>& line) { std::fill(line.begin(), line.end(), static_cast<GifPixelType>(frame)); };
    return writeGif(plan);
}

// One frame with too few bytes rejects the whole picture before anything is written.
Bytes PortalPictures::gifOfPixels(int width, int height, const std::vector<std::vector<uint8_t>>& rgbFrames, int delayCentiseconds)
{
    size_t frameSize = static_cast<size_t>(width) * height * 3;
    for (const auto& frame : rgbFrames) {
        if (frame.size() < frameSize)
            return {};
    }
    GifPlan plan { width, height, cubePalette(), rgbFrames.size(), true, {}, {} };
    plan.delayOf = [delayCentiseconds](size_t) { return std::optional<int>(delayCentiseconds); };
    // The frames are captured by reference, which holds because writeGif runs to its end before
    // this function returns.
    plan.fillLine = [&rgbFrames, width](size_t frame, int y, std::vector<GifPixelType>& line) {
        const uint8_t* row = rgbFrames[frame].data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x)
            line[static_cast<size_t>(x)] = cubeIndexOf(row + static_cast<size_t>(x) * 3);
    };
    return writeGif(plan);
}

// Checks run from the size to the colour to the format, and the first one that fails sets `error`.
// The top-level colour is checked for a GIF too, although only the frames' colours are drawn.
std::optional<Bytes> PortalPictures::fromValue(const Value& description, std::string& error)
{
    std::string format = description["format"].stringValue();
    int width = static_cast<int>(description["width"].intValue());
    int height = static_cast<int>(description["height"].intValue());
    if (width <= 0 || height <= 0 || width > kPictureLargestSide || height > kPictureLargestSide) {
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
            // Alpha is masked off because a frame colour is plain RGB.
            GifFrame made { *frameColor & 0xffffffu, std::nullopt };
            if (frame.contains("delay"))
                made.delayCentiseconds = static_cast<int>(frame["delay"].intValue());
            frames.push_back(made);
        }
        // The upper limit follows from gif(), which spends one of at most 256 palette entries on
        // each frame.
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

// The format words are also the MIME subtypes, so no table is needed. The word is not checked
// here; readBody calls this only after fromValue has accepted the description.
std::string PortalPictures::contentTypeOf(const Value& description)
{
    return "image/" + description["format"].stringValue();
}
