/*
 * Draws a picture into a bitmap of the requested pixel size and hands the same bitmap out until
 * another size is asked for.
 */
#include "platform/ui/ImageRendition.h"

#include "platform/ui/CGContext.h"

#include <cairo.h>

#include <cmath>

std::shared_ptr<CGImage> ImageRendition::bitmap(CGSize pixelSize, CGSize pointSize, const std::function<void(CGContext&)>& draw)
{
    int width = static_cast<int>(std::ceil(pixelSize.width));
    int height = static_cast<int>(std::ceil(pixelSize.height));
    // Widening to long keeps the product from overflowing int; 512 x 512 passes, 513 x 512 does
    // not.
    if (width < 1 || height < 1 || static_cast<long>(width) * height > kMaxPixels || pointSize.width <= 0 || pointSize.height <= 0)
        return nullptr;
    // Held while `draw` runs, so `draw` must not ask this same rendition for a bitmap.
    std::lock_guard lock(m_lock);
    if (m_bitmap && m_pixelSize == pixelSize)
        return m_bitmap;
    auto drawn = CGImage::create(width, height, true);
    if (!drawn)
        return nullptr;
    cairo_surface_set_device_scale(drawn->surface(), pixelSize.width / pointSize.width, pixelSize.height / pointSize.height);
    cairo_t* cairo = cairo_create(drawn->surface());
    {
        CGContext context(cairo);
        draw(context);
    }
    cairo_destroy(cairo);
    cairo_surface_flush(drawn->surface());
    // Back to one unit per pixel, so that later users see the surface at its pixel size.
    cairo_surface_set_device_scale(drawn->surface(), 1, 1);
    m_bitmap = drawn;
    m_pixelSize = pixelSize;
    return m_bitmap;
}
