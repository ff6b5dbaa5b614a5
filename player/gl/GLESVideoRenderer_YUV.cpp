/*
 * Uploads the Y, U and V planes into three luminance textures, and binds them to units 0 to 2 for
 * a shader that mixes them into RGB. The textures are made at the first upload and share one
 * lifetime, so the first name stands for all three. The GL context must be current throughout, and
 * the program in use when prepareRender sets the samplers.
 */
#include "player/gl/GLESVideoRenderer_YUV.h"

#include "player/engine/PlayerLog.h"

#include <GLES2/gl2.h>

GLESVideoRenderer_YUV::~GLESVideoRenderer_YUV()
{
    playerLog("GLESVideoRenderer_YUV dealloc");
    if (m_textures[0])
        glDeleteTextures(3, m_textures);
}

std::string GLESVideoRenderer_YUV::fragmentShader() const
{
    // Chroma is stored around a midpoint, so 0.5 is subtracted before mixing. With y 0.5, u 0.5
    // and v 0.75, red is 0.5 + 1.402 * 0.25 = 0.85, green 0.5 - 0.714 * 0.25 = 0.32 and blue stays
    // 0.5.
    return "varying highp vec2 v_texcoord; uniform sampler2D s_texture_y; uniform sampler2D s_texture_u; uniform sampler2D s_texture_v; "
           "void main() { highp float y = texture2D(s_texture_y, v_texcoord).r; highp float u = texture2D(s_texture_u, v_texcoord).r - 0.5; "
           "highp float v = texture2D(s_texture_v, v_texcoord).r - 0.5; highp float r = y + 1.402 * v; highp float g = y - 0.344 * u - 0.714 * v; "
           "highp float b = y + 1.772 * u; gl_FragColor = vec4(r,g,b,1.0); }";
}

void GLESVideoRenderer_YUV::resolveUniforms(unsigned program)
{
    m_uniformSamplers[0] = glGetUniformLocation(program, "s_texture_y");
    m_uniformSamplers[1] = glGetUniformLocation(program, "s_texture_u");
    m_uniformSamplers[2] = glGetUniformLocation(program, "s_texture_v");
}

void GLESVideoRenderer_YUV::setPictrue_andWidth_andHeight(const uint8_t* const* planes, int width, int height)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!m_textures[0])
        glGenTextures(3, m_textures);
    // Chroma planes of an odd-sized picture are rounded up, as the decoder
    // and the picture queue lay them out.
    const int widths[3] = { width, (width + 1) / 2, (width + 1) / 2 };
    // A picture of 5 by 3 thus has chroma planes of 3 by 2.
    const int heights[3] = { height, (height + 1) / 2, (height + 1) / 2 };
    for (int i = 0; i < 3; ++i) {
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        uploadPlane(GL_LUMINANCE, planes[i], widths[i], heights[i], m_textureWidths[i], m_textureHeights[i]);
    }
}

bool GLESVideoRenderer_YUV::prepareRender()
{
    if (!m_textures[0])
        return false;
    for (int i = 0; i < 3; ++i) {
        // Uploading bound the three textures in turn to one unit; here each gets its own, and its
        // sampler is told that unit's number.
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        filterBoundTexture();
        glUniform1i(m_uniformSamplers[i], i);
    }
    return true;
}
