/*
 * Texture steps shared by the picture renderers, which act on whichever texture is bound:
 * uploading sets pixels and wrapping, drawing sets the filter.
 */
#include "player/gl/GLESVideoRenderer.h"

#include <GLES2/gl2.h>

void GLESVideoRenderer::configureBoundTexture()
{
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GLESVideoRenderer::uploadPlane(unsigned format, const uint8_t* pixels, int width, int height, int& storedWidth, int& storedHeight)
{
    // Stored sizes start at 0, so a texture's first upload takes the allocating path below, which
    // also sets the wrapping that sides other than powers of two need.
    if (width == storedWidth && height == storedHeight) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    configureBoundTexture();
    storedWidth = width;
    storedHeight = height;
}

void GLESVideoRenderer::filterBoundTexture() const
{
    GLint filter = m_drawnAtOwnSize ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}
