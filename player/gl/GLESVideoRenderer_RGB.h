/*
 * Holds a single texture name, made by the first upload and reused by later ones, so the renderer
 * counts as valid from then on.
 */
#pragma once

#include "player/gl/GLESVideoRenderer.h"

// Draws packed RGB24 pictures from one texture.
class GLESVideoRenderer_RGB final : public GLESVideoRenderer {
public:
    ~GLESVideoRenderer_RGB() override;

    bool isValid() const override { return m_texture != 0; }
    std::string fragmentShader() const override;
    void resolveUniforms(unsigned program) override;
    void setPictrue_andWidth_andHeight(const uint8_t* const* planes, int width, int height) override;
    bool prepareRender() override;

private:
    int m_uniformSampler { -1 };
    unsigned m_texture { 0 };
    // Size of the texture's storage, compared at the next upload.
    int m_textureWidth { 0 };
    int m_textureHeight { 0 };
};
