#pragma once

#include "platform/ui/CGImage.h"

#include <memory>
#include <string>

class CGContext;

// Draws the screen: every shown window (UIWindow::windows()), bottom to top,
// over black, into a bitmap of the main screen's pixel size (750 x 1334 for
// 375 x 667 points at scale 2). Each window is laid out first. The bitmap is
// kept and reused from frame to frame. The screen's brightness dims it.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Lays out and draws a frame; the result stays valid until the next one.
    const CGImage& renderFrame();
    // The last frame drawn, while it still has the screen's pixel size;
    // nullptr otherwise.
    const CGImage* lastFrame() const;
    // A frame as a bitmap of its own.
    std::shared_ptr<CGImage> renderImage();
    bool writePNG(const std::string& path);

private:
    bool frameBufferFitsScreen() const;
    void ensureFrameBuffer();
    static void dimByBrightness(struct _cairo* cairo);

    std::shared_ptr<CGImage> m_frameBuffer;
    std::unique_ptr<CGContext> m_context;
    double m_scale { 0 };
};
