#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

struct AVFrame;

// Decoded pictures between the video thread and the refresh thread. Each
// queued picture owns tightly packed planes (a row is exactly as long as the
// plane is wide, chroma planes of 4:2:0 rounded up), the layout the GL upload
// needs: a decoded frame already laid out so is kept by reference, any other
// is copied once.
class PictureQueue {
public:
    struct Picture {
        Picture() = default;
        ~Picture();
        Picture(const Picture&) = delete;
        Picture& operator=(const Picture&) = delete;

        uint8_t* data[4] {};
        int linesize[4] {};
        // The decoder's frame, when the picture keeps it rather than a copy.
        AVFrame* frame { nullptr };
        int format { -1 };
        int width { 0 };
        int height { 0 };
        double time { 0 };
        // Each demuxed packet is counted off once: by the first picture it
        // gave, or by the decoder when it gave none.
        bool countsPacket { true };
        // The engine's flush count when its packet was taken: a picture from
        // before a seek no longer counts.
        unsigned epoch { 0 };
    };

    PictureQueue() = default;
    ~PictureQueue();

    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    // Copies the frame; 0, or -1 when there is no memory for it.
    int put(const AVFrame* frame, double time, bool countsPacket, unsigned epoch);
    int get(std::unique_ptr<Picture>& picture, bool block);
    // Returns once the queue holds `most` pictures or fewer or is aborted,
    // or after `longest`: the decoder, ahead of the pictures shown, sleeps
    // until one is taken instead of waking again and again to look.
    void waitForRoom(int most, std::chrono::microseconds longest);
    // Returns once the queue holds a picture or is aborted, or after
    // `longest`: the refresh thread, with nothing to show, sleeps until the
    // decoder gives a picture.
    void waitForPicture(std::chrono::microseconds longest);
    int size() const;
    void flush();
    void abort();

    static std::unique_ptr<Picture> copy(const AVFrame* frame);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::deque<std::unique_ptr<Picture>> m_pictures;
    bool m_aborted { false };
};
