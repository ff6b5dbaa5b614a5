#include "platform/media/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <mutex>

namespace {

// One display for the process, never terminated: terminating it would
// destroy the contexts of every other player. Only an initialised display
// is kept: one whose driver could not load is asked again by the next
// context, instead of leaving every later video of the run without its
// pictures.
EGLDisplay sharedDisplay()
{
    static std::mutex mutex;
    static EGLDisplay initialised = EGL_NO_DISPLAY;
    std::lock_guard lock(mutex);
    if (initialised != EGL_NO_DISPLAY)
        return initialised;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay found = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
    if (found == EGL_NO_DISPLAY || !eglInitialize(found, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    initialised = found;
    return initialised;
}

// Drawing goes into framebuffers of our own, so the context needs no
// surface configuration; the surfaceless platform offers none anyway.
EGLConfig chooseConfig(EGLDisplay display)
{
    const EGLint attributes[] = { EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE };
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, attributes, &config, 1, &count) && count > 0)
        return config;
    return EGL_NO_CONFIG_KHR;
}

}

void GLContext::limitSoftwareRasteriserThreads()
{
    constexpr int kKeepSet = 0;
    setenv("LP_NUM_THREADS", "2", kKeepSet);
}

std::unique_ptr<GLContext> GLContext::create()
{
    EGLDisplay display = sharedDisplay();
    if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API))
        return nullptr;
    EGLConfig config = chooseConfig(display);
    const EGLint contextAttributes[] = { EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE };
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    return std::unique_ptr<GLContext>(new GLContext(display, context));
}

GLContext::GLContext(void* display, void* context)
    : m_display(display)
    , m_context(context)
{
}

GLContext::~GLContext()
{
    if (isCurrent())
        doneCurrent();
    eglDestroyContext(m_display, m_context);
}

bool GLContext::makeCurrent()
{
    if (isCurrent())
        return true;
    eglBindAPI(EGL_OPENGL_ES_API);
    return eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context) == EGL_TRUE;
}

void GLContext::doneCurrent()
{
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool GLContext::isCurrent() const
{
    return eglGetCurrentContext() == m_context;
}
