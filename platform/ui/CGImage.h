#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;

// How a bitmap's alpha is stored, numbered as on the platform. Our bitmaps are
// always 32-bit premultiplied ARGB in native byte order (Cairo's ARGB32);
// opaque ones report "none skip first".
enum class CGImageAlphaInfo {
    None = 0,
    PremultipliedLast = 1,
    PremultipliedFirst = 2,
    Last = 3,
    First = 4,
    NoneSkipLast = 5,
    NoneSkipFirst = 6,
};

// One pixel, unpremultiplied, 0 to 255 per channel.
struct CGPixel {
    uint8_t red { 0 };
    uint8_t green { 0 };
    uint8_t blue { 0 };
    uint8_t alpha { 0 };

    bool operator==(const CGPixel&) const = default;
};

// An immutable bitmap in pixels: the pixel data behind a UIImage. The data
// lives in a Cairo image surface so it can be drawn without conversion.
// Creating a bitmap above kMaxPixels or with a zero side fails (nullptr):
// decoders check the size before they allocate, so a small file claiming a
// huge picture (a decompression bomb) costs nothing.
class CGImage {
public:
    static constexpr size_t kMaxPixels = 50'000'000;
    static constexpr int kMaxSide = 32767;

    // A new bitmap, all pixels transparent, for a producer to fill through
    // mutableData() before handing it out.
    static std::shared_ptr<CGImage> create(int width, int height, bool hasAlpha);
    // Takes over one reference to an ARGB32 image surface.
    static std::shared_ptr<CGImage> adoptSurface(cairo_surface_t* surface, bool hasAlpha);
    static bool isAcceptableSize(size_t width, size_t height);

    ~CGImage();
    CGImage(const CGImage&) = delete;
    CGImage& operator=(const CGImage&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasAlpha() const { return m_hasAlpha; }
    CGImageAlphaInfo alphaInfo() const;
    int bytesPerRow() const;
    const uint8_t* data() const;
    // Only while the bitmap is being produced; call markDirty() afterwards.
    uint8_t* mutableData();
    void markDirty();

    CGPixel pixelAt(int x, int y) const;
    cairo_surface_t* surface() const { return m_surface; }

private:
    CGImage(cairo_surface_t* surface, bool hasAlpha);

    cairo_surface_t* m_surface { nullptr };
    int m_width { 0 };
    int m_height { 0 };
    bool m_hasAlpha { true };
};
