#include "platform/ui/ImageRendition.h"

#include "platform/ui/CGContext.h"

#include <cairo.h>

std::shared_ptr<CGImage> ImageRendition::bitmap(int width, int height, CGSize pointSize, const std::function<void(CGContext&)>& draw)
{
    if (width < 1 || height < 1 || static_cast<long>(width) * height > kMaxPixels || pointSize.width <= 0 || pointSize.height <= 0)
        return nullptr;
    std::lock_guard lock(m_lock);
    if (m_bitmap && m_bitmap->width() == width && m_bitmap->height() == height)
        return m_bitmap;
    auto drawn = CGImage::create(width, height, true);
    if (!drawn)
        return nullptr;
    cairo_surface_set_device_scale(drawn->surface(), width / pointSize.width, height / pointSize.height);
    cairo_t* cairo = cairo_create(drawn->surface());
    {
        CGContext context(cairo);
        draw(context);
    }
    cairo_destroy(cairo);
    cairo_surface_flush(drawn->surface());
    cairo_surface_set_device_scale(drawn->surface(), 1, 1);
    m_bitmap = drawn;
    return m_bitmap;
}
