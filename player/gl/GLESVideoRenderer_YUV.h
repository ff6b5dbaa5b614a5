#pragma once

#include "player/gl/GLESVideoRenderer.h"

// Draws planar YUV 4:2:0 pictures from three luminance textures; the
// fragment shader converts to RGB.
class GLESVideoRenderer_YUV final : public GLESVideoRenderer {
public:
    ~GLESVideoRenderer_YUV() override;

    bool isValid() const override { return m_textures[0] != 0; }
    std::string fragmentShader() const override;
    void resolveUniforms(unsigned program) override;
    void setPictrue_andWidth_andHeight(const uint8_t* const* planes, int width, int height) override;
    bool prepareRender() override;

private:
    int m_uniformSamplers[3] { -1, -1, -1 };
    unsigned m_textures[3] {};
    int m_textureWidths[3] {};
    int m_textureHeights[3] {};
};
