#pragma once

#include <memory>

// An OpenGL ES 2.0 context through EGL on Mesa's surfaceless platform: it has
// no window surface and draws into framebuffers of its own, so pictures can be
// drawn on a machine without a display and read back. A context is current on
// one thread at a time; its owner serialises the threads that draw.
class GLContext {
public:
    static std::unique_ptr<GLContext> create();
    // Mesa's software rasteriser hands each draw out to a thread per core.
    // The pictures drawn here are a view's size, a few milliseconds' work:
    // handing them out to eight threads cost more processor time than it
    // saved, taken from the video decoders' threads; two keep a large
    // view's picture on time. Sets the driver's environment (a choice made
    // there already stands), so it is called before any thread starts.
    static void limitSoftwareRasteriserThreads();
    ~GLContext();

    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool makeCurrent();
    // Leaves the context free to be made current on another thread.
    void doneCurrent();
    bool isCurrent() const;

private:
    GLContext(void* display, void* context);

    void* m_display;
    void* m_context;
};
