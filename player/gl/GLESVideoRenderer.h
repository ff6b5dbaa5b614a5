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

protected:
    static void configureBoundTexture();
    // Uploads one tightly packed plane into the bound texture: new storage
    // when its size changed, otherwise only the pixels.
    static void uploadPlane(unsigned format, const uint8_t* pixels, int width, int height, int& storedWidth, int& storedHeight);
};
