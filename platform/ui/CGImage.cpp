/*
 * Holds a bitmap in a Cairo ARGB32 surface that either exists from the start or is created and
 * filled on first use. Every access to the pixels goes through surface(), which triggers the
 * filling, while the size and alpha flag can be read without it. Code that writes through
 * mutableData() has to call markDirty() afterwards so that Cairo notices the change.
 */
#include "platform/ui/CGImage.h"

#include <cairo.h>

bool CGImage::isAcceptableSize(size_t width, size_t height)
{
    if (width == 0 || height == 0)
        return false;
    if (width > static_cast<size_t>(kMaxSide) || height > static_cast<size_t>(kMaxSide))
        return false;
    // The sides are bounded first, so this product cannot overflow: 32767 squared is about 1.07
    // billion. The limit itself is allowed, as with 10000 by 5000.
    return width * height <= kMaxPixels;
}

std::shared_ptr<CGImage> CGImage::create(int width, int height, bool hasAlpha)
{
    if (width <= 0 || height <= 0 || !isAcceptableSize(static_cast<size_t>(width), static_cast<size_t>(height)))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed allocation through the surface's status, which adoptSurface checks.
    return adoptSurface(surface, hasAlpha);
}

std::shared_ptr<CGImage> CGImage::createFilledOnFirstUse(int width, int height, bool hasAlpha, Filler fill)
{
    if (width <= 0 || height <= 0 || !isAcceptableSize(static_cast<size_t>(width), static_cast<size_t>(height)) || !fill)
        return nullptr;
    return std::shared_ptr<CGImage>(new CGImage(width, height, hasAlpha, std::move(fill)));
}

std::shared_ptr<CGImage> CGImage::adoptSurface(cairo_surface_t* surface, bool hasAlpha)
{
    if (!surface)
        return nullptr;
    bool usable = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS
        && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32
        && cairo_image_surface_get_width(surface) > 0 && cairo_image_surface_get_height(surface) > 0;
    // The caller's reference is consumed on failure too, so the caller must not destroy the
    // surface after a nullptr answer.
    if (!usable) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::shared_ptr<CGImage>(new CGImage(surface, hasAlpha));
}

CGImage::CGImage(cairo_surface_t* surface, bool hasAlpha)
    : m_surface(surface)
    , m_width(cairo_image_surface_get_width(surface))
    , m_height(cairo_image_surface_get_height(surface))
    , m_hasAlpha(hasAlpha)
    , m_isFilled(true)
{
}

CGImage::CGImage(int width, int height, bool hasAlpha, Filler fill)
    : m_fill(std::move(fill))
    , m_width(width)
    , m_height(height)
    , m_hasAlpha(hasAlpha)
{
}

void CGImage::fillOnFirstUse() const
{
    // Threads that race for the first use wait here until one of them has filled the bitmap. The
    // filler must not ask this same image for its pixels, as that would enter the call_once again.
    std::call_once(m_filled, [this] {
        // Images that began with a surface have no filler and keep that surface.
        if (!m_fill)
            return;
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
        if (uint8_t* pixels = cairo_image_surface_get_data(m_surface)) {
            m_fill(pixels, cairo_image_surface_get_stride(m_surface));
            cairo_surface_mark_dirty(m_surface);
        }
        // Dropping the filler releases whatever it captured.
        m_fill = nullptr;
        m_isFilled = true;
    });
}

cairo_surface_t* CGImage::surface() const
{
    fillOnFirstUse();
    return m_surface;
}

CGImage::~CGImage()
{
    cairo_surface_destroy(m_surface);
}

CGImageAlphaInfo CGImage::alphaInfo() const
{
    return m_hasAlpha ? CGImageAlphaInfo::PremultipliedFirst : CGImageAlphaInfo::NoneSkipFirst;
}

int CGImage::bytesPerRow() const
{
    return cairo_image_surface_get_stride(surface());
}

const uint8_t* CGImage::data() const
{
    // Flushing completes pending Cairo drawing before the memory is read directly.
    cairo_surface_flush(surface());
    return cairo_image_surface_get_data(m_surface);
}

uint8_t* CGImage::mutableData()
{
    cairo_surface_flush(surface());
    return cairo_image_surface_get_data(m_surface);
}

void CGImage::markDirty()
{
    cairo_surface_mark_dirty(surface());
}

CGPixel CGImage::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    const uint8_t* row = data() + static_cast<size_t>(y) * bytesPerRow();
    uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    // Adding half of alpha rounds to the nearest value: a stored 64 at alpha 128 gives (16320 +
    // 64) / 128 = 128. Alpha 0 has returned above, so the division is defined.
    auto unpremultiply = [alpha](uint32_t channel) {
        return static_cast<uint8_t>((channel * 255 + alpha / 2) / alpha);
    };
    return { unpremultiply((argb >> 16) & 0xff), unpremultiply((argb >> 8) & 0xff), unpremultiply(argb & 0xff), alpha };
}
