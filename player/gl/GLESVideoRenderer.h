#pragma once

#include <cstdint>
#include <string>

// What the video view asks of a picture renderer: its fragment shader, its
// samplers, the upload of one picture into textures and their binding.
// Pictures come as tightly packed planes.
class GLESVideoRenderer {
public:
    virtual ~GLESVideoRenderer() = default;
    virtual bool isValid() const = 0;
    virtual std::string fragmentShader() const = 0;
    virtual void resolveUniforms(unsigned program) = 0;
    virtual void setPictrue_andWidth_andHeight(const uint8_t* const* planes, int width, int height) = 0;
    virtual bool prepareRender() = 0;

    // Whether the picture is drawn pixel for pixel at its own size: its
    // texels are then taken as they are rather than each blended from four,
    // at a fraction of a software rasteriser's cost (the same colours for
    // full-size planes; half-size chroma is doubled, as ffplay draws it).
    void setDrawnAtOwnSize(bool ownSize) { m_drawnAtOwnSize = ownSize; }

protected:
    static void configureBoundTexture();
    // Sets the bound texture's filtering for the way the picture is drawn.
    void filterBoundTexture() const;
    // Uploads one tightly packed plane into the bound texture: new storage
    // when its size changed, otherwise only the pixels.
    static void uploadPlane(unsigned format, const uint8_t* pixels, int width, int height, int& storedWidth, int& storedHeight);

private:
    bool m_drawnAtOwnSize { false };
};
