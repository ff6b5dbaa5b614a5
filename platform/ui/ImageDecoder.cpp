/*
 * Turns encoded bytes into bitmaps of premultiplied B, G, R, A pixels. decode picks a decoder from
 * the leading bytes: PNG goes through libpng's simplified interface, JPEG through libjpeg with
 * errors leaving by longjmp, and GIF by drawing frames on one shared canvas that is copied after
 * each. decodeWhenUsed is the route for a single still picture; for PNG it checks the header now
 * and leaves the pixels to a closure. Library state is released on failure as well as on success,
 * so new return paths must keep to that.
 */
#include "platform/ui/ImageDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <bit>
#include <csetjmp>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

// Bitmaps are written as B, G, R, A bytes, which is Cairo's ARGB32 only on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little);

ImageDecoder::Format ImageDecoder::sniff(const uint8_t* data, size_t size)
{
    static constexpr uint8_t pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // The length is tested first, so that the comparison doesn't read past the end of a short
    // buffer.
    if (size >= sizeof(pngSignature) && std::memcmp(data, pngSignature, sizeof(pngSignature)) == 0)
        return Format::PNG;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return Format::JPEG;
    if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0))
        return Format::GIF;
    return Format::Unknown;
}

std::vector<ImageDecoder::Frame> ImageDecoder::decode(const uint8_t* data, size_t size, size_t maxFrames)
{
    if (!data || maxFrames == 0)
        return {};
    std::shared_ptr<CGImage> still;
    switch (sniff(data, size)) {
    case Format::PNG:
        still = decodePNG(data, size);
        break;
    case Format::JPEG:
        still = decodeJPEG(data, size);
        break;
    case Format::GIF:
        return decodeGIF(data, size, maxFrames);
    case Format::Unknown:
        return {};
    }
    if (!still)
        return {};
    return { Frame { std::move(still), std::nullopt } };
}

static void premultiplyBGRA(uint8_t* pixels, unsigned width, unsigned height, int bytesPerRow)
{
    for (unsigned y = 0; y < height; ++y) {
        uint8_t* pixel = pixels + static_cast<size_t>(y) * bytesPerRow;
        for (unsigned x = 0; x < width; ++x, pixel += 4) {
            unsigned alpha = pixel[3];
            if (alpha == 255)
                continue;
            // Adding 127 before dividing rounds to the nearest value: 201 at alpha 128 gives
            // (25728 + 127) / 255 = 101, where plain division would give 100.
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<uint8_t>((pixel[channel] * alpha + 127) / 255);
        }
    }
}

namespace {

// Reads the header; false when it is no PNG.
bool beginPNG(png_image& image, const uint8_t* data, size_t size)
{
    // libpng expects the structure zeroed, with its version filled in, before the first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    return png_image_begin_read_from_memory(&image, data, size);
}

bool pngHasAlpha(const png_image& image)
{
    return image.format & PNG_FORMAT_FLAG_ALPHA;
}

// Reads the pixels of a PNG whose header `image` has read into `pixels` as
// premultiplied BGRA; frees `image` either way.
bool finishPNG(png_image& image, uint8_t* pixels, int bytesPerRow)
{
    // Must be read before the format is replaced: PNG_FORMAT_BGRA carries the alpha flag itself,
    // so afterwards every picture would seem to have alpha.
    bool hasAlpha = pngHasAlpha(image);
    image.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&image, nullptr, pixels, bytesPerRow, nullptr)) {
        png_image_free(&image);
        return false;
    }
    if (hasAlpha)
        premultiplyBGRA(pixels, image.width, image.height, bytesPerRow);
    return true;
}

} // namespace

std::shared_ptr<CGImage> ImageDecoder::decodePNG(const uint8_t* data, size_t size)
{
    png_image image;
    if (!beginPNG(image, data, size))
        return nullptr;
    std::shared_ptr<CGImage> bitmap;
    // The size is checked while still unsigned, before the casts to int and the allocation. A
    // refused size and a failed allocation both leave the bitmap null and share the cleanup below.
    if (CGImage::isAcceptableSize(image.width, image.height))
        bitmap = CGImage::create(static_cast<int>(image.width), static_cast<int>(image.height), pngHasAlpha(image));
    if (!bitmap) {
        png_image_free(&image);
        return nullptr;
    }
    if (!finishPNG(image, bitmap->mutableData(), bitmap->bytesPerRow()))
        return nullptr;
    bitmap->markDirty();
    return bitmap;
}

std::shared_ptr<CGImage> ImageDecoder::decodePNGWhenUsed(std::shared_ptr<const std::vector<uint8_t>> data)
{
    png_image header;
    if (!beginPNG(header, data->data(), data->size()))
        return nullptr;
    // This releases only libpng's inner state; the width, height and format are plain fields and
    // stay readable below.
    png_image_free(&header);
    if (!CGImage::isAcceptableSize(header.width, header.height))
        return nullptr;
    // The closure shares ownership of the bytes, because it reads them again from the header on
    // when the pixels are wanted.
    return CGImage::createFilledOnFirstUse(static_cast<int>(header.width), static_cast<int>(header.height), pngHasAlpha(header),
        [data](uint8_t* pixels, int bytesPerRow) {
            png_image image;
            if (beginPNG(image, data->data(), data->size()))
                finishPNG(image, pixels, bytesPerRow);
        });
}

std::shared_ptr<CGImage> ImageDecoder::decodeWhenUsed(std::shared_ptr<const std::vector<uint8_t>> data)
{
    if (!data)
        return nullptr;
    if (sniff(data->data(), data->size()) == Format::PNG)
        return decodePNGWhenUsed(std::move(data));
    // The limit of one frame stops a GIF after its first picture.
    auto frames = decode(data->data(), data->size(), 1);
    return frames.empty() ? nullptr : std::move(frames.front().image);
}

namespace {

// Lives on the heap so that its fields keep their values across the
// longjmp with which libjpeg reports errors.
struct JpegDecoding {
    jpeg_decompress_struct info;
    jpeg_error_mgr errorManager;
    jmp_buf errorJump;
    // The bitmap and the row buffer are members, not locals of the reading function, because
    // longjmp runs no destructors. Here they are freed along with the structure when decodeJPEG
    // returns.
    std::shared_ptr<CGImage> bitmap;
    std::vector<uint8_t> cmykRow;
};

void jpegErrorExit(j_common_ptr info)
{
    // libjpeg requires that an error handler doesn't return, so this jumps to the setjmp in
    // decodeJPEG, finding the buffer through client_data.
    auto* decoding = static_cast<JpegDecoding*>(info->client_data);
    longjmp(decoding->errorJump, 1);
}

// Takes the place of libjpeg's default, which prints messages to stderr.
void jpegIgnoreMessage(j_common_ptr) { }

bool isCMYK(J_COLOR_SPACE space)
{
    // libjpeg can turn YCCK into CMYK but not into RGB, so both are read as CMYK and converted
    // here.
    return space == JCS_CMYK || space == JCS_YCCK;
}

// Adobe writes CMYK inverted; other producers store plain ink amounts.
void convertCMYKRow(const uint8_t* cmyk, uint8_t* bgra, unsigned width, bool inverted)
{
    for (unsigned x = 0; x < width; ++x, cmyk += 4, bgra += 4) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        // From here on the values mean light left over, not ink: no ink, 0, becomes 255.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Each colour is dimmed by black: c = 255, m = 100, y = 0, k = 128 gives red 128, green 50
        // and blue 0.
        bgra[0] = static_cast<uint8_t>(y * k / 255);
        bgra[1] = static_cast<uint8_t>(m * k / 255);
        bgra[2] = static_cast<uint8_t>(c * k / 255);
        bgra[3] = 255;
    }
}

void readJpegRows(JpegDecoding& decoding)
{
    jpeg_decompress_struct& info = decoding.info;
    CGImage& bitmap = *decoding.bitmap;
    uint8_t* pixels = bitmap.mutableData();
    bool cmyk = isCMYK(info.jpeg_color_space);
    if (cmyk)
        decoding.cmykRow.resize(static_cast<size_t>(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        uint8_t* destination = pixels + static_cast<size_t>(info.output_scanline) * bitmap.bytesPerRow();
        // Other pictures are written by libjpeg straight into the bitmap's row; CMYK passes
        // through the row buffer first. jpeg_read_scanlines advances output_scanline, which is
        // what ends the loop.
        JSAMPROW row = cmyk ? decoding.cmykRow.data() : destination;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
        if (cmyk)
            convertCMYKRow(decoding.cmykRow.data(), destination, info.output_width, info.saw_Adobe_marker);
    }
    bitmap.markDirty();
}

}

std::shared_ptr<CGImage> ImageDecoder::decodeJPEG(const uint8_t* data, size_t size)
{
    auto decoding = std::make_unique<JpegDecoding>();
    jpeg_decompress_struct& info = decoding->info;
    info.err = jpeg_std_error(&decoding->errorManager);
    decoding->errorManager.error_exit = jpegErrorExit;
    decoding->errorManager.output_message = jpegIgnoreMessage;
    jpeg_create_decompress(&info);
    info.client_data = decoding.get();

    // The first pass returns 0 and goes on. An error in a later libjpeg call comes back here with
    // 1, and the decompressor is destroyed once.
    if (setjmp(decoding->errorJump)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // When the data runs out, this source hands libjpeg an end-of-image marker, so a file cut
    // short gives warnings instead of an error.
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!CGImage::isAcceptableSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Reading the header sets a default output format and starting the decompression fixes it, so
    // the choice has to be made between the two. The output size used for the bitmap is known only
    // after the start.
    info.out_color_space = isCMYK(info.jpeg_color_space) ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    decoding->bitmap = CGImage::create(static_cast<int>(info.output_width), static_cast<int>(info.output_height), false);
    if (!decoding->bitmap) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    readJpegRows(*decoding);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::move(decoding->bitmap);
}

namespace {

struct GifInput {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

int readGifBytes(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* input = static_cast<GifInput*>(gif->UserData);
    // A negative length counts as 0, and near the end only the rest is copied: with 10 bytes left,
    // a request for 255 returns 10, which giflib treats as a read failure. The offset never passes
    // the size, so the subtraction can't wrap.
    size_t count = std::min(static_cast<size_t>(std::max(length, 0)), input->size - input->offset);
    std::memcpy(buffer, input->data + input->offset, count);
    input->offset += count;
    return static_cast<int>(count);
}

// The picture a viewer shows: frames drawn over what the earlier frames
// left, according to each frame's disposal.
class GifCanvas {
public:
    // A canvas of the system's zeroed pages: a large one declared by a small
    // file costs nothing where no frame draws.
    GifCanvas(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_pixels(static_cast<uint32_t*>(std::calloc(pixelCount(), sizeof(uint32_t))))
    {
    }

    bool isAllocated() const { return m_pixels != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    bool readFrame(GifFileType* gif, const GraphicsControlBlock& control)
    {
        const GifImageDesc& desc = gif->Image;
        // A frame's own colour table takes precedence over the one shared by the file.
        const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!colors || desc.Width <= 0 || desc.Height <= 0)
            return false;
        // A frame may declare a size larger than the canvas, and the line buffer and row list
        // below are sized from it.
        if (!CGImage::isAcceptableSize(static_cast<size_t>(desc.Width), static_cast<size_t>(desc.Height)))
            return false;
        // Only a frame that is disposed to what was there before needs it kept.
        if (control.DisposalMode == DISPOSE_PREVIOUS)
            m_beforeFrame.assign(m_pixels.get(), m_pixels.get() + pixelCount());
        std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
        for (int row : rowOrder(desc)) {
            // Rows already drawn stay on the canvas, but decodeGIF then stops without adding this
            // frame.
            if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK)
                return false;
            drawLine(line, desc.Left, desc.Top + row, *colors, control.TransparentColor);
        }
        return true;
    }

    std::shared_ptr<CGImage> snapshot() const
    {
        // Canvas pixels are either fully opaque or zero, so they already count as premultiplied
        // and are copied as they are.
        auto bitmap = CGImage::create(m_width, m_height, true);
        if (!bitmap)
            return nullptr;
        uint8_t* data = bitmap->mutableData();
        // Rows are copied one by one because the bitmap's row length in bytes may differ from the
        // width times 4.
        for (int y = 0; y < m_height; ++y)
            std::memcpy(data + static_cast<size_t>(y) * bitmap->bytesPerRow(), &m_pixels[static_cast<size_t>(y) * m_width], static_cast<size_t>(m_width) * 4);
        bitmap->markDirty();
        return bitmap;
    }

    void dispose(const GifImageDesc& desc, int disposal)
    {
        if (disposal == DISPOSE_PREVIOUS) {
            // Puts back the canvas that readFrame saved before drawing, so it relies on both calls
            // getting the same disposal mode.
            std::copy(m_beforeFrame.begin(), m_beforeFrame.end(), m_pixels.get());
            return;
        }
        if (disposal != DISPOSE_BACKGROUND)
            return;
        // Clears only the frame's rectangle, clipped to the canvas, and to transparent, not to the
        // file's background colour. Other modes leave the frame in place for the next one to draw
        // over.
        for (int y = std::max(desc.Top, 0); y < std::min(desc.Top + desc.Height, m_height); ++y) {
            for (int x = std::max(desc.Left, 0); x < std::min(desc.Left + desc.Width, m_width); ++x)
                m_pixels[static_cast<size_t>(y) * m_width + x] = 0;
        }
    }

private:
    struct FreePixels {
        // The pixels come from calloc, so they must go back through free, not delete.
        void operator()(uint32_t* pixels) const { std::free(pixels); }
    };

    size_t pixelCount() const { return static_cast<size_t>(m_width) * static_cast<size_t>(m_height); }

    static std::vector<int> rowOrder(const GifImageDesc& desc)
    {
        std::vector<int> rows;
        rows.reserve(static_cast<size_t>(desc.Height));
        if (!desc.Interlace) {
            for (int y = 0; y < desc.Height; ++y)
                rows.push_back(y);
            return rows;
        }
        // Interlaced rows are stored in four passes. For a height of 10 the order is 0, 8, then 4,
        // then 2, 6, then 1, 3, 5, 7, 9.
        static constexpr int starts[] = { 0, 4, 2, 1 };
        static constexpr int steps[] = { 8, 8, 4, 2 };
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = starts[pass]; y < desc.Height; y += steps[pass])
                rows.push_back(y);
        }
        return rows;
    }

    void drawLine(const std::vector<GifPixelType>& line, int left, int y, const ColorMapObject& colors, int transparent)
    {
        if (y < 0 || y >= m_height)
            return;
        for (size_t i = 0; i < line.size(); ++i) {
            int x = left + static_cast<int>(i);
            int index = line[i];
            // A transparent pixel leaves what earlier frames drew. An index beyond the colour
            // table is skipped too, since the lookup would read past its end. NO_TRANSPARENT_COLOR
            // is negative, so it matches no index.
            if (x < 0 || x >= m_width || index == transparent || index >= colors.ColorCount)
                continue;
            const GifColorType& color = colors.Colors[index];
            // Alpha sits in the top byte and blue in the lowest, which on a little-endian machine
            // is B, G, R, A in memory.
            m_pixels[static_cast<size_t>(y) * m_width + x] = 0xff000000u | (uint32_t(color.Red) << 16) | (uint32_t(color.Green) << 8) | color.Blue;
        }
    }

    // Both sizes must stay declared before m_pixels, whose initializer calls pixelCount().
    int m_width;
    int m_height;
    std::unique_ptr<uint32_t[], FreePixels> m_pixels;
    std::vector<uint32_t> m_beforeFrame;
};

bool skipExtensionBlocks(GifFileType* gif, GifByteType* block)
{
    // giflib sets the block to null at the end of the extension. All blocks have to be consumed
    // before the next record can be read.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            return false;
    }
    return true;
}

struct GifFileCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

}

std::vector<ImageDecoder::Frame> ImageDecoder::decodeGIF(const uint8_t* data, size_t size, size_t maxFrames)
{
    // Declared before the GIF handle so that it outlives it; the handle keeps a pointer to it for
    // reading.
    GifInput input { data, size, 0 };
    int error = 0;
    std::unique_ptr<GifFileType, GifFileCloser> gif(DGifOpen(&input, readGifBytes, &error));
    if (!gif)
        return {};

    std::vector<Frame> frames;
    std::unique_ptr<GifCanvas> canvas;
    GraphicsControlBlock control { DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR };
    bool hasControl = false;
    size_t decodedPixels = 0;

    while (frames.size() < maxFrames) {
        GifRecordType record;
        // A damaged stream ends the loop just as the normal trailer does, and the frames finished
        // so far are returned.
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK || record == TERMINATE_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK)
                break;
            // The block's first byte is its length and the fields follow it. The values are kept
            // for the next image record.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                hasControl = true;
            if (!skipExtensionBlocks(gif.get(), block))
                break;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) != GIF_OK)
            break;

        // The canvas waits for the first image, whose size stands in for a screen width or height
        // of zero.
        if (!canvas) {
            int width = gif->SWidth > 0 ? gif->SWidth : gif->Image.Width;
            int height = gif->SHeight > 0 ? gif->SHeight : gif->Image.Height;
            if (width <= 0 || height <= 0 || !CGImage::isAcceptableSize(static_cast<size_t>(width), static_cast<size_t>(height)))
                return {};
            canvas = std::make_unique<GifCanvas>(width, height);
            if (!canvas->isAllocated())
                return {};
        }
        size_t canvasPixels = static_cast<size_t>(canvas->width()) * canvas->height();
        // Each frame costs a full canvas however little it draws: a 10 by 10 frame on a 1000 by
        // 1000 canvas adds 1,000,000 pixels. Going over the cap discards the whole result,
        // including frames already decoded.
        if (decodedPixels + canvasPixels > CGImage::kMaxPixels)
            return {};
        if (!canvas->readFrame(gif.get(), control))
            break;
        auto bitmap = canvas->snapshot();
        if (!bitmap)
            return {};
        decodedPixels += canvasPixels;
        std::optional<double> delay;
        // GIF delays count hundredths of a second, so 10 becomes 0.1.
        if (hasControl)
            delay = control.DelayTime / 100.0;
        frames.push_back({ std::move(bitmap), delay });
        // Disposal prepares the canvas for the next frame, so it must come after the snapshot or
        // this frame would lose its own pixels.
        canvas->dispose(gif->Image, control.DisposalMode);
        // A control block applies to one frame only; without this reset its delay, transparency
        // and disposal would carry over to a following frame that has none.
        control = { DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR };
        hasControl = false;
    }
    return frames;
}
