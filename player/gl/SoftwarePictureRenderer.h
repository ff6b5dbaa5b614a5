#pragma once

#include <cstdint>
#include <vector>

class CGImage;
struct SwsContext;

// Draws a video view's pictures on the processor, as its GL renderers draw
// them (the same full-range conversion of YUV 4:2:0, an RGB24 picture as it
// is, placed by the view's quad with black around it), while the view's GL
// context is still being made: loading the GL driver takes a fifth of a
// second with a software rasteriser, and a video's first pictures need not
// wait for it. It keeps a copy of the last picture, for redraws and for the
// GL textures that take over from it.
class SoftwarePictureRenderer {
public:
    explicit SoftwarePictureRenderer(bool isYUV);
    ~SoftwarePictureRenderer();

    SoftwarePictureRenderer(const SoftwarePictureRenderer&) = delete;
    SoftwarePictureRenderer& operator=(const SoftwarePictureRenderer&) = delete;

    // Copies `planes` (tightly packed; chroma planes of (w + 1) / 2 x (h + 1) / 2).
    void setPicture(const uint8_t* const* planes, int width, int height);
    bool hasPicture() const { return m_width > 0; }
    const uint8_t* const* planes() const { return m_planes; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Forgets the picture and the scaler once GL draws.
    void release();

    // Draws the picture into `target` (Cairo's ARGB32, the view's backing
    // size) where `vertices` (the view's quad, -1 to 1 across the target)
    // place it.
    bool draw(CGImage& target, const float* vertices);

private:
    bool m_isYUV;
    std::vector<uint8_t> m_pixels;
    const uint8_t* m_planes[3] {};
    int m_width { 0 };
    int m_height { 0 };
    SwsContext* m_scaler { nullptr };
};
