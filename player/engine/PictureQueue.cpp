/*
 * Passes decoded pictures between threads in order, each held by a unique_ptr that frees its
 * planes. put() prepares the picture before it takes the mutex; get() moves the oldest one out.
 * One condition serves threads waiting for a picture and threads waiting for room, so a change
 * wakes all of them and each tests its own need again. After abort() get() returns -1 and the
 * waits end at once.
 */
#include "player/engine/PictureQueue.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
}

PictureQueue::Picture::~Picture()
{
    // A kept frame owns the planes; otherwise av_image_alloc made one block that starts at
    // data[0], so freeing that frees every plane.
    if (frame)
        av_frame_free(&frame);
    else
        av_freep(&data[0]);
}

namespace {

bool isTightlyPacked(const AVFrame* frame)
{
    auto format = static_cast<AVPixelFormat>(frame->format);
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        // An 8-bit planar 4:2:0 frame 1280 wide passes with rows of 1280, 640 and 640 bytes; rows
        // padded to 1344 fail.
        if (frame->linesize[plane] != av_image_get_linesize(format, frame->width, plane))
            return false;
    }
    return true;
}

}

PictureQueue::~PictureQueue()
{
    abort();
    flush();
}

std::unique_ptr<PictureQueue::Picture> PictureQueue::copy(const AVFrame* frame)
{
    auto picture = std::make_unique<Picture>();
    auto format = static_cast<AVPixelFormat>(frame->format);
    // Only a reference-counted frame can be kept: the clone shares its buffers, which then outlive
    // the decoder's own reference.
    if (frame->buf[0] && isTightlyPacked(frame)) {
        picture->frame = av_frame_clone(frame);
        if (!picture->frame)
            return nullptr;
        for (int plane = 0; plane < 4; ++plane) {
            picture->data[plane] = picture->frame->data[plane];
            picture->linesize[plane] = picture->frame->linesize[plane];
        }
    } else {
        // Alignment 1 gives rows without padding.
        if (av_image_alloc(picture->data, picture->linesize, frame->width, frame->height, format, 1) < 0)
            return nullptr;
        av_image_copy(picture->data, picture->linesize, const_cast<const uint8_t**>(frame->data), frame->linesize, format, frame->width, frame->height);
    }
    picture->format = frame->format;
    picture->width = frame->width;
    picture->height = frame->height;
    return picture;
}

int PictureQueue::put(const AVFrame* frame, double time, bool countsPacket, unsigned epoch)
{
    std::unique_ptr<Picture> picture = copy(frame);
    if (!picture)
        return -1;
    picture->time = time;
    picture->countsPacket = countsPacket;
    picture->epoch = epoch;
    {
        std::lock_guard lock(m_mutex);
        m_pictures.push_back(std::move(picture));
    }
    // Woken after the lock is let go, the refresh thread takes the picture
    // at once instead of sleeping again on the lock.
    m_condition.notify_all();
    return 0;
}

int PictureQueue::get(std::unique_ptr<Picture>& picture, bool block)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_aborted)
            return -1;
        if (!m_pictures.empty()) {
            picture = std::move(m_pictures.front());
            m_pictures.pop_front();
            // Taking a picture makes room, which waitForRoom() may be waiting for.
            m_condition.notify_all();
            return 1;
        }
        if (!block)
            return 0;
        m_condition.wait(lock);
    }
}

void PictureQueue::waitForRoom(int most, std::chrono::microseconds longest)
{
    std::unique_lock lock(m_mutex);
    m_condition.wait_for(lock, longest, [&] { return m_aborted || static_cast<int>(m_pictures.size()) <= most; });
}

void PictureQueue::waitForPicture(std::chrono::microseconds longest)
{
    std::unique_lock lock(m_mutex);
    m_condition.wait_for(lock, longest, [this] { return m_aborted || !m_pictures.empty(); });
}

int PictureQueue::size() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_pictures.size());
}

void PictureQueue::flush()
{
    // Declared before the lock, so destroyed after it: the pictures are freed with the mutex
    // already released.
    std::deque<std::unique_ptr<Picture>> dropped;
    std::lock_guard lock(m_mutex);
    dropped.swap(m_pictures);
    m_condition.notify_all();
}

void PictureQueue::abort()
{
    std::lock_guard lock(m_mutex);
    m_aborted = true;
    m_condition.notify_all();
}
