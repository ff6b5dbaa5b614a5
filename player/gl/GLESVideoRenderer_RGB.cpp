/*
 * Uploads a packed RGB picture into one texture and binds it to unit 0 for drawing. The sampler is
 * looked up in the linked program before the first draw, and uploading, drawing and deleting the
 * texture need a current GL context.
 */
#include "player/gl/GLESVideoRenderer_RGB.h"

#include "player/engine/PlayerLog.h"

#include <GLES2/gl2.h>

GLESVideoRenderer_RGB::~GLESVideoRenderer_RGB()
{
    playerLog("GLESVideoRenderer_RGB dealloc");
    if (m_texture)
        glDeleteTextures(1, &m_texture);
}

std::string GLESVideoRenderer_RGB::fragmentShader() const
{
    return "varying highp vec2 v_texcoord; uniform sampler2D s_texture; void main() { gl_FragColor = texture2D(s_texture, v_texcoord); }";
}

void GLESVideoRenderer_RGB::resolveUniforms(unsigned program)
{
    m_uniformSampler = glGetUniformLocation(program, "s_texture");
}

void GLESVideoRenderer_RGB::setPictrue_andWidth_andHeight(const uint8_t* const* planes, int width, int height)
{
    // Rows are unpadded; GL's default alignment of 4 would step 16 bytes for a row of 5 pixels
    // instead of 15.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!m_texture)
        glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    uploadPlane(GL_RGB, planes[0], width, height, m_textureWidth, m_textureHeight);
}

bool GLESVideoRenderer_RGB::prepareRender()
{
    if (!m_texture)
        return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    filterBoundTexture();
    glUniform1i(m_uniformSampler, 0);
    return true;
}
