/*
 * Takes decoded pictures and passes them to a GL view, which the constructor makes for either
 * three YUV planes or one RGB plane; that choice holds for the driver's life. An RGB driver first
 * converts the picture into a buffer it owns and reuses until the size changes. Drawing, pausing
 * and resuming share m_renderMutex, and nothing is drawn unless the constructor reached state 0.
 */
#include "player/engine/VideoDriver.h"

#include "player/gl/GLESVideoView.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

bool VideoDriver::isYUV420(int pixelFormat)
{
    return pixelFormat == AV_PIX_FMT_YUV420P || pixelFormat == AV_PIX_FMT_YUVJ420P;
}

VideoDriver::VideoDriver(int pixelFormat, int width, int height)
    : m_isYUV(isYUV420(pixelFormat))
{
    // Returning early leaves the state at -1, and render, pause and resume then do nothing.
    if (width <= 0 || height <= 0 || pixelFormat < 0)
        return;
    if (!m_isYUV) {
        m_scaler = sws_getContext(width, height, static_cast<AVPixelFormat>(pixelFormat), width, height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
        // Alignment 1 leaves no padding between rows, as the texture upload expects: a picture 5
        // pixels wide has rows of 15 bytes.
        if (!m_scaler || av_image_alloc(m_rgbData, m_rgbLinesize, width, height, AV_PIX_FMT_RGB24, 1) < 0)
            return;
        m_rgbWidth = width;
        m_rgbHeight = height;
    }
    m_view = GLESVideoView::create(width, height, m_isYUV, width, height);
    if (m_view)
        m_state = 0;
}

VideoDriver::~VideoDriver()
{
    // The image is one allocation held by its first pointer; both calls accept null, so a YUV
    // driver needs no special case.
    av_freep(&m_rgbData[0]);
    sws_freeContext(m_scaler);
}

bool VideoDriver::hasFailed() const
{
    return m_view && m_view->glFailed();
}

void VideoDriver::render(const PictureQueue::Picture& picture)
{
    std::lock_guard lock(m_renderMutex);
    if (m_state != 0 || m_paused)
        return;
    // The view's renderer was chosen for three planes, so a picture that arrives in another format
    // is dropped.
    if (m_isYUV) {
        if (isYUV420(picture.format))
            m_view->render_andWidth_andHeight(picture.data, picture.width, picture.height);
        return;
    }
    if (convertToRGB(picture))
        m_view->render_andWidth_andHeight(m_rgbData, picture.width, picture.height);
}

bool VideoDriver::convertToRGB(const PictureQueue::Picture& picture)
{
    // A stream may change its size; the conversion follows the picture.
    m_scaler = sws_getCachedContext(m_scaler, picture.width, picture.height, static_cast<AVPixelFormat>(picture.format), picture.width, picture.height,
        AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return false;
    if (picture.width != m_rgbWidth || picture.height != m_rgbHeight) {
        av_freep(&m_rgbData[0]);
        if (av_image_alloc(m_rgbData, m_rgbLinesize, picture.width, picture.height, AV_PIX_FMT_RGB24, 1) < 0)
            return false;
        m_rgbWidth = picture.width;
        m_rgbHeight = picture.height;
    }
    sws_scale(m_scaler, picture.data, picture.linesize, 0, picture.height, m_rgbData, m_rgbLinesize);
    return true;
}

void VideoDriver::pause()
{
    std::lock_guard lock(m_renderMutex);
    if (m_state == 0)
        m_paused = true;
}

void VideoDriver::resume()
{
    std::lock_guard lock(m_renderMutex);
    if (m_state == 0)
        m_paused = false;
}

bool VideoDriver::isPaused() const
{
    std::lock_guard lock(m_renderMutex);
    return m_paused;
}
