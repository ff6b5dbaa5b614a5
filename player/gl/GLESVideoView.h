#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class GLContext;
class GLESVideoRenderer;

// Draws the engine's pictures with OpenGL ES 2.0 into a colour render buffer
// of the view's backing size, then presents it: the drawn pixels are read
// back into the view's contents, which the view tree or a window shows.
// Drawing, resizing and content-mode changes are serialised by one lock, so
// the context is never used by two threads at once.
class GLESVideoView {
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill };

    struct Contents {
        int width { 0 };
        int height { 0 };
        std::vector<uint8_t> rgba; // top row first
        long presentedCount { 0 };
    };

    // A view of `width` x `height` pixels for pictures of the video size;
    // nullptr when GL cannot be set up.
    static std::unique_ptr<GLESVideoView> create(int width, int height, bool isYUV, int videoWidth, int videoHeight);
    ~GLESVideoView();

    GLESVideoView(const GLESVideoView&) = delete;
    GLESVideoView& operator=(const GLESVideoView&) = delete;

    // Draws `planes` (tightly packed; nothing redraws the last picture).
    void render_andWidth_andHeight(const uint8_t* const* planes, int width, int height);
    void setContentMode(ContentMode mode);
    ContentMode contentMode() const;
    // The layer's pixel size changed: new render buffer storage and vertices.
    void setBackingSize(int width, int height);

    Contents contents() const;
    std::vector<float> vertices() const;
    // Called on the drawing thread after each presented picture.
    void setPresentHandler(std::function<void()> handler);

private:
    GLESVideoView(std::unique_ptr<GLContext> context, std::unique_ptr<GLESVideoRenderer> renderer, int videoWidth, int videoHeight);

    bool setUp(int width, int height);
    bool makeStorage(int width, int height);
    bool loadShaders();
    void updateVertices();
    void draw(const uint8_t* const* planes, int width, int height);
    void present();

    mutable std::mutex m_glMutex;
    std::unique_ptr<GLContext> m_context;
    std::unique_ptr<GLESVideoRenderer> m_renderer;
    int m_backingWidth { 0 };
    int m_backingHeight { 0 };
    unsigned m_frameBuffer { 0 };
    unsigned m_renderBuffer { 0 };
    unsigned m_program { 0 };
    int m_uniformMatrix { -1 };
    float m_vertices[8] {};
    ContentMode m_contentMode { ContentMode::ScaleToFill };
    int m_videoWidth;
    int m_videoHeight;
    std::vector<uint8_t> m_readBuffer;

    mutable std::mutex m_contentsMutex;
    Contents m_contents;
    std::function<void()> m_presentHandler;
};
