/*
 * Draws the shown windows into one cairo bitmap that is kept between frames. Each frame makes sure
 * the bitmap fits the screen, lays out the windows, clears to black, paints them and finally dims
 * the result. The reference renderFrame() returns is to that shared bitmap, so the next frame
 * overwrites it; renderImage() makes a copy for callers that need to keep one.
 */
#include "platform/render/Renderer.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/ImageEncoder.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewPainter.h"

#include <cairo.h>

#include <sys/mman.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

// Constructor and destructor are defined here because the header only declares CGContext, and the
// unique_ptr needs the whole type to delete it.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

namespace {

// The main screen's size in pixels.
std::pair<int, int> screenPixels()
{
    const UIScreen& screen = UIScreen::mainScreen();
    return { static_cast<int>(std::ceil(screen.bounds().size.width * screen.scale())),
        static_cast<int>(std::ceil(screen.bounds().size.height * screen.scale())) };
}

// The frame buffer's memory is touched whole by the first frame. In huge
// pages, where the system offers them on request, that costs two page
// faults instead of a thousand, which under a hypervisor took a tenth of
// the start-up's time.
std::shared_ptr<CGImage> createFrameBuffer(int width, int height)
{
    constexpr size_t kHugePage = 2 << 20;
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // Rounded up to whole huge pages, as aligned_alloc wants a multiple of the alignment. A 750 x
    // 1334 screen has rows of 3000 bytes, 4,002,000 in all, which becomes 4,194,304: two pages of
    // 2 MiB.
    size_t size = (static_cast<size_t>(stride) * height + kHugePage - 1) / kHugePage * kHugePage;
    void* pixels = std::aligned_alloc(kHugePage, size);
    if (!pixels)
        return CGImage::create(width, height, false);
    // Only a hint: where it is refused the memory works with ordinary pages, so the result is not
    // looked at.
    madvise(pixels, size, MADV_HUGEPAGE);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride);
    static cairo_user_data_key_t pixelsKey;
    // Ties the memory to the surface, which frees it when it is destroyed. If that cannot be set
    // up, both are released by hand and an ordinary bitmap takes their place.
    if (cairo_surface_set_user_data(surface, &pixelsKey, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(pixels);
        return CGImage::create(width, height, false);
    }
    return CGImage::adoptSurface(surface, false);
}

}

bool Renderer::frameBufferFitsScreen() const
{
    auto [width, height] = screenPixels();
    // The scale is compared as well, because 375 x 667 at scale 2 and 750 x 1334 at scale 1 have
    // equal pixel sizes but need different drawing scales.
    return m_frameBuffer && m_frameBuffer->width() == width && m_frameBuffer->height() == height && m_scale == UIScreen::mainScreen().scale();
}

void Renderer::ensureFrameBuffer()
{
    if (frameBufferFitsScreen())
        return;
    auto [width, height] = screenPixels();
    // The old context draws on the old bitmap, so it goes first.
    m_context.reset();
    m_frameBuffer = createFrameBuffer(width, height);
    m_scale = UIScreen::mainScreen().scale();
    // Lets views draw in points while the bitmap is in pixels.
    cairo_surface_set_device_scale(m_frameBuffer->surface(), m_scale, m_scale);
    cairo_t* cairo = cairo_create(m_frameBuffer->surface());
    m_context = std::make_unique<CGContext>(cairo);
    // Gives up the reference from cairo_create(); m_context goes on using the cairo context.
    cairo_destroy(cairo);
}

const CGImage& Renderer::renderFrame()
{
    ensureFrameBuffer();
    // Cleared before layout and painting, so that a request made during either of them stands for
    // the next frame.
    UIWindow::clearDisplayRequest();
    auto windows = UIWindow::windows();
    for (const auto& window : windows)
        window->layoutIfNeeded();

    cairo_t* cairo = m_context->cairo();
    cairo_save(cairo);
    // SOURCE replaces the previous frame's pixels instead of blending with them; the restore below
    // brings back the normal operator for the views.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_paint(cairo);
    cairo_restore(cairo);
    for (const auto& window : windows)
        ViewPainter::paint(*m_context, *window);
    // Has to follow the last window, since it shades whatever has been drawn so far.
    dimByBrightness(cairo);
    // The pixels are read directly from memory afterwards, so cairo must have finished writing
    // them.
    cairo_surface_flush(m_frameBuffer->surface());
    return *m_frameBuffer;
}

// A screen at its lowest brightness still shows its picture faintly, as a
// phone's backlight never goes fully dark.
void Renderer::dimByBrightness(cairo_t* cairo)
{
    static constexpr double kDarkestShade = 0.8;
    // Full brightness gives 0 and draws nothing, half gives 0.4, and zero gives 0.8, which leaves
    // a fifth of the picture's light.
    double shade = (1 - UIScreen::mainScreen().brightness()) * kDarkestShade;
    if (shade <= 0)
        return;
    cairo_save(cairo);
    cairo_set_source_rgba(cairo, 0, 0, 0, shade);
    cairo_paint(cairo);
    cairo_restore(cairo);
}

const CGImage* Renderer::lastFrame() const
{
    return frameBufferFitsScreen() ? m_frameBuffer.get() : nullptr;
}

std::shared_ptr<CGImage> Renderer::renderImage()
{
    const CGImage& frame = renderFrame();
    auto copy = CGImage::create(frame.width(), frame.height(), false);
    std::memcpy(copy->mutableData(), frame.data(), static_cast<size_t>(frame.bytesPerRow()) * frame.height());
    // The pixels were written behind cairo's back, so it has to be told to drop anything it cached
    // about them.
    copy->markDirty();
    return copy;
}

bool Renderer::writePNG(const std::string& path)
{
    return ImageEncoder::writePNG(renderFrame(), path);
}
