#include "player/gl/GLESVideoView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/media/GLContext.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIWindow.h"
#include "player/engine/PlayerLog.h"
#include "player/gl/GLESVideoRenderer_RGB.h"
#include "player/gl/GLESVideoRenderer_YUV.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const char* const vertexShaderSource = "attribute vec4 position; attribute vec2 texcoord; uniform mat4 modelViewProjectionMatrix; "
                                       "varying vec2 v_texcoord; void main() { gl_Position = modelViewProjectionMatrix * position; v_texcoord = texcoord.xy; }";

// One pair per corner in the order of the vertices; the picture's first row
// is drawn at the top.
const float textureCoordinates[8] = { 0, 1, 1, 1, 0, 0, 1, 0 };

unsigned compileShader(GLenum type, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    if (shader == 0 || glGetError() == GL_INVALID_ENUM) {
        playerLog("Failed to create shader %d", type);
        return 0;
    }
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_FALSE) {
        glDeleteShader(shader);
        playerLog("Failed to compile shader:\n");
        return 0;
    }
    return shader;
}

// The orthographic projection of left -1, right 1, bottom -1, top 1, near -1,
// far 1, column-major, turned upside down: the render buffer is read back
// rather than shown, and read back its rows come top first.
void loadOrthographicProjection(GLint location)
{
    const float matrix[16] = { 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1 };
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

}

std::shared_ptr<GLESVideoView> GLESVideoView::create(int width, int height, bool isYUV, int videoWidth, int videoHeight)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    std::unique_ptr<GLESVideoRenderer> renderer;
    if (isYUV) {
        renderer = std::make_unique<GLESVideoRenderer_YUV>();
        playerLog("use YUV GL renderer");
    } else {
        renderer = std::make_unique<GLESVideoRenderer_RGB>();
        playerLog("use RGB GL renderer");
    }
    // The engine makes its view on the prepare thread: the frame comes with
    // construction, as setting it would ask the main thread's screen for a
    // new frame from here.
    CGRect frame { { 0, 0 }, { static_cast<double>(width), static_cast<double>(height) } };
    auto view = std::make_shared<GLESVideoView>(nullptr, std::move(renderer), isYUV, frame, videoWidth, videoHeight);
    view->setOpaque(true);
    view->m_backingWidth = width;
    view->m_backingHeight = height;
    return view;
}

void GLESVideoView::loadGL()
{
    std::optional<PreparedContext> prepared;
    if (m_isYUV)
        prepared = makeWarmedContext();
    else
        prepared = PreparedContext { GLContext::create(), 0 };
    std::unique_ptr<GLContext> context = prepared ? std::move(prepared->context) : nullptr;
    unsigned program = prepared ? prepared->program : 0;
    std::lock_guard lock(m_glMutex);
    m_context = std::move(context);
    if (!m_context || !setUp(m_backingWidth, m_backingHeight, program)) {
        playerLog("GLESVideoView: no GL context");
        m_context.reset();
        m_glFailed = true;
        m_glSettled.notify_all();
        return;
    }
    // The picture drawn last on the processor becomes the textures' picture,
    // which redraws (a new size, a new content mode) draw again.
    if (m_softwareRenderer.hasPicture() && m_context->makeCurrent()) {
        m_renderer->setPictrue_andWidth_andHeight(m_softwareRenderer.planes(), m_softwareRenderer.width(), m_softwareRenderer.height());
        m_context->doneCurrent();
    }
    m_softwareRenderer.release();
    m_glSettled.notify_all();
}

bool GLESVideoView::waitForGL()
{
    std::unique_lock lock(m_glMutex);
    if (!m_glLoader.joinable())
        return m_context != nullptr;
    m_glSettled.wait(lock, [this] { return m_context || m_glFailed; });
    return m_context != nullptr;
}

// A black picture drawn at twice its size (blended) and at its own size
// (texel for texel). The rasteriser compiles its drawing for textures whose
// sides are powers of two apart from the others: the picture's planes are
// not, as a video's seldom are.
std::optional<GLESVideoView::PreparedContext> GLESVideoView::makeWarmedContext()
{
    std::unique_ptr<GLContext> context = GLContext::create();
    if (!context)
        return std::nullopt;
    constexpr int kSide = 6;
    constexpr int kChromaSide = kSide / 2;
    auto view = std::make_shared<GLESVideoView>(std::move(context), std::make_unique<GLESVideoRenderer_YUV>(), true,
        CGRect { { 0, 0 }, { 2 * kSide, 2 * kSide } }, kSide, kSide);
    {
        std::lock_guard lock(view->m_glMutex);
        if (!view->setUp(2 * kSide, 2 * kSide, 0))
            return std::nullopt;
    }
    std::vector<uint8_t> luma(kSide * kSide, 16);
    std::vector<uint8_t> chroma(kChromaSide * kChromaSide, 128);
    const uint8_t* const planes[3] = { luma.data(), chroma.data(), chroma.data() };
    view->render_andWidth_andHeight(planes, kSide, kSide);
    view->setBackingSize(kSide, kSide);
    // Off a display the redraw waits to be asked for: it is the one that
    // compiles the drawing at the picture's own size.
    view->contents();
    return view->handOverContext();
}

GLESVideoView::GLESVideoView(std::unique_ptr<GLContext> context, std::unique_ptr<GLESVideoRenderer> renderer, bool isYUV, const CGRect& frame,
    int videoWidth, int videoHeight)
    : UIView(frame)
    , m_context(std::move(context))
    , m_renderer(std::move(renderer))
    , m_isYUV(isYUV)
    , m_videoWidth(videoWidth)
    , m_videoHeight(videoHeight)
    , m_softwareRenderer(isYUV)
{
}

GLESVideoView::~GLESVideoView()
{
    if (m_glLoader.joinable())
        m_glLoader.join();
    std::lock_guard lock(m_glMutex);
    playerLog("GLESVideoView dealloc");
    if (!m_context)
        return;
    m_context->makeCurrent();
    m_renderer.reset();
    if (m_frameBuffer)
        glDeleteFramebuffers(1, &m_frameBuffer);
    if (m_renderBuffer)
        glDeleteRenderbuffers(1, &m_renderBuffer);
    if (m_program)
        glDeleteProgram(m_program);
    m_context->doneCurrent();
}

bool GLESVideoView::setUp(int width, int height, unsigned program)
{
    m_program = program;
    if (!m_context->makeCurrent())
        return false;
    glGenRenderbuffers(1, &m_renderBuffer);
    glGenFramebuffers(1, &m_frameBuffer);
    bool ready = makeStorage(width, height) && loadShaders();
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    m_readsBGRA = extensions && std::strstr(extensions, "GL_EXT_read_format_bgra");
    m_context->doneCurrent();
    if (ready)
        playerLog("OK setup GL");
    return ready;
}

bool GLESVideoView::makeStorage(int width, int height)
{
    glBindRenderbuffer(GL_RENDERBUFFER, m_renderBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &m_backingWidth);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &m_backingHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderBuffer);
    m_readBuffer.resize(static_cast<size_t>(m_backingWidth) * static_cast<size_t>(m_backingHeight) * 4);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
}

bool GLESVideoView::loadShaders()
{
    if (m_program) {
        resolveUniforms();
        return true;
    }
    m_program = glCreateProgram();
    GLuint vertexShader = compileShader(GL_VERTEX_SHADER, vertexShaderSource);
    GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, m_renderer->fragmentShader());
    bool linked = false;
    if (vertexShader && fragmentShader) {
        glAttachShader(m_program, vertexShader);
        glAttachShader(m_program, fragmentShader);
        glBindAttribLocation(m_program, 0, "position");
        glBindAttribLocation(m_program, 1, "texcoord");
        glLinkProgram(m_program);
        GLint status = 0;
        glGetProgramiv(m_program, GL_LINK_STATUS, &status);
        linked = status == GL_TRUE;
        if (!linked)
            playerLog("Failed to link program %d", m_program);
    }
    bool validated = false;
    if (linked) {
        glValidateProgram(m_program);
        GLint status = 0;
        glGetProgramiv(m_program, GL_VALIDATE_STATUS, &status);
        validated = status == GL_TRUE;
        if (!validated)
            playerLog("Failed to validate program %d", m_program);
    }
    if (vertexShader)
        glDeleteShader(vertexShader);
    if (fragmentShader)
        glDeleteShader(fragmentShader);
    if (!validated) {
        glDeleteProgram(m_program);
        m_program = 0;
        return false;
    }
    resolveUniforms();
    playerLog("OK setup GL programm");
    return true;
}

void GLESVideoView::resolveUniforms()
{
    m_uniformMatrix = glGetUniformLocation(m_program, "modelViewProjectionMatrix");
    m_renderer->resolveUniforms(m_program);
}

GLESVideoView::PreparedContext GLESVideoView::handOverContext()
{
    std::lock_guard lock(m_glMutex);
    m_context->makeCurrent();
    m_renderer.reset();
    glDeleteFramebuffers(1, &m_frameBuffer);
    glDeleteRenderbuffers(1, &m_renderBuffer);
    m_frameBuffer = 0;
    m_renderBuffer = 0;
    m_context->doneCurrent();
    return { std::move(m_context), std::exchange(m_program, 0u) };
}

void GLESVideoView::render_andWidth_andHeight(const uint8_t* const* planes, int width, int height)
{
    std::lock_guard lock(m_glMutex);
    draw(planes, width, height);
}

bool GLESVideoView::hasPicture() const
{
    return m_context ? m_renderer->isValid() : m_softwareRenderer.hasPicture();
}

void GLESVideoView::draw(const uint8_t* const* planes, int width, int height)
{
    if (planes && !keepPicture(planes, width, height))
        return;
    if (drawsOnlyWhenAsked()) {
        m_pictureOwed = true;
        announcePicture();
    } else if (drawKeptPicture()) {
        announcePicture();
    }
    if (m_context && m_context->isCurrent())
        m_context->doneCurrent();
    // Started after the first picture is drawn, which it would hold up.
    if (!m_context && !m_glLoader.joinable())
        m_glLoader = std::thread([this] { loadGL(); });
}

// Off a display nobody sees the pictures until something renders the
// window on purpose (a snapshot, a test reading the view): drawing each one
// through a software rasteriser took a tenth of a throughput run's
// processor time for nothing. The first picture is drawn at once all the
// same, so that the view has its contents and the GL driver its load from
// the start, as on a display.
bool GLESVideoView::drawsOnlyWhenAsked() const
{
    return m_drawingCount > 0 && !UIWindow::isShownOnDisplay();
}

bool GLESVideoView::keepPicture(const uint8_t* const* planes, int width, int height)
{
    if (!m_context) {
        m_softwareRenderer.setPicture(planes, width, height);
        return true;
    }
    if (!m_context->makeCurrent())
        return false;
    m_renderer->setPictrue_andWidth_andHeight(planes, width, height);
    return true;
}

bool GLESVideoView::drawKeptPicture()
{
    m_pictureOwed = false;
    bool drawn = m_context ? drawByGL() : drawBySoftware();
    if (drawn)
        ++m_drawingCount;
    return drawn;
}

void GLESVideoView::drawOwedPicture()
{
    if (!m_pictureOwed)
        return;
    std::lock_guard lock(m_glMutex);
    if (m_pictureOwed)
        drawKeptPicture();
}

bool GLESVideoView::drawByGL()
{
    if (!m_context->makeCurrent())
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glViewport(0, 0, m_backingWidth, m_backingHeight);
    glUseProgram(m_program);
    bool drawn = m_renderer->prepareRender();
    // A picture that covers the whole buffer leaves nothing to clear.
    if (!drawn || !m_coversBuffer) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (drawn) {
        loadOrthographicProjection(m_uniformMatrix);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, m_vertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, textureCoordinates);
        glEnableVertexAttribArray(1);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_renderBuffer);
    bool presented = present();
    m_context->doneCurrent();
    return presented;
}

bool GLESVideoView::drawBySoftware()
{
    std::shared_ptr<CGImage> image = lendBitmap();
    if (!image || !m_softwareRenderer.draw(*image, m_vertices))
        return false;
    publish(std::move(image));
    return true;
}

// The picture is drawn upside down into the render buffer (see the
// projection), so GL's bottom-up rows come back top row first and, where the
// driver can hand them out as BGRA, straight in Cairo's pixel layout.
bool GLESVideoView::present()
{
    std::shared_ptr<CGImage> image = lendBitmap();
    if (!image)
        return false;
    uint8_t* pixels = image->mutableData();
    size_t rowBytes = static_cast<size_t>(m_backingWidth) * 4;
    bool packed = static_cast<size_t>(image->bytesPerRow()) == rowBytes;
    if (m_readsBGRA && packed) {
        glReadPixels(0, 0, m_backingWidth, m_backingHeight, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels);
    } else {
        glReadPixels(0, 0, m_backingWidth, m_backingHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_readBuffer.data());
        for (int row = 0; row < m_backingHeight; ++row) {
            const uint8_t* source = m_readBuffer.data() + static_cast<size_t>(row) * rowBytes;
            auto* target = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(row) * static_cast<size_t>(image->bytesPerRow()));
            for (int x = 0; x < m_backingWidth; ++x, source += 4)
                target[x] = 0xff000000u | (uint32_t { source[0] } << 16) | (uint32_t { source[1] } << 8) | source[2];
        }
    }
    publish(std::move(image));
    return true;
}

void GLESVideoView::publish(std::shared_ptr<CGImage> image)
{
    image->markDirty();
    std::lock_guard lock(m_contentsMutex);
    m_contents = std::move(image);
}

void GLESVideoView::announcePicture()
{
    {
        std::lock_guard lock(m_contentsMutex);
        ++m_presentedCount;
    }
    std::weak_ptr<UIView> weakView = std::static_pointer_cast<UIView>(sharedView());
    RunLoop::main().post([weakView] {
        if (!weakView.expired())
            UIWindow::requestDisplayForVideoPicture();
    });
}

// A bitmap of the backing size that goes back to the spares when its last
// holder lets go of it (the lock hands its pixels over between threads).
std::shared_ptr<CGImage> GLESVideoView::lendBitmap()
{
    std::shared_ptr<CGImage> bitmap;
    {
        std::lock_guard lock(m_spareBitmaps->mutex);
        std::vector<std::shared_ptr<CGImage>>& spares = m_spareBitmaps->bitmaps;
        std::erase_if(spares, [this](const std::shared_ptr<CGImage>& spare) {
            return spare->width() != m_backingWidth || spare->height() != m_backingHeight;
        });
        if (!spares.empty()) {
            bitmap = std::move(spares.back());
            spares.pop_back();
        }
    }
    if (!bitmap)
        bitmap = CGImage::create(m_backingWidth, m_backingHeight, false);
    if (!bitmap)
        return nullptr;
    CGImage* pixels = bitmap.get();
    return std::shared_ptr<CGImage>(pixels, [spares = std::weak_ptr(m_spareBitmaps), bitmap = std::move(bitmap)](CGImage*) mutable {
        if (std::shared_ptr<SpareBitmaps> owner = spares.lock()) {
            std::lock_guard lock(owner->mutex);
            owner->bitmaps.push_back(std::move(bitmap));
        }
    });
}

void GLESVideoView::setContentMode(UIViewContentMode mode)
{
    UIView::setContentMode(mode);
    std::lock_guard lock(m_glMutex);
    m_aspectFit = mode == UIViewContentMode::ScaleAspectFit;
    updateVertices();
    if (hasPicture())
        draw(nullptr, 0, 0);
}

void GLESVideoView::setContentScaleFactor(double scale)
{
    m_contentScale = scale > 0 ? scale : 1;
    followBounds();
}

void GLESVideoView::setFrame(const CGRect& frame)
{
    UIView::setFrame(frame);
    followBounds();
}

void GLESVideoView::setBounds(const CGRect& bounds)
{
    UIView::setBounds(bounds);
    followBounds();
}

void GLESVideoView::followBounds()
{
    CGRect area = bounds();
    setBackingSize(static_cast<int>(area.size.width * m_contentScale), static_cast<int>(area.size.height * m_contentScale));
}

void GLESVideoView::drawRect(const CGRect& rect)
{
    std::shared_ptr<CGImage> image = contents();
    if (!image)
        return;
    // The picture is opaque and fills the view, bars included: copying it
    // is all that blending would do, at a fraction of the cost.
    UIImage::imageWithCGImage(image)->drawInRect_blendMode_alpha(rect, CGBlendMode::Copy, 1);
}

void GLESVideoView::setBackingSize(int width, int height)
{
    std::lock_guard lock(m_glMutex);
    if (width <= 0 || height <= 0 || (width == m_backingWidth && height == m_backingHeight))
        return;
    if (m_context) {
        if (!m_context->makeCurrent())
            return;
        makeStorage(width, height);
    } else {
        m_backingWidth = width;
        m_backingHeight = height;
    }
    updateVertices();
    if (hasPicture())
        draw(nullptr, 0, 0);
    if (m_context)
        m_context->doneCurrent();
}

void GLESVideoView::updateVertices()
{
    if (m_videoWidth <= 0 || m_videoHeight <= 0 || m_backingWidth <= 0 || m_backingHeight <= 0)
        return;
    float kx = static_cast<float>(m_backingWidth) / static_cast<float>(m_videoWidth);
    float ky = static_cast<float>(m_backingHeight) / static_cast<float>(m_videoHeight);
    float scale = m_aspectFit ? std::min(kx, ky) : std::max(kx, ky);
    float hw = static_cast<float>(m_videoWidth) * scale / static_cast<float>(m_backingWidth);
    float hh = static_cast<float>(m_videoHeight) * scale / static_cast<float>(m_backingHeight);
    const float corners[8] = { -hw, -hh, hw, -hh, -hw, hh, hw, hh };
    std::memcpy(m_vertices, corners, sizeof m_vertices);
    // Every pixel's centre lies inside the picture.
    m_coversBuffer = hw >= 1 - 1.0f / static_cast<float>(m_backingWidth) && hh >= 1 - 1.0f / static_cast<float>(m_backingHeight);
    m_renderer->setDrawnAtOwnSize(m_backingWidth == m_videoWidth && m_backingHeight == m_videoHeight);
}

std::shared_ptr<CGImage> GLESVideoView::contents()
{
    drawOwedPicture();
    std::lock_guard lock(m_contentsMutex);
    return m_contents;
}

long GLESVideoView::presentedCount() const
{
    std::lock_guard lock(m_contentsMutex);
    return m_presentedCount;
}

long GLESVideoView::drawingCount() const
{
    std::lock_guard lock(m_glMutex);
    return m_drawingCount;
}

int GLESVideoView::backingWidth() const
{
    std::lock_guard lock(m_glMutex);
    return m_backingWidth;
}

int GLESVideoView::backingHeight() const
{
    std::lock_guard lock(m_glMutex);
    return m_backingHeight;
}

std::vector<float> GLESVideoView::vertices() const
{
    std::lock_guard lock(m_glMutex);
    return std::vector<float>(m_vertices, m_vertices + 8);
}
