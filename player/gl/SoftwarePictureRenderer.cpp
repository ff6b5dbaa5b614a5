/*
 * Converts and scales a kept picture into an ARGB bitmap with libswscale. setPicture() copies the
 * planes into one buffer; draw() turns the quad's vertices into a target span and a source span
 * per side, blackens the target where the picture leaves room, and has the scaler write the
 * picture. The copy and the scaler last until release(), after which draw() refuses until the next
 * setPicture(). Nothing here locks, so the caller has to serialise the calls.
 */
#include "player/gl/SoftwarePictureRenderer.h"

#include "platform/ui/CGImage.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Goes row by row because bytesPerRow() may be more than width x 4.
void fillBlack(CGImage& target)
{
    uint8_t* pixels = target.mutableData();
    for (int row = 0; row < target.height(); ++row) {
        auto* line = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(row) * static_cast<size_t>(target.bytesPerRow()));
        std::fill(line, line + target.width(), 0xff000000u);
    }
}

// The part of a side that the quad covers: `extent` pixels of the picture's
// `size` drawn over `length` target pixels (more than the target where the
// picture fills it and is cut).
struct Span {
    int targetStart;
    int targetLength;
    int sourceStart;
    int sourceLength;
};

// Centres the visible part in both target and source. An extent of 1200 over a length of 800 with
// a size of 600 gives 800 target pixels from 0 and 600 x 800 / 1200 = 400 source pixels from 100.
Span spanOf(double extent, int length, int size, bool evenStart)
{
    Span span {};
    span.targetLength = std::clamp(static_cast<int>(std::lround(extent)), 0, length);
    span.targetStart = (length - span.targetLength) / 2;
    span.sourceLength = std::clamp(static_cast<int>(std::lround(size * span.targetLength / extent)), 1, size);
    span.sourceStart = (size - span.sourceLength) / 2;
    // A 4:2:0 chroma sample spans two pixels, so the start must be even for its half to be exact:
    // 75 becomes 74, chroma 37.
    if (evenStart)
        span.sourceStart &= ~1;
    return span;
}

}

SoftwarePictureRenderer::SoftwarePictureRenderer(bool isYUV)
    : m_isYUV(isYUV)
{
}

SoftwarePictureRenderer::~SoftwarePictureRenderer()
{
    sws_freeContext(m_scaler);
}

void SoftwarePictureRenderer::setPicture(const uint8_t* const* planes, int width, int height)
{
    if (!planes || width <= 0 || height <= 0)
        return;
    // Odd sizes round up: a 5 x 3 YUV picture takes 15 + 6 + 6 = 27 bytes.
    size_t chromaWidth = static_cast<size_t>(width + 1) / 2;
    size_t chromaHeight = static_cast<size_t>(height + 1) / 2;
    size_t sizes[3] = { static_cast<size_t>(width) * static_cast<size_t>(height) * (m_isYUV ? 1 : 3), 0, 0 };
    if (m_isYUV)
        sizes[1] = sizes[2] = chromaWidth * chromaHeight;
    m_pixels.resize(sizes[0] + sizes[1] + sizes[2]);
    uint8_t* next = m_pixels.data();
    for (int plane = 0; plane < 3; ++plane) {
        // The planes point into m_pixels, so they are set again after each resize, which may move
        // the buffer. An RGB picture leaves the last two null.
        m_planes[plane] = sizes[plane] ? next : nullptr;
        if (sizes[plane])
            std::memcpy(next, planes[plane], sizes[plane]);
        next += sizes[plane];
    }
    m_width = width;
    m_height = height;
}

void SoftwarePictureRenderer::release()
{
    // The swap gives the memory back, which clear() would not.
    std::vector<uint8_t>().swap(m_pixels);
    std::fill(std::begin(m_planes), std::end(m_planes), nullptr);
    m_width = 0;
    m_height = 0;
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
}

bool SoftwarePictureRenderer::draw(CGImage& target, const float* vertices)
{
    if (!hasPicture())
        return false;
    // The quad's corners are (±x, ±y) in GL's -1 to 1 across the target.
    Span across = spanOf(vertices[2] * target.width(), target.width(), m_width, m_isYUV);
    // Index 2 is the right corner's x and index 7 the top corner's y. With x = 0.75 a target 800
    // wide gets an extent of 600.
    Span down = spanOf(vertices[7] * target.height(), target.height(), m_height, m_isYUV);
    if (across.targetLength < target.width() || down.targetLength < target.height())
        fillBlack(target);
    if (across.targetLength == 0 || down.targetLength == 0)
        return true;
    bool ownSize = across.sourceLength == across.targetLength && down.sourceLength == down.targetLength;
    // This frees the old scaler and makes a new one when sizes or flags changed, so the result
    // must replace m_scaler. At equal sizes no filtering is needed.
    m_scaler = sws_getCachedContext(m_scaler, across.sourceLength, down.sourceLength, m_isYUV ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_RGB24,
        across.targetLength, down.targetLength, AV_PIX_FMT_RGB32, ownSize ? SWS_POINT : SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return false;
    const uint8_t* source[4] {};
    int sourceStrides[4] {};
    if (m_isYUV) {
        // Full range, as the GL renderer's shader converts.
        const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
        // Set for each drawing, because a newly made scaler starts with its default range. 1 << 16
        // is 1.0 in 16.16 fixed point for contrast and saturation.
        sws_setColorspaceDetails(m_scaler, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
        int chromaWidth = (m_width + 1) / 2;
        source[0] = m_planes[0] + static_cast<size_t>(down.sourceStart) * static_cast<size_t>(m_width) + static_cast<size_t>(across.sourceStart);
        for (int plane = 1; plane < 3; ++plane)
            source[plane] = m_planes[plane] + static_cast<size_t>(down.sourceStart / 2) * static_cast<size_t>(chromaWidth) + static_cast<size_t>(across.sourceStart / 2);
        sourceStrides[0] = m_width;
        sourceStrides[1] = sourceStrides[2] = chromaWidth;
    } else {
        source[0] = m_planes[0] + (static_cast<size_t>(down.sourceStart) * static_cast<size_t>(m_width) + static_cast<size_t>(across.sourceStart)) * 3;
        sourceStrides[0] = m_width * 3;
    }
    uint8_t* destination[4] { target.mutableData() + static_cast<size_t>(down.targetStart) * static_cast<size_t>(target.bytesPerRow())
        + static_cast<size_t>(across.targetStart) * 4 };
    int destinationStrides[4] { target.bytesPerRow() };
    // The slice starts at 0 since the source pointers already stand at the crop.
    sws_scale(m_scaler, source, sourceStrides, 0, down.sourceLength, destination, destinationStrides);
    return true;
}
