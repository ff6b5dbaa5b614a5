#pragma once

#include "platform/ui/UIView.h"
#include "player/gl/SoftwarePictureRenderer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class CGImage;
class GLContext;
class GLESVideoRenderer;

// Draws the engine's pictures with OpenGL ES 2.0 into a colour render buffer
// of the view's backing size (bounds x content scale), then presents it: the
// drawn pixels are read back into the view's contents, which the view draws
// in the view tree. Drawing, resizing and content-mode changes are
// serialised by one lock, so the context is never used by two threads at once.
// The GL context is made on a thread of the view's own, started by the first
// picture: until it is there, pictures are drawn on the processor
// (SoftwarePictureRenderer), the same pixels, so that a video's first picture
// does not wait for the GL driver. The driver is not loaded before: loading
// it holds the dynamic linker's lock, which every new thread takes, and the
// engine's threads would wait for it. Off a display (no window host shows
// the windows), pictures after the first are kept, counted as presented and
// drawn only when their pixels are asked for (contents()).
class GLESVideoView final : public UIView {
public:
    // A view of `width` x `height` points (at content scale 1) for pictures
    // of the video size; nullptr for an empty size. A view whose GL context
    // cannot be made reports glFailed().
    static std::shared_ptr<GLESVideoView> create(int width, int height, bool isYUV, int videoWidth, int videoHeight);
    ~GLESVideoView() override;

    GLESVideoView(const GLESVideoView&) = delete;
    GLESVideoView& operator=(const GLESVideoView&) = delete;

    // Draws `planes` (tightly packed; nothing redraws the last picture).
    void render_andWidth_andHeight(const uint8_t* const* planes, int width, int height);
    // Whether pictures are drawn through GL: waits for the context that the
    // first picture asked for.
    bool waitForGL();
    bool glFailed() const { return m_glFailed; }
    void setContentMode(UIViewContentMode mode);
    // Pixels per point of the backing buffer; the carrier sets the screen's.
    void setContentScaleFactor(double scale);
    void setFrame(const CGRect& frame) override;
    void setBounds(const CGRect& bounds) override;
    void drawRect(const CGRect& rect) override;

    // The last presented picture (premultiplied ARGB, as Cairo keeps it),
    // drawn now if its drawing waited to be asked for.
    std::shared_ptr<CGImage> contents();
    // Pictures and redraws handed to the view, drawn or waiting to be.
    long presentedCount() const;
    // How often the picture was drawn into the contents.
    long drawingCount() const;
    int backingWidth() const;
    int backingHeight() const;
    std::vector<float> vertices() const;

    // Use create().
    GLESVideoView(std::unique_ptr<GLContext> context, std::unique_ptr<GLESVideoRenderer> renderer, bool isYUV, const CGRect& frame, int videoWidth,
        int videoHeight);

private:
    struct PreparedContext {
        std::unique_ptr<GLContext> context;
        unsigned program { 0 };
    };

    // A context with the YUV picture program linked and a picture drawn
    // both ways it is sampled, so that the software rasteriser has compiled
    // what the view's first GL picture needs; nothing without GL.
    static std::optional<PreparedContext> makeWarmedContext();
    void followBounds();
    void setBackingSize(int width, int height);

    // Makes the context and sets it up; the last picture drawn on the
    // processor goes into its textures.
    void loadGL();
    // `program`: one linked on the context already, or 0 to link it here.
    // With the GL lock held.
    bool setUp(int width, int height, unsigned program);
    bool makeStorage(int width, int height);
    bool loadShaders();
    void resolveUniforms();
    void updateVertices();
    bool hasPicture() const;
    // A new picture (`planes`) or, with nullptr, the last one again; with
    // the GL lock held.
    void draw(const uint8_t* const* planes, int width, int height);
    bool drawsOnlyWhenAsked() const;
    // Takes the picture into the textures, leaving the context current for
    // the drawing that follows, or into the processor's copy before GL.
    bool keepPicture(const uint8_t* const* planes, int width, int height);
    // Draws the kept picture into the contents.
    bool drawKeptPicture();
    void drawOwedPicture();
    bool drawByGL();
    bool drawBySoftware();
    bool present();
    void publish(std::shared_ptr<CGImage> image);
    // Counts the picture as presented and asks for a frame that shows it.
    void announcePicture();
    // Leaves the context and the program to the caller, free of the view's
    // buffers and textures.
    PreparedContext handOverContext();
    std::shared_ptr<CGImage> lendBitmap();

    mutable std::mutex m_glMutex;
    std::unique_ptr<GLContext> m_context;
    std::unique_ptr<GLESVideoRenderer> m_renderer;
    bool m_isYUV;
    int m_backingWidth { 0 };
    int m_backingHeight { 0 };
    unsigned m_frameBuffer { 0 };
    unsigned m_renderBuffer { 0 };
    unsigned m_program { 0 };
    int m_uniformMatrix { -1 };
    float m_vertices[8] { -1, -1, 1, -1, -1, 1, 1, 1 };
    // Whether the picture, as the vertices place it, covers the whole buffer.
    bool m_coversBuffer { false };
    bool m_aspectFit { false };
    double m_contentScale { 1 };
    int m_videoWidth;
    int m_videoHeight;
    std::vector<uint8_t> m_readBuffer;
    bool m_readsBGRA { false };
    SoftwarePictureRenderer m_softwareRenderer;
    long m_drawingCount { 0 };
    // The kept picture is not drawn yet (see drawsOnlyWhenAsked()).
    std::atomic<bool> m_pictureOwed { false };
    std::thread m_glLoader;
    std::atomic<bool> m_glFailed { false };
    std::condition_variable m_glSettled;

    mutable std::mutex m_contentsMutex;
    std::shared_ptr<CGImage> m_contents;
    long m_presentedCount { 0 };

    // Bitmaps of earlier pictures that nobody holds any more: presenting
    // reuses them rather than allocating and clearing one per picture.
    struct SpareBitmaps {
        std::mutex mutex;
        std::vector<std::shared_ptr<CGImage>> bitmaps;
    };
    std::shared_ptr<SpareBitmaps> m_spareBitmaps { std::make_shared<SpareBitmaps>() };
};
