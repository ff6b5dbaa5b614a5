#pragma once

#include "player/engine/PictureQueue.h"

#include <memory>
#include <mutex>

struct SwsContext;
class GLESVideoView;

// Hands the engine's pictures to the GL view: planar YUV 4:2:0 as it is,
// anything else converted to RGB24 first. Pause and render share one lock,
// so once pause has returned no drawing is in progress or can start.
class VideoDriver {
public:
    VideoDriver(int pixelFormat, int width, int height);
    ~VideoDriver();

    VideoDriver(const VideoDriver&) = delete;
    VideoDriver& operator=(const VideoDriver&) = delete;

    int state() const { return m_state; }
    // The view found no GL to draw with after all.
    bool hasFailed() const;
    void render(const PictureQueue::Picture& picture);
    void pause();
    void resume();
    bool isPaused() const;
    const std::shared_ptr<GLESVideoView>& view() const { return m_view; }

    static bool isYUV420(int pixelFormat);

private:
    bool convertToRGB(const PictureQueue::Picture& picture);

    int m_state { -1 };
    bool m_isYUV { false };
    std::shared_ptr<GLESVideoView> m_view;
    SwsContext* m_scaler { nullptr };
    uint8_t* m_rgbData[4] {};
    int m_rgbLinesize[4] {};
    int m_rgbWidth { 0 };
    int m_rgbHeight { 0 };
    mutable std::mutex m_renderMutex;
    bool m_paused { false };
};
