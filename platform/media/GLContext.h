#pragma once

#include <memory>

// An OpenGL ES 2.0 context through EGL on Mesa's surfaceless platform: it has
// no window surface and draws into framebuffers of its own, so pictures can be
// drawn on a machine without a display and read back. A context is current on
// one thread at a time; its owner serialises the threads that draw.
class GLContext {
public:
    static std::unique_ptr<GLContext> create();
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
