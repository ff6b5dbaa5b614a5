#pragma once

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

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
    // Writes a bitmap's pixels: premultiplied ARGB32 rows `bytesPerRow`
    // apart, all transparent before.
    using Filler = std::function<void(uint8_t* pixels, int bytesPerRow)>;
    // A bitmap whose size is known now and whose pixels `fill` writes when
    // they are first used (drawn or read): one that is never shown costs
    // neither the work nor the memory. Pixels that `fill` leaves unwritten
    // (a file that turns out broken) stay transparent.
    static std::shared_ptr<CGImage> createFilledOnFirstUse(int width, int height, bool hasAlpha, Filler fill);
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
    cairo_surface_t* surface() const;
    // Whether the pixels exist yet: false until a bitmap filled on first use
    // is first used.
    bool isFilled() const { return m_isFilled; }

private:
    CGImage(cairo_surface_t* surface, bool hasAlpha);
    CGImage(int width, int height, bool hasAlpha, Filler fill);
    void fillOnFirstUse() const;

    mutable cairo_surface_t* m_surface { nullptr };
    mutable Filler m_fill;
    mutable std::once_flag m_filled;
    int m_width { 0 };
    int m_height { 0 };
    bool m_hasAlpha { true };
    mutable std::atomic<bool> m_isFilled { false };
};
